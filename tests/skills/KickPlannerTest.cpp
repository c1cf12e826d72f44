#include "skills/KickPlanner.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "skills/BasicKick.h"
#include "skills/KickToDirectionVelocity.h"
#include "skills/KickToPointCycles.h"
#include "support/SkillFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The ball touching the body straight ahead: no gap, no angle, effectiveness 1.
constexpr float TOUCHING = 0.385f;
// Where the ball touches the body (player_size + ball_size) and the body's
// kickable distance (+ kickable_margin).
constexpr float BODY_REACH = 0.385f;
constexpr float KICKABLE = 1.085f;

// A situation of the body and the ball; the body at (0, 0).
struct Situation {
    const char* name;
    float bodyDir, bodyVx, bodyVy;
    float ballX, ballY, ballVx, ballVy;
    float direction;
    // Wanted speeds for two and for three kicks.
    float twoKicks, threeKicks;
};

// Balls that one kick cannot send as fast as two or three kicks can.
const Situation SITUATIONS[] = {
    {"behind, towards the front", 0, 0, 0, -0.6f, 0, 0, 0, 0, 2.9f, 2.95f},
    {"beside, backwards", 0, 0, 0, 0.2f, 0.7f, 0, 0, 180, 2.5f, 2.95f},
    {"rolling across", 30, 0, 0, 0.5f, -0.3f, 0.4f, 0.6f, -60, 2.2f, 2.95f},
    {"running body, ball behind", 90, 0, 0.3f, 0.3f, -0.5f, 0, 0.2f, 45, 2.9f, 2.95f},
    {"far edge, against its motion", -120, 0.1f, 0, 0.9f, 0.3f, 0.5f, 0, 150, 2.7f, 2.95f},
    // Body and ball running together: the plans are made from where both
    // are next cycle.
    {"running with the ball", 45, 0.4f, 0.4f, -0.3f, 0.5f, 0.4f, 0.4f, -135, 1.9f, 2.5f},
};

// The planner on the body and ball of a situation, with the planned kicks
// replayed through the world model's ball and body simulation.
class KickPlannerTest : public SkillFixture {
protected:
    void place(const Situation& s)
    {
        build->body(0, 0, s.bodyDir);
        body().getVel().setByCartesian(s.bodyVx, s.bodyVy);
        ball(s.ballX, s.ballY, s.ballVx, s.ballVy);
    }

    // One cycle: the command acts on the ball, then body and ball move.
    static void step(Body& b, Ball& ball, const std::unique_ptr<Command>& command)
    {
        ball.simulateByAction(b, command.get(), false);
        b.simulateByDynamics(false);
        ball.simulateByDynamics(b, 0, BS_NONE, Object::NO_COUNT);
    }

    // Kicks the ball to the point in one cycle and checks where it lies then
    // and how it moves.
    static void kickTo(Body& b, Ball& ball, Point point, const Vector& velocity, const std::string& what)
    {
        KickToPointCycles kick(point.x, point.y, 1, ball, b, 0);
        ASSERT_TRUE(kick.isPossible()) << what;
        step(b, ball, kick.getCommand());
        EXPECT_NEAR(ball.getPos().getX(), point.x, 1e-4) << what;
        EXPECT_NEAR(ball.getPos().getY(), point.y, 1e-4) << what;
        EXPECT_NEAR(ball.getVel().getX(), velocity.getX(), 1e-4) << what;
        EXPECT_NEAR(ball.getVel().getY(), velocity.getY(), 1e-4) << what;
        const float distance = (ball.getPos() - b.getPos()).getMagnitude();
        EXPECT_GT(distance, BODY_REACH) << what << ": the ball is in the body";
        EXPECT_LT(distance, KICKABLE) << what << ": the ball is out of reach";
    }

    // The last kick gives the ball the wanted velocity.
    static void kickLast(const Body& b, Ball ball, float direction, float speed, const std::string& what)
    {
        KickToDirectionVelocity kick(direction, speed, ball, b, 0);
        EXPECT_TRUE(kick.isPossible()) << what;
        ball.simulateByAction(b, kick.getCommand().get(), false);
        EXPECT_NEAR(ball.getVel().getMagnitude(), speed, 1e-4) << what;
        EXPECT_NEAR(normalizeAngle(ball.getVel().getDirection() - direction), 0, 0.01) << what;
    }

    std::string executed(float direction, float speed, int kickCount)
    {
        KickPlanner planner(model.get(), direction, speed, kickCount);
        planner.execute();
        return text(planner.getCommand());
    }

