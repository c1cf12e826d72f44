#include "worldmodel/Ball.h"

#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// How one cycle of motion treats the ball (simulateByDynamics).
enum class Motion {
    // Moves freely; the deviations grow fast (nothing is known of who
    // touches it).
    FREE,
    // Stays where it is and slows down: someone else may be holding it, or
    // it has been lost from sight for too long to move it further.
    STAYS,
    // Moves; the position deviation grows with the speed.
    MOVES,
    // Nothing moves and no deviation grows.
    NONE
};

// A ball unseen for more than this many cycles, whose position deviation has
// reached UNCERTAIN_POS_DEVIATION, is no longer moved.
constexpr unsigned int MAX_MOVED_UNSEEN_CYCLES = 5;
constexpr float UNCERTAIN_POS_DEVIATION = 3;

// Velocity kept by the ball when it bounces off the body.
constexpr float COLLISION_VEL_FACTOR = -0.1f;

// A velocity measured from a see's changes is taken up to this multiple of
// ball_speed_max: the quantised changes and the body's estimated velocity
// add an error, a faster ball does not exist.
constexpr float SEEN_SPEED_MARGIN = 1.5f;

Motion motionOf(BallStatus status)
{
    switch (status) {
    case BS_NONE:
        return Motion::FREE;
    case BS_KICKABLE_TMM:
    case BS_KICKABLE_OPP:
    case BS_KICKABLE_TMM_OPP:
        return Motion::STAYS;
    case BS_KICKABLE_BODY:
    case BS_KICKABLE_BODY_TMM:
    case BS_KICKABLE_BODY_OPP:
    case BS_FREE_BALL:
    case BS_FREE_BALL_TMM:
    case BS_FREE_BALL_OPP:
    case BS_FREE_BALL_BODY:
    case BS_FREE_BALL_TMM_OPP:
    case BS_FREE_BALL_BODY_TMM:
    case BS_FREE_BALL_BODY_OPP:
        return Motion::MOVES;
    }
    return Motion::NONE;
}

}

Ball::Ball()
    : seenCounter(0),
      collided(false),
      heard(false),
      updated(true),
      updatedByHear(false),
      seenCycle(0),
      simCounter(NO_COUNT),
      lastCloseSeenTime(0),
      kickPowerRate(0),
      kickRandFactorL(0),
      kickRandFactorR(0),
      stoppedBallVel(0),
      tacklePowerRate(0)
{
}

void Ball::reset()
{
    Object::reset();
    simCounter = NO_COUNT;
}

void Ball::initServerParam(const ConfigGroup& serverParam)
{
    Object::initServerParam(serverParam);
    readParameter(serverParam, "ball_accel_max", accelMax);
    readParameter(serverParam, "ball_decay", decay);
    readParameter(serverParam, "ball_rand", rand);
    readParameter(serverParam, "ball_size", size);
    readParameter(serverParam, "ball_speed_max", speedMax);
    readParameter(serverParam, "kick_power_rate", kickPowerRate);
    readParameter(serverParam, "kick_rand_factor_l", kickRandFactorL);
    readParameter(serverParam, "kick_rand_factor_r", kickRandFactorR);
    readParameter(serverParam, "stopped_ball_vel", stoppedBallVel);
    readParameter(serverParam, "tackle_power_rate", tacklePowerRate);
    logger["MainLog"] << "\t ********** RUVODAV, tacklePowerRate : " << tacklePowerRate << std::endl;
}

void Ball::parseFullState(const SExpression& entry, unsigned int time)
{
    // All four numbers are read before anything is stored, so that a bad
    // entry leaves the ball as it was.
    const float x = entry.atomAt(1).asFloat();
    const float y = entry.atomAt(2).asFloat();
    const float velX = entry.atomAt(3).asFloat();
    const float velY = entry.atomAt(4).asFloat();
    checkFullState(x, y, velX, velY);
    markNoRelativeSighting();
    pos.setByCartesian(x, -y);
    vel.setByCartesian(velX, -velY);
    posDeviation = 0;
    simCounter = 0;
    seenTime = time;
}

