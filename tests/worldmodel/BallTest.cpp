#include "worldmodel/Ball.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/MatchRecord.h"
#include "support/ParameterGroup.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const TRANSCRIPT = "player-left-10.txt";
const char* const ABVR_LINE = "ABVR: executed for the ball.";
const char* const COLLISION_LINE = "*** Ball Collision ***";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The ball's entry ((b) ...) of a see or see_global message, or null.
const SExpression* ballEntryOf(const SExpression& message)
{
    for (int i = 2; i < message.size(); ++i) {
        const SExpression& entry = message.listAt(static_cast<unsigned int>(i));
        if (entry.listAt(0).atomAt(0).asString() == "b")
            return &entry;
    }
    return nullptr;
}

// The first message of a transcript that starts with prefix and holds part.
std::string firstMessageHolding(const std::string& prefix, const std::string& part,
                                const std::string& transcript = TRANSCRIPT)
{
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(transcript))
        if (line.text.compare(0, prefix.size(), prefix) == 0 && contains(line.text, part))
            return line.text;
    ADD_FAILURE() << "no message " << prefix << "... holding " << part;
    return std::string();
}

class BallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainLog = &CapturingLogStream::install("MainLog");
        serverParam = parameterGroupOf(fixtures::firstMessage(TRANSCRIPT, "(server_param "));
        playerType = parameterGroupOf(fixtures::firstMessage(TRANSCRIPT, "(player_type (id 0)"));
    }
    void TearDown() override { Logger::reset(); }

    // Parameters in which the kick's arithmetic is exact in binary: a kick
    // power rate of 1/32, a ball of radius 0.125, a body of radius 0.25 and a
    // kickable margin of 0.5 (the rest as the server sent them).
    void useExactKickParameters()
    {
        serverParam.add("kick_power_rate", "0.03125");
        serverParam.add("ball_size", "0.125");
        serverParam.add("player_size", "0.25");
        playerType.add("player_size", "0.25");
        playerType.add("kickable_margin", "0.5");
    }

    // The player's body at position (x, y) with body and head direction,
    // loaded with the parameters.
    Body makeBody(float x = 0, float y = 0, float bodyDir = 0, float headDir = 0) const
    {
        Body body;
        body.initServerParam(serverParam);
        body.setPlayerType(0, playerType);
        body.getPos().setByCartesian(x, y);
        body.setBodyDir(bodyDir);
        body.setHeadDir(headDir);
        return body;
    }

    Ball makeBall() const
    {
        Ball ball;
        ball.initServerParam(serverParam);
        return ball;
    }

    // Reads a see entry into the ball and completes it as the world model does.
    static void see(Ball& ball, const Body& body, const std::string& entry, unsigned int time, bool recover = true)
    {
        ball.parse(*SExpression::parseMessage(entry), time);
        ball.updateBySee(body, recover, time);
    }

    // The body after a real sense_body that reported a collision with the ball.
    void collideWithBall(Body& body) const
    {
        body.parseSenseBody(*SExpression::parseMessage(firstMessageHolding("(sense_body ", "(collision (ball))")),
                            SI_LEFT);
        ASSERT_TRUE(body.isCollidedWithBall());
    }

    CapturingLogStream* mainLog = nullptr;
    ConfigGroup serverParam;
    ConfigGroup playerType;
};

TEST_F(BallTest, StartsUnknownAndResetForgetsTheEstimate)
{
    Ball ball;
    EXPECT_FALSE(ball.isValid());
    EXPECT_EQ(ball.getSimCounter(), Object::NO_COUNT);
    EXPECT_TRUE(ball.isUpdated());
    EXPECT_FALSE(ball.isHeard());
    EXPECT_FALSE(ball.isCollided());
    EXPECT_EQ(ball.getPosDeviation(), Object::MAX_POS_DEVIATION);
    EXPECT_EQ(ball.getVelDeviation(), Object::MAX_VEL_DEVIATION);

    const Body body = makeBody();
    ball.updateByHear(3, 4, 1, 0, body);
    ball.setSeenTime(9);
    ASSERT_TRUE(ball.isValid());
    ball.reset();
    EXPECT_FALSE(ball.isValid());
    EXPECT_EQ(ball.getSimCounter(), Object::NO_COUNT);
    EXPECT_EQ(ball.getPosDeviation(), 20);
    EXPECT_EQ(ball.getPosDeviation2(), 20);
    EXPECT_EQ(ball.getVelDeviation(), 5);
    EXPECT_EQ(ball.getSeenTime(), 0u);
    EXPECT_EQ(ball.getPos().getX(), 3);
    EXPECT_EQ(ball.getPos().getY(), 4);
}

