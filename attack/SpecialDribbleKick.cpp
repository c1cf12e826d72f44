// SpecialDribble, part three: the kick planner (doKick). The planner is in
// SpecialDribble.cpp, the queries in SpecialDribbleQueries.cpp.

#include "attack/SpecialDribble.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/KickToPointCycles.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

namespace {

// The kick offset from the body: this far to the ball's side of the
// target's direction, plus this much per metre between body and ball.
const float OFFSET_ANGLE = 63;
const float OFFSET_DEGREES_PER_METRE = 1.73f;
// Its length: OFFSET_LENGTH less the ball's distance from the line to the
// target divided by OFFSET_LINE_DIVISOR.
const float OFFSET_LENGTH = 0.8f;
const float OFFSET_LINE_DIVISOR = 2.92f;
// A plan fails once ball and body are this far apart.
const float MAX_SEPARATION = 0.8f;
// The final kick hits the body within ball_size + player_size + this.
const float KICK_COLLISION_SPARE = 0.02f;
// The short plan's kick on the negative side: the spot beside the ball,
// and when the body is in the way of it.
const float SHORT_SPOT_DX = 0.05f;
const float SHORT_SPOT_BODY_ABOVE_DY = 0.2f;
const float SHORT_SPOT_COLLISION_SPARE = 0.0331f;
const float SHORT_SPOT_COLLISION_DY = 0.3f;

// The spots of the short plan (by quadrant of the ball's angle off the way
// to the chosen point; the negative first quadrant has its own rule) and of
// the collision override, in the frame whose +x axis points from the body
// to the chosen point.
const Point SHORT_SPOT_1(0.3302f, 0.4002f);
const Point SHORT_SPOT_2(-0.4102f, 0.4302f);
const Point SHORT_SPOT_3(0, -0.5f);
const Point COLLISION_SPOT_1(0.4502f, 0.4502f);
const Point COLLISION_SPOT_2(-0.4302f, 0.5602f);
const Point COLLISION_SPOT_3(0.4402f, -0.4902f);
const Point COLLISION_SPOT_4(-0.335f, -0.62f);

float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

Point besideBody(Point self, Point offset, float direction)
{
    const Point turned = rotatePoint(offset.x, offset.y, direction);
    return Point(self.x + turned.x, self.y + turned.y);
}

} // namespace

