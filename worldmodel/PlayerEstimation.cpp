// The estimation operations of Player: completing a player seen in a see,
// recovering its velocity and body direction from consecutive sightings,
// merging two estimates of one player, setting it from a teammate's say
// message, advancing it by one cycle without information and placing a
// player that was not seen. The rest of Player (fields, accessors, parsers,
// validity) is in Player.cpp. The cell grid's estimator for a seen player
// is defined here too, beside its only caller.

#include "worldmodel/Player.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Interpolation.h"
#include "foundation/Logger.h"
#include "worldmodel/Body.h"
#include "worldmodel/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Velocity and body-direction recovery only trust sightings nearer than this
// (metres): farther ones are too coarsely quantised.
constexpr float CLOSE_SIGHTING_DISTANCE = 7.5f;
// A change of velocity between two sightings longer than this (metres per
// cycle) is taken for a dash along the body direction.
constexpr float DASH_ACCEL_THRESHOLD = 0.15f;
// A player seen moving faster than this (metres per cycle) is marked moving
// for MOVING_COUNTDOWN_CYCLES cycles.
constexpr float MOVING_SPEED = 0.2f;
constexpr int MOVING_COUNTDOWN_CYCLES = 2;
// Simulated cycles cap the stamina of a player at this fixed value.
constexpr float SIMULATED_STAMINA_CAP = 8000;
// Growth per simulated cycle of the two position deviations and of the
// velocity deviation.
constexpr float POS_DEVIATION_GROWTH = 1;
constexpr float VEL_DEVIATION_GROWTH = 0.02f;
// How far (metres) a player that should be in view can be recognised, by
// identification level 0, 1 and 2.
constexpr float RECOGNITION_LIMIT[] = {65535, 40, 20};
// Share of the position deviation that shouldBeSeen adds to the distance.
constexpr float SEEN_DEVIATION_SHARE = 0.75f;

}

Vector CellGrid::estimatePlayerPos(const Player& player, const Body& body, float& deviation, float quantizeStep)
{
    return estimateByRingSector(player, body.getPos(), body.getHeadDir(), PLAYER_CELL_SIZE, deviation, quantizeStep);
}

float Player::pointedStaminaTop(PlayMode playMode)
{
    return playMode == PM_PLAY_ON ? POINTED_STAMINA_TOP_PLAY_ON : POINTED_STAMINA_TOP_OTHER;
}

float Player::decodePointedStamina(float pointDir, PlayMode playMode)
{
    // linearInterpolate clamps: directions beyond POINTED_DIR_TOP give the top.
    return linearInterpolate(normalizeAngle360(pointDir), 0, POINTED_DIR_TOP, POINTED_STAMINA_MIN,
                             pointedStaminaTop(playMode));
}

void Player::updateRelVectors(const Body& body)
{
    Object::updateRelVectors(body.getPos(), body.getBodyDir(), body.getHeadDir());
}

bool Player::broughtVelocity() const
{
    return seenTime == seenChangeTime;
}

bool Player::isFromPreviousSee(int memoryTime) const
{
    // 0 marks an empty memory, even when the previous see was at time 0.
    return memoryTime != 0 && static_cast<unsigned int>(memoryTime) + 1 == seenTime;
}

void Player::logRecovery(const char* what) const
{
    logger["MainLog"] << what << teamId << " " << uniNum << "." << std::endl;
}