TEST_F(BallTest, LoadsTheServersParameters)
{
    Ball ball = makeBall();
    EXPECT_FLOAT_EQ(ball.getAccelMax(), 2.7f);
    EXPECT_FLOAT_EQ(ball.getDecay(), 0.94f);
    EXPECT_FLOAT_EQ(ball.getRand(), 0.05f);
    EXPECT_FLOAT_EQ(ball.getSize(), 0.085f);
    EXPECT_FLOAT_EQ(ball.getSpeedMax(), 3);
    EXPECT_FLOAT_EQ(ball.getKickPowerRate(), 0.027f);
    EXPECT_FLOAT_EQ(ball.getKickRandFactorL(), 1);
    EXPECT_FLOAT_EQ(ball.getKickRandFactorR(), 1);
    EXPECT_FLOAT_EQ(ball.getStoppedBallVel(), 0.01f);
    EXPECT_FLOAT_EQ(ball.getTacklePowerRate(), 0.027f);
    EXPECT_FLOAT_EQ(ball.getQuantizeStep(), 0.1f);
    EXPECT_FLOAT_EQ(ball.getMaxPower(), 100);
    EXPECT_TRUE(contains(mainLog->text(), "\t ********** RUVODAV, tacklePowerRate : 0.03")) << mainLog->text();

    // A parameter that is missing or no number keeps its value.
    ConfigGroup broken;
    broken.add("ball_decay", "fast");
    broken.add("ball_size", "0.1");
    ball.initServerParam(broken);
    EXPECT_FLOAT_EQ(ball.getDecay(), 0.94f);
    EXPECT_FLOAT_EQ(ball.getAccelMax(), 2.7f);
    EXPECT_FLOAT_EQ(ball.getSize(), 0.1f);
    EXPECT_TRUE(contains(mainLog->text(), "ball_decay")) << mainLog->text();
    EXPECT_TRUE(contains(mainLog->text(), "ball_accel_max")) << mainLog->text();
}

// One kick on a ball at rest in front of a body facing along x, or with a
// velocity; the result is axis-aligned so that every value is exact.
struct KickCase {
    const char* what;
    float power;
    float direction;
    float bodyDir;
    // The ball relative to the body: distance between the centres, direction.
    float relDist;
    float relDir;
    float startVelX;
    float velX;
};

TEST_F(BallTest, KicksAccelerateByTheEffectivePower)
{
    useExactKickParameters();
    // Touching: centres 0.375 apart. At the kickable margin: 0.875 apart.
    const std::vector<KickCase> cases = {
        {"full power on a touching ball: 3.125, capped to ball_accel_max", 100, 0, 0, 0.375f, 0, 0, 2.7f},
        {"then capped to ball_speed_max", 100, 0, 0, 0.375f, 0, 1, 3},
        {"ball at the margin and 90 degrees off: rate 0.625", 100, 0, 0, 0.875f, 90, 0, 1.953125f},
        {"ball at the margin and behind: rate 0.5", 100, 0, 0, 0.875f, -180, 0, 1.5625f},
        {"a power above maxpower counts as maxpower", 150, 0, 0, 0.875f, 90, 0, 1.953125f},
        {"a negative power kicks backwards", -50, 0, 0, 0.375f, 0, 0, -1.5625f},
        {"the kick's direction is relative to the body", 100, -90, 90, 0.375f, 0, 0, 2.7f},
        {"a ball beyond the margin: the rate is not clamped", 100, 0, 0, 2.875f, 0, 0, -0.78125f},
        // Overlapping (rate 1.125) with power -100: 3.515625 backwards; the
        // length is capped and the kick still points backwards.
        {"a backward kick is capped too", -100, 0, 0, 0.125f, 0, 0, -2.7f},
        {"adds to the velocity", 20, 0, 0, 0.375f, 0, 0.5f, 1.125f},
    };
    for (const KickCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Body body = makeBody(0, 0, c.bodyDir, c.bodyDir);
        Ball ball = makeBall();
        ball.getBodyRelPos().setByPolar(c.relDist, c.relDir);
        ball.getVel().setByCartesian(c.startVelX, 0);
        const KickCommand kick(c.power, c.direction);
        ball.simulateByAction(body, &kick, false);
        EXPECT_EQ(ball.getVel().getX(), c.velX);
        EXPECT_EQ(ball.getVel().getY(), 0);
    }
}

TEST_F(BallTest, KickWithTheServersParametersIsCappedTwice)
{
    const Body body = makeBody();
    Ball ball = makeBall();
    ball.getBodyRelPos().setByPolar(body.getSize() + ball.getSize(), 0);
    const KickCommand kick(100, 0);
    ball.simulateByAction(body, &kick, false);
    // 100 * 0.027 is 2.7 before the cap.
    EXPECT_FLOAT_EQ(ball.getVel().getX(), 2.7f);
    EXPECT_LE(ball.getVel().getMagnitude(), ball.getAccelMax());
    ball.simulateByAction(body, &kick, false);
    EXPECT_EQ(ball.getVel().getX(), 3);
}