    // The planner sends the first kick of the plan and logs it.
    void expectFirstKickSent(const Situation& s, float wanted, int kickCount, const Vector& point)
    {
        KickToPointCycles first(point.getX(), point.getY(), 1, *model->getBall(), body(), 0);
        const std::string command = text(first.getCommand());
        EXPECT_EQ(executed(s.direction, wanted, kickCount), command) << s.name;
        EXPECT_TRUE(logged(std::to_string(kickCount) + "- real Command = " + command)) << s.name;
    }
};

TEST_F(KickPlannerTest, TwoKickPlansReachTheirSpeed)
{
    for (const Situation& s : SITUATIONS) {
        place(s);
        const float wanted = s.twoKicks;
        EXPECT_GT(wanted, maxOneKickSpeed(s.direction, body(), *model->getBall()) + 0.2f) << s.name;

        float reachable = 0;
        const KickPlanner::KickPlan plan =
            KickPlanner::planTwoKicks(model.get(), body(), *model->getBall(), s.direction, wanted, &reachable);
        EXPECT_GE(reachable, wanted) << s.name;

        Body b = body();
        Ball simulated = *model->getBall();
        kickTo(b, simulated, plan.point.asPoint(), plan.velocity, std::string(s.name) + ", first kick");
        EXPECT_NEAR(maxOneKickSpeed(s.direction, b, simulated), reachable, 1e-4) << s.name;
        kickLast(b, simulated, s.direction, wanted, std::string(s.name) + ", last kick");
        expectFirstKickSent(s, wanted, 2, plan.point);
    }
}

TEST_F(KickPlannerTest, ThreeKickPlansReachTheirSpeed)
{
    for (const Situation& s : SITUATIONS) {
        place(s);
        const float wanted = s.threeKicks;
        EXPECT_GT(wanted, maxOneKickSpeed(s.direction, body(), *model->getBall()) + 0.2f) << s.name;

        float reachable = 0;
        Point second;
        Vector secondVelocity;
        const KickPlanner::KickPlan plan = KickPlanner::planThreeKicks(
            model.get(), body(), *model->getBall(), s.direction, wanted, &reachable, &second, &secondVelocity);
        EXPECT_GE(reachable, wanted) << s.name;

        Body b = body();
        Ball simulated = *model->getBall();
        kickTo(b, simulated, plan.point.asPoint(), plan.velocity, std::string(s.name) + ", first kick");
        kickTo(b, simulated, second, secondVelocity, std::string(s.name) + ", second kick");
        kickLast(b, simulated, s.direction, wanted, std::string(s.name) + ", last kick");
        expectFirstKickSent(s, wanted, 3, plan.point);
    }
}

TEST_F(KickPlannerTest, OneKickAndUnreachableSpeeds)
{
    ball(TOUCHING, 0);
    EXPECT_EQ(executed(0, 1.35f, 1), "(kick 50.00 -0.00)");
    EXPECT_TRUE(logged("sPeeD = 1.35"));

    // Faster than ball_speed_max: no plan; the ball is stopped where it is.
    ball(0.3f, 0.4f, 0.3f, -0.3f);
    for (int count : {2, 3}) {
        float reachable = 1;
        Point second(50, 50);
        const KickPlanner::KickPlan plan =
            count == 2 ? KickPlanner::planTwoKicks(model.get(), body(), *model->getBall(), 0, 3.5f, &reachable)
                       : KickPlanner::planThreeKicks(model.get(), body(), *model->getBall(), 0, 3.5f, &reachable,
                                                     &second, nullptr);
        EXPECT_EQ(reachable, 0) << count;
        EXPECT_EQ(plan.point.asPoint(), Point(0.3f, 0.4f)) << count;
        EXPECT_EQ(plan.velocity.asPoint(), Point(0.3f, -0.3f)) << count;
        if (count == 3) {
            EXPECT_EQ(second, Point(0.3f, 0.4f));
        }

        KickPlanner planner(model.get(), 0, 3.5f, count);
        planner.execute();
        Ball after = *model->getBall();
        after.simulateByAction(body(), planner.getCommand().get(), false);
        EXPECT_NEAR(after.getVel().getMagnitude(), 0, 1e-5) << count;
    }
}