void Ball::simulateByAction(const Body& body, const Command* lastCommand, bool heldByBody)
{
    if (const KickCommand* kick = dynamic_cast<const KickCommand*>(lastCommand)) {
        // The server holds the kick's direction to the moment range (the
        // program's convention here).
        const float direction = kick->getDirection();
        if (!std::isfinite(direction) || !std::isfinite(kick->getPower())) {
            logger["MainLog"] << "Simulated kick not taken, a number is not finite: " << kick->toString() << std::endl;
            return;
        }
        const float held = std::min(std::max(direction, body.getMinMoment()), body.getMaxMoment());
        if (held != direction)
            logger["MainLog"] << "Simulated kick held to the moment range: direction " << direction << " -> " << held
                              << std::endl;
        accelerateByKick(body, kick->getPower(), held);
    } else if (const MoveCommand* move = dynamic_cast<const MoveCommand*>(lastCommand)) {
        // The goalkeeper carries the ball it holds: it keeps its place
        // relative to the goalkeeper and does not move by itself.
        if (heldByBody) {
            pos.setByCartesian(move->getX() + relPos.getX(), move->getY() + relPos.getY());
            vel.setByCartesian(0, 0);
        }
    }
    // A tackle, a catch and every other command leave the ball alone.
}

void Ball::accelerateByKick(const Body& body, float power, float direction)
{
    const float kickableMargin = body.getKickableMargin();
    if (kickableMargin == 0) {
        logger["MainLog"] << "Kick not simulated: the kickable margin is 0." << std::endl;
        return;
    }
    // The gap between the surfaces of ball and body, and the ball's angle off
    // the body's direction, each take up to a quarter of the kick's power.
    const float dist = bodyRelPos.getMagnitude() - body.getSize() - size;
    const float dirDiff = bodyRelPos.getDirection();
    const float rate = 1 - 0.25 * dist / kickableMargin - 0.25 * std::fabs(dirDiff) / 180;
    Vector accel;
    accel.setByPolar(std::min(power, body.getMaxPower()) * kickPowerRate * rate, body.getBodyDir() + direction);
    // A negative power gives a negative magnitude, which points the other
    // way; its length is capped all the same, keeping where it points.
    if (std::fabs(accel.getMagnitude()) > accelMax)
        accel.setByPolar(std::copysign(accelMax, accel.getMagnitude()), accel.getDirection());
    vel += accel;
    if (vel.getMagnitude() > speedMax)
        vel.setByPolar(speedMax, vel.getDirection());
}

void Ball::simulateByDynamics(const Body& body, int checkCollision, BallStatus status, unsigned int cycle)
{
    simCounter += 1;
    seenCounter += 1;

    Motion motion;
    if (cycle == NO_COUNT)
        motion = Motion::FREE;
    else if (cycle - seenTime > MAX_MOVED_UNSEEN_CYCLES && posDeviation >= UNCERTAIN_POS_DEVIATION)
        motion = Motion::STAYS;
    else
        motion = motionOf(status);

    switch (motion) {
    case Motion::FREE:
        pos += vel;
        [[fallthrough]];
    case Motion::STAYS:
        vel *= decay;
        posDeviation += 1.5;
        posDeviation2 += 1.5;
        velDeviation += 0.03;
        break;
    case Motion::MOVES: {
        pos += vel;
        vel *= decay;
        const float speed = vel.getMagnitude();
        posDeviation += std::max(0.3 * speed, 0.3);
        posDeviation2 += 0.5 * speed + 0.1;
        velDeviation += 0.01;
        break;
    }
    case Motion::NONE:
        break;
    }
    posDeviation = std::min(posDeviation, MAX_POS_DEVIATION);
    posDeviation2 = std::min(posDeviation2, MAX_POS_DEVIATION);
    velDeviation = std::min(velDeviation, MAX_VEL_DEVIATION);

    updateRelVectors(body);
    velAtSee *= decay;

    if (checkCollision != 0 && body.isCollidedWithBall()) {
        collided = true;
        logger["MainLog"] << "*** Ball Collision ***" << std::endl;
        // Back to where the two surfaces touch, along the line of motion,
        // bouncing back slowly.
        Vector overlap;
        overlap.setByPolar(body.getSize() + size - relPos.getMagnitude(), vel.getDirection());
        pos -= overlap;
        vel *= COLLISION_VEL_FACTOR;
        updateRelVectors(body);
    } else {
        collided = false;
    }
}

