#include "skills/ForbiddenAreaGotoPoint.h"

#include "foundation/Angle.h"
#include "foundation/Interpolation.h"
#include "foundation/Line.h"
#include "foundation/Segment.h"
#include "foundation/Types.h"
#include "foundation/Vector.h"
#include "skills/DashNormalGotoPoint.h"
#include "worldmodel/Body.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr float ANGLE_TOLERANCE = 6;

// Circle form.
constexpr float CIRCLE_POWER = 40;
// With keep-behind the target stays this far behind the centre's x, metres.
constexpr float KEEP_BEHIND_GAP = 1.5f;
// A point pushed out of the circle lands this far outside it, metres.
constexpr float OUTSIDE_GAP = 0.5f;
// The player is led out when it stands this deep inside, metres.
constexpr float ESCAPE_DEPTH = 1.3f;
// The circle is in the way when the straight way passes this far inside it.
constexpr float IN_THE_WAY_DEPTH = 0.07f;
// The way round keeps up to this much more distance from the circle,
// falling to 0 at this distance outside it, metres.
constexpr float DETOUR_WIDTH = 10;
// Detour points beyond these are off the field, metres.
constexpr float FIELD_HALF_LENGTH = 56.5f;
constexpr float FIELD_HALF_WIDTH = 38;
// Two detour points whose distances differ by no more than this are about
// as near, metres.
constexpr float NEARER_MARGIN = 1;
constexpr float ESCAPE_THRESHOLD = 1.5f;
constexpr float DIRECT_THRESHOLD = 1.4f;
constexpr float TRIAL_THRESHOLD = 0.9f;
constexpr float DETOUR_THRESHOLD = 1.1f;
// A tangent heading aims at least this far ahead, metres: seen from there
// the disc of the detour threshold is narrower than the angle tolerance.
constexpr float TANGENT_LOOKAHEAD = 12;

// Strip form.
constexpr float STRIP_POWER = 90;
// The player is led out when it stands this deep inside, metres.
constexpr float STRIP_ESCAPE_DEPTH = 0.8f;
// The corner points lie this far outside the strip's near end, metres.
constexpr float CORNER_GAP = 1.5f;
constexpr float STRIP_ESCAPE_THRESHOLD = 1.2f;
constexpr float CORNER_THRESHOLD = 1.0f;

Point polarFrom(Point centre, float distance, float direction)
{
    Vector offset;
    offset.setByPolar(distance, direction);
    return (Vector(centre) + offset).asPoint();
}

float directionFrom(Point from, Point to)
{
    return (Vector(to) - Vector(from)).getDirection();
}

} // namespace

void ForbiddenAreaGotoPoint::go(Point p, float threshold, const Body& body, float maxDashPower)
{
    DashNormalGotoPoint inner(p.x, p.y, threshold, body, maxDashPower, ANGLE_TOLERANCE);
    command = inner.getCommand();
    moving = inner.getActionKind() != AK_NONE;
}

ForbiddenAreaGotoPoint::ForbiddenAreaGotoPoint(float x, float y, Point centre, float radius, const Body& body,
                                               bool keepBehind)
{
    gotoPoint = Point(x, y);
    if (keepBehind && x > centre.x - KEEP_BEHIND_GAP) {
        gotoPoint = Point(centre.x - KEEP_BEHIND_GAP, y);
        targetChanged = true;
    }
    if (centre.getDistance(gotoPoint) < radius) {
        gotoPoint = polarFrom(centre, radius + OUTSIDE_GAP, directionFrom(centre, gotoPoint));
        targetChanged = true;
    }

    const Point self = body.getPos().asPoint();
    const float selfToCentre = self.getDistance(centre);
    if (selfToCentre < radius - ESCAPE_DEPTH) {
        insideArea = true;
        gotoPoint = polarFrom(centre, radius + OUTSIDE_GAP, directionFrom(centre, self));
        go(gotoPoint, ESCAPE_THRESHOLD, body, CIRCLE_POWER);
        return;
    }

    // The circle is in the way only when the straight way passes through it
    // ahead of the player, on this side of the target.
    const Line way(self, gotoPoint);
    const Vector toTarget = Vector(gotoPoint) - body.getPos();
    const Vector toCentre = Vector(centre) - body.getPos();
    const bool centreAhead = std::fabs(angleDifference(toCentre.getDirection(), toTarget.getDirection())) < 90;
    const bool inTheWay = way.getDistance(centre) < radius - IN_THE_WAY_DEPTH
                          && toTarget.getMagnitude() > selfToCentre && centreAhead;
    if (!inTheWay) {
        go(gotoPoint, DIRECT_THRESHOLD, body, CIRCLE_POWER);
        return;
    }

    // The way round: a point halfway round from the player's side towards
    // the target's, farther out the nearer the player is to the circle.
    const float selfSide = normalizeAngle(directionFrom(centre, self));
    const float targetSide = normalizeAngle(directionFrom(centre, gotoPoint));
    const float half = (targetSide - selfSide) * 0.5f;
    const float extra = linearInterpolate(selfToCentre - radius, 0, DETOUR_WIDTH, 0, DETOUR_WIDTH, true);
    const float detourRadius = radius + extra;
    const Point first = polarFrom(centre, detourRadius, selfSide + half);
    const Point second = polarFrom(centre, detourRadius, selfSide + half + 180);
    const auto valid = [&](Point p) {
        return std::fabs(p.x) <= FIELD_HALF_LENGTH && std::fabs(p.y) <= FIELD_HALF_WIDTH
               && (!keepBehind || p.x <= centre.x);
    };
    // The headings that go there without cutting into the circle.
    const float clearance = radius + OUTSIDE_GAP;
    const Point firstHeading = keepClear(first, centre, clearance, self);
    const Point secondHeading = keepClear(second, centre, clearance, self);
    bool takeFirst = false;
    if (valid(first) && !valid(second)) {
        takeFirst = true;
    } else if (valid(first) && valid(second)) {
        const float d1 = self.getDistance(first);
        const float d2 = self.getDistance(second);
        if (d2 - NEARER_MARGIN > d1) {
            takeFirst = true;
        } else if (d1 - NEARER_MARGIN > d2) {
            takeFirst = false;
        } else {
            // About as near: the one whose heading the player dashes along
            // now, else the one nearer the field's long axis.
            const auto dashes = [&](Point heading) {
                return DashNormalGotoPoint(heading.x, heading.y, TRIAL_THRESHOLD, body, CIRCLE_POWER,
                                           ANGLE_TOLERANCE)
                           .getActionKind()
                       == AK_DASH;
            };
            const bool firstDashes = dashes(firstHeading);
            const bool secondDashes = dashes(secondHeading);
            if (firstDashes != secondDashes)
                takeFirst = firstDashes;
            else
                takeFirst = std::fabs(first.y) < std::fabs(second.y);
        }
    }
    go(takeFirst ? firstHeading : secondHeading, DETOUR_THRESHOLD, body, CIRCLE_POWER);
}

