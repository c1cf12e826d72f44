/*
 * Tests how Player turns sightings, heard values and simulated cycles into an estimate of another
 * player's position, velocity, directions and stamina. A fixture builds an observer Body and
 * players from the server_param and default player_type messages of one recorded transcript, and
 * it captures the MainLog output. Each test then drives Player's methods in a fixed order: parse a
 * see entry, run updateBySee against the observer, and then call recoverVel, recoverBodyDir,
 * simulateByDynamics or simulateByAction. Most tests loop over a table of cases, build a fresh
 * Player for each, and tag each failure with the case's name.
 */
#include "worldmodel/Player.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Interpolation.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/ParameterGroup.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// Recorded match whose first server_param and player_type messages supply every parameter these
// tests load.
const char* const TRANSCRIPT = "player-left-10.txt";

// The server's parameters of the recorded match (player_decay 0.4,
// player_rand 0.1, stamina_max 8000, quantize_step 0.1, visible_distance 3),
// with one value replaced when a test needs another.
ConfigGroup serverParam(const std::string& name = "", const std::string& value = "")
{
    // Without a name, the recorded message is used unchanged.
    std::string message = fixtures::firstMessage(TRANSCRIPT, "(server_param ");
    if (!name.empty()) {
        const std::string key = "(" + name + " ";
        const std::string::size_type at = message.find(key);
        EXPECT_NE(at, std::string::npos) << name;
        // The replaced span runs from the key's opening parenthesis to just before its closing
        // one. With name stamina_max and value 8500, the text (stamina_max 8000) becomes
        // (stamina_max 8500) and the list stays well formed.
        const std::string::size_type end = message.find(')', at);
        message.replace(at, end - at, key + value);
    }
    return parameterGroupOf(message);
}

// The default player type of the match: player_decay 0.4, dash_power_rate
// 0.006, player_speed_max 1.05.
ConfigGroup defaultPlayerType()
{
    // Type id 0 is the type every player and body here starts with; the copyFrom test loads type 3
    // the same way.
    return parameterGroupOf(fixtures::firstMessage(TRANSCRIPT, "(player_type (id 0)"));
}

// Parses one see entry as seen at time. The caller supplies the team and the number, and goalie is
// passed as false. The number need not match the entry's name list: the copyFrom test passes 8 for
// a list without a number.
void parseEntry(Player& player, TeamId team, unsigned int uniNum, const std::string& entry, unsigned int time)
{
    std::unique_ptr<SExpression> parsed = SExpression::parseMessage(entry);
    // On a parse failure, ASSERT_TRUE returns from this helper, so player.parse never receives a
    // missing expression.
    ASSERT_TRUE(parsed);
    player.parse(team, uniNum, false, *parsed, time);
}

bool logHas(const CapturingLogStream& log, const std::string& text)
{
    // Substring match over everything the MainLog capture has received since the fixture installed
    // it.
    return log.text().find(text) != std::string::npos;
}

// Compares each coordinate on its own; a tolerance of 0 demands the two floats be equal.
void expectVector(const Vector& actual, float x, float y, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.getX(), x, tolerance) << what;
    EXPECT_NEAR(actual.getY(), y, tolerance) << what;
}

// Each test gets a fresh fixture. The MainLog capture is installed before the body is set up, and
// Logger::reset in the destructor pairs with that install.
class PlayerEstimationTest : public ::testing::Test {
protected:
    PlayerEstimationTest() : mainLog(CapturingLogStream::install("MainLog"))
    {
        // The fixture body is the observer in most tests. Loading its parameters gives it the body
        // decay that velocity recovery divides by; an unloaded Body has decay 0.
        setUpBody(body, serverParam());
    }
    ~PlayerEstimationTest() override { Logger::reset(); }

    static void setUpBody(Body& b, const ConfigGroup& params)
    {
        b.initServerParam(params);
        b.setPlayerType(0, defaultPlayerType());
    }

    // A player with the match's parameters (player_decay 0.4).
    Player makePlayer(int identLevel, const ConfigGroup& params = serverParam()) const
    {
        // Level 2 means team and number are known, 1 means team only, and 0 means neither, as the
        // see-entry tests read them.
        Player player(identLevel);
        // Server parameters go in before the type. setPlayerType replaces decay, speed and size,
        // while a later initServerParam would overwrite the decay again.
        player.initServerParam(params);
        player.setPlayerType(0, defaultPlayerType());
        return player;
    }

    // Places the body at pos with the given velocity and directions.
    void placeBody(Vector pos, Vector vel, float bodyDir, float headDir)
    {
        body.getPos() = pos;
        body.getVel() = vel;
        body.setBodyDir(bodyDir);
        body.setHeadDir(headDir);
    }