// The kick's direction is held to the moment range as the server holds it:
// minmoment -45 is the range [-180, 45] in the program's convention. A kick
// of 50 at a touching ball straight ahead gives it 50 x 0.027 = 1.35.
TEST_F(BallTest, KickOutsideTheMomentRangeIsHeldToIt)
{
    serverParam.add("minmoment", "-45");
    const Body body = makeBody();
    struct Case {
        float direction;
        float heldDirection;
        const char* line;
    };
    const Case cases[] = {
        {90, 45, "Simulated kick held to the moment range: direction 90.00 -> 45.00"},
        {-90, -90, nullptr},
        {-181, -180, "Simulated kick held to the moment range: direction -181.00 -> -180.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Ball ball = makeBall();
        mainLog->clear();
        ball.getBodyRelPos().setByPolar(body.getSize() + ball.getSize(), 0);
        const KickCommand kick(50, c.direction);
        ball.simulateByAction(body, &kick, false);
        EXPECT_NEAR(ball.getVel().getMagnitude(), 1.35f, 1e-5);
        EXPECT_NEAR(normalizeAngle(ball.getVel().getDirection() - c.heldDirection), 0, 1e-3);
        if (c.line != nullptr)
            EXPECT_NE(mainLog->text().find(c.line), std::string::npos) << mainLog->text();
        else
            EXPECT_EQ(mainLog->text(), "");
    }

    // A kick with a number that is no number leaves the ball alone.
    Ball ball = makeBall();
    ball.getVel().setByCartesian(0.5f, 0);
    const KickCommand broken(std::numeric_limits<float>::quiet_NaN(), 0);
    ball.simulateByAction(body, &broken, false);
    EXPECT_EQ(ball.getVel().getX(), 0.5f);
    EXPECT_NE(mainLog->text().find("Simulated kick not taken, a number is not finite"), std::string::npos);
}

TEST_F(BallTest, KickWithoutAKickableMarginIsNotSimulated)
{
    playerType.add("kickable_margin", "0");
    const Body body = makeBody();
    Ball ball = makeBall();
    ball.getVel().setByCartesian(0.5f, 0);
    const KickCommand kick(100, 0);
    ball.simulateByAction(body, &kick, false);
    EXPECT_EQ(ball.getVel().getX(), 0.5f);
    EXPECT_TRUE(std::isfinite(ball.getVel().getMagnitude()));
    EXPECT_TRUE(contains(mainLog->text(), "kickable margin")) << mainLog->text();
}

TEST_F(BallTest, GoalkeepersMoveCarriesTheHeldBall)
{
    const Body body = makeBody();
    const MoveCommand move(-40, 10);
    for (bool held : {true, false}) {
        SCOPED_TRACE(held);
        Ball ball = makeBall();
        ball.getPos().setByCartesian(5, 2.5f);
        ball.getRelPos().setByCartesian(1, 0.5f);
        ball.getVel().setByCartesian(1, 1);
        ball.simulateByAction(body, &move, held);
        EXPECT_EQ(ball.getPos().getX(), held ? -39 : 5);
        EXPECT_EQ(ball.getPos().getY(), held ? 10.5f : 2.5f);
        EXPECT_EQ(ball.getVel().getX(), held ? 0 : 1);
        EXPECT_EQ(ball.getVel().getY(), held ? 0 : 1);
    }
}

TEST_F(BallTest, OtherCommandsLeaveTheBallAlone)
{
    const Body body = makeBody();
    const TackleCommand tackle(0, false);
    const CatchCommand catchBall(0);
    const DashCommand dash(100, 0);
    const TurnCommand turn(30);
    for (const Command* command : std::vector<const Command*>{nullptr, &tackle, &catchBall, &dash, &turn}) {
        Ball ball = makeBall();
        ball.getPos().setByCartesian(1, 2);
        ball.getVel().setByCartesian(0.5f, 0.25f);
        ball.simulateByAction(body, command, true);
        EXPECT_EQ(ball.getPos().getX(), 1);
        EXPECT_EQ(ball.getPos().getY(), 2);
        EXPECT_EQ(ball.getVel().getX(), 0.5f);
        EXPECT_EQ(ball.getVel().getY(), 0.25f);
    }
}

// One cycle of motion of a ball at (10, 0) with speed along x, whose
// deviations start at posDeviation, posDeviation and 1.
struct MotionCase {
    const char* what;
    BallStatus status;
    unsigned int cycle;
    unsigned int seenTime;
    float posDeviation;
    float speed;
    bool moves;
    bool slows;
    float posDeviationGrowth;
    float posDeviation2Growth;
    float velDeviationGrowth;
};

TEST_F(BallTest, MotionFollowsWhoCanKickTheBallAndHowLongItWasUnseen)
{
    const unsigned int NEVER = Object::NO_COUNT;
    const std::vector<MotionCase> cases = {
        {"nobody can kick it: moves freely", BS_NONE, 10, 9, 1, 1, true, true, 1.5f, 1.5f, 0.03f},
        {"a teammate can kick it: stays", BS_KICKABLE_TMM, 10, 9, 1, 1, false, true, 1.5f, 1.5f, 0.03f},
        {"an opponent can kick it: stays", BS_KICKABLE_OPP, 10, 9, 1, 1, false, true, 1.5f, 1.5f, 0.03f},
        {"both can kick it: stays", BS_KICKABLE_TMM_OPP, 10, 9, 1, 1, false, true, 1.5f, 1.5f, 0.03f},
        // Slow: 0.3 * 0.94 is below the floor 0.3.
        {"the body can kick it", BS_KICKABLE_BODY, 10, 9, 1, 1, true, true, 0.3f, 0.57f, 0.01f},
        {"a free ball, fast", BS_FREE_BALL, 10, 9, 1, 2, true, true, 0.564f, 1.04f, 0.01f},
        {"the last status of the table", BS_FREE_BALL_BODY_OPP, 10, 9, 1, 2, true, true, 0.564f, 1.04f, 0.01f},
        {"a status beyond the table: nothing", static_cast<BallStatus>(14), 10, 9, 1, 1, false, false, 0, 0, 0},
        {"looking ahead ignores the status", BS_KICKABLE_OPP, NEVER, 9, 1, 1, true, true, 1.5f, 1.5f, 0.03f},
        {"unseen for 6 cycles and uncertain: stays", BS_NONE, 15, 9, 3, 1, false, true, 1.5f, 1.5f, 0.03f},
        {"unseen for 6 cycles but still certain", BS_NONE, 15, 9, 2.9f, 1, true, true, 1.5f, 1.5f, 0.03f},
        {"unseen for 5 cycles", BS_NONE, 14, 9, 3, 1, true, true, 1.5f, 1.5f, 0.03f},
    };
    const Body body = makeBody();
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Ball ball = makeBall();
        ball.getPos().setByCartesian(10, 0);
        ball.getVel().setByCartesian(c.speed, 0);
        ball.setSeenTime(c.seenTime);
        ball.setPosDeviation(c.posDeviation);
        ball.setPosDeviation2(c.posDeviation);
        ball.setVelDeviation(1);
        ball.setSimCounter(3);
        ball.simulateByDynamics(body, 1, c.status, c.cycle);
        EXPECT_EQ(ball.getPos().getX(), c.moves ? 10 + c.speed : 10);
        EXPECT_EQ(ball.getVel().getX(), c.slows ? c.speed * 0.94f : c.speed);
        EXPECT_FLOAT_EQ(ball.getPosDeviation(), c.posDeviation + c.posDeviationGrowth);
        EXPECT_FLOAT_EQ(ball.getPosDeviation2(), c.posDeviation + c.posDeviation2Growth);
        EXPECT_FLOAT_EQ(ball.getVelDeviation(), 1 + c.velDeviationGrowth);
        EXPECT_EQ(ball.getSimCounter(), 4u);
        EXPECT_EQ(ball.getSeenCounter(), 1u);
        EXPECT_FALSE(ball.isCollided());
    }
}

