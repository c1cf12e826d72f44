#include "skills/BasicTurn.h"

#include "foundation/Angle.h"
#include "foundation/Assert.h"
#include "foundation/Command.h"
#include "foundation/Vector.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <cmath>

namespace {

// The factor by which the player's inertia divides a moment at its present speed.
float inertiaFactor(const Player& player)
{
    return 1 + player.getInertiaMoment() * player.getVel().getMagnitude();
}

} // namespace

float BasicTurn::getTurnMoment(float angle, const Player& player)
{
    return normalizeAngle(angle) * inertiaFactor(player);
}

float BasicTurn::getTurnAngle(float moment, const Player& player)
{
    ASSERT(moment <= player.getMaxMoment() && moment >= player.getMinMoment());
    return moment / inertiaFactor(player);
}

int BasicTurn::actionsToTurnAngle(float angle, const Player& player, float tolerance)
{
    Player copy = player;
    // A full turn the way the angle goes: the moment range need not be
    // symmetric.
    const float fullMoment = angle < 0 ? copy.getMinMoment() : copy.getMaxMoment();
    float turned = 0;
    int i = 0;
    while (turned < std::fabs(angle) - tolerance && i < MAX_TURN_COUNT) {
        turned += std::fabs(getTurnAngle(fullMoment, copy));
        copy.getVel() *= copy.getDecay();
        ++i;
    }
    return i;
}

int BasicTurn::turnsToPoint(Point target, Body& body)
{
    int count = 0;
    while (count < MAX_TURN_COUNT) {
        ++count;
        Vector toTarget;
        toTarget.setByPoints(body.getPos().asPoint(), target);
        const float difference = normalizeAngle(toTarget.getDirection() - body.getBodyDir());
        const float factor = inertiaFactor(body);
        const float needed = difference * factor;
        if (needed >= body.getMinMoment() && needed <= body.getMaxMoment())
            return count;
        // The full turn the moment range allows that way (it need not be
        // symmetric).
        const float clipped = normalizeAngle(needed < body.getMinMoment() ? body.getMinMoment() : body.getMaxMoment());
        body.setBodyDir(normalizeAngle(body.getBodyDir() + clipped / factor));
        body.simulateByDynamics(false);
    }
    return count;
}

void BasicTurn::takeOver(BasicTurn& inner)
{
    command = inner.getCommand();
    angleError = inner.angleError;
    angle = inner.angle;
    direction = inner.direction;
    turnedAngle = inner.turnedAngle;
    moment = inner.moment;
    possible = inner.possible;
}
