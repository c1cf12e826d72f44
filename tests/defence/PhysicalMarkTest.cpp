/*
 * Tests PhysicalMark, the marker of one opponent, by placing the body as player 4, a target
 * opponent and the ball, then building a fresh mark and checking its points, dash powers, commands
 * and log lines. Each case calls me(), ball() and target() before mark(), because mark() builds
 * the object from the model as it stands then. The wall line and the smoothed last velocity are
 * static in PhysicalMark, so they carry over from one mark to the next. The wall and restore tests
 * check or save that shared state first.
 */
#include "defence/PhysicalMark.h"

#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The server's ball decay of the recorded parameters.
constexpr double BALL_DECAY = 0.94;

class PhysicalMarkTest : public DecisionFixture {
protected:
    // The body, player 4, at (x, y) facing bodyDir, in a cycle of play_on.
    void me(float x, float y, float bodyDir = 0)
    {
        // Always player 4. A test that needs a set play calls at() again after this to replace
        // play_on.
        useBody(4, x, y, bodyDir);
        at(100, PM_PLAY_ON);
    }
    // The target, last updated a cycle ago (so the latest update is not a
    // sighting of this cycle), moving with (vx, vy).
    Player& target(float x, float y, float vx = 0, float vy = 0)
    {
        Player& opp = opponent(9, x, y);
        opp.getVel().setByCartesian(vx, vy);
        opp.setSimCounter(1);
        return opp;
    }
    PhysicalMark& mark()
    {
        // Taken before the constructor runs, so lines the constructor logs count for loggedNow as
        // well.
        from = mainLog->text().size();
        // Replaces the previous mark, so a reference returned by an earlier mark() call must not
        // be used after this.
        physicalMark = std::make_unique<PhysicalMark>(*model, model->fullPlayer(TID_OPPONENT, 8));
        return *physicalMark;
    }
    std::string decide()
    {
        mark().decide();
        return text(physicalMark->getCommand());
    }
    // Searches only the log written since the latest mark(), so text from earlier cases cannot
    // match.
    bool loggedNow(const std::string& line) const { return mainLog->text().find(line, from) != std::string::npos; }

    std::unique_ptr<PhysicalMark> physicalMark;
    size_t from = 0;
};

TEST_F(PhysicalMarkTest, ATargetIsCloseBelowSixMetres)
{
    me(-30, 0);
    // 5.99 m away is close and 6.00 m is not, so the bound is strictly below six.
    target(-24.01f, 0);
    EXPECT_TRUE(mark().isTargetClose());
    target(-24, 0);
    EXPECT_FALSE(mark().isTargetClose());
    // Without a target nothing is close, and decide builds an empty command.
    PhysicalMark nobody(*model, nullptr);
    EXPECT_FALSE(nobody.isTargetClose());
    nobody.decide();
    EXPECT_EQ(text(nobody.getCommand()), "");
}

TEST_F(PhysicalMarkTest, TheMedianPointAimsAtTheGoalMouthWithinThreeMetresOfItsMiddle)
{
    me(-30, 0);
    struct Case {
        float x, y, dist;
        float aimY;
    };
    // The aim y is the target's y clamped to [-3, 3] on the goal line x -52.5. So y 10 aims at 3,
    // y -2 at -2 and y -20 at -3, and the point lies dist along that line.
    for (const Case& c : {Case{-40, 0, 1, 0}, Case{-40, 10, 1, 3}, Case{-40, -2, 2, -2}, Case{-30, -20, 2, -3}}) {
        target(c.x, c.y);
        const Vector p = mark().getMedianPoint(c.dist);
        const double dx = -52.5 - c.x;
        const double dy = c.aimY - c.y;
        const double length = std::hypot(dx, dy);
        EXPECT_NEAR(p.getX(), c.x + c.dist * dx / length, 1e-4) << c.x << ", " << c.y;
        EXPECT_NEAR(p.getY(), c.y + c.dist * dy / length, 1e-4) << c.x << ", " << c.y;
    }
}