TEST_F(BallTest, MotionKeepsThePlaceRelativeToTheBody)
{
    const Body body = makeBody(10, 5, 90, 45);
    Ball ball = makeBall();
    ball.getPos().setByCartesian(10, 7);
    ball.getVel().setByCartesian(0, 1);
    ball.simulateByDynamics(body, 1, BS_NONE, 3);
    EXPECT_FLOAT_EQ(ball.getRelPos().getX(), 0);
    EXPECT_FLOAT_EQ(ball.getRelPos().getY(), 3);
    EXPECT_FLOAT_EQ(ball.getBodyRelPos().getMagnitude(), 3);
    EXPECT_NEAR(ball.getBodyRelPos().getDirection(), 0, 1e-4);
    EXPECT_NEAR(ball.getHeadRelPos().getDirection(), 45, 1e-4);
}

TEST_F(BallTest, AgesUntilInvalidAndCapsItsUncertainty)
{
    const Body body = makeBody();
    Ball ball = makeBall();
    ball.updateByHear(0, 0, 1, 0, body);
    for (int cycle = 1; cycle <= 200; ++cycle) {
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        ASSERT_LE(ball.getPosDeviation(), 20);
        ASSERT_LE(ball.getPosDeviation2(), 20);
        ASSERT_LE(ball.getVelDeviation(), 5);
        if (cycle == 14) {
            EXPECT_TRUE(ball.isValid());
        }
        if (cycle == 15) {
            EXPECT_FALSE(ball.isValid());
        }
    }
    EXPECT_EQ(ball.getPosDeviation(), 20);
    EXPECT_EQ(ball.getPosDeviation2(), 20);
    EXPECT_EQ(ball.getVelDeviation(), 5);
    EXPECT_EQ(ball.getSimCounter(), 200u);
}

TEST_F(BallTest, CollisionPutsTheBallBackToTheBodysSurface)
{
    Body body = makeBody();
    collideWithBall(body);
    // Rolling into the body: after one cycle the centres are 0.2 apart, less
    // than the two radii (0.3 + 0.085).
    Ball ball = makeBall();
    ball.getPos().setByCartesian(1, 0);
    ball.getVel().setByCartesian(-0.8f, 0);
    ball.simulateByDynamics(body, 1, BS_NONE, Object::NO_COUNT);
    EXPECT_TRUE(ball.isCollided());
    EXPECT_TRUE(contains(mainLog->text(), COLLISION_LINE));
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 0.385f);
    EXPECT_FLOAT_EQ(ball.getRelPos().getMagnitude(), 0.385f);
    EXPECT_FLOAT_EQ(ball.getVel().getX(), 0.0752f);

    // The look-ahead of the deciders does not check for collisions.
    Ball copy = makeBall();
    copy.getPos().setByCartesian(1, 0);
    copy.getVel().setByCartesian(-0.8f, 0);
    copy.setCollided(true);
    copy.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    EXPECT_FALSE(copy.isCollided());
    EXPECT_FLOAT_EQ(copy.getPos().getX(), 0.2f);
}