void Player::updateBySee(const Body& body, PlayMode playMode)
{
    float deviation = posDeviation;
    pos = cellGrid.estimatePlayerPos(*this, body, deviation, quantizeStep);
    posDeviation = deviation;
    posDeviation2 = posDeviation;

    updateRelVectors(body);
    simCounter = 0;

    if (seenBodyDir != NO_VALUE) {
        bodyDir = normalizeAngle(seenBodyDir + body.getHeadDir());
        headDir = normalizeAngle(headAngle + body.getHeadDir());
    }

    // The seen changes give the velocity relative to the observer's head;
    // they say nothing when the estimate sits on the observer itself.
    if (seenDistChange != NO_VALUE && headRelPos.getMagnitude() > 0) {
        vel.setByDistDirChange(headRelPos, seenDistChange, seenDirChange);
        vel.rotate(body.getHeadDir());
        vel += body.getVel();
        seenCounter = 0;
        seenVel = vel;
        seenPos = pos;
    }

    pointDir = seenPointDir != NO_VALUE ? normalizeAngle(seenPointDir + body.getHeadDir()) : NO_VALUE;

    if (pointDir != NO_VALUE && teamId == TID_TEAMMATE)
        stamina = decodePointedStamina(pointDir, playMode);
    else
        stamina = staminaMax;

    recoverVel(body);
    if (bodyDirCounter != 0)
        recoverBodyDir(body);

    if (broughtVelocity() && vel.getMagnitude() > MOVING_SPEED) {
        logRecovery("APMR: started for player ");
        movingCountdown = MOVING_COUNTDOWN_CYCLES;
    }

    updatedByHear = false;
}

void Player::recoverVel(const Body& body)
{
    const bool close = relPos.getMagnitude() < CLOSE_SIGHTING_DISTANCE;
    // The body's previous velocity is its velocity now divided by its decay,
    // unknown while the decay is 0 (parameters not loaded).
    if (identLevel == IDENT_FULL && seenDistChange == NO_VALUE && close && !body.isCollidedWithPlayer()
        && isFromPreviousSee(lastRelPosTime) && body.getDecay() != 0) {
        // The change of the relative position is the player's displacement
        // minus the body's; the player's previous velocity, decayed once, is
        // its velocity now.
        vel = ((relPos - lastRelPos) + body.getVel() / body.getDecay()) * decay;
        seenChangeTime = seenTime;
        logRecovery("APVR: executed for player ");
    }

    if (close) {
        lastRelPos = relPos;
        lastRelPosTime = static_cast<int>(seenTime);
    } else {
        lastRelPosTime = 0;
    }
}

void Player::recoverBodyDir(const Body& /*body*/)
{
    if (identLevel != IDENT_FULL) {
        if (broughtVelocity()) {
            lastVel = vel;
            lastVelTime = static_cast<int>(seenTime);
        } else {
            lastVelTime = 0;
        }
        return;
    }

    if (!broughtVelocity()) {
        lastVelTime = 0;
        return;
    }
    // A dash accelerates along the body: the velocity before the decay of
    // this cycle minus the previous one. Unknown while the decay is 0.
    if (isFromPreviousSee(lastVelTime) && decay != 0) {
        const Vector accel = vel / decay - lastVel;
        if (accel.getMagnitude() > DASH_ACCEL_THRESHOLD) {
            bodyDir = accel.getDirection();
            bodyDirCounter = 0;
            logRecovery("APDR: executed for player ");
        }
    }
    lastVel = vel;
    lastVelTime = static_cast<int>(seenTime);
}

void Player::copyFrom(const Player& other, const Body& body)
{
    posDeviation = other.posDeviation;
    posDeviation2 = other.posDeviation2;
    velDeviation = other.velDeviation;
    seenDist = other.seenDist;
    seenDir = other.seenDir;
    seenDistChange = other.seenDistChange;
    seenDirChange = other.seenDirChange;
    seenTime = other.seenTime;
    seenChangeTime = other.seenChangeTime;
    pos = other.pos;
    vel = other.vel;
    relPos = other.relPos;
    bodyRelPos = other.bodyRelPos;
    headRelPos = other.headRelPos;

    goalie = goalie || other.goalie;
    tackling = other.tackling;
    kicking = other.kicking;
    stamina = other.stamina;
    bodyDir = other.bodyDir;
    headDir = other.headDir;
    pointDir = other.pointDir;
    seenBodyDir = other.seenBodyDir;
    headAngle = other.headAngle;
    seenPointDir = other.seenPointDir;
    simCounter = other.simCounter;
    bodyDirCounter = other.bodyDirCounter;
    movingCountdown = other.movingCountdown;

    if (identLevel == IDENT_FULL && other.identLevel == IDENT_FULL) {
        uniNum = other.uniNum;
        playerType = other.playerType;
        staminaIncMax = other.staminaIncMax;
        inertiaMoment = other.inertiaMoment;
        dashPowerRate = other.dashPowerRate;
        kickableMargin = other.kickableMargin;
        kickRand = other.kickRand;
        extraStamina = other.extraStamina;
        effortMax = other.effortMax;
        effortMin = other.effortMin;
    }
    if (identLevel != IDENT_NONE && other.identLevel > IDENT_NONE)
        teamId = other.teamId;

    recoverVel(body);
    if (bodyDirCounter != 0)
        recoverBodyDir(body);
}