TEST_F(PhysicalMarkTest, TargetPointOneStandsInFrontAndLeansToTheBallsSideOnlyForWideTargets)
{
    struct Case {
        const char* name;
        float targetY, myY, ballY;
        float expectedY;
    };
    // Ball reference point: with the fast intercept table empty, the ball.
    for (const Case& c : {
             // The x is -27 in every case, 2 toward our goal from the target at -25. Only y leans,
             // by 0.75 or, for a ball at |y| 23 or more, by 1.5.
             Case{"a target within 7 of the middle is never moved", 7, -20, 20, 7},
             Case{"a wide target, ball beyond it, me far from the ball: toward the ball", 10, -5, 15, 10.75f},
             Case{"... ball short of it: away", 10, 20, 5, 9.25f},
             Case{"me within 7 of the ball's y: no move", 10, 9, 15, 10},
             Case{"ball at |y| 23 or more: 1.5, with a margin of 10", -10, 0, -25, -11.5f},
             Case{"... and me within 10: no move", -10, -16, -25, -10},
         }) {
        me(-30, c.myY);
        ball(-10, c.ballY);
        target(-25, c.targetY);
        const Point q = mark().getTargetPoint1(2);
        EXPECT_FLOAT_EQ(q.x, -27) << c.name;
        EXPECT_FLOAT_EQ(q.y, c.expectedY) << c.name;
    }
}

TEST_F(PhysicalMarkTest, TargetPointTwoLiesTowardWhereTheBallWillBe)
{
    me(-30, 0);
    // A free ball rolls on for ten cycles.
    ball(-20, 0, 1, 0.5f);
    target(-30, 10);
    // Sum of decay^k for k = 0..9: the distance the ball covers in ten cycles per unit of starting
    // speed, so it ends at (-20 + roll, 0.5 roll).
    const double roll = (1 - std::pow(BALL_DECAY, 10)) / (1 - BALL_DECAY);
    const double bx = -20 + roll, by = 0.5 * roll;
    // Expected one metre from the target toward that rolled ball position.
    Vector p = mark().getTargetPoint2(1);
    double length = std::hypot(bx + 30, by - 10);
    EXPECT_NEAR(p.getX(), -30 + (bx + 30) / length, 1e-3);
    EXPECT_NEAR(p.getY(), 10 + (by - 10) / length, 1e-3);
    EXPECT_TRUE(loggedNow("simulate ball"));

    // A ball an opponent can kick: 6 in front of it, unless it is at -45
    // or deeper.
    struct Case {
        float ballX;
        float virtualX;
    };
    // Ball at -40 with a kicker gives a virtual point at -46, deeper than the target at -43, so
    // the point goes 2 deeper. Ball at -45 stays at -45, ahead of the target at -48, so the point
    // goes 2 up the field.
    for (const Case& c : {Case{-40, -46}, Case{-45, -45}}) {
        ball(c.ballX, 5);
        opponent(7, c.ballX + 0.5f, 5);
        target(c.ballX - 3, 5);
        p = mark().getTargetPoint2(2);
        EXPECT_TRUE(loggedNow("ball is In Opp kickable"));
        const float dir = c.virtualX > c.ballX - 3 ? 1.f : -1.f;
        EXPECT_NEAR(p.getX(), c.ballX - 3 + 2 * dir, 1e-4) << c.ballX;
        EXPECT_NEAR(p.getY(), 5, 1e-4) << c.ballX;
    }
}