TEST_F(BallTest, SeeWithChangesPlacesTheBallAndMeasuresItsVelocity)
{
    Body body = makeBody(-10, 5, 10, 30);
    body.getVel().setByCartesian(0.3f, 0.1f);
    Ball ball = makeBall();
    ball.updateByHear(0, 0, 0, 0, body);
    ball.setSimCounter(4);

    // Seen 10 m away, 20 degrees left of the head (the server writes -20),
    // moving away at 0.5 and turning right at 3 degrees per cycle.
    see(ball, body, "((b) 10 -20 0.5 3)", 7);
    const Vector rel = ball.getPos() - body.getPos();
    EXPECT_NEAR(rel.getMagnitude(), 10, 0.55);
    EXPECT_NEAR(rel.getDirection(), 50, 0.5);
    EXPECT_FLOAT_EQ(ball.getHeadRelPos().getMagnitude(), rel.getMagnitude());
    EXPECT_LT(ball.getPosDeviation(), 1);
    EXPECT_EQ(ball.getPosDeviation2(), ball.getPosDeviation());

    // Radial 0.5 along the line of sight, tangential |rel| * 3 degrees (in
    // radians) to the right of it, plus the body's own velocity.
    const float sight = ball.getHeadRelPos().getDirection() + 30;
    Vector expected;
    expected.setByPolar(0.5f, sight);
    Vector tangential;
    tangential.setByPolar(ball.getHeadRelPos().getMagnitude() * 3 * 3.14159265f / 180, sight - 90);
    expected += tangential;
    expected += body.getVel();
    EXPECT_NEAR(ball.getVel().getX(), expected.getX(), 1e-4);
    EXPECT_NEAR(ball.getVel().getY(), expected.getY(), 1e-4);

    EXPECT_EQ(ball.getSeenPos().getX(), ball.getPos().getX());
    EXPECT_EQ(ball.getSeenVel().getX(), ball.getVel().getX());
    EXPECT_EQ(ball.getVelAtSee().getY(), ball.getVel().getY());
    EXPECT_EQ(ball.getSeenCounter(), 0u);
    EXPECT_EQ(ball.getSimCounter(), 0u);
    EXPECT_EQ(ball.getSeenCycle(), 7u);
    EXPECT_FALSE(ball.isHeard());
    EXPECT_FALSE(ball.isUpdatedByHear());
    EXPECT_TRUE(contains(mainLog->text(), "ball vel = ")) << mainLog->text();

    // The velocity measured at the see decays with the ball.
    const Vector atSee = ball.getVelAtSee();
    ball.simulateByDynamics(body, 1, BS_NONE, 8);
    EXPECT_EQ(ball.getVelAtSee().getX(), atSee.getX() * 0.94f);
    EXPECT_EQ(ball.getSeenCounter(), 1u);
}

TEST_F(BallTest, SeeWithoutChangesKeepsTheVelocity)
{
    const Body body = makeBody();
    for (const char* entry : {"((b) 20 10)", "((b) 20)", "((b) 20 10 150 2)"}) {
        SCOPED_TRACE(entry);
        Ball ball = makeBall();
        ball.getVel().setByCartesian(0.4f, 0);
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        see(ball, body, entry, 5);
        EXPECT_EQ(ball.getVel().getX(), 0.4f * 0.94f);
        EXPECT_EQ(ball.getSeenCounter(), 1u);
        EXPECT_EQ(ball.getSimCounter(), 0u);
        EXPECT_NEAR((ball.getPos() - body.getPos()).getMagnitude(), 20, 1.1);
    }
}

// No ball moves faster than ball_speed_max (3 here): a see whose changes
// give more than 1.5 times that leaves the velocity as simulated.
TEST_F(BallTest, SeenVelocityFarAboveTheSpeedLimitIsNotTaken)
{
    const Body body = makeBody();
    struct Case {
        const char* entry;
        bool taken;
    };
    for (const Case& c : {Case{"((b) 10 0 -3.4e+38 0)", false}, Case{"((b) 10 0 0 1e+30)", false},
                          Case{"((b) 10 0 -4.6 0)", false}, Case{"((b) 10 0 4.4 0)", true},
                          Case{"((b) 10 0 -3 0)", true}}) {
        SCOPED_TRACE(c.entry);
        mainLog->clear();
        Ball ball = makeBall();
        ball.getVel().setByCartesian(0.4f, 0);
        ball.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        see(ball, body, c.entry, 5);
        EXPECT_TRUE(std::isfinite(ball.getVel().getX()) && std::isfinite(ball.getVel().getY()));
        EXPECT_EQ(ball.getSeenCounter(), c.taken ? 0u : 1u);
        if (c.taken) {
            // Straight ahead, moving along the line of sight.
            EXPECT_NEAR(ball.getVel().getX(), std::atof(c.entry + 10), 0.01);
        } else {
            EXPECT_EQ(ball.getVel().getX(), 0.4f * 0.94f);
            EXPECT_TRUE(contains(mainLog->text(), "Ball velocity not taken from the see")) << mainLog->text();
        }
    }
}

