#include "attack/SpecialDribble.h"

#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
// The recorded server: ball_size 0.085, player_size 0.3, kickable_margin
// 0.7.
constexpr double KICKABLE_RADIUS = 1.085;

Point rotated(Point v, double degrees)
{
    const double c = std::cos(degrees * PI / 180);
    const double s = std::sin(degrees * PI / 180);
    return Point(static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c));
}

class SpecialDribbleTest : public DecisionFixture {
protected:
    // Player 10 at (x, y) facing bodyDir, the ball at (bx, by) at rest.
    void situation(float x, float y, float bodyDir, float bx, float by)
    {
        useBody(10, x, y, bodyDir);
        ball(bx, by);
        at(100);
    }

    // One execute after refreshing the fast intercept table; the command's
    // text.
    std::string dribble(Point target)
    {
        refreshFastIC();
        mainLog->clear();
        SpecialDribble special(*model);
        special.execute(target);
        command = special.getCommand();
        return text(command);
    }

    // Where the ball is one cycle after the command, by the ball model.
    Point ballAfter(const Command& kick) const
    {
        Ball next = *model->getBall();
        next.simulateByAction(*model->getBody(), &kick, false);
        next.simulateByDynamics(*model->getBody(), 0, BS_NONE, Object::NO_COUNT);
        return next.getPos().asPoint();
    }

    std::unique_ptr<Command> command;
};

// ----------------------------------------------------------------- queries

TEST_F(SpecialDribbleTest, ZonesAreQuadrantsOfTheFrameTowardsTheTarget)
{
    // Player at (10, 5), target up and to the right at 45 degrees.
    situation(10, 5, 0, 10.5f, 5);
    SpecialDribble special(*model);
    const Point target(20, 15);
    struct Case {
        Point p;
        int zone;
    };
    const Case cases[] = {
        {Point(11, 6), 1},     // on the line ahead: ahead and positive
        {Point(9, 4), 2},      // on the line behind: positive side
        {Point(12, 5), 4},     // ahead, right of the line
        {Point(10, 7), 1},     // ahead, left
        {Point(8, 5), 2},      // behind, left
        {Point(10, 3), 3},     // behind, right
        {Point(11, 4), 4},     // square to the line: counts as ahead
        {Point(9, 6), 1},      // square to it on the positive side
    };
    for (const Case& c : cases)
        EXPECT_EQ(special.showZonePoint(target, c.p), c.zone) << c.p;
    EXPECT_EQ(special.showZoneBall(target), 4);
}

TEST_F(SpecialDribbleTest, BorderTests)
{
    struct Case {
        float x, y;
        bool nearOut, specialNearOut;
    };
    const Case cases[] = {
        {46, 0, true, false},   {45.9f, 0, false, false}, {0, 31, false, true},  {0, -31, false, true},
        {0, 30.9f, false, false}, {-46, 0, false, true},  {-45.9f, 0, false, false}, {46, 31, true, true},
    };
    for (const Case& c : cases) {
        situation(c.x, c.y, 0, c.x + 0.5f, c.y);
        EXPECT_EQ(SpecialDribble::isNearOut(body()), c.nearOut) << c.x << " " << c.y;
        EXPECT_EQ(SpecialDribble::isSpecialNearOut(body()), c.specialNearOut) << c.x << " " << c.y;
    }
}

