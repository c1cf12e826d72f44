#include "skills/FreeKickGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Line.h"
#include "foundation/Types.h"
#include "foundation/Vector.h"
#include "skills/ExactGotoPoint.h"
#include "worldmodel/Body.h"

namespace {

// Gap kept between the player's and the ball's surfaces on the kicking
// position, and on the detour, metres.
constexpr float KICK_POSITION_GAP = 0.1f;
constexpr float DETOUR_GAP = 2;
// The ball is in the way when it lies this close to the straight path,
// beyond the player's and its own sizes, metres.
constexpr float IN_THE_WAY_MARGIN = 0.01f;
constexpr float ARRIVAL_THRESHOLD = 0.2f;

} // namespace

FreeKickGotoPoint::FreeKickGotoPoint(Point ball, float kickDirection, float extraDistance, const Body& body)
{
    const float reach = body.getSize() + extraDistance;
    Vector offset;
    offset.setByPolar(reach + KICK_POSITION_GAP, kickDirection + 180);
    Vector kickPosition = Vector(ball) + offset;

    const Vector toBall = Vector(ball) - body.getPos();
    const Vector toKickPosition = kickPosition - body.getPos();
    const Line path(body.getPos().asPoint(), kickPosition.asPoint());
    bool detour = false;
    if (path.getDistance(ball) < reach + IN_THE_WAY_MARGIN && toKickPosition.getMagnitude() > offset.getMagnitude()
        && toKickPosition.getMagnitude() > toBall.getMagnitude()) {
        const float kickSide = normalizeAngle360(offset.getDirection());
        const float playerSide = normalizeAngle360(toBall.getDirection() + 180);
        const float half = normalizeAngle(kickSide - playerSide) * 0.5f;
        Vector around;
        around.setByPolar(reach + DETOUR_GAP, half + toBall.getDirection() + 180);
        kickPosition = Vector(ball) + around;
        detour = true;
    }

    ExactGotoPoint go(kickPosition.asPoint(), ARRIVAL_THRESHOLD, body, false);
    command = go.getCommand();
    moving = detour || go.getActionKind() != AK_NONE;
}
