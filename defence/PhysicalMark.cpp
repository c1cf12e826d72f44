// The physical mark's decision: the open-play follow of the target and the
// set-play mark point. The mark points, the dash power and the command
// builders are in PhysicalMarkPoints.cpp.

#include "defence/PhysicalMark.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "foundation/Segment2D.h"
#include "sharedstate/DecisionState.h"
#include "skills/ForbiddenAreaGotoPoint.h"
#include "skills/PerfectGotoPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

Vector PhysicalMark::lastVel;
bool PhysicalMark::lastVelKnown = false;
float PhysicalMark::wall = PhysicalMark::DEEP_WALL;
const bool PhysicalMark::stateRegistered =
    DecisionState::add(lastVel) && DecisionState::add(lastVelKnown) && DecisionState::add(wall);

namespace {

// Velocity smoothing: the remembered direction holds while the target's
// direction stays within this (degrees) and its speed at least the second.
constexpr float KEEP_DIRECTION_ANGLE = 10;
constexpr float KEEP_DIRECTION_SPEED = 0.1f;
// A sighting at most this many cycles old that is the latest update replaces
// the estimate.
constexpr int FRESH_SIGHTING = 2;
// Braking: the speed dropped by more than this since the last cycle; the
// working velocity is then divided by the factor.
constexpr float BRAKING_DROP = 0.08f;
constexpr float BRAKING_DIVISOR = 5;
// Cycles of the target's run the player aims at.
constexpr float AHEAD_CYCLES = 7;
// The near case: the target and its route line nearer than this (metres).
constexpr float NEAR_DISTANCE = 3;
// Below this speed the target is held (near case) or stands (far case).
constexpr float HOLD_SPEED = 0.07f;
// The far case's other standing test: slow and hardly changed.
constexpr float SLOW_SPEED = 0.2f;
constexpr float STEADY_CHANGE = 0.1f;
// The chase point of a target that runs toward the player: its velocity
// scaled by the first factor below the speed, else by the second.
constexpr float CHASE_SPEED = 0.3f;
constexpr float SLOW_CHASE_FACTOR = 5;
constexpr float FAST_CHASE_FACTOR = 3;
constexpr float RIGHT_ANGLE = 90;
// The far case's point: this far in front of the target's next position.
constexpr float IN_FRONT = 0.8f;
// Within this of the standing target's point the player only turns or
// side-dashes.
constexpr float SIDE_DASH_DISTANCE = 1.5f;
// The go-to of the chase: distance threshold and angle tolerance.
constexpr float CHASE_THRESHOLD = 0.5f;
constexpr float CHASE_ANGLE = 20;
// Set plays: the target deeper than this gets getTargetPoint2 at the first
// distance, else getTargetPoint1 at the second; the mark point deeper than
// the next x gets the tight threshold; the ball nearer than the radius to
// the way is gone around.
constexpr float SET_PLAY_DEEP_X = -26;
constexpr float SET_PLAY_DEEP_DIST = 1;
constexpr float SET_PLAY_DIST = 2.5f;
constexpr float SET_PLAY_TIGHT_X = -34;
constexpr float SET_PLAY_TIGHT_THRESHOLD = 0.3f;
constexpr float SET_PLAY_THRESHOLD = 0.75f;
constexpr float SET_PLAY_BALL_RADIUS = 10;
constexpr float SET_PLAY_ANGLE = 30;

}

PhysicalMark::PhysicalMark(const WorldModel& worldModel, const Player* target)
    : worldModel(worldModel), markTarget(target)
{
}

PhysicalMark::~PhysicalMark() = default;

std::unique_ptr<Command> PhysicalMark::getCommand()
{
    return std::move(command);
}

const Command* PhysicalMark::keep(std::unique_ptr<Command> built)
{
    command = std::move(built);
    return command.get();
}

bool PhysicalMark::isTargetClose() const
{
    return markTarget != nullptr && markTarget->getDistance(*worldModel.getBody()) < CLOSE_DISTANCE;
}

void PhysicalMark::decide()
{
    if (markTarget == nullptr) {
        logger["MainLog"] << "no markTarget to mark" << std::endl;
        keep(std::make_unique<EmptyCommand>());
        return;
    }
    if (worldModel.getPlayMode() == PM_PLAY_ON)
        decidePlayOn();
    else
        decideSetPlay();
}