TEST_F(SpecialDribbleTest, DangerRankingOfTheTwoFastestOpponents)
{
    // One opponent: both modes name him, and the degree sums his bearing
    // twice.
    situation(0, 0, 0, 0.5f, 0);
    opponent(7, 6, 3);
    refreshFastIC();
    {
        SpecialDribble special(*model);
        EXPECT_EQ(special.bestOppNumReturner(0, 1), 7);
        EXPECT_EQ(special.bestOppNumReturner(0, 2), 7);
        EXPECT_NEAR(special.getVecsDegree(0), 2 * std::atan2(3, 6) * 180 / PI, 1e-3);
    }

    // Two opponents, bearings +26.6 and -26.6: 7 reaches the ball first (it
    // lies on his side). Against 0 degrees the differences tie: mode 1 the
    // fastest, mode 2 the other. Against +20 degrees 7 is the dangerous one,
    // against -20 degrees 8 is.
    situation(0, 0, 0, 0.5f, 0.3f);
    opponent(7, 6, 3);
    opponent(8, 6, -3);
    refreshFastIC();
    {
        SpecialDribble special(*model);
        ASSERT_EQ(model->getFastIC().getFastestOpponent()->getUniNum(), 7u);
        EXPECT_EQ(special.bestOppNumReturner(0, 1), 7);
        EXPECT_EQ(special.bestOppNumReturner(0, 2), 8);
        EXPECT_EQ(special.bestOppNumReturner(20, 1), 7);
        EXPECT_EQ(special.bestOppNumReturner(20, 2), 8);
        EXPECT_EQ(special.bestOppNumReturner(-20, 1), 8);
        EXPECT_EQ(special.bestOppNumReturner(-20, 2), 7);
    }

    // The fastest opponent 5 m away and not behind the body is the
    // dangerous one outright, whatever the bearings; 5 m behind it, the
    // bearings decide again.
    for (float fx : {4.0f, -4.0f}) {
        situation(0, 0, 0, 0.3f * fx / 4, 0);
        opponent(7, fx, 3);  // 5 m from the body
        opponent(8, 9, -6);
        refreshFastIC();
        SpecialDribble special(*model);
        ASSERT_EQ(model->getFastIC().getFastestOpponent()->getUniNum(), 7u);
        // Against -30 degrees 8 (bearing -33.7) lies nearer than 7.
        EXPECT_EQ(special.bestOppNumReturner(-30, 1), fx > 0 ? 7 : 8) << fx;
    }
}

TEST_F(SpecialDribbleTest, AnOpponentWithoutNumberIsTakenFromHisResult)
{
    situation(0, 0, 0, 0.5f, 0);
    Player& unnamed = build->halfPlayer(TID_OPPONENT, 0, 3, 1);
    refreshFastIC();
    ASSERT_NE(model->getFastIC().getFastestOpponent(), nullptr);
    SpecialDribble special(*model);
    EXPECT_EQ(special.bestOppNumReturner(0, 1), 0);
    // His zone and side come from his own record.
    EXPECT_EQ(special.showZoneOpp(Point(20, 0), 0), 1);
    unnamed.getPos().setByCartesian(3, -1);
    EXPECT_EQ(special.showZoneOpp(Point(20, 0), 0), 4);
}