TEST_F(KickPlannerTest, MaxKickSpeedByKickCount)
{
    place(SITUATIONS[0]);
    const Ball& b = *model->getBall();
    const float one = maxOneKickSpeed(0, body(), b);
    Point untouched(7, 7);
    EXPECT_EQ(KickPlanner::maxKickSpeed(model.get(), body(), b, 0, 0, &untouched), one);
    EXPECT_EQ(KickPlanner::maxKickSpeed(model.get(), body(), b, 0, 1, &untouched), one);
    EXPECT_EQ(untouched, Point(7, 7));

    // Two kicks: the last kick is made where the first one brings the ball.
    Point last;
    float reachable = 0;
    const float two = KickPlanner::maxKickSpeed(model.get(), body(), b, 0, 2, &last);
    const KickPlanner::KickPlan plan = KickPlanner::planTwoKicks(model.get(), body(), b, 0, 1, &reachable);
    EXPECT_EQ(two, reachable);
    EXPECT_EQ(last, plan.point.asPoint());

    // Three or more: the last kick is made at the second kick's target.
    Point second;
    KickPlanner::planThreeKicks(model.get(), body(), b, 0, 1, &reachable, &second, nullptr);
    for (unsigned int count : {3u, 7u}) {
        EXPECT_EQ(KickPlanner::maxKickSpeed(model.get(), body(), b, 0, count, &last), reachable) << count;
        EXPECT_EQ(last, second) << count;
    }
}

// A ring of first kicks answers many directions with the plans the
// planner makes for each of them alone (where spots that cannot win are not
// simulated): every direction and speed gives the same plan.
TEST_F(KickPlannerTest, ARingOfFirstKicksGivesThePlannersTwoKickPlans)
{
    for (bool opponentNear : {false, true}) {
        for (const Situation& s : SITUATIONS) {
            place(s);
            Player& opponent = build->player(TID_OPPONENT, 5, 1.2f, 1.5f);
            opponent.getVel().setByCartesian(0.2f, -0.1f);
            if (!opponentNear)
                WorldModelBuilder::forget(opponent);
            const Ball& b = *model->getBall();
            const KickPlanner::TwoKickRing ring(model.get(), body(), b);
            int plans = 0;
            for (int direction = -180; direction < 180; direction += 7) {
                for (float speed : {0.5f, 1.0f, 1.8f, 2.4f, 2.9f}) {
                    float fromRing = -1;
                    float alone = -1;
                    const KickPlanner::KickPlan read = ring.plan(static_cast<float>(direction), speed, &fromRing);
                    const KickPlanner::KickPlan planned = KickPlanner::planTwoKicks(
                        model.get(), body(), b, static_cast<float>(direction), speed, &alone);
                    const std::string what = std::string(s.name) + (opponentNear ? ", opponent near, " : ", ")
                                             + std::to_string(direction) + ", " + std::to_string(speed);
                    EXPECT_EQ(fromRing, alone) << what;
                    EXPECT_EQ(read.point.asPoint(), planned.point.asPoint()) << what;
                    EXPECT_EQ(read.velocity.asPoint(), planned.velocity.asPoint()) << what;
                    if (alone > 0)
                        ++plans;
                }
            }
            EXPECT_GT(plans, 100) << s.name;
        }
    }
}

TEST_F(KickPlannerTest, PlansKeepAwayFromTheNearestOpponent)
{
    place(SITUATIONS[0]);
    const Ball& b = *model->getBall();
    float free = 0;
    const KickPlanner::KickPlan unhindered = KickPlanner::planTwoKicks(model.get(), body(), b, 0, 1.5f, &free);

    // An opponent where the free plan would put the ball, a little away.
    const Vector opponentPos = unhindered.point * 1.8f;
    Player& opponent = build->player(TID_OPPONENT, 5, opponentPos.getX(), opponentPos.getY());
    const float twoKickRadius = 0.085f + 0.3f + 0.3f + 0.7f;
    float reachable = 0;
    const KickPlanner::KickPlan plan = KickPlanner::planTwoKicks(model.get(), body(), b, 0, 1.5f, &reachable);
    EXPECT_GE((plan.point - opponentPos).getMagnitude(), twoKickRadius);
    EXPECT_GE(reachable, 1.5f);

    // Three kicks also keep off the distance the opponent runs in a cycle.
    opponent.getVel().setByCartesian(0.4f, 0.3f);
    Point second;
    const KickPlanner::KickPlan three =
        KickPlanner::planThreeKicks(model.get(), body(), b, 0, 1.5f, &reachable, &second, nullptr);
    EXPECT_GE((three.point - opponentPos).getMagnitude(), twoKickRadius + 0.05f + 0.5f);
    EXPECT_GE(reachable, 1.5f);
}