Point PhysicalMark::chasePoint(Point oppPos, Point myPos, float dist, Vector& vel) const
{
    LogStream& log = logger["MainLog"];
    const Vector meAndOpp = Vector(oppPos) + vel * AHEAD_CYCLES - Vector(myPos);
    log << "meAndOpp Dir Is :" << meAndOpp.getDirection() << std::endl;
    log << "vel Dir Is :" << vel.getDirection() << std::endl;
    const float angle = std::fabs(normalizeAngle(angleDifference(meAndOpp.getDirection(), vel.getDirection())));
    log << "angleDeg Is :" << angle << std::endl;
    if (angle < RIGHT_ANGLE) {
        Vector newVector;
        newVector.setByPolar(dist, angle);
        log << "newVector Is :" << newVector << std::endl;
        const float length = 2 * newVector.getX();
        log << "newVector's x :" << length << std::endl;
        log << "< 90" << std::endl;
        Vector mainVector;
        mainVector.setByPolar(length, vel.getDirection());
        log << "mainVector Is :" << mainVector << std::endl;
        return (Vector(myPos) + mainVector).asPoint();
    }
    log << "> 90" << std::endl;
    if (vel.getMagnitude() < CHASE_SPEED) {
        log << "Vel Is Less Than 0.3" << std::endl;
        vel *= SLOW_CHASE_FACTOR;
    } else {
        log << "Vel Is More Than 0.3" << std::endl;
        vel *= FAST_CHASE_FACTOR;
    }
    log << "Vel Now Is : " << vel << std::endl;
    return (Vector(oppPos) + vel).asPoint();
}