TEST_F(SpecialDribbleTest, SameSideBallSpotAndDashTarget)
{
    // checkSame: ball and opponent both left of the way to (20, 0), or one
    // on each side, or the opponent on the line (a tie).
    struct Case {
        float by, oy;
        bool same;
    };
    for (const Case& c : {Case{0.4f, 2, true}, Case{-0.4f, 2, false}, Case{-0.4f, -2, true}, Case{0.4f, 0, false}}) {
        situation(0, 0, 0, 0.5f, c.by);
        opponent(7, 3, c.oy);
        refreshFastIC();
        EXPECT_EQ(SpecialDribble(*model).checkSame(Point(20, 0), 0), c.same) << c.by << " " << c.oy;
    }

    // changeBall: the ball left ahead (zone 1) goes to the spot of
    // (-0.3, -0.4) and (0.3, -0.3) farther from the target, the first.
    situation(5, 5, 0, 5.5f, 5.4f);
    {
        SpecialDribble special(*model);
        const Point spot = special.changeBall(Point(25, 5));
        EXPECT_NEAR(spot.x, 4.7f, 1e-4);
        EXPECT_NEAR(spot.y, 4.6f, 1e-4);
        // The target on the body: both spots of zone 2 lie 0.42 from it, and
        // the second wins the tie.
        ball(4.5f, 5.3f);
        const Point tie = special.changeBall(Point(5, 5));
        EXPECT_NEAR(tie.x, 5.3f, 1e-4);
        EXPECT_NEAR(tie.y, 4.7f, 1e-4);
        EXPECT_TRUE(logged("point2 is the best"));
    }

    // changeTarget: away from the opponent's side by the angle; along the
    // side line at y -31 whatever the angle (the lone opponent, at bearing
    // 60, forms no pair: twice his bearing is above 95).
    situation(0, 0, 0, 0.5f, 0);
    opponent(7, 2, 3.46f);
    refreshFastIC();
    {
        const Point t = SpecialDribble(*model).changeTarget(Point(20, 0), 40, 0);
        const Point expected = rotated(Point(20, 0), -40);
        EXPECT_NEAR(t.x, expected.x, 1e-3);
        EXPECT_NEAR(t.y, expected.y, 1e-3);
    }
    situation(0, -31, 0, 0.5f, -31);
    opponent(7, 2, -27.54f);
    refreshFastIC();
    for (float angle : {40.0f, 10.0f}) {
        const Point t = SpecialDribble(*model).changeTarget(Point(20, -31), angle, 0);
        EXPECT_NEAR(t.x, 0, 1e-3) << angle;
        EXPECT_NEAR(t.y, -11, 1e-3) << angle;
    }

    // A pair: 5 m apart across the way, their line 4 m ahead of the body,
    // bearings +32 and -14 (sum 18): the target turns by -100, away from the
    // farther one's side (he stands at y 2.5 above the body).
    situation(0, 0, 0, 0.5f, 0.3f);
    opponent(7, 4, 2.5f);
    opponent(8, 4, -1);
    refreshFastIC();
    {
        SpecialDribble special(*model);
        ASSERT_TRUE(special.shspecialdribbles(0));
        const Point t = special.changeTarget(Point(20, 0), 40, 0);
        const Point expected = rotated(Point(20, 0), -100);
        EXPECT_NEAR(t.x, expected.x, 1e-3);
        EXPECT_NEAR(t.y, expected.y, 1e-3);
        EXPECT_TRUE(logged("\t\t\t *****I HAVE DIFFRENT DRIBBLE*****"));
    }
}

TEST_F(SpecialDribbleTest, DashCommandAndLines)
{
    // A point 10 m away is dashed to within atan(3.6 / 10) = 19.8 degrees of
    // the body direction, else turned to.
    situation(0, 0, 0, 0.5f, 0);
    const Point near = rotated(Point(10, 0), 19);
    const Point off = rotated(Point(10, 0), 21);
    EXPECT_EQ(text(SpecialDribble::doDash(body(), near.x, near.y)), "(dash 100.00)");
    EXPECT_EQ(text(SpecialDribble::doDash(body(), off.x, off.y)).rfind("(turn", 0), 0u);

    SpecialDribble special(*model);
    ball(3, 2);
    EXPECT_NEAR(special.ballToLineDistance(Point(10, 0)), 2, 1e-4);
    EXPECT_NEAR(SpecialDribble::directionDifference(body(), *model->getBall(), Point(10, 0)),
                -std::atan2(2, 7) * 180 / PI, 1e-3);

    // The fastest opponent ahead on the way, and the dangerous one in its
    // 1 m corridor short of the target's x.
    situation(0, 0, 0, 0.5f, 0);
    opponent(7, 4, 0.5f);
    refreshFastIC();
    SpecialDribble fresh(*model);
    EXPECT_TRUE(fresh.isFastestOppAhead(body(), Point(20, 0)));
    EXPECT_FALSE(fresh.isFastestOppAhead(body(), Point(-20, 0)));
    EXPECT_TRUE(fresh.isDangerOppInCorridor(body(), Point(20, 0), 0));
    EXPECT_FALSE(fresh.isDangerOppInCorridor(body(), Point(3, 0), 0));
    EXPECT_FALSE(fresh.isDangerOppInCorridor(body(), Point(20, 10), 0));
}

// ----------------------------------------------------------------- planner

