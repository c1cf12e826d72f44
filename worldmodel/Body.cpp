// Body: construction, parameters, view angle and the simulation of the
// player's own commands and motion. Reading "sense_body" is in
// BodySenseBody.cpp, self-localisation in BodyLocalize.cpp.
#include "worldmodel/Body.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// Growth of the deviations per simulated cycle, and their caps.
constexpr float POS_DEVIATION_PER_CYCLE = 0.5f;
constexpr float VEL_DEVIATION_PER_CYCLE = 0.02f;

// A dash sideways (90 degrees) or backwards (180 degrees) off the body.
constexpr float SIDE_DASH_ANGLE = 90;

// Half view angles in degrees, by view width (narrow, normal, wide).
constexpr float SYNCHED_VIEW_ANGLES[] = {30, 60, 90};
constexpr float UNSYNCHED_VIEW_ANGLES[] = {22.5f, 45, 90};

}

bool Player::isBody(const Player* player)
{
    return dynamic_cast<const Body*>(player) != nullptr;
}

Body::Body()
    : Player(IDENT_FULL),
      seeSynch(false),
      viewAngle(0),
      collisionBall(false),
      collisionPlayer(false),
      collisionPost(false),
      capacity(0),
      effort(0),
      speedAmount(0),
      speedDir(0),
      armTargetDist(0),
      armTargetDir(0),
      kickCount(0),
      dashCount(0),
      turnCount(0),
      sayCount(0),
      turnNeckCount(0),
      catchCount(0),
      moveCount(0),
      senseBodyTime(0),
      changeViewCount(0),
      armMovable(0),
      armExpires(0),
      armCount(0),
      tackleExpires(0),
      tackleCount(0),
      focusUnum(0),
      focusCount(0),
      focusTeam(0),
      viewWidth(0),
      viewQuality(0),
      previous(),
      visibleDistance(0)
{
}

void Body::initServerParam(const ConfigGroup& serverParam)
{
    Player::initServerParam(serverParam);
    readParameter(serverParam, "visible_distance", visibleDistance);
}

float Body::calcViewAngle(int width) const
{
    if (width < VW_NARROW || width > VW_WIDE)
        return 0;
    return seeSynch ? SYNCHED_VIEW_ANGLES[width] : UNSYNCHED_VIEW_ANGLES[width];
}

void Body::setViewWidth(int width)
{
    viewWidth = width;
    if (width >= VW_NARROW && width <= VW_WIDE)
        viewAngle = calcViewAngle(width);
}

void Body::simulateByAction(const Command* cmd, bool noStamina)
{
    if (const DashCommand* dash = dynamic_cast<const DashCommand*>(cmd)) {
        const float power = dash->getPower();
        const float direction = dash->getDirection();
        const float absDirection = std::fabs(direction);
        // The share of the power a dash off the body's direction keeps: full
        // straight ahead, side_dash_rate sideways, back_dash_rate backwards.
        const float sideRate = getSideDashRate();
        const float backRate = getBackDashRate();
        float rate;
        if (absDirection <= SIDE_DASH_ANGLE)
            rate = sideRate + (1 - sideRate) * (1 - absDirection / SIDE_DASH_ANGLE);
        else
            rate = backRate - (backRate - sideRate) * (1 - (absDirection - SIDE_DASH_ANGLE) / SIDE_DASH_ANGLE);
        rate = std::min(std::max(rate, 0.0f), 1.0f);

        // The dash direction is in the server's sense, hence bodyDir - D.
        accelerateByDash(power * rate * getDashPowerRate() * effort, bodyDir - direction);
        if (!noStamina)
            spendDashStamina(power);
    } else if (const TurnCommand* turn = dynamic_cast<const TurnCommand*>(cmd)) {
        float moment = turn->getMoment();
        if (!std::isfinite(moment)) {
            logger["MainLog"] << "Simulated turn not taken, its moment is not finite: " << moment << std::endl;
            return;
        }
        // The server holds the moment to its range, as the moment it
        // receives (the range here is the program's convention).
        const float held = std::min(std::max(moment, minMoment), maxMoment);
        if (held != moment) {
            logger["MainLog"] << "Simulated turn held to the moment range: " << moment << " -> " << held << std::endl;
            moment = held;
        }
        const float turnAngle = moment / (1 + getInertiaMoment() * vel.getMagnitude());
        bodyDir = normalizeAngle(bodyDir + turnAngle);
        headDir = normalizeAngle(bodyDir + headAngle);
    } else if (const MoveCommand* move = dynamic_cast<const MoveCommand*>(cmd)) {
        pos.setByCartesian(move->getX(), move->getY());
    }
}

void Body::simulateByDynamics(bool noStamina)
{
    ++simCounter;
    pos += vel;
    vel *= decay;
    posDeviation = std::min(posDeviation + POS_DEVIATION_PER_CYCLE, MAX_POS_DEVIATION);
    velDeviation = std::min(velDeviation + VEL_DEVIATION_PER_CYCLE, MAX_VEL_DEVIATION);
    if (!noStamina)
        stamina = std::min(stamina + getStaminaIncMax(), getStaminaMax());
}

void Body::updateBySenseBody()
{
    vel.setByPolar(speedAmount, headDir + speedDir);
    pointDir = normalizeAngle(headDir + armTargetDir);
}