TEST_F(BallTest, VelocityStaysFiniteWhenTheBallSitsOnTheBody)
{
    // A distance of 0 gives the grid nothing to place the ball by, so the
    // estimate stays at the body's own position and the changes have no line
    // of sight to be measured along.
    const Body body = makeBody();
    Ball ball = makeBall();
    ball.getVel().setByCartesian(0.25f, 0);
    see(ball, body, "((b) 0 0 0.5 3)", 4);
    EXPECT_EQ(ball.getVel().getX(), 0.25f);
    EXPECT_EQ(ball.getVel().getY(), 0);
    EXPECT_TRUE(std::isfinite(ball.getPos().getX()) && std::isfinite(ball.getPos().getY()));
    EXPECT_TRUE(contains(mainLog->text(), "Ball velocity not measured")) << mainLog->text();
}

TEST_F(BallTest, SeeEntryThatBreaksTheGrammarLeavesTheBall)
{
    const Body body = makeBody();
    Ball ball = makeBall();
    see(ball, body, "((b) 10 -20 0.5 3)", 7);
    const Ball before = ball;
    for (const char* entry : {"((b))", "((b) far)", "((b) 10 (20))", "((b) 10 20 0.5 x)", "((b) 10 20 0.5 3 (k))"}) {
        SCOPED_TRACE(entry);
        EXPECT_THROW(ball.parse(*SExpression::parseMessage(entry), 8), MessageError);
        EXPECT_EQ(ball.getSeenTime(), before.getSeenTime());
        EXPECT_EQ(ball.getSeenDist(), before.getSeenDist());
        EXPECT_EQ(ball.getSeenDir(), before.getSeenDir());
        EXPECT_EQ(ball.getSeenDistChange(), before.getSeenDistChange());
        EXPECT_EQ(ball.getPos().getX(), before.getPos().getX());
    }
}

// Two sightings of the ball; whether the second derives the velocity from
// the two relative positions. The body stands at the origin moving at 0.2
// along x (0.5 before its decay of 0.4).
struct RecoverCase {
    const char* what;
    const char* first;
    unsigned int firstTime;
    const char* second;
    unsigned int secondTime;
    bool collided;
    bool recover;
    bool derives;
};

TEST_F(BallTest, TwoCloseSightingsGiveTheVelocity)
{
    const std::vector<RecoverCase> cases = {
        {"consecutive sees at 5 m", "((b) 5 0)", 10, "((b) 5 -10)", 11, false, true, true},
        {"the earlier see two cycles back", "((b) 5 0)", 9, "((b) 5 -10)", 11, false, true, false},
        {"the earlier see was far", "((b) 8.2 0)", 10, "((b) 5 -10)", 11, false, true, false},
        {"the later see is far", "((b) 5 0)", 10, "((b) 8.2 -10)", 11, false, true, false},
        {"the see measured the velocity", "((b) 5 0)", 10, "((b) 5 -10 0.1 1)", 11, false, true, false},
        {"the ball hit the body", "((b) 5 0)", 10, "((b) 5 -10)", 11, true, true, false},
        {"our free kick", "((b) 5 0)", 10, "((b) 5 -10)", 11, false, false, false},
        // No earlier sighting at all: the see at time 1 has nothing to compare
        // with, although time 0 is one before it.
        {"the first see, at time 1", nullptr, 0, "((b) 5 -10)", 1, false, true, false},
    };
    for (const RecoverCase& c : cases) {
        SCOPED_TRACE(c.what);
        Logger::reset();
        mainLog = &CapturingLogStream::install("MainLog");
        Body body = makeBody();
        body.getVel().setByCartesian(0.2f, 0);
        Ball ball = makeBall();
        ball.getVel().setByCartesian(-1, -1);
        Vector firstRel;
        if (c.first != nullptr) {
            see(ball, body, c.first, c.firstTime);
            firstRel = ball.getRelPos();
        }
        if (c.collided)
            collideWithBall(body);
        const Vector velBefore = ball.getVel();
        see(ball, body, c.second, c.secondTime, c.recover);
        EXPECT_EQ(contains(mainLog->text(), ABVR_LINE), c.derives) << mainLog->text();
        if (c.derives) {
            const Vector expected = ((ball.getRelPos() - firstRel) + Vector(0.5f, 0)) * 0.94f;
            EXPECT_FLOAT_EQ(ball.getVel().getX(), expected.getX());
            EXPECT_FLOAT_EQ(ball.getVel().getY(), expected.getY());
            EXPECT_EQ(ball.getSeenChangeTime(), c.secondTime);
        } else if (ball.getSeenDistChange() == Object::NO_VALUE) {
            EXPECT_EQ(ball.getVel().getX(), velBefore.getX());
            EXPECT_EQ(ball.getVel().getY(), velBefore.getY());
        }
    }
}