TEST_F(SpecialDribbleTest, NearTheGoalItHeadsForTheCentreAndLeavesTheOpponentAlone)
{
    situation(46, 10, 0, 46.5f, 10);
    opponent(7, 48, 10);
    dribble(Point(52.5f, 20));
    EXPECT_TRUE(logged("we must dribble opponent!"));
    EXPECT_TRUE(logged("\t****targetPoint was changed to centerOfGoalie!****"));
    EXPECT_FALSE(logged("\t*newTarget:  "));

    // Near a side line or our goal line nothing is dribbled around either;
    // at x 45 in the open it is.
    struct Case {
        float x, y;
        bool dribbles;
    };
    for (const Case& c : {Case{0, 31, false}, Case{-46, 0, false}, Case{45, 0, true}}) {
        situation(c.x, c.y, 0, c.x + 0.5f, c.y);
        opponent(7, c.x + 4, c.y + 3);  // 5 m away
        dribble(Point(c.x + 20, c.y));
        EXPECT_EQ(logged("\t*newTarget:  "), c.dribbles) << c.x << " " << c.y;
    }
}

TEST_F(SpecialDribbleTest, AnOpponentVeryCloseOnTheBallsSideMakesItMoveTheBall)
{
    // Ball left of the body, opponent ahead-left: 4 m away the target turns
    // but the ball stays; 3 m away the ball is kicked to the other side.
    for (float distance : {4.0f, 3.0f}) {
        situation(0, 0, 0, 0.3f, 0.5f);
        opponent(7, distance * 0.8f, distance * 0.6f);
        const std::string text = dribble(Point(20, 0));
        EXPECT_TRUE(logged("\t*newTarget:  ")) << distance;
        EXPECT_EQ(logged("i'm changing ball!"), distance == 3.0f) << distance;
        if (distance == 3.0f) {
            ASSERT_EQ(text.rfind("(kick", 0), 0u) << text;
            // The ball ends right of the way to the target.
            EXPECT_LT(ballAfter(*command).y, 0);
            EXPECT_TRUE(logged("we want doDash but we can't(don't have permision)")
                        || logged("i have a normal kick!(!)"));
        }
    }
}

TEST_F(SpecialDribbleTest, TheFirstDribbledOpponentFixesTheReferenceDirection)
{
    EXPECT_EQ(SpecialDribble::firstDribbleBodyDir, SpecialDribble::NO_DIRECTION);
    situation(0, 0, 30, 0.5f, 0.2f);
    opponent(7, 4, 2);
    dribble(Point(20, 0));
    EXPECT_FLOAT_EQ(SpecialDribble::firstDribbleBodyDir, 30);
    situation(0, 0, -45, 0.4f, -0.3f);
    opponent(7, 4, 2);
    dribble(Point(20, 0));
    EXPECT_FLOAT_EQ(SpecialDribble::firstDribbleBodyDir, 30);
    DecisionState::reset();
    EXPECT_EQ(SpecialDribble::firstDribbleBodyDir, SpecialDribble::NO_DIRECTION);
}

TEST_F(SpecialDribbleTest, ADashIntoTheBallBecomesAKickAside)
{
    // A dash of 100 moves the resting body 0.6 m: a ball 0.7 m ahead ends
    // 0.1 m from it. Ahead-left (zone 1) the ball goes to its place turned
    // by +90 about the body; ahead-right (zone 4) by -90; exactly on the
    // line neither turned place passes its zone test and the kick aims at
    // the field's origin.
    struct Case {
        float by;
        float angle;  // 0: towards the origin
    };
    for (const Case& c : {Case{0.05f, 90}, Case{-0.05f, -90}, Case{0, 0}}) {
        situation(10, 5, 0, 10.7f, 5 + c.by);
        const std::string text = dribble(Point(30, 5));
        EXPECT_TRUE(logged("we have colision in dash!")) << c.by;
        ASSERT_EQ(text.rfind("(kick", 0), 0u) << text;
        const Point after = ballAfter(*command);
        if (c.angle != 0) {
            const Point turned = rotated(Point(0.7f, c.by), c.angle);
            EXPECT_NEAR(after.x, 10 + turned.x, 0.01) << c.by;
            EXPECT_NEAR(after.y, 5 + turned.y, 0.01) << c.by;
        } else {
            // Too far for one kick: the ball leaves towards (0, 0).
            const double moved = std::atan2(after.y - 5, after.x - 10.7) * 180 / PI;
            EXPECT_NEAR(moved, std::atan2(-5, -10.7) * 180 / PI, 1) << c.by;
        }
    }
}