    // Puts the player relPos away from the body, as last seen at time, with
    // no distance change in that see.
    static void sightWithoutChanges(Player& player, Vector relPos, unsigned int time)
    {
        player.getRelPos() = relPos;
        player.setSeenTime(time);
        // NO_VALUE in the distance change marks a see that carried no change values. Only such
        // sees let recoverVel rebuild a velocity from two relative positions.
        player.setSeenDistChange(Object::NO_VALUE);
    }

    // Reference to the capture the constructor installed; logHas reads it for the APMR, APVR and
    // APDR lines.
    CapturingLogStream& mainLog;
    Body body;
};

// The pointing signal: a teammate points in the absolute direction
// linearInterpolate(stamina, 2400, top, 0, 270), top 6000 in play on and 7000
// otherwise; the observer reads the stamina back from what it sees.
TEST_F(PlayerEstimationTest, ReadsBackTheStaminaATeammateSignalsByPointing)
{
    // observerHead turns the observer, so the relative direction in the see differs from the
    // absolute pointing; the decoded stamina must not depend on it.
    struct Case { float stamina; PlayMode mode; float observerHead; };
    for (const Case& c : {Case{2400, PM_PLAY_ON, 0}, Case{4200, PM_PLAY_ON, 30}, Case{5000, PM_PLAY_ON, -170},
                          Case{6000, PM_PLAY_ON, 90}, Case{3000, PM_KICK_IN, 180}, Case{6500, PM_FREE_KICK_OPP, -45},
                          Case{7000, PM_BEFORE_KICK_OFF, 10}}) {
        const float top = Player::pointedStaminaTop(c.mode);
        // Stamina 4200 in play on has top 6000, so pointed = (4200 - 2400) / 3600 * 270 = 135
        // degrees. Stamina 6000 gives the full 270.
        const float pointed = linearInterpolate(c.stamina, 2400, top, 0, 270);
        // What the observer sees: the pointing relative to its own head, in
        // the server's sense (mirrored) as the see carries it.
        const float relative = angleDifference(pointed, c.observerHead);
        // Body and head share one direction, so the see's directions are relative to both.
        placeBody(Vector(0, 0), Vector(0, 0), c.observerHead, c.observerHead);
        Player teammate = makePlayer(2);
        parseEntry(teammate, TID_TEAMMATE, 7,
                   "((p \"Alpha\" 7) 5 0 " + std::to_string(-relative) + ")", 10);
        teammate.updateBySee(body, c.mode);
        // Half a stamina point of slack absorbs rounding through to_string and the angle
        // arithmetic.
        EXPECT_NEAR(teammate.getStamina(), c.stamina, 0.5f) << c.stamina << " pointed " << pointed;
    }
}

TEST_F(PlayerEstimationTest, PointingDirectionsOutsideTheCodeGiveTheTop)
{
    struct Case { float absolute; PlayMode mode; float stamina; };
    // Directions 0 to 270 map linearly onto 2400 up to the top. -180 decodes like 180, giving 2400
    // + 180/270 * 3600 = 4800. -1 and 300, outside the code, give the top of 7000 in modes other
    // than play on.
    for (const Case& c : {Case{135, PM_PLAY_ON, 4200}, Case{0, PM_PLAY_ON, 2400}, Case{270, PM_PLAY_ON, 6000},
                          Case{-90, PM_PLAY_ON, 6000}, Case{-1, PM_KICK_OFF, 7000}, Case{300, PM_GOAL_KICK, 7000},
                          Case{-180, PM_PLAY_ON, 2400 + 180.0f / 270 * 3600}})
        EXPECT_NEAR(Player::decodePointedStamina(c.absolute, c.mode), c.stamina, 0.01f) << c.absolute;
}

TEST_F(PlayerEstimationTest, OnlyATeammatesPointingCarriesStamina)
{
    // The opponent's entry has a fourth number that would be a pointing direction; the teammate's
    // has none.
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    struct Case { TeamId team; const char* entry; };
    for (const Case& c : {Case{TID_OPPONENT, "((p \"Beta\" 7) 5 0 -135)"},
                          Case{TID_TEAMMATE, "((p \"Alpha\" 7) 5 0)"}}) {
        Player player = makePlayer(2);
        parseEntry(player, c.team, 7, c.entry, 10);
        player.updateBySee(body, PM_PLAY_ON);
        // With nothing decoded, the stamina is the recorded stamina_max of 8000.
        EXPECT_EQ(player.getStamina(), 8000) << c.entry;
    }
}