TEST_F(PhysicalMarkTest, TheDashPowerSlowsNearThePointAndOnTheSlowApproach)
{
    struct Case {
        const char* name;
        float myX, myY, pointX, pointY, targetX, stamina;
        int power;
    };
    // The aside cases fit 25 x |dy| truncated: |dy| 2 gives 50 and 3.5 gives 87. The tired case
    // leaves 2450 - 2403 = 47.
    for (const Case& c : {
             Case{"far: full power", -30, 0, -20, 10, -20, 8000, 100},
             Case{"within 1: half", -30, 0, -29.5f, 0.5f, -45, 8000, 50},
             Case{"from our side, level with it, close behind it: 25", -20, 0, -19, 0.5f, -18, 8000, 25},
             Case{"level with it, 2 or more behind: 30", -20, 0, -15, 1, -14, 8000, 30},
             Case{"|dy| exactly 2: 50", -20, 0, -15, 2, -14, 8000, 50},
             Case{"|dy| 3.5: 87", -20, 0, -15, -3.5f, -14, 8000, 87},
             Case{"the target at -30 or deeper: no slow approach", -33, 0, -25, 0.5f, -30, 8000, 100},
             Case{"me at -36 or deeper: no slow approach", -36, 0, -30, 0.5f, -20, 8000, 100},
             Case{"tired: what the stamina allows (2450 - 0.3 x 8000 - 3)", -30, 0, -20, 10, -20, 2450, 47},
         }) {
        me(c.myX, c.myY);
        body().setStamina(c.stamina);
        ball(0, 0);
        target(c.targetX, 0);
        EXPECT_EQ(mark().getDashPower(Point(c.pointX, c.pointY)), c.power) << c.name;
    }
}

TEST_F(PhysicalMarkTest, TheSideDashGoesStraightAtThePointRelativeToTheBody)
{
    struct Case {
        const char* name;
        float pointX, pointY, stamina;
        const char* command;
    };
    // The body at (0, 0) facing 0; the dash direction is the body direction
    // minus the direction to the point.
    for (const Case& c : {
             // Point (0, 0.1) lies at direction 90, so the dash angle is 0 - 90 = -90. Point (5,
             // 1) lies at 11.31, giving -11.31. A zero angle is left out of the command, as in the
             // 60 case.
             Case{"tired: 20 even right beside the point", 0, 0.1f, 2400, "(dash 20.00 -90.00)"},
             Case{"within 0.2: 30", 0, -0.1f, 8000, "(dash 30.00 90.00)"},
             Case{"within 0.5: 40", -0.3f, -0.3f, 8000, "(dash 40.00 135.00)"},
             Case{"within 0.9: 60", 0.8f, 0, 8000, "(dash 60.00)"},
             Case{"ahead: 70", 5, 1, 8000, "(dash 70.00 -11.31)"},
             Case{"aside and weary: 80", 0, 5, 2700, "(dash 80.00 -90.00)"},
             Case{"aside: 100", 0, 5, 8000, "(dash 100.00 -90.00)"},
         }) {
        me(0, 0);
        body().setStamina(c.stamina);
        target(3, 3);
        PhysicalMark& m = mark();
        m.sideDash(Point(c.pointX, c.pointY));
        EXPECT_EQ(text(m.getCommand()), c.command) << c.name;
    }
}

TEST_F(PhysicalMarkTest, TurnOrSideDashTurnsOnlyWithTheBallBehind)
{
    // The ball (the empty table's reference point) 111 degrees off the
    // body: a turn to 20 past the ball toward the player's side.
    me(0, 0, 0);
    // At 111 degrees the mark turns; at 109 below it side-dashes, so the change lies between the
    // two. The turn is -(111 + 20) = -131.
    ball(10 * std::cos(111 * M_PI / 180), 10 * std::sin(111 * M_PI / 180));
    target(1, 1);
    PhysicalMark& behind = mark();
    behind.turnOrSideDash(Vector(0, 1));
    // My y below the ball's: 111 + 20.
    EXPECT_EQ(text(behind.getCommand()), "(turn -131.00)");
    EXPECT_TRUE(loggedNow("Mikham Turn Konam!!!!"));

    ball(10 * std::cos(109 * M_PI / 180), 10 * std::sin(109 * M_PI / 180));
    // Same body and target: only the ball moved, so the change of branch comes from the angle
    // alone.
    PhysicalMark& aside = mark();
    aside.turnOrSideDash(Vector(0, 1));
    EXPECT_EQ(text(aside.getCommand()), "(dash 100.00 -90.00)");
    EXPECT_TRUE(loggedNow("Side TargetPoint Is :"));
}