TEST_F(SpecialDribbleTest, ABallOutOfReachIsRunTo)
{
    situation(0, 0, 0, 3, 0);
    opponent(7, 2, 1);
    EXPECT_EQ(dribble(Point(20, 0)), "(dash 100.00)");
    EXPECT_TRUE(logged("toop to kickable man nist"));
    situation(0, 0, 0, 0, 3);
    EXPECT_EQ(dribble(Point(20, 0)).rfind("(turn", 0), 0u);
}

// ------------------------------------------------------------ kick planner

TEST_F(SpecialDribbleTest, ThePlannedKickKeepsTheBallBesideTheDashingBody)
{
    // Ball beside the body, the way to (30, 0) free: the planner finds a
    // plan of several cycles. Its kick, followed by the dashes towards the
    // target, keeps the ball within 0.8 m of the body (ball and body
    // models) for the n - 1 cycles of the plan it accepted.
    situation(0, 0, 0, 0.2f, 0.6f);
    SpecialDribble special(*model);
    refreshFastIC();
    special.doKick(Point(30, 0));
    const int n = special.getKickCycles();
    const std::unique_ptr<Command> kick = special.getCommand();
    ASSERT_GE(n, 3) << text(kick);
    ASSERT_EQ(text(kick).rfind("(kick", 0), 0u) << text(kick);
    Ball ballCopy = *model->getBall();
    Body bodyCopy = body();
    const std::unique_ptr<Command> dash = SpecialDribble::doDash(body(), 30, 0);
    for (int j = 1; j < n; ++j) {
        if (j == 1)
            ballCopy.simulateByAction(bodyCopy, kick.get(), false);
        ballCopy.simulateByDynamics(bodyCopy, 0, BS_NONE, Object::NO_COUNT);
        if (j > 1)
            bodyCopy.simulateByAction(dash.get(), false);
        bodyCopy.simulateByDynamics(false);
        EXPECT_LT(ballCopy.getDistance(bodyCopy), 0.8) << j;
    }
}

TEST_F(SpecialDribbleTest, AShortPlanPutsTheBallBesideTheBody)
{
    // The ball at the edge of reach rolling away fast: no kick keeps it
    // within 0.8 m even for one cycle, so the plan of one cycle stops the
    // search and the ball is kicked beside the body. The body at rest, the
    // chosen point is the body plus the offset, at 63 + 1.73 x dBall = 64.7
    // degrees (the ball lies left of the body): the ball's angle off it is
    // 45 - 64.7, the negative quadrant, whose spot is 0.05 m beyond the
    // ball (the body is not above the ball).
    situation(0, 0, 0, 0.7f, 0.7f);
    ball(0.7f, 0.7f, 1.5f, 1.5f);
    SpecialDribble special(*model);
    special.doKick(Point(30, 0));
    EXPECT_EQ(special.getKickCycles(), 1);
    EXPECT_TRUE(logged("i'm here!"));
    EXPECT_TRUE(logged("i'm in 4"));
    EXPECT_FALSE(logged("silk road"));
    const std::unique_ptr<Command> kick = special.getCommand();
    ASSERT_EQ(text(kick).rfind("(kick", 0), 0u) << text(kick);

    // The ball below the body (10 degrees right of it) and rushing away,
    // the target up at 60 degrees: the chosen point lies at 60 - 64.7
    // degrees, the ball 5 degrees right of it. The body being above the
    // ball, the spot is 0.05 m beyond and 0.2 m above the ball, clear of
    // the body.
    situation(0, 0, 0, 0.98f, -0.17f);
    ball(0.98f, -0.17f, 2.0f, -0.4f);
    SpecialDribble below(*model);
    mainLog->clear();
    below.doKick(Point(15, 26));
    EXPECT_EQ(below.getKickCycles(), 1);
    EXPECT_TRUE(logged("i'm in 4"));
    EXPECT_FALSE(logged("a has colision!"));
}