TEST_F(PlayerEstimationTest, UpdateBySeeCompletesASeenPlayer)
{
    // The observer is at (10, 5) moving (0.2, 0), with body 20 and head 50, so a sighting straight
    // along the head lies at absolute direction 50.
    placeBody(Vector(10, 5), Vector(0.2f, 0), 20, 50);
    Player player = makePlayer(2);
    // Seen 5 m away straight along the head, moving away at 0.5 m per cycle,
    // body and head turned 30 and 40 degrees (server sense) from the head,
    // pointing 10 degrees.
    parseEntry(player, TID_OPPONENT, 9, "((p \"Beta\" 9) 5 0 0.5 0 -30 -40 -10)", 10);
    player.updateBySee(body, PM_PLAY_ON);

    expectVector(player.getPos(), 10 + 5 * cosDeg(50), 5 + 5 * sinDeg(50), 0.3f, "position");
    // The head-relative position lies straight ahead, at direction 0 within a degree.
    EXPECT_NEAR(player.getHeadRelPos().getDirection(), 0, 1);
    // A sighting restarts the simulated-cycle count and sets both position deviations to the same
    // value.
    EXPECT_EQ(player.getSimCounter(), 0u);
    EXPECT_EQ(player.getPosDeviation2(), player.getPosDeviation());
    // Seen body -30, head -40 and pointing -10 are negated and added to the observer's head 50: 50
    // + 30 = 80, 50 + 40 = 90 and 50 + 10 = 60.
    EXPECT_FLOAT_EQ(player.getBodyDir(), 80);
    EXPECT_FLOAT_EQ(player.getHeadDir(), 90);
    EXPECT_FLOAT_EQ(player.getPointDir(), 60);
    // 0.5 along the head direction 50, plus the body's own velocity.
    expectVector(player.getVel(), 0.5f * cosDeg(50) + 0.2f, 0.5f * sinDeg(50), 0.02f, "velocity");
    // The seen velocity and seen position are snapshots equal to the estimate right after the see.
    expectVector(player.getSeenVel(), player.getVel().getX(), player.getVel().getY(), 0, "seen velocity");
    expectVector(player.getSeenPos(), player.getPos().getX(), player.getPos().getY(), 0, "seen position");
    EXPECT_EQ(player.getSeenCounter(), 0);
    // Speed 0.5 is above the 0.2 limit, so the moving countdown starts at 2 and the APMR line is
    // logged.
    EXPECT_EQ(player.getMovingCountdown(), 2);
    EXPECT_TRUE(logHas(mainLog, "APMR: started for player TID_OPPONENT 9."));
    EXPECT_FALSE(player.isUpdatedByHear());
}

TEST_F(PlayerEstimationTest, UpdateBySeeWithoutBodyOrPointingKeepsTheDirections)
{
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    Player player = makePlayer(2);
    player.setBodyDir(12);
    player.setHeadDir(34);
    // Distance 9, direction 20 and changes -0.1 and 0, with no body, head or pointing values.
    parseEntry(player, TID_OPPONENT, 4, "((p \"Beta\" 4) 9 20 -0.1 0)", 3);
    player.updateBySee(body, PM_PLAY_ON);
    // Directions set before the see survive, and the pointing direction becomes NO_VALUE because
    // the see carried none.
    EXPECT_EQ(player.getBodyDir(), 12);
    EXPECT_EQ(player.getHeadDir(), 34);
    EXPECT_EQ(player.getPointDir(), Object::NO_VALUE);
    // Slower than 0.2: not marked moving.
    EXPECT_EQ(player.getMovingCountdown(), 0);
    // No countdown was started, so no APMR line appears.
    EXPECT_FALSE(logHas(mainLog, "APMR"));
}

TEST_F(PlayerEstimationTest, ASightingAtDistanceZeroKeepsTheEstimateFinite)
{
    // The grid gives no position for distance 0, so the estimate stays on
    // the body, where the seen changes give no direction: the velocity is
    // kept.
    placeBody(Vector(0, 0), Vector(0.3f, 0), 0, 0);
    Player player = makePlayer(2);
    // A preset velocity that nothing in the see or the body could produce, so keeping it is
    // visible.
    player.getVel() = Vector(0.1f, 0.1f);
    // Distance 0 with changes 0.5 and 1.
    parseEntry(player, TID_OPPONENT, 5, "((p \"Beta\" 5) 0 0 0.5 1)", 7);
    player.updateBySee(body, PM_PLAY_ON);
    expectVector(player.getPos(), 0, 0, 0, "position");
    expectVector(player.getVel(), 0.1f, 0.1f, 0, "velocity");
    // The deviation must stay a finite number at distance 0.
    EXPECT_TRUE(std::isfinite(player.getPosDeviation()));
}

