// SpecialDribble, part one: the planner (execute) and the process-wide
// state. The queries are in SpecialDribbleQueries.cpp, the kick planner in
// SpecialDribbleKick.cpp.

#include "attack/SpecialDribble.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/DecisionState.h"
#include "skills/DashNormalGotoPoint.h"
#include "skills/KickToPointArriveVelocity.h"
#include "skills/KickToPointCycles.h"
#include "worldmodel/Player.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

float SpecialDribble::firstDribbleBodyDir = SpecialDribble::NO_DIRECTION;

namespace {

[[maybe_unused]] const bool registered = DecisionState::add(SpecialDribble::firstDribbleBodyDir);

// The separation below which a dash keeps the ball: the kickable radius
// less these, and less SIM_COUNT_SHARE per cycle the ball went unseen.
const float KEEP_INSET = 0.173f;
const float KEEP_SAFETY = 0.06f;
const float SIM_COUNT_SHARE = 0.02f;
const float DASH_SPARE = 0.048f;
// The dash runs the body into the ball when the predicted separation plus
// this is at most ball_size + player_size.
const float COLLISION_SPARE = 0.045f;
// Dribbling the opponent: within this of the body, and moving the ball when
// he is this near on its side.
const float DRIBBLE_OPPONENT_DISTANCE = 5.5f;
const float CHANGE_BALL_DISTANCE = 3;
const float TARGET_TURN = 40;
const float CHANGE_BALL_ARRIVAL_SPEED = 1.0f;
// Near the opponents' goal line the dribble heads for the goal's centre.
const Point GOAL_CENTRE_TARGET(52.5f, 0.05f);
// The collision kick's spots behind the body by zone, in the target's frame
// (turned back by minus the target's direction).
const Point COLLISION_SPOT_ZONE2(-0.5f, 0.5f);
const Point COLLISION_SPOT_ZONE3(-0.5f, -0.5f);
// Going to the ball.
const float GO_TO_BALL_THRESHOLD = 0.25f;
const float GO_TO_BALL_POWER = 100;
const float GO_TO_BALL_TOLERANCE = 6;

float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

} // namespace

SpecialDribble::SpecialDribble(const WorldModel& worldModel)
    : worldModel(worldModel), kickCycles(0), kickPermission(false), dashPermission(false)
{
}

SpecialDribble::~SpecialDribble() = default;

std::unique_ptr<Command> SpecialDribble::getCommand()
{
    return std::move(command);
}

void SpecialDribble::replaceCommand(std::unique_ptr<Command> replacement)
{
    command = std::move(replacement);
}