Point ForbiddenAreaGotoPoint::keepClear(Point detour, Point centre, float clearance, Point self)
{
    if (Segment(self, detour).getDistance(centre) >= clearance)
        return detour;
    // Along the tangent from the player to the circle of the clearance, on
    // the detour's side; sideways along the circle when the player is nearer
    // than the clearance. Far enough along that the inner go-to-point keeps
    // its heading close to the tangent.
    const float toCentre = directionFrom(self, centre);
    const float side = angleDifference(directionFrom(self, detour), toCentre) >= 0 ? 1 : -1;
    const float distance = self.getDistance(centre);
    const float offset = distance > clearance ? asinDeg(clearance / distance) : 90;
    const float tangentLength = distance > clearance ? std::sqrt(distance * distance - clearance * clearance) : 0;
    return polarFrom(self, std::max(tangentLength, TANGENT_LOOKAHEAD), toCentre + side * offset);
}

int ForbiddenAreaGotoPoint::stripZone(Point p, float edgeX, float lowerY, float upperY)
{
    if (p.x > edgeX)
        return p.y >= upperY ? 1 : p.y <= lowerY ? 5 : 0;
    return p.y >= upperY ? 2 : p.y <= lowerY ? 4 : 3;
}

ForbiddenAreaGotoPoint::ForbiddenAreaGotoPoint(float x, float y, float edgeX, float lowerY, float upperY,
                                               const Body& body)
{
    if (lowerY > upperY)
        std::swap(lowerY, upperY);
    gotoPoint = Point(x, y);
    targetZone = 1;
    if (x > edgeX && y > lowerY && y < upperY) {
        // The nearest border.
        float nearest = x - edgeX;
        gotoPoint = Point(edgeX, y);
        if (y - lowerY < nearest) {
            nearest = y - lowerY;
            gotoPoint = Point(x, lowerY);
        }
        if (upperY - y < nearest)
            gotoPoint = Point(x, upperY);
        targetChanged = true;
    }

    const float bx = body.getPos().getX();
    const float by = body.getPos().getY();
    if (bx > edgeX + STRIP_ESCAPE_DEPTH && by > lowerY + STRIP_ESCAPE_DEPTH && by < upperY - STRIP_ESCAPE_DEPTH) {
        insideArea = true;
        float nearest = bx - edgeX;
        gotoPoint = Point(edgeX, gotoPoint.y);
        if (by - lowerY < nearest) {
            nearest = by - lowerY;
            gotoPoint = Point(bx, lowerY);
        }
        if (upperY - by < nearest)
            gotoPoint = Point(bx, upperY);
        go(gotoPoint, STRIP_ESCAPE_THRESHOLD, body, STRIP_POWER);
        return;
    }

    // A target on the strip's border counts as outside, in the zone beside it.
    targetZone = stripZone(gotoPoint, edgeX, lowerY, upperY);
    const int selfZone = stripZone(body.getPos().asPoint(), edgeX, lowerY, upperY);
    const Point upperCorner(edgeX - CORNER_GAP, upperY + CORNER_GAP);
    const Point lowerCorner(edgeX - CORNER_GAP, lowerY - CORNER_GAP);
    if (std::abs(selfZone - targetZone) > 1 && selfZone != 0) {
        const bool upper = (selfZone == 1 && targetZone >= 3) || (selfZone == 3 && targetZone == 1)
                           || (selfZone == 4 && targetZone == 1);
        const bool lower = (selfZone == 2 && targetZone == 5) || (selfZone == 3 && targetZone == 5)
                           || (selfZone == 5 && targetZone <= 3);
        if (upper || lower) {
            go(upper ? upperCorner : lowerCorner, CORNER_THRESHOLD, body, STRIP_POWER);
            return;
        }
    }
    go(gotoPoint, DIRECT_THRESHOLD, body, STRIP_POWER);
}