// Velocity recovery from two consecutive close sightings without changes.
TEST_F(PlayerEstimationTest, RecoversTheVelocityFromTwoCloseSightings)
{
    // A recorded sense_body that reports a collision with a player, which parseSenseBody makes the
    // observer hold.
    const std::string collision = fixtures::firstMessage(TRANSCRIPT, "(sense_body 69 ");
    struct Case {
        const char* what;
        int identLevel;
        unsigned int firstTime;
        Vector secondRelPos;
        bool changesSeen;
        bool collided;
        bool recovered;
        bool remembered;  // the second sighting serves the next one
    };
    // Each case changes one condition of the recovery: identification level, the 7.5 m limit, the
    // one-cycle gap, change values in the see, or a collision.
    for (const Case& c : {Case{"consecutive close sightings", 2, 9, Vector(5, 0.5f), false, false, true, true},
                          Case{"half-known player", 1, 9, Vector(5, 0.5f), false, false, false, true},
                          Case{"exactly 7.5 away", 2, 9, Vector(7.5f, 0), false, false, false, false},
                          Case{"first sighting two cycles back", 2, 8, Vector(5, 0.5f), false, false, false, true},
                          Case{"see carried the changes", 2, 9, Vector(5, 0.5f), true, false, false, true},
                          Case{"collided with a player", 2, 9, Vector(5, 0.5f), false, true, false, true}}) {
        Body observer;
        setUpBody(observer, serverParam());
        if (c.collided) {
            std::unique_ptr<SExpression> message = SExpression::parseMessage(collision);
            observer.parseSenseBody(*message, SI_LEFT);
            ASSERT_TRUE(observer.isCollidedWithPlayer());
        }
        // Observer velocity 0.4 divided by the body decay 0.4 adds 1 to the x of the relative
        // motion.
        observer.getVel() = Vector(0.4f, 0);
        Player player = makePlayer(c.identLevel);
        // (-1, -1) shows the velocity untouched when no recovery happens.
        player.getVel() = Vector(-1, -1);
        sightWithoutChanges(player, Vector(4, 0), c.firstTime);
        // The first sighting at (4, 0) has no earlier one to pair with and only fills the memory.
        player.recoverVel(observer);
        sightWithoutChanges(player, c.secondRelPos, 10);
        if (c.changesSeen)
            player.setSeenDistChange(0.3f);
        player.recoverVel(observer);

        if (c.recovered) {
            // ((relPos - lastRelPos) + bodyVel / bodyDecay) * decay, decays 0.4
            expectVector(player.getVel(), (1 + 1.0f) * 0.4f, 0.5f * 0.4f, 1e-5f, c.what);
            // A recovery stamps the seen-change time with the current cycle; otherwise it stays at
            // its initial 0.
            EXPECT_EQ(player.getSeenChangeTime(), 10u) << c.what;
        } else {
            expectVector(player.getVel(), -1, -1, 0, c.what);
            EXPECT_EQ(player.getSeenChangeTime(), 0u) << c.what;
        }

        // A close level-2 sighting in the next cycle recovers exactly when
        // the second sighting was remembered.
        player.setIdentLevel(2);
        sightWithoutChanges(player, Vector(5, 0), 11);
        // The fixture body carries the same recorded decay as observer.
        player.recoverVel(body);
        EXPECT_EQ(player.getSeenChangeTime() == 11u, c.remembered) << c.what;
    }
    // These players were never parsed, so they keep the default team and number 0, which is what
    // the log line names.
    EXPECT_TRUE(logHas(mainLog, "APVR: executed for player TID_TEAMMATE 0."));
}

TEST_F(PlayerEstimationTest, VelocityRecoveryNeedsAPreviousSightingAndTheBodysDecay)
{
    // Seen at the first counted cycle: the empty memory (time 0) is not a
    // sighting of the cycle before.
    Player player = makePlayer(2);
    player.getVel() = Vector(0.1f, 0);
    sightWithoutChanges(player, Vector(3, 0), 1);
    player.recoverVel(body);
    expectVector(player.getVel(), 0.1f, 0, 0, "first sighting");
    EXPECT_FALSE(logHas(mainLog, "APVR"));

    // Without the body's parameters (decay 0) the body's last velocity is not
    // known: the estimate keeps its velocity.
    Body unloaded;
    // Times 1 and 2 are consecutive and 3 and 3.5 m are close, so the zero decay of the unloaded
    // body is what holds the velocity.
    sightWithoutChanges(player, Vector(3.5f, 0), 2);
    player.recoverVel(unloaded);
    expectVector(player.getVel(), 0.1f, 0, 0, "no body decay");
}