TEST_F(KickPlannerTest, HoldBallKeepsTheBallNear)
{
    struct Case {
        float bodyDir, ballX, ballY, ballVx, ballVy, preferred;
    };
    const Case cases[] = {
        {0, 0.5f, 0.3f, 0, 0, KickPlanner::NO_DIRECTION},
        {90, -0.6f, 0.1f, 0.3f, 0.1f, KickPlanner::NO_DIRECTION},
        {-45, 0.2f, -0.7f, -0.4f, 0.2f, 120},
        // Rolling away from a body facing away: the ring's direction to the
        // best spot (90) is not the ball's way to it, which one kick cannot
        // give; the spot taken is one that one kick reaches.
        {180, 0.9f, 0, 0.8f, 0, KickPlanner::NO_DIRECTION},
    };
    for (const Case& c : cases) {
        build->body(0, 0, c.bodyDir);
        ball(c.ballX, c.ballY, c.ballVx, c.ballVy);
        Point chosen;
        const std::unique_ptr<Command> command =
            KickPlanner::holdBall(model.get(), body(), *model->getBall(), &chosen, c.preferred);
        ASSERT_NE(chosen, Point(c.ballX, c.ballY)) << c.ballX;
        KickToPointCycles kick(chosen.x, chosen.y, 1, *model->getBall(), body(), 0);
        EXPECT_TRUE(kick.isPossible()) << c.ballX;
        EXPECT_EQ(text(command), text(kick.getCommand())) << c.ballX;
        Body b = body();
        Ball simulated = *model->getBall();
        step(b, simulated, command);
        EXPECT_NEAR(simulated.getPos().getX(), chosen.x, 1e-4) << c.ballX;
        EXPECT_NEAR(simulated.getPos().getY(), chosen.y, 1e-4) << c.ballX;
        // The hold ring lies within the kickable area with room to spare.
        EXPECT_NEAR(simulated.getDistance(b), 0.75f, 1e-4) << c.ballX;
    }
    // The planner holds the ball for any other kick count.
    ball(0.5f, 0.3f);
    Point chosen;
    const std::string held = text(KickPlanner::holdBall(model.get(), body(), *model->getBall(), &chosen,
                                                        KickPlanner::NO_DIRECTION));
    EXPECT_EQ(executed(0, 2, 4), held);
    EXPECT_EQ(executed(0, 2, 0), held);
}

TEST_F(KickPlannerTest, HoldBallPrefersTheEarlierOfEqualSpots)
{
    // Body facing 45 with the ball straight behind it: the spots at 40 and 50
    // score alike; the sweep meets 40 first.
    build->body(0, 0, 45);
    ball(-0.5f, -0.5f);
    ASSERT_EQ((model->getBall()->getPos() - body().getPos()).getDirection(), -135);
    Point chosen;
    KickPlanner::holdBall(model.get(), body(), *model->getBall(), &chosen, KickPlanner::NO_DIRECTION);
    EXPECT_NEAR(chosen.x, 0.75f * cosDeg(40), 1e-5);
    EXPECT_NEAR(chosen.y, 0.75f * sinDeg(40), 1e-5);
}

TEST_F(KickPlannerTest, HoldBallAvoidsTheNearestOpponent)
{
    ball(0.5f, 0.3f);
    // A field player beside the body: no spot within 0.085 + 0.3 + 0.3 + 0.7
    // of him.
    build->player(TID_OPPONENT, 7, 0.4f, 1.6f);
    Point chosen;
    KickPlanner::holdBall(model.get(), body(), *model->getBall(), &chosen, KickPlanner::NO_DIRECTION);
    EXPECT_NE(chosen, Point(0.5f, 0.3f));
    EXPECT_GE(chosen.getDistance(Point(0.4f, 1.6f)), 1.385f);

    // A goalkeeper close by excludes every spot (his catchable_area_l 1.2
    // counts instead of the kickable margin): the ball is stopped where it is.
    build->player(TID_OPPONENT, 1, 0.9f, 0, true);
    ball(0.5f, 0.3f, 0.2f, 0.1f);
    const std::unique_ptr<Command> command =
        KickPlanner::holdBall(model.get(), body(), *model->getBall(), &chosen, KickPlanner::NO_DIRECTION);
    EXPECT_EQ(chosen, Point(0.5f, 0.3f));
    Ball after = *model->getBall();
    after.simulateByAction(body(), command.get(), false);
    EXPECT_NEAR(after.getVel().getMagnitude(), 0, 1e-5);
}

} // namespace