void SpecialDribble::execute(Point target)
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();

    replaceCommand(std::make_unique<EmptyCommand>());
    kickPermission = true;
    dashPermission = true;
    bool mustDribbleOpponent = false;

    const float kd = ball.getSize() + body.getKickableMargin() + body.getSize() - KEEP_INSET
                     - SIM_COUNT_SHARE * static_cast<float>(ball.getSimCounter()) - KEEP_SAFETY;

    const FastIC& fastIC = worldModel.getFastIC();
    if (fastIC.getFastestOpponent() != nullptr) {
        log << "we have opponent!" << std::endl;
        const RankedOpponent a = bestOpponent(body.getBodyDir(), 1);
        if (a.player != nullptr && body.getDistance(*a.player) <= DRIBBLE_OPPONENT_DISTANCE
            && !isSpecialNearOut(body)) {
            mustDribbleOpponent = true;
            log << "we must dribble opponent!" << std::endl;
        }
    } else {
        log << "we don't have opponent!" << std::endl;
        fastIC.logFastestPlayers();
    }

    if (mustDribbleOpponent && !isNearOut(body) && !isSpecialNearOut(body)) {
        if (firstDribbleBodyDir == NO_DIRECTION)
            firstDribbleBodyDir = body.getBodyDir();
        target = changeTarget(target, TARGET_TURN, firstDribbleBodyDir);
        log << "\t*newTarget:  " << target << std::endl;
        const RankedOpponent a = bestOpponent(firstDribbleBodyDir, 1);
        const bool change = checkSame(target, firstDribbleBodyDir) && a.player != nullptr
                            && body.getDistance(*a.player) <= CHANGE_BALL_DISTANCE;
        log << "\tshchange:  " << change << std::endl;
        if (change) {
            log << "i'm changing ball!" << std::endl;
            const Point spot = changeBall(target);
            replaceCommand(KickToPointArriveVelocity(spot.x, spot.y, CHANGE_BALL_ARRIVAL_SPEED, ball, body, 0)
                               .getCommand());
            kickPermission = false;
            dashPermission = false;
        }
    }

    if (isNearOut(body)) {
        target = GOAL_CENTRE_TARGET;
        log << "\t****targetPoint was changed to centerOfGoalie!****" << std::endl;
    }

    // One cycle ahead: the ball rolling, the body dashing towards the target.
    Ball nextBall = ball;
    nextBall.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    Body nextBody = body;
    const std::unique_ptr<Command> dash = doDash(nextBody, target.x, target.y);
    nextBody.simulateByAction(dash.get(), false);
    nextBody.simulateByDynamics(false);
    const float d = nextBall.getDistance(nextBody);

    if (!worldModel.isBallKickable()) {
        log << "toop to kickable man nist" << std::endl;
        const Point at = ball.getPos().asPoint();
        replaceCommand(
            DashNormalGotoPoint(at.x, at.y, GO_TO_BALL_THRESHOLD, body, GO_TO_BALL_POWER, GO_TO_BALL_TOLERANCE)
                .getCommand());
        return;
    }

    if (d < kd + DASH_SPARE) {
        log << "dash mikonam" << std::endl;
        if (dashPermission) {
            log << "we have doDash permision" << std::endl;
            replaceCommand(doDash(body, target.x, target.y));
        } else {
            log << "we want doDash but we can't(don't have permision)" << std::endl;
        }
        if (ball.getSize() + body.getSize() >= d + COLLISION_SPARE) {
            log << "we have colision in dash!" << std::endl;
            collisionKick(target);
        }
    } else {
        log << "i have a normal kick!(!)" << std::endl;
        log << "kick mikonam" << std::endl;
        if (kickPermission) {
            log << "we have doKick permision! and we are doKicking" << std::endl;
            doKick(target);
        }
    }
    log << "toop to kickable man hast" << std::endl;
}

void SpecialDribble::collisionKick(Point target)
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const Point self = body.getPos().asPoint();
    const Point ballAt = ball.getPos().asPoint();
    const float towards = directionFrom(self, target);

    // Without a spot that passes its zone test the ball goes towards the
    // field's origin.
    Point spot(0, 0);
    const int zone = showZoneBall(target);
    if (zone == 1 || zone == 4) {
        const int wanted = zone == 1 ? 2 : 3;
        const Point v(ballAt.x - self.x, ballAt.y - self.y);
        const Point turned1 = rotatePoint(v.x, v.y, 90);
        const Point turned2 = rotatePoint(v.x, v.y, -90);
        const Point p1(self.x + turned1.x, self.y + turned1.y);
        const Point p2(self.x + turned2.x, self.y + turned2.y);
        if (showZonePoint(target, p1) == wanted)
            spot = p1;
        if (showZonePoint(target, p2) == wanted)
            spot = p2;
    } else {
        const Point offset = zone == 2 ? COLLISION_SPOT_ZONE2 : COLLISION_SPOT_ZONE3;
        const Point turned = rotatePoint(offset.x, offset.y, -towards);
        spot = Point(self.x + turned.x, self.y + turned.y);
    }
    replaceCommand(KickToPointCycles(spot.x, spot.y, 1, ball, body, 0).getCommand());
    logger["MainLog"] << "ghol command:  " << command->toString() << std::endl;
}