TEST_F(BallTest, CloseSightingsAreRememberedAndFarOnesForgetThem)
{
    const Body body = makeBody();
    Ball ball = makeBall();
    see(ball, body, "((b) 5 0)", 10);
    EXPECT_EQ(ball.getLastCloseSeenTime(), 10u);
    EXPECT_FLOAT_EQ(ball.getLastCloseRelPos().getX(), ball.getRelPos().getX());
    see(ball, body, "((b) 8.2 0)", 11);
    EXPECT_EQ(ball.getLastCloseSeenTime(), 0u);
}

TEST_F(BallTest, VelocityFromSightingsNeedsTheBodysDecay)
{
    playerType.add("player_decay", "0");
    serverParam.add("player_decay", "0");
    Body body = makeBody();
    body.getVel().setByCartesian(0.2f, 0);
    Ball ball = makeBall();
    ball.getVel().setByCartesian(0.3f, 0);
    see(ball, body, "((b) 5 0)", 10);
    see(ball, body, "((b) 5 -10)", 11);
    EXPECT_EQ(ball.getVel().getX(), 0.3f);
    EXPECT_FALSE(contains(mainLog->text(), ABVR_LINE));
    EXPECT_TRUE(contains(mainLog->text(), "decay is 0")) << mainLog->text();
}

TEST_F(BallTest, UnseenBallFollowsTheBodyUnlessItWasHeard)
{
    Body body = makeBody(0, 0, 0, 0);
    Ball ball = makeBall();
    see(ball, body, "((b) 5 0)", 10);
    const Vector rel = ball.getRelPos();
    // The see corrects the body's position; the ball keeps its place
    // relative to the body.
    body.getPos().setByCartesian(1, 2);
    ball.updateRelPos(body);
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 1 + rel.getX());
    EXPECT_FLOAT_EQ(ball.getPos().getY(), 2 + rel.getY());

    // A heard ball keeps its position; its relative vectors follow the body.
    ball.updateByHear(10, -3, 0.5f, 90, body);
    body.getPos().setByCartesian(4, 1);
    body.setBodyDir(90);
    ball.updateRelPos(body);
    EXPECT_EQ(ball.getPos().getX(), 10);
    EXPECT_EQ(ball.getPos().getY(), -3);
    EXPECT_FLOAT_EQ(ball.getRelPos().getX(), 6);
    EXPECT_FLOAT_EQ(ball.getRelPos().getY(), -4);
    EXPECT_NEAR(ball.getBodyRelPos().getDirection(), ball.getRelPos().getDirection() - 90, 1e-4);
}

TEST_F(BallTest, HeardBallTakesTheTeammatesValues)
{
    const Body body = makeBody(2, 3, 0, 0);
    Ball ball = makeBall();
    ball.setSeenTime(6);
    ball.updateByHear(10, -4, 1.2f, 90, body);
    EXPECT_EQ(ball.getPos().getX(), 10);
    EXPECT_EQ(ball.getPos().getY(), -4);
    EXPECT_EQ(ball.getVel().getMagnitude(), 1.2f);
    EXPECT_EQ(ball.getVel().getDirection(), 90);
    EXPECT_EQ(ball.getPosDeviation(), 0.5f);
    EXPECT_EQ(ball.getVelDeviation(), 0);
    EXPECT_EQ(ball.getSimCounter(), 0u);
    EXPECT_TRUE(ball.isHeard());
    EXPECT_TRUE(ball.isUpdatedByHear());
    EXPECT_FLOAT_EQ(ball.getRelPos().getX(), 8);
    EXPECT_FLOAT_EQ(ball.getRelPos().getY(), -7);
    EXPECT_EQ(ball.getSeenTime(), 6u);
}

