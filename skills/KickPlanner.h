#ifndef SKILLS_KICKPLANNER_H
#define SKILLS_KICKPLANNER_H

#include "foundation/Command.h"
#include "foundation/Point.h"
#include "foundation/Vector.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <memory>
#include <vector>

class WorldModel;

// The multi-kick planner: reaches a ball velocity that one kick cannot give
// by first moving the ball, with one or two short kicks, to a spot around the
// kicker from which a last kick gives it; keeps the ball close when no kick
// is wanted.
//
// Use: build one for a decision with a direction, a speed and a kick count
// (1, 2 or 3; any other count holds the ball), execute() once and take the
// command with getCommand(). Only the first kick of a plan is built; nothing
// is carried over to later cycles. The static operations answer the
// searches: how fast the ball can leave with one to three kicks
// (maxKickSpeed), and the kick that keeps the ball (holdBall).
//
// The searches try candidate spots on a ring around the body's next
// position (position + velocity), every 10 degrees (every 36 for the first
// kick of three), in the order 0, 10, ... (absolute directions). Each
// candidate is simulated for one cycle on copies: the kick that brings the
// ball there in one cycle (KickToPointCycles, Ball::simulateByAction), then
// one cycle of motion of the body and of the ball. A candidate within the
// avoidance radius of the opponent nearest to the ball is skipped; the
// scores reward speed to spare and distance from that opponent. A score
// replaces the best one only when strictly greater, so among equals the
// first candidate in the sweep wins; a candidate whose score could not beat
// the best so far even at ball_speed_max is not simulated, which changes no
// plan.
//
// Frames and units: the program's frame, metres, metres per cycle, degrees
// in the program's convention. The world model, the ball and the body given
// are only read; the planner works on copies. The ball is meant to be
// kickable for the body. Commands handed out belong to the caller; a command
// built and not taken is freed with the planner, and those of the candidates
// tried are freed during the search.
class KickPlanner {
public:
    // Where the first kick of a plan brings the ball (reached one cycle
    // later) and the ball's velocity one cycle after that kick.
    struct KickPlan {
        Vector point;
        Vector velocity;
    };

    // The first kicks of the two-kick plans from one ball and body, each
    // simulated once, so that plans towards many directions are read
    // without simulating again: a reading gives exactly what planTwoKicks
    // gives for the same ball and body. The ring keeps no reference to what
    // it was built from.
    class TwoKickRing {
    public:
        TwoKickRing(const WorldModel* worldModel, const Body& body, const Ball& ball);
        // As planTwoKicks.
        KickPlan plan(float direction, float speed, float* reachableSpeed) const;

    private:
        // A spot the first kick can bring the ball to, with what the
        // second kick can do from there and the parts of its score that do
        // not depend on the direction.
        struct Spot {
            Vector point;
            Vector velocityAfter;
            float maxAccel;
            float frontTerm;
            float awayTerm;
            float opponentTerm;
        };

        KickPlan none;
        float ballSpeedMax;
        std::vector<Spot> spots;
    };

    // The preferred direction of holdBall that means "none".
    static constexpr float NO_DIRECTION = 999;

    // Copies the model's ball and body; no command yet. direction (absolute)
    // and speed are the ball's wanted velocity after the last kick.
    KickPlanner(const WorldModel* worldModel, float direction, float speed, int kickCount);
    ~KickPlanner();
    KickPlanner(const KickPlanner&) = delete;
    KickPlanner& operator=(const KickPlanner&) = delete;

    // Replace the ball and the body the planner works with.
    void setBall(const Ball& ball) { this->ball = ball; }
    void setBody(const Body& body) { this->body = body; }

    // Builds the command for the kick count, planned on the planner's ball
    // and body:
    // - 1: the kick to the velocity (KickToDirectionVelocity); main log
    //   "sPeeD = " and the speed;
    // - 2 or 3: the kick to the first point of planTwoKicks or
    //   planThreeKicks; main log "2- real Command = " or "3- real Command = "
    //   and the command's text. When no plan qualifies the kick stops the
    //   ball;
    // - any other count: holdBall without a preferred direction.
    void execute();
    // Hands the command built by execute() to the caller; null before
    // execute() and on every call after the first.
    std::unique_ptr<Command> getCommand();

    // Two kicks, the second one reaching speed along direction. Writes the
    // second kick's reachable speed (the one-kick speed from the first
    // point) to *reachableSpeed when given. With no qualifying candidate the
    // plan is the ball's own position and velocity and the speed 0.
    static KickPlan planTwoKicks(const WorldModel* worldModel, const Body& body, const Ball& ball, float direction,
                                 float speed, float* reachableSpeed);
    // Three kicks: a first kick to the plan's point, from which planTwoKicks
    // reaches speed. Writes when given: the last kick's reachable speed, the
    // second kick's target (where the third, last kick is made) and the
    // ball's velocity one cycle after the second kick. With no qualifying
    // candidate: the ball's own position and velocity for the plan and for
    // the second kick, and the speed 0.
    static KickPlan planThreeKicks(const WorldModel* worldModel, const Body& body, const Ball& ball, float direction,
                                   float speed, float* reachableSpeed, Point* secondTarget, Vector* secondVelocity);
    // The greatest speed along direction reachable with kickCount kicks
    // (0 and 1: one kick; 3 and more: three), planned for a wanted speed of
    // 1. For two and three kicks it is the reachable speed of the best plan
    // (0 when none qualifies; not compared with the one-kick speed), and
    // *lastKickPosition, when given, receives where the last kick is made
    // (the plan's point for two kicks, the second target for three); for
    // one kick it is left alone.
    static float maxKickSpeed(const WorldModel* worldModel, const Body& body, const Ball& ball, float direction,
                              unsigned int kickCount, Point* lastKickPosition);
    // The same two-kick reading on a ring already built.
    static float maxTwoKickSpeed(const TwoKickRing& ring, float direction, Point* lastKickPosition);
    // The one-cycle kick that brings the ball to the best spot of a tighter
    // ring around the body, in front of it, away from the ball's present
    // side, away from the nearest opponent and towards the preferred
    // direction (NO_DIRECTION: none). Only spots that one kick can carry the
    // ball to count. With none, the kick stops the ball at its position.
    // *chosen, when given, receives the spot (or the ball's position).
    static std::unique_ptr<Command> holdBall(const WorldModel* worldModel, const Body& body, const Ball& ball,
                                             Point* chosen, float preferredDirection);

private:
    const WorldModel* worldModel;
    std::unique_ptr<Command> command;
    Ball ball;
    Body body;
    float direction;
    float speed;
    int kickCount;
};

#endif