TEST_F(SpecialDribbleTest, AShortPlanOrAKickIntoTheBodyPutsTheBallBesideItByTheBallsQuadrant)
{
    // The player at (0, 0). The chosen point C is where the body, advanced
    // one cycle and then dashing toward the target (the body model), stands
    // after the plan's n cycles, plus the offset K: 0.8 - (the ball's
    // distance from the way to the target) / 2.92 long, 63 + 1.73 x (the
    // ball's distance) degrees off the way to the ball's side. a is the
    // ball's direction minus C's. A plan of 1 or 2 cycles, or one whose
    // kick cannot be made, kicks the ball to a spot beside the body by the
    // quadrant of a; so does a planned kick that would hit the body, with
    // spots of its own, which win over the short plan's. The spots are
    // given in the frame whose +x axis points at C. Each kick is one cycle:
    // by the ball model the ball ends on the spot.
    struct Case {
        const char* row;
        float bodyDir;
        Point bodyVel, ballPos, ballVel, target;
        bool shortPlan;
        bool collision;
        // Of a: 1 [0, 90], 2 (90, 180], 3 [-90, 0), 4 (-180, -90).
        int quadrant;
        Point spot;  // in C's frame; (0, 0): the short plan's rule for quadrant 3
    };
    const Case cases[] = {
        {"i'm in 1", 0, Point(0, 0), Point(0.539f, 0.558f), Point(0, 0), Point(30, 0), true, false, 1,
         Point(0.3302f, 0.4002f)},
        {"i'm in 2", 90, Point(0, 0), Point(-0.403f, -0.403f), Point(0, 0), Point(20, 20), true, false, 2,
         Point(-0.4102f, 0.4302f)},
        {"i'm in 3", 0, Point(0, 0), Point(-0.809f, -0.166f), Point(-0.567f, -1.389f), Point(20, 20), true, false, 4,
         Point(0, -0.5f)},
        // The spot 0.05 beyond the ball and 0.2 above it (the body is above
        // the ball) lies within 0.085 + 0.3 + 0.0331 of the body: 0.3 above
        // the ball instead.
        {"a has colision!", 180, Point(0, 0), Point(-0.461f, -0.261f), Point(0, 0), Point(-30, 0), true, false, 3,
         Point(0, 0)},
        {"in the 1", 90, Point(0.468f, 0.375f), Point(0.509f, 0.281f), Point(0, 0), Point(10, -25), false, true, 1,
         Point(0.4502f, 0.4502f)},
        {"in the 2", -30, Point(0, 0), Point(-0.777f, -0.195f), Point(0, 0), Point(0, 30), false, true, 2,
         Point(-0.4302f, 0.5602f)},
        {"in the 3", 0, Point(0.296f, 0.522f), Point(0.419f, 0.676f), Point(0, 0), Point(-30, 0), false, true, 3,
         Point(0.4402f, -0.4902f)},
        {"in the 4", 30, Point(0, 0), Point(-0.603f, 0.205f), Point(0, 0), Point(10, -25), false, true, 4,
         Point(-0.335f, -0.62f)},
        // Both: the short plan's "i'm in 2", then the collision's spot.
        {"in the 2", 180, Point(0, 0), Point(0.53f, -0.312f), Point(1.366f, 0.62f), Point(-30, 0), true, true, 2,
         Point(-0.4302f, 0.5602f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.shortPlan && c.collision ? " after a short plan" : ""));
        situation(0, 0, c.bodyDir, c.ballPos.x, c.ballPos.y);
        ball(c.ballPos.x, c.ballPos.y, c.ballVel.x, c.ballVel.y);
        body().getVel().setByCartesian(c.bodyVel.x, c.bodyVel.y);
        mainLog->clear();
        SpecialDribble special(*model);
        special.doKick(c.target);
        const int n = special.getKickCycles();
        const std::unique_ptr<Command> kick = special.getCommand();
        ASSERT_TRUE(kick);
        EXPECT_TRUE(logged(c.row));
        EXPECT_EQ(logged("i'm here!"), c.shortPlan);
        EXPECT_EQ(logged("\t\t*** we have colision in kick!"), c.collision);
        ASSERT_EQ(c.shortPlan, n <= 2 || logged("kick is not possible!")) << n;

        // C as the planner defines it, the body's advance by the body model.
        const double ballDir = std::atan2(c.ballPos.y, c.ballPos.x) * 180 / PI;
        const double wayDir = std::atan2(c.target.y, c.target.x) * 180 / PI;
        const double ballDistance = std::hypot(c.ballPos.x, c.ballPos.y);
        double relative = ballDir - c.bodyDir;
        relative -= 360 * std::floor((relative + 180) / 360);
        const double side = relative >= 0 ? 1 : -1;
        const double offsetDir = wayDir + side * (63 + 1.73 * ballDistance);
        const double lineDistance =
            std::fabs(c.ballPos.x * std::sin(wayDir * PI / 180) - c.ballPos.y * std::cos(wayDir * PI / 180));
        const Point offset = rotated(Point(static_cast<float>(0.8 - lineDistance / 2.92), 0), offsetDir);
        Body advanced = body();
        advanced.simulateByDynamics(false);
        for (int k = 2; k <= n; ++k) {
            const std::unique_ptr<Command> dash = SpecialDribble::doDash(advanced, c.target.x, c.target.y);
            advanced.simulateByAction(dash.get(), false);
            advanced.simulateByDynamics(false);
        }
        const Point chosen(advanced.getPos().getX() + offset.x, advanced.getPos().getY() + offset.y);
        const double chosenDir = std::atan2(chosen.y, chosen.x) * 180 / PI;
        double a = ballDir - chosenDir;
        a -= 360 * std::floor((a + 180) / 360);
        SCOPED_TRACE("a = " + std::to_string(a));
        const int quadrant = a >= 0 ? (a <= 90 ? 1 : 2) : (a >= -90 ? 3 : 4);
        EXPECT_EQ(quadrant, c.quadrant);

        Point expected = rotated(c.spot, chosenDir);
        if (c.spot.x == 0 && c.spot.y == 0)
            expected = Point(c.ballPos.x, c.ballPos.y + 0.3f);
        const Point after = ballAfter(*kick);
        EXPECT_NEAR(after.x, expected.x, 0.002);
        EXPECT_NEAR(after.y, expected.y, 0.002);
    }
}