TEST_F(PhysicalMarkTest, TheWallKeepsTheMarkerTwoInFrontUntilTheTargetIsBackAtMinusThirty)
{
    me(-20, 0);
    ball(0, 0);
    struct Step {
        float targetX;
        const char* point;
        float wallAfter;
    };
    // Steps run in order because each starts from the wall the previous one left.
    ASSERT_EQ(PhysicalMark::getWall(), -37);
    // Target -36, not past the wall -37: point -37, wall unchanged. Target -38, past it: point 2
    // in front at -40, wall moves to -30. Target -32: point -34, wall stays. Target -30, back at
    // -30: point -31, wall back to -37. Target -48: the median point at -49.
    for (const Step& s : {Step{-36, "Opp And Line :(-37.00,0.00)", -37}, Step{-38, "Opp And Line :(-40.00,0.00)", -30},
                          Step{-32, "Opp And Line :(-34.00,0.00)", -30}, Step{-30, "Opp And Line :(-31.00,0.00)", -37},
                          Step{-48, "Poshte Sar :(-49.00,0.00)", -37}}) {
        target(s.targetX, 0);
        mark().dashNowWithWall();
        EXPECT_TRUE(loggedNow(s.point)) << s.targetX;
        EXPECT_EQ(PhysicalMark::getWall(), s.wallAfter) << s.targetX;
    }
}

TEST_F(PhysicalMarkTest, ARepeatedDecisionStartsFromTheWallAndVelocityTheCycleBeganWith)
{
    me(-20, 0);
    ball(0, 0);
    target(-38, 0, 0.3f, 0);
    // Saved before the wall and velocity change, so restore must bring back -37 and a zero
    // velocity even after a full decide.
    DecisionState::save();
    mark().dashNowWithWall();
    // decide repeats the decision in the same cycle, and the wall and velocity it leaves are what
    // restore undoes.
    decide();
    EXPECT_EQ(PhysicalMark::getWall(), -30);
    EXPECT_FLOAT_EQ(PhysicalMark::getLastVel().getX(), 0.3f);
    DecisionState::restore();
    EXPECT_EQ(PhysicalMark::getWall(), -37);
    EXPECT_FLOAT_EQ(PhysicalMark::getLastVel().getMagnitude(), 0);
}

TEST_F(PhysicalMarkTest, DashNowGoesToThePointInFrontOrBesideOurGoalToTheMedianPoint)
{
    struct Case {
        const char* name;
        float targetX, targetY;
        const char* line;
    };
    for (const Case& c : {
             Case{"beyond -40: 1 in front", -35, 5, "Opp And Line :(-36.00,5.00)"},
             Case{"-40 or deeper: the median point", -40, 0, "Poshte Sar :(-41.00,0.00)"},
             Case{"beside our goal: the median point at 2", -40, 15, "TargetPoint Is(3) : "},
         }) {
        me(-20, 0);
        ball(0, 0);
        target(c.targetX, c.targetY);
        mark().dashNow();
        EXPECT_TRUE(loggedNow(c.line)) << c.name;
        EXPECT_TRUE(loggedNow("Dist e Tokhmi Is :")) << c.name;
    }
}