// Body-direction recovery: a clear change of velocity between two
// consecutive sightings is a dash along the body.
TEST_F(PlayerEstimationTest, RecoversTheBodyDirectionFromAnAcceleration)
{
    struct Case {
        const char* what;
        int identLevel;
        unsigned int firstTime;
        bool velocitySeen;
        bool recovered;
        bool remembered;  // the second velocity serves the next sighting
    };
    for (const Case& c : {Case{"dash to the side", 2, 9, true, true, true},
                          Case{"no velocity in this see", 2, 9, false, false, false},
                          Case{"two cycles apart", 2, 8, true, false, true},
                          Case{"half-known player", 1, 9, true, false, true},
                          Case{"half-known player, no velocity", 1, 9, false, false, false}}) {
        Player player = makePlayer(c.identLevel);
        player.setBodyDir(-30);
        // Direction -30 and counter 4 show that the body direction is untouched when no dash is
        // found.
        player.setBodyDirCounter(4);
        player.getVel() = Vector(0.1f, 0);
        player.setSeenTime(c.firstTime);
        player.setSeenChangeTime(c.firstTime);
        // The first velocity (0.1, 0) at firstTime only becomes the remembered previous velocity
        // when the player qualifies.
        player.recoverBodyDir(body);

        // Decay 0.4: (0.04, 0.2) / 0.4 - (0.1, 0) = (0, 0.5), a dash at 90.
        player.getVel() = Vector(0.04f, 0.2f);
        player.setSeenTime(10);
        // Leaving the change time at firstTime means this see carried no velocity, so it is
        // neither used nor remembered.
        player.setSeenChangeTime(c.velocitySeen ? 10 : c.firstTime);
        player.recoverBodyDir(body);

        if (c.recovered) {
            EXPECT_NEAR(player.getBodyDir(), 90, 1e-3f) << c.what;
            EXPECT_EQ(player.getBodyDirCounter(), 0u) << c.what;
        } else {
            EXPECT_EQ(player.getBodyDir(), -30) << c.what;
            EXPECT_EQ(player.getBodyDirCounter(), 4u) << c.what;
        }

        // A level-2 sighting in the next cycle with a velocity turned back
        // recovers exactly when the second velocity was remembered.
        player.setIdentLevel(2);
        player.setBodyDirCounter(4);
        player.getVel() = Vector(-0.2f, 0);
        player.setSeenTime(11);
        player.setSeenChangeTime(11);
        player.recoverBodyDir(body);
        // Against a remembered (0.04, 0.2): (-0.2, 0) / 0.4 - (0.04, 0.2) = (-0.54, -0.2),
        // magnitude about 0.58, well past the dash limit.
        EXPECT_EQ(player.getBodyDirCounter() == 0u, c.remembered) << c.what;
    }
    EXPECT_TRUE(logHas(mainLog, "APDR: executed for player TID_TEAMMATE 0."));
}

TEST_F(PlayerEstimationTest, AnAccelerationOfExactly015IsNoDash)
{
    Player player = makePlayer(2);
    // Decay 0.5 puts the case on the boundary: 0.075 / 0.5 - 0 = 0.15.
    player.setDecay(0.5f);
    player.setBodyDir(5);
    player.setBodyDirCounter(3);
    player.getVel() = Vector(0, 0);
    player.setSeenTime(9);
    player.setSeenChangeTime(9);
    player.recoverBodyDir(body);
    player.getVel() = Vector(0.075f, 0);
    player.setSeenTime(10);
    player.setSeenChangeTime(10);
    // Guards that the float arithmetic lands exactly on 0.15f, so the case tests the boundary and
    // not a rounding neighbour.
    ASSERT_EQ((player.getVel() / player.getDecay()).getMagnitude(), 0.15f);
    player.recoverBodyDir(body);
    // An acceleration of exactly 0.15 is not taken as a dash; only a larger one is.
    EXPECT_EQ(player.getBodyDir(), 5);
    EXPECT_EQ(player.getBodyDirCounter(), 3u);

    // Without a decay (parameters not loaded) the acceleration is unknown.
    player.setDecay(0);
    // (2, 2) would be a large acceleration with any nonzero decay.
    player.getVel() = Vector(2, 2);
    player.setSeenTime(11);
    player.setSeenChangeTime(11);
    player.recoverBodyDir(body);
    EXPECT_EQ(player.getBodyDir(), 5);
}

