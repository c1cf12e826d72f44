// The block decider's ball winning: whether the player stands on the
// fastest opponent's route close to him with the ball at his feet, and the
// move that goes for the ball (a turn to tackle next cycle, a run to the
// ball's next place, or with the side-dash mode a side dash at it).

#include "defence/Block.h"

#include "defence/TackleDecision.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/PerfectGotoPoint.h"
#include "skills/TurnToAngle.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// The opponent has the ball at his feet within this.
constexpr double KICKABLE_DISTANCE = 1;
// On the route: within this of the route line, and within one of the two
// distances of the opponent.
constexpr double ROUTE_LINE_DISTANCE = 0.8;
constexpr double NEAR_OPPONENT = 2.5;
constexpr double NEAR_OPPONENT_WIDE = 3.3;
// The turn to tackle needs the opponent this near.
constexpr double TURN_OPPONENT_DISTANCE = 1;
// The run to the ball's next place.
constexpr float RUN_POWER = 100;
constexpr float TIRED_RUN_POWER = 50;
constexpr float TIRED_RUN_STAMINA = 3000;
constexpr double RUN_DISTANCE = 0.2;
constexpr double RUN_ANGLE = 25;
// The side-dash mode: the body square to the line toward the opponent
// within this, and the dash powers by stamina.
constexpr float SQUARE_ANGLE = 90;
constexpr float SQUARE_TOLERANCE = 10;
constexpr float SIDE_DASH_POWER = 100;
constexpr float TIRED_SIDE_DASH_POWER = 80;
constexpr float TIRED_SIDE_DASH_STAMINA = 2800;
constexpr float EXHAUSTED_SIDE_DASH_POWER = 20;
constexpr float EXHAUSTED_SIDE_DASH_STAMINA = 2500;

}

bool Block::getBall()
{
    LogStream& log = logger["MainLog"];
    log << "Entering Block::getBall" << std::endl;
    const bool kickable = fastestOpp->getPos().asVector2D().dist(ballPos) < KICKABLE_DISTANCE;
    log << "kickable = " << (kickable ? 2 : 0) << std::endl;

    const double a = oppRouteLine.getA();
    const double b = oppRouteLine.getB();
    const double c = oppRouteLine.getC();
    const double norm = std::sqrt(a * a + b * b);
    // A route line without direction (the route point on the opponent) has
    // no distance to it.
    if (norm == 0)
        return false;
    const double lineDistance = std::fabs(a * myPos.x + b * myPos.y + c) / norm;
    const double oppDistance = myPos.dist(fastestOppPos);
    const bool onRoute = lineDistance < ROUTE_LINE_DISTANCE
                         && oppRoutePoint.dist(myPos) < oppRoutePoint.dist(fastestOppPos) && kickable;
    if (onRoute && oppDistance < NEAR_OPPONENT) {
        log << "use sideDashGetBall" << std::endl;
        sideDashGetBall();
        return true;
    }
    if (onRoute && oppDistance < NEAR_OPPONENT_WIDE) {
        log << "use sideDashGetBall 2" << std::endl;
        sideDashGetBall();
        return true;
    }
    return false;
}

void Block::sideDashGetBall()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    log << "Entering Block::sideDashGetBall" << std::endl;
    const float bodyDir = body.getBodyDir();
    const float stamina = body.getStamina();

    if (!useSideDash) {
        Ball nextBall = ball;
        nextBall.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        const Point next = nextBall.getPos().asPoint();
        Body turned = body;
        {
            const Vector toBall = nextBall.getPos() - body.getPos();
            TurnToAngle turn(toBall.getDirection(), body, 0);
            const std::unique_ptr<Command> simulated = turn.getCommand();
            turned.simulateByAction(simulated.get(), false);
        }
        const float prob = worldModel.getTackleProbability(nextBall, turned);
        log << "if i turn, tackle prob will be : " << prob << std::endl;
        const TackleDecision tackle(worldModel);
        if (prob > tackle.getMinTackleProb() && fastestOppPos.dist(myPos) < TURN_OPPONENT_DISTANCE) {
            log << "execute turn, next cycle i can tackle ball" << std::endl;
            TurnToPoint turn(next.x, next.y, body, 0);
            command = turn.getCommand();
            return;
        }
        float power = stamina < TIRED_RUN_STAMINA ? TIRED_RUN_POWER : RUN_POWER;
        power = worldModel.getSafeDashPower(power, stamina);
        const Vector target = ball.getPos() + ball.getVel();
        PerfectGotoPoint go(target.getX(), target.getY(), body, RUN_DISTANCE, power, RUN_ANGLE, false, false);
        command = go.getCommand();
        return;
    }

    // The body square to the line toward the opponent, on the nearer side
    // (a tie goes to the left one).
    const float toOpp = static_cast<float>((fastestOppPos - myPos).dir().degree());
    const float left = normalizeAngle(toOpp - SQUARE_ANGLE);
    const float right = normalizeAngle(toOpp + SQUARE_ANGLE);
    const auto away = [bodyDir](float direction) {
        const float off = std::fabs(bodyDir - direction);
        return off > 180 ? 360 - off : off;
    };
    const float square = away(left) <= away(right) ? left : right;
    if (std::fabs(bodyDir - square) >= SQUARE_TOLERANCE) {
        log << "need to change bodyDir :(" << std::endl;
        TurnToAngle turn(square, body, 0);
        command = turn.getCommand();
        return;
    }
    log << "dont need to change bodyDir :)" << std::endl;

    float power = stamina < TIRED_SIDE_DASH_STAMINA ? TIRED_SIDE_DASH_POWER : SIDE_DASH_POWER;
    if (stamina < EXHAUSTED_SIDE_DASH_STAMINA)
        power = EXHAUSTED_SIDE_DASH_POWER;
    const Vector toBall = ball.getPos() - body.getPos();
    const float ballDir = toBall.getDirection();
    log << "Direction = " << -ballDir << std::endl;
    Vector relative;
    relative.setByPolar(toBall.getMagnitude(), -ballDir);
    log << "Direction = " << relative.getDirection() << std::endl;
    relative.rotate(bodyDir);
    const float dashDir = relative.getDirection();
    log << "side dash direction : " << dashDir << std::endl;
    command = std::make_unique<DashCommand>(power, dashDir);
}