TEST_F(BallTest, FullStateSetsTheBallExactly)
{
    // A real entry of the coach's global view, in the server's frame.
    const std::unique_ptr<SExpression> seeGlobal =
        SExpression::parseMessage(firstMessageHolding("(see_global ", "((b) -10.366 ", "coach-left.txt"));
    const SExpression* entry = ballEntryOf(*seeGlobal);
    ASSERT_NE(entry, nullptr);
    Ball ball;
    ball.parseFullState(*entry, 12);
    EXPECT_FLOAT_EQ(ball.getPos().getX(), -10.366f);
    EXPECT_FLOAT_EQ(ball.getPos().getY(), 0.389124f);
    EXPECT_FLOAT_EQ(ball.getVel().getX(), -1.70383f);
    EXPECT_FLOAT_EQ(ball.getVel().getY(), 0.0630969f);
    EXPECT_EQ(ball.getPosDeviation(), 0);
    EXPECT_EQ(ball.getSimCounter(), 0u);
    EXPECT_TRUE(ball.isValid());
    EXPECT_EQ(ball.getSeenTime(), 12u);
    EXPECT_EQ(ball.getSeenDistChange(), Object::NO_VALUE);
    EXPECT_EQ(ball.getSeenDirChange(), -Object::NO_VALUE);
    EXPECT_EQ(ball.getSeenDir(), -Object::NO_VALUE);

    for (const char* bad : {"((b) 1 2 3)", "((b) 1 2 x 4)", "((b) 1 (2) 3 4)", "((b))", "((b) 1e30 2 3 4)",
                            "((b) 1 -250 3 4)", "((b) 1 2 3 -2e9)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ball.parseFullState(*SExpression::parseMessage(bad), 13), MessageError);
        EXPECT_FLOAT_EQ(ball.getPos().getX(), -10.366f);
        EXPECT_FLOAT_EQ(ball.getVel().getX(), -1.70383f);
        EXPECT_EQ(ball.getSeenTime(), 12u);
    }
}

// Every ball entry of the recorded see messages, near ("b") and only sensed
// ("B"), is read and placed at the distance and direction it reports.
TEST_F(BallTest, ReadsEveryRecordedBallEntry)
{
    const Body body = makeBody(-20, 10, 30, 50);
    int entries = 0;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(TRANSCRIPT)) {
        if (line.text.compare(0, 5, "(see ") != 0)
            continue;
        const std::unique_ptr<SExpression> message = SExpression::parseMessage(line.text);
        for (int i = 2; i < message->size(); ++i) {
            const SExpression& entry = message->listAt(static_cast<unsigned int>(i));
            const std::string& name = entry.listAt(0).atomAt(0).asString();
            if (name != "b" && name != "B")
                continue;
            SCOPED_TRACE(entry.toString());
            Ball ball = makeBall();
            ball.parse(entry, 3);
            ball.updateBySee(body, true, 3);
            ++entries;
            // The reported distance d stands for the true distance within a
            // factor exp(+-quantize_step / 2); the direction within half a degree.
            const Vector rel = ball.getPos() - body.getPos();
            EXPECT_LT(rel.getMagnitude(), ball.getSeenDist() * std::exp(0.05f) + 0.1f);
            EXPECT_GT(rel.getMagnitude(), ball.getSeenDist() * std::exp(-0.05f) - 0.1f);
            EXPECT_NEAR(std::remainder(rel.getDirection() - 50 - ball.getSeenDir(), 360.0f), 0, 0.6);
            EXPECT_TRUE(std::isfinite(ball.getVel().getX()) && std::isfinite(ball.getVel().getY()));
            EXPECT_TRUE(std::isfinite(ball.getPosDeviation()));
        }
    }
    EXPECT_EQ(entries, 293);
}

float median(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Player 10 of the left team watches a ball it has just kicked roll from
// 2.6 m to 20 m away and slow down, over 30 sees of cycles 255 to 299. Its
// own body is placed where the server's record says it was; the ball is
// estimated from the see entries alone and advanced between them by its own
// motion. Measured: position error median 0.43 m, largest 0.91 m (the
// reported distance is only known to +-5 %, about 1 m at 20 m); velocity
// error median 0.10, largest 0.17 metres per cycle (the distance change is
// quantised too).
TEST_F(BallTest, EstimateFollowsTheTrueBall)
{
    const MatchRecord record("match.rcg");
    const int FIRST_CYCLE = 255;
    const int LAST_CYCLE = 299;
    Body body = makeBody();
    Ball ball = makeBall();
    std::vector<float> posErrors;
    std::vector<float> velErrors;
    int cycle = -1;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(TRANSCRIPT)) {
        const bool senseBody = line.text.compare(0, 12, "(sense_body ") == 0;
        const bool seeMessage = line.text.compare(0, 5, "(see ") == 0;
        if (!senseBody && !seeMessage)
            continue;
        const std::unique_ptr<SExpression> message = SExpression::parseMessage(line.text);
        const int time = message->atomAt(1).asInt();
        if (time < FIRST_CYCLE || time > LAST_CYCLE)
            continue;
        const MatchRecord::State self = record.player(SI_LEFT, 10, time);
        body.getPos() = self.position(SI_LEFT);
        body.getVel() = self.velocity(SI_LEFT);
        body.setBodyDir(self.bodyDirection(SI_LEFT));
        body.setHeadDir(self.headDirection(SI_LEFT));
        if (senseBody) {
            if (cycle >= 0)
                ball.simulateByDynamics(body, 1, BS_NONE, static_cast<unsigned int>(time));
            cycle = time;
            continue;
        }
        const SExpression* entry = ballEntryOf(*message);
        if (cycle < 0 || entry == nullptr)
            continue;
        ball.parse(*entry, static_cast<unsigned int>(time));
        ball.updateBySee(body, true, static_cast<unsigned int>(time));
        const MatchRecord::State truth = record.ball(time);
        posErrors.push_back((ball.getPos() - truth.position(SI_LEFT)).getMagnitude());
        velErrors.push_back((ball.getVel() - truth.velocity(SI_LEFT)).getMagnitude());
    }
    ASSERT_EQ(posErrors.size(), 30u);
    const float posMedian = median(posErrors);
    const float posMax = *std::max_element(posErrors.begin(), posErrors.end());
    const float velMedian = median(velErrors);
    const float velMax = *std::max_element(velErrors.begin(), velErrors.end());
    std::printf("ball over %zu sees: position error median %.2f max %.2f m, velocity error median %.2f max %.2f\n",
                posErrors.size(), posMedian, posMax, velMedian, velMax);
    EXPECT_LT(posMedian, 0.6f);
    EXPECT_LT(posMax, 1.5f);
    EXPECT_LT(velMedian, 0.2f);
    EXPECT_LT(velMax, 0.3f);
}

}