TEST_F(PhysicalMarkTest, TheVelocityIsSmoothedAcrossCyclesAndTargets)
{
    me(-20, 0);
    ball(0, 0);
    // First call: lastVel takes the target's velocity.
    target(-30, 0, 0.4f, 0);
    // The first decide stores the target's velocity unchanged.
    decide();
    EXPECT_FLOAT_EQ(PhysicalMark::getLastVel().getX(), 0.4f);
    EXPECT_FLOAT_EQ(PhysicalMark::getLastVel().getY(), 0);
    // A direction within 10 degrees keeps the old direction with the new speed.
    const float speed = 0.5f;
    // 8 degrees off the stored direction, under the 10 degree limit: the direction stays along x,
    // and only the speed 0.5 is taken.
    target(-30, 0, speed * std::cos(8 * M_PI / 180), speed * std::sin(8 * M_PI / 180));
    decide();
    EXPECT_NEAR(PhysicalMark::getLastVel().getX(), 0.5, 1e-5);
    EXPECT_NEAR(PhysicalMark::getLastVel().getY(), 0, 1e-5);
    // A turn of more than 10 degrees takes the new velocity.
    target(-30, 0, 0, 0.5f);
    decide();
    EXPECT_NEAR(PhysicalMark::getLastVel().getY(), 0.5, 1e-5);
    EXPECT_NEAR(PhysicalMark::getLastVel().getX(), 0, 1e-5);
    // Braking divides the working copy only.
    target(-30, 0, 0, 0.2f);
    decide();
    EXPECT_TRUE(loggedNow("Harif mikhad stop kone"));
    EXPECT_NEAR(PhysicalMark::getLastVel().getY(), 0.2, 1e-5);
}

TEST_F(PhysicalMarkTest, InOpenPlayASlowCloseTargetIsHeldAndAFarOneApproached)
{
    // Near, slow: dashNow, without the far case's command line.
    me(-30, 0);
    ball(0, 0);
    // Two metres away at 0.05 per cycle: held with dashNow, which logs no "Command: " line.
    target(-28, 0, 0.05f, 0);
    std::string command = decide();
    EXPECT_TRUE(loggedNow("Drost shode!"));
    EXPECT_TRUE(loggedNow("I'm Holding Opp!"));
    EXPECT_FALSE(loggedNow("Command: "));
    EXPECT_NE(command, "");

    // Far, standing, more than 1.5 from the point in front of it: the wall.
    target(-25, 0, 0, 0);
    command = decide();
    EXPECT_TRUE(loggedNow("Vel Is Less Than 0.07 : "));
    EXPECT_TRUE(loggedNow("Wall Is :"));
    EXPECT_TRUE(loggedNow("Command: " + command));

    // Far, running away at 0.5 across: the chase point, ahead of me on the
    // line parallel to its run (at an angle under 90 from its run).
    target(-25, 2, 0, 0.5f);
    command = decide();
    EXPECT_TRUE(loggedNow("< 90"));
    EXPECT_TRUE(loggedNow("TargetPoint Is : "));
    EXPECT_TRUE(loggedNow("Command: " + command));
}

TEST_F(PhysicalMarkTest, AtSetPlaysThePathKeepsTenMetresFromTheBall)
{
    struct Case {
        const char* name;
        float targetX, ballX, ballY;
        const char* line;
    };
    for (const Case& c : {
             // The ball at (-25, 2) lies on the path from -35 toward the target, so the walk must
             // go around its 10 m. A ball at (0, 30) leaves the straight path open.
             Case{"ball near the path: around it", -20, -25, 2, "We must use ForbiddenAreaGotoPoint"},
             Case{"ball far from the path: straight", -20, 0, 30, "Now! we can use PerfectGotoPoint"},
             Case{"a deep target: the point toward the ball", -30, 0, 30, "TargetPoint Is(2) : "},
             Case{"a target at -26 exactly: 2.5 in front", -26, 0, 30, "TargetPoint Is(1) : (-28.50,0.00)"},
         }) {
        me(-35, 0);
        // Replaces the play_on set by me(), so decide takes the set-play branch.
        at(10, PM_FREE_KICK_OPP);
        ball(c.ballX, c.ballY);
        target(c.targetX, 0);
        const std::string command = decide();
        EXPECT_TRUE(loggedNow("NonPlayOn Mode!!!!")) << c.name;
        EXPECT_TRUE(loggedNow(c.line)) << c.name;
        EXPECT_TRUE(loggedNow("Exiting NonPlayOnMark::decide")) << c.name;
        EXPECT_NE(command, "") << c.name;
    }
}

}