TEST_F(SpecialDribbleTest, TheSearchIsBoundedWhenEveryPlanSucceeds)
{
    // On the target itself the body never moves: every plan keeps the ball
    // beside it, and only the bound on simulated cycles ends the search.
    situation(20, 0, 0, 20.3f, 0.3f);
    SpecialDribble special(*model);
    special.doKick(Point(20, 0));
    EXPECT_GT(special.getKickCycles(), 2);
    EXPECT_LT(special.getKickCycles(), SpecialDribble::MAX_PLANS);
    EXPECT_TRUE(logged("kick plan search bounded at "));
    EXPECT_NE(special.getCommand(), nullptr);
}

// ------------------------------------------------------------- a real run

TEST_F(SpecialDribbleTest, CarriesTheBallPastOneOpponent)
{
    // Player 10 at (0, 0) facing the target (25, 0), the ball at his feet,
    // an opponent standing 5 m ahead, 0.5 m off the way. Each cycle the
    // special dribble's command moves ball and body by their models, and
    // the player sees both again. Within 25 cycles he is past the opponent
    // with the ball still at his feet, and the opponent never had the ball
    // within his reach.
    situation(0, 0, 0, 0.5f, 0.1f);
    const Point opponentAt(5, 0.5f);
    opponent(7, opponentAt.x, opponentAt.y);
    bool past = false;
    for (int cycle = 0; cycle < 25 && !past; ++cycle) {
        at(100 + cycle);
        dribble(Point(25, 0));
        ASSERT_NE(command, nullptr);
        Ball& b = *model->getBall();
        Body& self = body();
        b.simulateByAction(self, command.get(), false);
        self.simulateByAction(command.get(), false);
        self.simulateByDynamics(false);
        b.simulateByDynamics(self, 0, BS_NONE, Object::NO_COUNT);
        b.setSimCounter(0);
        ASSERT_GT(b.getDistance(opponentAt), KICKABLE_RADIUS) << "cycle " << cycle;
        ASSERT_LT(b.getDistance(self), 2.0) << "cycle " << cycle;
        past = self.getPos().getX() > opponentAt.x + 2 && b.getDistance(self) < KICKABLE_RADIUS - 0.055;
    }
    EXPECT_TRUE(past) << body().getPos() << " ball " << model->getBall()->getPos();
}

} // namespace