// Merging: which values come from the other estimate and which stay.
TEST_F(PlayerEstimationTest, CopyFromTakesTheEstimateAndKeepsTheIdentity)
{
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    // Type 3 from the recording, so a taken type shows as 3 and as a different dash power rate.
    const ConfigGroup fastType = parameterGroupOf(
        fixtures::firstMessage(TRANSCRIPT, "(player_type (id 3)"));

    struct Case { const char* what; int ownLevel; int otherLevel; bool takesNumber; bool takesTeam; };
    for (const Case& c : {Case{"level 2 from level 1", 2, 1, false, true},
                          Case{"level 2 from level 2", 2, 2, true, true},
                          Case{"level 1 from level 0", 1, 0, false, false},
                          Case{"level 0 from level 2", 0, 2, false, false}}) {
        Player own = makePlayer(c.ownLevel);
        own.setUniNum(4);
        own.setTeamId(TID_TEAMMATE);
        own.setGoalie(true);
        own.setSeen(true);
        // Own identity, flags and counter are set to values the merge could overwrite.
        own.setSimCounter(7);

        Player other = makePlayer(c.otherLevel);
        other.setPlayerType(3, fastType);
        // Number 8 is given only to a level-2 other. setIdentLevel then forces the case's level,
        // because parse derives a level from the team and number it receives.
        parseEntry(other, TID_OPPONENT, c.otherLevel == 2 ? 8 : 0, "((p \"Beta\") 6 -20 0.3 2 40 50 -5 t)", 12);
        other.setIdentLevel(c.otherLevel);
        other.updateBySee(body, PM_PLAY_ON);

        // Position, velocity, deviation, seen time, directions and the tackle flag come from the
        // other estimate, and the simulated-cycle count drops to 0. The identification level and
        // the goalie and seen flags stay.
        own.copyFrom(other, body);
        EXPECT_EQ(own.getPos().getX(), other.getPos().getX()) << c.what;
        EXPECT_EQ(own.getVel().getY(), other.getVel().getY()) << c.what;
        EXPECT_EQ(own.getPosDeviation(), other.getPosDeviation()) << c.what;
        EXPECT_EQ(own.getSeenTime(), 12u) << c.what;
        EXPECT_EQ(own.getBodyDir(), other.getBodyDir()) << c.what;
        EXPECT_EQ(own.getHeadDir(), other.getHeadDir()) << c.what;
        EXPECT_EQ(own.getPointDir(), other.getPointDir()) << c.what;
        EXPECT_EQ(own.getSimCounter(), 0u) << c.what;
        EXPECT_EQ(own.isTackling(), other.isTackling()) << c.what;
        EXPECT_TRUE(own.isGoalie()) << c.what;  // true stays true
        EXPECT_TRUE(own.isSeen()) << c.what;
        EXPECT_EQ(own.getIdentLevel(), c.ownLevel) << c.what;
        // Number, type and dash power rate come across only when both estimates are level 2. In
        // these cases the team comes across only when the own level is 2 and the other's is at
        // least 1.
        EXPECT_EQ(own.getUniNum(), c.takesNumber ? 8u : 4u) << c.what;
        EXPECT_EQ(own.getPlayerType(), c.takesNumber ? 3 : 0) << c.what;
        EXPECT_EQ(own.getDashPowerRate(), c.takesNumber ? other.getDashPowerRate() : 0.006f) << c.what;
        // The type's speed, decay and size are never copied.
        EXPECT_EQ(own.getDecay(), 0.4f) << c.what;
        EXPECT_EQ(own.getTeamId(), c.takesTeam ? TID_OPPONENT : TID_TEAMMATE) << c.what;
    }
}

TEST_F(PlayerEstimationTest, UpdateByHearSetsThePlayerFromTheHeardValues)
{
    // Observer at (1, 1) with body direction 90.
    placeBody(Vector(1, 1), Vector(0, 0), 90, 90);
    Player player = makePlayer(2);
    player.setPosDeviation2(7);
    player.setBodyDir(15);
    // Arguments are x, y, then speed 1.2 and direction 180, which gives velocity (-1.2, 0).
    player.updateByHear(4, -3, 1.2f, 180, body);

    expectVector(player.getPos(), 4, -3, 0, "position");
    expectVector(player.getVel(), -1.2f, 0, 1e-6f, "velocity");
    // A heard position gets deviation 0.6, and the velocity deviation becomes 0.
    EXPECT_FLOAT_EQ(player.getPosDeviation(), 0.6f);
    EXPECT_EQ(player.getVelDeviation(), 0);
    EXPECT_EQ(player.getSimCounter(), 0u);
    EXPECT_TRUE(player.isUpdatedByHear());
    // Relative position (4, -3) - (1, 1) = (3, -4); turned by -90 for the body direction, it
    // becomes (-4, -3).
    expectVector(player.getRelPos(), 3, -4, 1e-5f, "relative to the body");
    // Relative to a body turned 90 degrees the player lies to the right.
    expectVector(player.getBodyRelPos(), -4, -3, 1e-5f, "relative to the body direction");
    // Values a hear does not carry stay as they were: the second deviation and the body direction.
    EXPECT_EQ(player.getPosDeviation2(), 7);
    EXPECT_EQ(player.getBodyDir(), 15);
    EXPECT_TRUE(logHas(mainLog, "Player::updateByHear"));

    // A heard value that is no number leaves the estimate as it was.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    player.updateByHear(nan, 0, 0, 0, body);
    player.updateByHear(0, 0, std::numeric_limits<float>::infinity(), 0, body);
    expectVector(player.getPos(), 4, -3, 0, "after bad values");
    EXPECT_FLOAT_EQ(player.getPosDeviation(), 0.6f);
}