void Player::updateByHear(float x, float y, float velMag, float velDir, const Body& body)
{
    logger["MainLog"] << "Player::updateByHear" << std::endl;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(velMag) || !std::isfinite(velDir)) {
        logger["MainLog"] << "Player::updateByHear: heard values not finite, ignored." << std::endl;
        return;
    }
    pos.setByCartesian(x, y);
    vel.setByPolar(velMag, velDir);
    velDeviation = 0;
    simCounter = 0;
    posDeviation = 0.5f * std::fabs(vel.getMagnitude());
    updateRelVectors(body);
    updatedByHear = true;
}

void Player::simulateByDynamics(const Body& body)
{
    ++seenCounter;
    ++simCounter;
    ++bodyDirCounter;

    pos += vel;
    vel *= decay;

    posDeviation = std::min(posDeviation + POS_DEVIATION_GROWTH, MAX_POS_DEVIATION);
    posDeviation2 = std::min(posDeviation2 + POS_DEVIATION_GROWTH, MAX_POS_DEVIATION);
    velDeviation = std::min(velDeviation + VEL_DEVIATION_GROWTH, MAX_VEL_DEVIATION);

    updateRelVectors(body);

    if (movingCountdown > 0)
        --movingCountdown;

    stamina = std::min(stamina, SIMULATED_STAMINA_CAP);
}

void Player::simulateByAction(const Command* cmd, bool noStamina)
{
    const DashCommand* dash = dynamic_cast<const DashCommand*>(cmd);
    if (dash == nullptr)
        return;
    const float power = dash->getPower();
    accelerateByDash(power * dashPowerRate, bodyDir);
    if (!noStamina)
        spendDashStamina(power);
}

void Player::accelerateByDash(float accelMagnitude, float accelDirection)
{
    // A negative stored magnitude (a backward dash) is never shortened.
    Vector accel;
    accel.setByPolar(accelMagnitude, accelDirection);
    if (accel.getMagnitude() > accelMax)
        accel.setByPolar(accelMax, accel.getDirection());
    vel += accel;
    if (vel.getMagnitude() > speedMax)
        vel.setByPolar(speedMax, vel.getDirection());
}

void Player::spendDashStamina(float power)
{
    if (power >= 0)
        stamina -= power;
    else
        stamina += 2 * power;
    if (stamina < 0)
        stamina = 0;
}

void Player::setPosByRelPos(const Body& body)
{
    pos = body.getPos() + relPos;
}

void Player::setPosByPolar(float dist, float dir, const Body& body, const Object& origin)
{
    Vector offset;
    offset.setByPolar(dist, dir);
    pos = origin.getPos() + offset;
    simCounter = 0;
    posDeviation = 1;
    velDeviation = 0;
    updateRelVectors(body);
}

bool Player::shouldBeSeen(const Vector& /*v*/, float viewAngle, float visibleDistance) const
{
    const float distance = relPos.getMagnitude();
    const float margin = SEEN_DEVIATION_SHARE * posDeviation;
    if (visibleDistance > distance + margin)
        return true;
    // A player estimated on the body itself has no direction; the angle test
    // would need atan(margin / 0), which is 90 degrees or undefined, and no
    // view cone is wider than that.
    if (distance == 0)
        return false;
    if (viewAngle > std::fabs(headRelPos.getDirection()) + atanDeg(margin / distance)) {
        const int level = std::clamp(identLevel, IDENT_NONE, IDENT_FULL);
        return RECOGNITION_LIMIT[level] > distance + margin;
    }
    return false;
}