void SpecialDribble::doKick(Point target)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const Point self = body.getPos().asPoint();
    const Point ballAt = ball.getPos().asPoint();

    replaceCommand(std::make_unique<EmptyCommand>());
    kickCycles = 0;

    // The offset K at which the ball is to lie from the body: to the side
    // the ball lies on now.
    const float towardsTarget = directionFrom(self, target);
    const float ballDistance = body.getDistance(ball);
    float kickAngle;
    if (ball.getBodyRelPos().getDirection() >= 0) {
        kickAngle = towardsTarget + OFFSET_ANGLE + OFFSET_DEGREES_PER_METRE * ballDistance;
        log << "ball angel from body in the last:(1)  " << kickAngle << std::endl;
    } else {
        kickAngle = towardsTarget - OFFSET_ANGLE - OFFSET_DEGREES_PER_METRE * ballDistance;
        log << "ball angel form body in the last:(2)  " << kickAngle << std::endl;
    }
    Vector offset;
    offset.setByPolar(OFFSET_LENGTH - ballToLineDistance(target) / OFFSET_LINE_DIVISOR, kickAngle);

    // The search: plan n kicks the ball to where the body, dashing towards
    // the target from the next cycle on, stands after n cycles, plus K. The
    // body's prediction grows by one cycle per plan. The check of a plan
    // repeats the dash that the present body would make, every cycle.
    const std::unique_ptr<Command> presentDash = doDash(body, target.x, target.y);
    Body predicted = body;
    predicted.simulateByDynamics(false);
    Point chosen;
    bool possible = true;
    bool stopped = false;
    int simulated = 0;
    while (kickCycles < MAX_PLANS && simulated < MAX_SIMULATED_CYCLES) {
        const int n = ++kickCycles;
        if (n >= 2) {
            const std::unique_ptr<Command> dash = doDash(predicted, target.x, target.y);
            predicted.simulateByAction(dash.get(), false);
            predicted.simulateByDynamics(false);
            ++simulated;
        }
        const Point spot(predicted.getPos().getX() + offset.getX(), predicted.getPos().getY() + offset.getY());

        KickToPointCycles kick(spot.x, spot.y, static_cast<float>(n), ball, body, 0);
        const bool kickPossible = kick.isPossible();
        std::unique_ptr<Command> kickCommand = kick.getCommand();
        log << "\t**kickCommand:  " << kickCommand->toString() << std::endl;

        bool failed = false;
        if (n >= 2 && !kickPossible) {
            // Whatever the first cycle shows, such a plan stops the search.
            failed = true;
        } else {
            Ball ballCopy = ball;
            Body bodyCopy = body;
            for (int j = 1; j <= n; ++j) {
                if (j == 1)
                    ballCopy.simulateByAction(bodyCopy, kickCommand.get(), false);
                ballCopy.simulateByDynamics(bodyCopy, 0, BS_NONE, Object::NO_COUNT);
                if (j > 1)
                    bodyCopy.simulateByAction(presentDash.get(), false);
                bodyCopy.simulateByDynamics(false);
                ++simulated;
                if (ballCopy.getDistance(bodyCopy) >= MAX_SEPARATION) {
                    failed = true;
                    break;
                }
            }
        }
        if (failed) {
            chosen = spot;
            possible = kickPossible;
            stopped = true;
            break;
        }
        replaceCommand(std::move(kickCommand));
        chosen = spot;
    }
    if (!stopped)
        log << "kick plan search bounded at " << kickCycles << " plans" << std::endl;
    if (!possible)
        log << "kick is not possible!" << std::endl;
    const int n = kickCycles;

    // Does the kick of n - 1 cycles to the chosen point hit the body?
    bool collision = false;
    if (n >= 2) {
        KickToPointCycles kick2(chosen.x, chosen.y, static_cast<float>(n - 1), ball, body, 0);
        const std::unique_ptr<Command> kick2Command = kick2.getCommand();
        Body bodyCopy = body;
        Ball ballCopy = ball;
        bodyCopy.simulateByDynamics(false);
        ballCopy.simulateByAction(bodyCopy, kick2Command.get(), false);
        ballCopy.simulateByDynamics(bodyCopy, 0, BS_NONE, Object::NO_COUNT);
        collision = ballCopy.getDistance(bodyCopy) <= ball.getSize() + body.getSize() + KICK_COLLISION_SPARE;
        if (collision)
            log << "\t\t*** we have colision in kick!" << std::endl;
    }

    // The ball's angle off the way to the chosen point; -180 is the same
    // direction as 180.
    float a = normalizeAngle(directionFrom(self, ballAt) - directionFrom(self, chosen));
    if (a == -180)
        a = 180;
    const float towardsChosen = directionFrom(self, chosen);

    if (n == 1 || n == 2 || !possible) {
        log << "i'm here!" << std::endl;
        Point spot;
        if (a >= 0 && a <= 90) {
            log << "i'm in 1" << std::endl;
            spot = besideBody(self, SHORT_SPOT_1, towardsChosen);
        } else if (a > 90) {
            log << "i'm in 2" << std::endl;
            spot = besideBody(self, SHORT_SPOT_2, towardsChosen);
        } else if (a >= -90) {
            log << "i'm in 4" << std::endl;
            spot = Point(ballAt.x + SHORT_SPOT_DX, ballAt.y);
            if (self.y > ballAt.y)
                spot.y += SHORT_SPOT_BODY_ABOVE_DY;
            if (self.getDistance(spot) <= ball.getSize() + body.getSize() + SHORT_SPOT_COLLISION_SPARE) {
                log << "a has colision!" << std::endl;
                spot = Point(ballAt.x, ballAt.y + SHORT_SPOT_COLLISION_DY);
            }
        } else {
            log << "i'm in 3" << std::endl;
            spot = besideBody(self, SHORT_SPOT_3, towardsChosen);
        }
        if (a >= 0 || a < -90)
            log << "silk road" << std::endl;
        replaceCommand(KickToPointCycles(spot.x, spot.y, 1, ball, body, 0).getCommand());
    }

    if (collision) {
        Point offsetSpot;
        if (a >= 0 && a <= 90) {
            log << "in the 1" << std::endl;
            offsetSpot = COLLISION_SPOT_1;
        } else if (a > 90) {
            log << "in the 2" << std::endl;
            offsetSpot = COLLISION_SPOT_2;
        } else if (a >= -90) {
            log << "in the 3" << std::endl;
            offsetSpot = COLLISION_SPOT_3;
        } else {
            log << "in the 4" << std::endl;
            offsetSpot = COLLISION_SPOT_4;
        }
        const Point spot = besideBody(self, offsetSpot, towardsChosen);
        replaceCommand(KickToPointCycles(spot.x, spot.y, 1, ball, body, 0).getCommand());
    }
}