TEST_F(PlayerEstimationTest, SimulateByDynamicsMovesDecaysAndAgesUpToTheCaps)
{
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    struct Case { float posDeviation; float posDeviation2; float velDeviation; float expect1; float expect2; float expectVel; };
    // Each step adds 1 to both position deviations and 0.02 to the velocity deviation, capped at
    // 20 and 5. So 2 -> 3, 3 -> 4 and 1 -> 1.02, while 19.5 -> 20 and 4.99 -> 5 stop at the caps.
    for (const Case& c : {Case{2, 3, 1, 3, 4, 1.02f}, Case{19.5f, 19.5f, 4.99f, 20, 20, 5},
                          Case{20, 20, 5, 20, 20, 5}}) {
        Player player = makePlayer(2);
        player.getPos() = Vector(1, 2);
        player.getVel() = Vector(0.5f, -1);
        player.setPosDeviation(c.posDeviation);
        player.setPosDeviation2(c.posDeviation2);
        player.setVelDeviation(c.velDeviation);
        player.simulateByDynamics(body);
        // The position moves by the old velocity, (1, 2) + (0.5, -1), and the velocity then decays
        // by 0.4 to (0.2, -0.4).
        expectVector(player.getPos(), 1.5f, 1, 1e-6f, "position");
        expectVector(player.getVel(), 0.2f, -0.4f, 1e-6f, "velocity");
        // With the body at the origin, the relative position equals the position.
        expectVector(player.getRelPos(), 1.5f, 1, 1e-6f, "relative position");
        EXPECT_FLOAT_EQ(player.getPosDeviation(), c.expect1) << c.posDeviation;
        EXPECT_FLOAT_EQ(player.getPosDeviation2(), c.expect2) << c.posDeviation2;
        EXPECT_FLOAT_EQ(player.getVelDeviation(), c.expectVel) << c.velDeviation;
    }
}

TEST_F(PlayerEstimationTest, SimulateByDynamicsCountsAndCapsTheStamina)
{
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    // stamina_max 8500: a player seen without pointing gets it, and one
    // simulated cycle brings it to the fixed 8000.
    Player player = makePlayer(2, serverParam("stamina_max", "8500"));
    // isTracked already holds before any update.
    EXPECT_TRUE(player.isTracked());
    parseEntry(player, TID_OPPONENT, 3, "((p \"Beta\" 3) 5 0 0.3 0)", 4);
    player.updateBySee(body, PM_PLAY_ON);
    ASSERT_EQ(player.getStamina(), 8500);
    ASSERT_EQ(player.getMovingCountdown(), 2);
    player.simulateByDynamics(body);
    EXPECT_EQ(player.getStamina(), 8000);
    // One simulated cycle adds one to the simulated and seen counters and takes one off the moving
    // countdown.
    EXPECT_EQ(player.getSimCounter(), 1u);
    EXPECT_EQ(player.getSeenCounter(), 1);
    EXPECT_EQ(player.getMovingCountdown(), 1);
    player.simulateByDynamics(body);
    player.simulateByDynamics(body);
    // Three cycles take the countdown from 2 to 0, and it stays at 0.
    EXPECT_EQ(player.getMovingCountdown(), 0);
    EXPECT_EQ(player.getSimCounter(), 3u);

    // Never updated: tracked; one simulated cycle later not any more.
    Player fresh = makePlayer(2);
    EXPECT_TRUE(fresh.isTracked());
    fresh.simulateByDynamics(body);
    // The never-updated counters advance by one like any other, which takes the player out of
    // tracking.
    EXPECT_EQ(fresh.getSimCounter(), 65536u);
    EXPECT_EQ(fresh.getBodyDirCounter(), 65536u);
    EXPECT_FALSE(fresh.isTracked());
}