void Ball::updateBySee(const Body& body, bool recover, unsigned int currentCycle)
{
    collided = false;
    float deviation = posDeviation;
    pos = cellGrid.estimateBallPos(*this, body, deviation, quantizeStep);
    posDeviation = deviation;
    posDeviation2 = posDeviation;
    updateRelVectors(body);
    simCounter = 0;
    heard = false;
    seenCycle = currentCycle;

    if (seenDistChange != NO_VALUE) {
        // The changes describe the motion relative to the observer, seen
        // along the head's direction; a ball estimated exactly at the
        // observer's place gives that motion no direction.
        if (headRelPos.getMagnitude() == 0) {
            logger["MainLog"] << "Ball velocity not measured: the ball sits at the body's position." << std::endl;
        } else {
            Vector measured;
            measured.setByDistDirChange(headRelPos, seenDistChange, seenDirChange);
            measured.rotate(body.getHeadDir());
            measured += body.getVel();
            takeSeenVel(measured);
        }
    }
    logger["MainLog"] << "ball vel = " << vel << std::endl;
    updatedByHear = false;
    if (recover)
        recoverVel(body);
}

void Ball::takeSeenVel(const Vector& measured)
{
    // Not above ball_speed_max with a margin for the quantised changes (and
    // the body's own velocity estimate); a number that is not finite fails
    // the test too.
    const float limit = speedMax * SEEN_SPEED_MARGIN;
    const float speed = measured.getMagnitude();
    if (!(speed <= limit) || !std::isfinite(measured.getX()) || !std::isfinite(measured.getY())) {
        logger["MainLog"] << "Ball velocity not taken from the see: speed " << speed << " above " << limit
                          << std::endl;
        return;
    }
    vel = measured;
    seenPos = pos;
            seenVel = vel;
    velAtSee = vel;
    seenCounter = 0;
}

void Ball::recoverVel(const Body& body)
{
    const bool close = relPos.getMagnitude() < CLOSE_DISTANCE;
    // lastCloseSeenTime 0 means there is no earlier close sighting, even when
    // this see is the one at time 1.
    if (seenDistChange == NO_VALUE && close && !collided && !body.isCollidedWithBall() && lastCloseSeenTime != 0
        && lastCloseSeenTime == seenTime - 1) {
        if (body.getDecay() == 0) {
            logger["MainLog"] << "ABVR: skipped for the ball, the body's decay is 0." << std::endl;
        } else {
            // The change of the relative position is the ball's displacement
            // minus the body's; the body's previous velocity is its current
            // one before the decay; the ball's previous velocity, decayed
            // once, is its velocity now.
            const Vector bodyPreviousVel = body.getVel() / body.getDecay();
            vel = ((relPos - lastCloseRelPos) + bodyPreviousVel) * decay;
            seenChangeTime = seenTime;
            logger["MainLog"] << "ABVR: executed for the ball." << std::endl;
        }
    }
    if (close) {
        lastCloseRelPos = relPos;
        lastCloseSeenTime = seenTime;
    } else {
        lastCloseSeenTime = 0;
    }
}

void Ball::updateRelPos(const Body& body)
{
    if (heard) {
        updateRelVectors(body);
    } else {
        pos = body.getPos() + relPos;
    }
}

void Ball::updateByHear(float x, float y, float velMagnitude, float velDirection, const Body& body)
{
    pos.setByCartesian(x, y);
    vel.setByPolar(velMagnitude, velDirection);
    posDeviation = 0.5;
    velDeviation = 0;
    simCounter = 0;
    heard = true;
    updateRelVectors(body);
    updatedByHear = true;
}

// The grid's estimator for the ball lives with the ball, whose members it
// reads: the ring sector of the ball's seen distance and direction from the
// body's position and head direction, in cells of BALL_CELL_SIZE, with the
// ball's previous estimate as the prior box while it is certain enough.
Vector CellGrid::estimateBallPos(const Ball& ball, const Body& body, float& deviation, float quantizeStep)
{
    return estimateByRingSector(ball, body.getPos(), body.getHeadDir(), BALL_CELL_SIZE, deviation, quantizeStep);
}

void Ball::updateRelVectors(const Body& body)
{
    Object::updateRelVectors(body.getPos(), body.getBodyDir(), body.getHeadDir());
}
