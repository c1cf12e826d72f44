// The goalkeeper's line and its place on it: the line's x, the y on the
// goal mouth's bisector, and the place on the arc about the goal.

#include "decision/GoalieDecision.h"

#include "foundation/Angle.h"
#include "foundation/Angle2D.h"
#include "foundation/Circle2D.h"
#include "foundation/Line2D.h"
#include "foundation/Logger.h"
#include "foundation/Ray2D.h"
#include "worldmodel/Ball.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The posts as the goalkeeper's geometry takes them.
constexpr double POST_X = -52.5;
constexpr double POST_Y = 7.2;
// The line: reference x / LINE_DIVISOR + LINE_OFFSET, within LINE_MIN and LINE_MAX.
constexpr double LINE_DIVISOR = 20;
constexpr double LINE_OFFSET = -49;
constexpr float LINE_MIN = -51.3f;
constexpr float LINE_MAX = -47;
// The arc about the goal.
constexpr double ARC_CENTER_X = -52;
constexpr double ARC_RADIUS = 7.2;
// The arc point stays behind min(reference x - ARC_LINE_BACK, ARC_LINE_MAX).
constexpr float ARC_LINE_BACK = 0.5f;
constexpr float ARC_LINE_MAX = -46;

Vector2D toVector2D(Point p)
{
    return Vector2D(p.x, p.y);
}

// The vertical line x = x.
Line2D verticalLine(double x)
{
    return Line2D(Vector2D(x, -POST_Y), Vector2D(x, POST_Y));
}

}

Point GoalieDecision::referencePoint() const
{
    const std::vector<FastICResult>& results = worldModel.getFastIC().getResults();
    if (results.empty())
        return worldModel.getBall()->getPos().asPoint();
    return results.front().reachPoint;
}

float GoalieDecision::getGoalieLine()
{
    const Point reference = referencePoint();
    float x = static_cast<float>(reference.x / LINE_DIVISOR + LINE_OFFSET);
    if (x <= LINE_MIN)
        x = LINE_MIN;
    if (x > LINE_MAX)
        x = LINE_MAX;
    goalieLine = x;
    logger["MainLog"] << "goalieLine : " << goalieLine << std::endl;
    return x;
}

double GoalieDecision::bisectorDirection(Point p) const
{
    LogStream& log = logger["MainLog"];
    const double upDir = std::atan2(POST_Y - p.y, POST_X - p.x) * DEGREES_PER_RADIAN;
    const double downDir = std::atan2(-POST_Y - p.y, POST_X - p.x) * DEGREES_PER_RADIAN;
    log << "upDir : " << upDir << std::endl;
    log << "downDir : " << downDir << std::endl;
    const float mouth = angleAtVertex(Point(static_cast<float>(POST_X), static_cast<float>(POST_Y)), p,
                                      Point(static_cast<float>(POST_X), static_cast<float>(-POST_Y)));
    const double avgDir = Angle2D::normalize(upDir + mouth / 2.0);
    log << "avgDir : " << avgDir << std::endl;
    return avgDir;
}

float GoalieDecision::getGoalieY() const
{
    LogStream& log = logger["MainLog"];
    const Point ball = worldModel.getBall()->getPos().asPoint();
    if (ball.x <= goalieLine) {
        const float y = ball.y > 0 ? static_cast<float>(POST_Y) : static_cast<float>(-POST_Y);
        log << "x toop az goalie Line aghab tare, goalieY : " << y << std::endl;
        return y;
    }
    const Point reference = referencePoint();
    const Ray2D bisector(toVector2D(reference), bisectorDirection(reference));
    // A crossing that is not ahead is INVALID_VECTOR2D, whose y is the
    // largest double: it ends on the upper post.
    double y = bisector.intersection(verticalLine(goalieLine)).y;
    if (y > POST_Y)
        y = POST_Y;
    else if (y <= -POST_Y)
        y = -POST_Y;
    log << "goalieY : " << y << std::endl;
    return static_cast<float>(y);
}

Point GoalieDecision::getArcPoint() const
{
    const Point reference = referencePoint();
    logger["MainLog"] << "ballStopPos : " << reference << std::endl;
    const float lineX = std::min(reference.x - ARC_LINE_BACK, ARC_LINE_MAX);
    const Ray2D bisector(toVector2D(reference), bisectorDirection(reference));
    Vector2D first(0, 0);
    Vector2D second(0, 0);
    const int count = Circle2D(Vector2D(ARC_CENTER_X, 0), ARC_RADIUS).intersection(bisector, &first, &second);
    Vector2D chosen;
    if (count != 0)
        chosen = first.x > second.x ? first : second;
    else
        chosen = bisector.intersection(verticalLine(lineX));
    if (chosen.x > lineX)
        chosen = bisector.intersection(verticalLine(lineX));
    if (!chosen.isValid()) {
        // The bisector does not reach the line ahead (a reference point
        // behind the goal line or level with a post): the line's point
        // in front of the goal mouth.
        const float y = std::clamp(reference.y, static_cast<float>(-POST_Y), static_cast<float>(POST_Y));
        return Point(lineX, y);
    }
    return Point(static_cast<float>(chosen.x), static_cast<float>(chosen.y));
}