TEST_F(PlayerEstimationTest, SimulateByActionAppliesOnlyADash)
{
    placeBody(Vector(0, 0), Vector(0, 0), 0, 0);
    // Power 100 adds 100 * 0.006 = 0.6 to 0.5, capped at 1.05, and costs 100 stamina. Power 50
    // without stamina adds 0.3 and costs nothing. Power -50 takes 0.3 off and costs 100. Power 0
    // changes nothing.
    struct Case { float power; bool noStamina; float velX; float stamina; };
    // dash_power_rate 0.006, player_accel_max 1, player_speed_max 1.05,
    // starting at 0.5 along the body direction 0 with stamina 8000.
    for (const Case& c : {Case{100, false, 1.05f, 7900}, Case{50, true, 0.8f, 8000}, Case{-50, false, 0.2f, 7900},
                          Case{0, false, 0.5f, 8000}}) {
        Player player = makePlayer(2);
        // The see sets the stamina to stamina_max 8000 before the dash.
        parseEntry(player, TID_OPPONENT, 3, "((p \"Beta\" 3) 5 0)", 4);
        player.updateBySee(body, PM_PLAY_ON);
        player.setBodyDir(0);
        player.getVel() = Vector(0.5f, 0);
        const DashCommand dash(c.power, 0);
        // With noStamina, the velocity still changes but the stamina is left alone.
        player.simulateByAction(&dash, c.noStamina);
        expectVector(player.getVel(), c.velX, 0, 1e-5f, "velocity");
        EXPECT_FLOAT_EQ(player.getStamina(), c.stamina) << c.power;
    }

    Player player = makePlayer(2);
    player.getVel() = Vector(0.5f, 0);
    const TurnCommand turn(30);
    // A turn and a null command both leave the velocity as it was.
    player.simulateByAction(&turn, false);
    player.simulateByAction(nullptr, false);
    expectVector(player.getVel(), 0.5f, 0, 0, "after a turn");
}

TEST_F(PlayerEstimationTest, PlacesAPlayerByRelativeVectorOrPolarOffset)
{
    placeBody(Vector(10, 0), Vector(0, 0), 0, 0);
    Player player = makePlayer(2);
    player.getRelPos() = Vector(2, 3);
    player.setSimCounter(5);
    player.setPosDeviation(4);
    // Body position plus relative position: (10, 0) + (2, 3) = (12, 3). The counter and the
    // deviation are left alone.
    player.setPosByRelPos(body);
    expectVector(player.getPos(), 12, 3, 0, "by relative position");
    EXPECT_EQ(player.getSimCounter(), 5u);
    EXPECT_EQ(player.getPosDeviation(), 4);

    Player origin = makePlayer(2);
    origin.getPos() = Vector(-5, 5);
    // Two metres at 90 degrees from origin's (-5, 5) gives (-5, 7), which is (-15, 7) relative to
    // the body at (10, 0).
    player.setPosByPolar(2, 90, body, origin);
    expectVector(player.getPos(), -5, 7, 1e-5f, "by polar offset");
    expectVector(player.getRelPos(), -15, 7, 1e-5f, "relative vectors");
    // A polar placement counts as fresh: counter 0, position deviation 1, velocity deviation 0.
    EXPECT_EQ(player.getSimCounter(), 0u);
    EXPECT_EQ(player.getPosDeviation(), 1);
    EXPECT_EQ(player.getVelDeviation(), 0);
}

TEST_F(PlayerEstimationTest, ShouldBeSeenByDistanceViewConeAndRecognitionLimit)
{
    // Both relative vectors share distance and direction, so the fixture's aligned head and body
    // see the same geometry.
    struct Case { const char* what; int identLevel; float distance; float headRelDir; float posDeviation; bool seen; };
    // visible distance 3, half view angle 45.
    for (const Case& c : {Case{"within the visible distance", 2, 2, 170, 0.4f, true},
                          Case{"deviation reaches past the visible distance", 2, 2, 170, 2, false},
                          Case{"in the cone, near", 2, 15, 10, 1, true},
                          Case{"in the cone, beyond 20", 2, 19.5f, 10, 1, false},
                          Case{"in the cone, team only, 30 away", 1, 30, 10, 1, true},
                          Case{"in the cone, no team, 300 away", 0, 300, 10, 1, true},
                          Case{"cone edge widened by the deviation", 2, 10, 44, 2, false},
                          Case{"outside the cone", 2, 10, 60, 1, false},
                          Case{"on the body with a large deviation", 2, 0, 0, 8, false}}) {
        Player player = makePlayer(c.identLevel);
        player.getRelPos().setByPolar(c.distance, c.headRelDir);
        player.getHeadRelPos().setByPolar(c.distance, c.headRelDir);
        player.setPosDeviation(c.posDeviation);
        EXPECT_EQ(player.shouldBeSeen(body.getPos(), 45, 3), c.seen) << c.what;
    }
}

}