void PhysicalMark::decidePlayOn()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point myPos = body.getPos().asPoint();
    const Vector& targetPos = markTarget->getPos();
    log << "Launch Marking!!!!" << std::endl;
    log << "myPos.dist(targetPos) = " << body.getDistance(*markTarget) << std::endl;
    log << "markTarget->pos() is " << targetPos << std::endl;

    const Vector& targetVel = markTarget->getVel();
    if (!lastVelKnown) {
        lastVel = targetVel;
        lastVelKnown = true;
    }
    Vector oppPos = targetPos;
    const Vector prevVel = lastVel;
    log << "Vel(1) Is : " << lastVel << std::endl;
    log << "Vel(1) Dir : " << lastVel.getDirection() << std::endl;

    // Smoothing.
    if (std::fabs(angleDifference(lastVel.getDirection(), targetVel.getDirection())) > KEEP_DIRECTION_ANGLE
        || targetVel.getMagnitude() < KEEP_DIRECTION_SPEED) {
        lastVel = targetVel;
        log << "Vel(2) Dir : " << lastVel.getDirection() << std::endl;
        log << "Vel(2) Is :" << lastVel << std::endl;
    } else {
        log << "Magnitude Is: " << targetVel.getMagnitude() << std::endl;
        lastVel.setByPolar(targetVel.getMagnitude(), lastVel.getDirection());
    }

    // A fresh sighting that is the latest update replaces the estimate.
    const int seen = markTarget->getSeenCounter();
    if (seen >= 0 && seen <= FRESH_SIGHTING && static_cast<unsigned int>(seen) == markTarget->getSimCounter()) {
        log << "getSeenCounter is :" << seen << std::endl;
        lastVel = markTarget->getSeenVel();
        oppPos = markTarget->getSeenPos() + lastVel * static_cast<float>(seen);
    }

    const float dist = oppPos.getDistance(myPos);
    log << "Dist Is :" << dist << std::endl;
    Vector vel = lastVel;
    log << "oppPos:" << oppPos << std::endl;
    log << "LASTVEL: " << prevVel.getMagnitude() << std::endl;
    log << "VEL: " << vel.getMagnitude() << std::endl;
    log << "VEL (Vector Mode): " << vel << std::endl;
    if (prevVel.getMagnitude() - vel.getMagnitude() > BRAKING_DROP) {
        log << "last vel - vel is: " << prevVel.getMagnitude() - vel.getMagnitude() << std::endl;
        log << "Harif mikhad stop kone" << std::endl;
        vel = vel / BRAKING_DIVISOR;
    }
    const Vector holdVel = vel;
    const Line route(targetPos.asPoint(), vel.getDirection());

    if (dist < NEAR_DISTANCE && route.getDistance(myPos) < NEAR_DISTANCE) {
        log << "Drost shode!" << std::endl;
        const Point target = chasePoint(oppPos.asPoint(), myPos, dist, vel);
        log << "targetPoint" << target << std::endl;
        if (holdVel.getMagnitude() < HOLD_SPEED) {
            log << "I'm Holding Opp!" << std::endl;
            dashNow();
            return;
        }
        const int power = getDashPower(target);
        log << "Dash Power Is:" << power << std::endl;
        PerfectGotoPoint go(target.x, target.y, body, CHASE_THRESHOLD, power, CHASE_ANGLE, false, false);
        keep(go.getCommand());
        return;
    }

    // The far case.
    Point target = (oppPos + vel - Vector(IN_FRONT, 0)).asPoint();
    const bool standing = vel.getMagnitude() < HOLD_SPEED
                          || (vel.getMagnitude() < SLOW_SPEED && (prevVel - lastVel).getMagnitude() < STEADY_CHANGE);
    if (standing) {
        const float toTarget = body.getPos().getDistance(target);
        log << "Vel Is Less Than 0.07 : " << vel.getMagnitude() << std::endl;
        log << "MyPos: " << myPos << std::endl;
        log << "TargetPoint: " << target << std::endl;
        log << "Distance: " << toTarget << std::endl;
        if (toTarget < SIDE_DASH_DISTANCE) {
            turnOrSideDash(Vector(target));
        } else {
            log << "Distance Between MyPos And OppPos Is(2) : " << dist << std::endl;
            dashNowWithWall();
        }
    } else {
        target = chasePoint(oppPos.asPoint(), myPos, dist, vel);
        log << "MyPos Is : " << myPos << std::endl;
        log << "Vel Is : " << vel << std::endl;
        log << "TargetPoint Is : " << target << std::endl;
        const int power = getDashPower(target);
        log << "Dash Power Is:" << power << std::endl;
        PerfectGotoPoint go(target.x, target.y, body, CHASE_THRESHOLD, power, CHASE_ANGLE, false, false);
        keep(go.getCommand());
    }
    log << "Command: " << (command ? command->toString() : std::string()) << std::endl;
}

void PhysicalMark::decideSetPlay()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Point ballPos = worldModel.getBall()->getPos().asPoint();
    log << "NonPlayOn Mode!!!!" << std::endl;
    const Vector markPoint = markTarget->getPos().getX() < SET_PLAY_DEEP_X ? getTargetPoint2(SET_PLAY_DEEP_DIST)
                                                                            : Vector(getTargetPoint1(SET_PLAY_DIST));
    const int power = getDashPower(markPoint.asPoint());
    const float threshold = markPoint.getX() < SET_PLAY_TIGHT_X ? SET_PLAY_TIGHT_THRESHOLD : SET_PLAY_THRESHOLD;
    log << "Now we are going to nonPlayOnTarget!!!" << std::endl;
    log << "markPoint.asPoint() : " << markPoint.asPoint() << std::endl;
    const double d = Segment2D(body.getPos().asVector2D(), markPoint.asVector2D())
                         .dist(worldModel.getBall()->getPos().asVector2D());
    log << "dist = " << d << std::endl;
    if (d < SET_PLAY_BALL_RADIUS) {
        log << "We must use ForbiddenAreaGotoPoint for having enough stamina!" << std::endl;
        ForbiddenAreaGotoPoint go(markPoint.getX(), markPoint.getY(), ballPos, SET_PLAY_BALL_RADIUS, body, false);
        keep(go.getCommand());
    } else {
        log << "Now! we can use PerfectGotoPoint for getting near the opp!" << std::endl;
        PerfectGotoPoint go(markPoint.getX(), markPoint.getY(), body, threshold, power, SET_PLAY_ANGLE, false, false);
        keep(go.getCommand());
    }
    log << "Exiting NonPlayOnMark::decide" << std::endl;
}
