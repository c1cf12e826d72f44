#ifndef DEFENCE_BLOCK_H
#define DEFENCE_BLOCK_H

#include "foundation/Line2D.h"
#include "foundation/Ray2D.h"
#include "foundation/Rectangle.h"
#include "foundation/Vector2D.h"

#include <memory>
#include <ostream>
#include <vector>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// Stops the opponent who reaches the ball first. It predicts where he plays
// the ball from (the first fast intercept result's reach point when that
// lies in the field more than 1.5 from him, else his position) and the
// point toward which he runs with it (his route point, as a rule in front of
// our goal), then picks one move, in this order:
//   1. the intercept block (InterceptBlock) while he needs more cycles than
//      the threshold (3, 2 with him at x -53 to -30), or exactly as many
//      when the intercept block ran in the previous cycle;
//   2. the straight block (StraightBlock) when the player stands on his line
//      in front of him;
//   3. winning the ball at once (getBall) when the player stands on his
//      route, close to him and nearer the route point, with the ball at his
//      feet: a turn that makes a tackle likely next cycle, or a run to the
//      ball's next place (with the side-dash mode: a side dash at the ball
//      with the body square to the line toward him);
//   4. the close approach (goCloseToBall): onto his route, to where the
//      route is about as far from the player as from him, or straight on
//      when turning is not worth it.
// Without a fastest opponent it intercepts the ball (Intercept). Every
// decision builds one command and writes the cycle's neck mode.
//
// Route points: fixed answers near our goal; otherwise candidates in front
// of the goal mouth (the receive point in x -52.5 to -37, |y| up to 20) or
// along our goal line. A moving opponent (speed 0.15 or more, about to get
// the ball) gets the candidate whose direction's sine is closest to that of
// his body direction, kept from the last cycle while his body still points
// the same way (Share::lastOppRoutePoint), or our goal's far post area when
// he runs away from our goal; a slow one the candidate nearest the receive
// point.
//
// Process-wide state it uses: Share::lastOppRoutePoint and
// Share::lastOppRouteCycle (written here) and Share::lastInterceptBlockCycle
// (written by InterceptBlock).
//
// Split by job: Block.cpp holds the decision and the predictions,
// BlockBallWinning.cpp getBall and sideDashGetBall, BlockCloseApproach.cpp
// setValidPoints and goCloseToBall. Positions in the program's frame
// (metres, our goal at x = -52.5), directions in degrees. The world model
// is only read; every search is bounded.
class Block {
public:
    static constexpr int INTERCEPT_BLOCK_CYCLE = 3;
    // A moving opponent's least speed, metres per cycle.
    static constexpr double MOVING_SPEED = 0.15;
    static const Rectangle FIELD;

    Block(const WorldModel& worldModel, bool useSideDash);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // Builds the cycle's command and writes the neck mode into the form,
    // which goes on to the intercept block or the interception. Once per
    // object.
    void decide(DecideCommonTypes& form);
    // Hands the command to the caller; null after the first call.
    std::unique_ptr<Command> getCommand();

    // What the last decide found (for inspection): the predicted place of
    // the fastest opponent, his route point and its candidates, the block
    // points of the close approach and the intercept block's threshold.
    Vector2D getPredictedOppPos() const { return fastestOppPos; }
    Vector2D getRoutePoint() const { return oppRoutePoint; }
    const std::vector<Vector2D>& getRouteCandidates() const { return oppRoutePoints; }
    const std::vector<Vector2D>& getBlockPoints() const { return targets; }
    int getInterceptBlockCycle() const { return interceptBlockCycle; }

private:
    // The predictions.
    Vector2D getFastestOppPos();
    Vector2D getOppRoute();
    void setDangerFieldRoutePoints();
    void setOtherPlacesRoutePoints();
    // Winning the ball.
    bool getBall();
    void sideDashGetBall();
    // The close approach.
    void setValidPoints();
    void goCloseToBall();
    // The route line's y at x; INVALID_VALUE when |b| < VERTICAL_B.
    static constexpr double VERTICAL_B = 0.0001;
    double routeY(double x) const;
    // In the rectangle (the field), borders inside, tested in float; a
    // point carrying INVALID_VALUE, or any coordinate beyond 1e6, is never
    // in it.
    static bool isIn(const Rectangle& area, const Vector2D& point);
    static bool isInField(const Vector2D& point) { return isIn(FIELD, point); }
    // A point in the logs: x, ", ", y.
    struct Xy {
        Vector2D point;
        friend std::ostream& operator<<(std::ostream& out, const Xy& xy)
        {
            return out << xy.point.x << ", " << xy.point.y;
        }
    };

    std::vector<Vector2D> oppRoutePoints;
    std::vector<Vector2D> targets;
    Vector2D oppRoutePoint;
    Line2D oppRouteLine;
    Ray2D oppRouteRay;
    const Player* fastestOpp = nullptr;
    Vector2D fastestOppPos;
    Vector2D ballPos;
    Vector2D myPos;
    int interceptBlockCycle;
    bool useSideDash;
    // The route point came from a candidate or a fixed answer, not from an
    // empty candidate list.
    bool routeFound = false;
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
