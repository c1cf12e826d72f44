/*
 * Builds one command per cycle for marking an opponent during the opponents' set play. decide
 * first resets the command to an EmptyCommand, then reads getMarkPoint and getTurnPoint.
 * getMarkPoint can, as a side effect, run NormalPhysicalMark, take its command and set
 * usedNormalPhysicalMark, in which case decide only writes the neck request. Otherwise the player
 * walks to the mark point while farther than a tolerance, and turns toward the turn point once
 * there. getCommand moves the result out, so it must follow decide.
 */
#include "defence/NonPlayOnMark.h"

#include "agent/DecideCommonTypes.h"
#include "defence/NormalPhysicalMark.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/PlayerList.h"
#include "foundation/Rectangle.h"
#include "foundation/Segment2D.h"
#include "foundation/Vector.h"
#include "skills/ForbiddenAreaGotoPoint.h"
#include "skills/PerfectGotoPoint.h"
#include "skills/TurnToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>
#include <string>

namespace {

// An opponent farther than this from the ball, in front of FAR_TARGET_MAX_X,
// is marked by the normal physical mark for these posts.
constexpr double FAR_FROM_BALL = 25;
constexpr double FAR_TARGET_MAX_X = 25;
const std::string MARKING_POSTS = "2345678";
// The same posts, as the turn point's test writes them.
const std::string FACING_POSTS = "2345768";
// The distance the opponents' set play keeps us from the ball, the nearness
// at which the mark point moves to our goal's side, and the step toward the
// ball from the target.
constexpr double BALL_CIRCLE = 9.15;
constexpr double BALL_AT_TARGET = 5;
constexpr double TOWARD_BALL = 2;
const Vector2D OUR_GOAL(-52.5, 0);
// The opponents' goal kick: their penalty area's front and sides, and the
// x from which a target counts as in their half.
constexpr double GOAL_KICK_TARGET_X = 25;
constexpr double PENALTY_FRONT_X = 36;
constexpr double OUTSIDE_PENALTY_X = 35;
constexpr double PENALTY_SIDE_Y = 20;
constexpr double OUTSIDE_PENALTY_Y = 21;
constexpr double CENTRAL_Y = 15;
// Their goalkeeper's catch: half a metre in front of the target.
constexpr double CATCH_STEP = 0.5;
// The corner rule's rectangles, bounds included.
const Rectangle LOWER_CORNER(36, -34, 53, -20);
const Rectangle UPPER_CORNER(36, 20, 53, 34);
const Rectangle MIDDLE(-53, -20, 36, 20);
const Rectangle LOWER_SIDE(-53, -34, 36, -20);
const Rectangle UPPER_SIDE(-53, 20, 36, 34);
// Arrival tolerances behind and in front of this x, the turn's tolerance,
// the go's angle tolerance and the ball's circle on the way.
constexpr double TOLERANCE_X = -34;
constexpr double TOLERANCE_DEEP = 0.3;
constexpr double TOLERANCE_AHEAD = 0.75;
constexpr double TURN_TOLERANCE = 1;
constexpr double GOTO_ANGLE = 10;
constexpr float BALL_ZONE = 10;
// The turn point's distance from the player.
constexpr double TURN_POINT_DISTANCE = 10;
// Dash powers.
constexpr float FULL_POWER = 100;
constexpr float NEAR_POWER = 50;
constexpr double NEAR_POINT = 1;
constexpr double DASH_RULE_TARGET_X = -30;
constexpr double DASH_RULE_SELF_X = -36;
constexpr double BESIDE = 2;
constexpr double NEAR_BESIDE = 4;
constexpr float BESIDE_SLOW = 25;
constexpr float BESIDE_FAST = 30;
constexpr double POWER_PER_METRE_BESIDE = 25;

// A zero vector comes back unchanged, so when t equals b (or b is on OUR_GOAL) the step adds
// nothing and the mark point falls on t (or b).
Vector2D unit(const Vector2D& v)
{
    const double length = v.length();
    return length > 0 ? v / length : v;
}

// The point 10 m from the player, a quarter turn off the direction of v:
// toward larger angles for a direction above 0, smaller otherwise.
Vector2D acrossFrom(const Vector2D& self, const Vector2D& v)
{
    // Degrees go to radians through acos(-1) = pi. Example: v along +y (a = 90) gives 180, a point
    // 10 m toward -x of the player; a = 0 gives -90, 10 m toward -y.
    const double a = v.dir().degree();
    const double across = Angle2D(a > 0 ? a + 90 : a - 90).degree() * std::acos(-1.0) / 180;
    return self + TURN_POINT_DISTANCE * Vector2D(std::cos(across), std::sin(across));
}

bool inside(const Rectangle& rectangle, const Vector2D& p)
{
    return rectangle.isInRectangle(Point(static_cast<float>(p.x), static_cast<float>(p.y)));
}

// At the opponents' goal kick: a mark point and a player on different sides
// of their penalty area meet outside its corner.
Vector2D cornerRule(const Vector2D& mark, const Vector2D& self)
{
    // A player in a side strip keeps the mark point; this test runs first, so a player on y = ±20
    // counts as beside the area, not in MIDDLE.
    if (inside(LOWER_SIDE, self) || inside(UPPER_SIDE, self))
        return mark;
    const Vector2D lower(OUTSIDE_PENALTY_X, -OUTSIDE_PENALTY_Y);
    const Vector2D upper(OUTSIDE_PENALTY_X, OUTSIDE_PENALTY_Y);
    // The first matching pair wins; lower-corner meetings are tested before upper ones.
    if (inside(LOWER_CORNER, mark) && inside(MIDDLE, self))
        return lower;
    if (inside(MIDDLE, mark) && inside(LOWER_CORNER, self))
        return lower;
    if (inside(UPPER_CORNER, mark) && inside(LOWER_CORNER, self))
        return lower;
    if (inside(UPPER_CORNER, mark) && inside(MIDDLE, self))
        return upper;
    if (inside(MIDDLE, mark) && inside(UPPER_CORNER, self))
        return upper;
    if (inside(LOWER_CORNER, mark) && inside(UPPER_CORNER, self))
        return upper;
    return mark;
}

}

// The target may be null. decide checks for that, but getMarkPoint and getTurnPoint dereference
// it, so they need a non-null target.
NonPlayOnMark::NonPlayOnMark(const WorldModel& worldModel, const Player* target) : worldModel(worldModel), target(target)
{
}

NonPlayOnMark::~NonPlayOnMark() = default;

// Moving leaves the member null, so a second call returns null.
std::unique_ptr<Command> NonPlayOnMark::getCommand()
{
    return std::move(command);
}

Vector2D NonPlayOnMark::getMarkPoint()
{
    LogStream& log = logger["MainLog"];
    const Vector2D t = target->getPos().asVector2D();
    const Vector2D b = worldModel.getBall()->getPos().asVector2D();
    const Vector2D p = worldModel.getBody()->getPos().asVector2D();
    const int myPost = WorldModelUtilities::getPostNum(static_cast<int>(worldModel.getBody()->getUniNum()));
    const double toBall = t.dist(b);

    // Only this branch sets usedNormalPhysicalMark. Its command replaces the one decide set, and
    // decide then returns without moving the player itself.
    if (toBall > FAR_FROM_BALL && isInPlayerList(static_cast<unsigned int>(myPost), MARKING_POSTS)
        && t.x < FAR_TARGET_MAX_X) {
        usedNormalPhysicalMark = true;
        log << "return Normal PhysicalMark Point" << std::endl;
        NormalPhysicalMark mark(worldModel, static_cast<int>(target->getUniNum()));
        mark.decide();
        command = mark.getCommand();
        return mark.getMarkPoint().asVector2D();
    }

    // Example with t = (0,0): b = (3,0) is within 5, so m = (3 - 9.15, 0) = (-6.15, 0), toward our
    // goal. b = (7,0) gives m = (-2.15, 0) on the circle. b = (20,0) gives m = (2, 0).
    Vector2D m = t;
    if (toBall < BALL_AT_TARGET)
        m = b + BALL_CIRCLE * unit(OUR_GOAL - b);
    else if (toBall >= BALL_CIRCLE)
        m = t + TOWARD_BALL * unit(b - t);
    else
        m = b + BALL_CIRCLE * unit(t - b);

    const PlayMode mode = worldModel.getPlayMode();
    if (mode == PM_GOAL_KICK_OPP && t.x > GOAL_KICK_TARGET_X) {
        const double absY = std::fabs(t.y);
        // Example: t = (45,10) is central, so m = (35,10). t = (40,18): 20 - 18 = 2 is not above
        // 40 - 36 = 4, and 18 < 21, so m = (40,21). t = (37,18): 2 > 1, so m = (35,18). t =
        // (40,25) keeps the distance rule's point.
        if (absY < CENTRAL_Y || PENALTY_SIDE_Y - absY > t.x - PENALTY_FRONT_X)
            m = Vector2D(OUTSIDE_PENALTY_X, t.y);
        else if (absY < OUTSIDE_PENALTY_Y)
            m = Vector2D(t.x, t.y > 0 ? OUTSIDE_PENALTY_Y : -OUTSIDE_PENALTY_Y);
        // Corner rule runs on whatever point the goal-kick branch left, including the unchanged
        // one.
        m = cornerRule(m, p);
    } else if (mode == PM_FREE_KICK_OPP && worldModel.getVirtualPlayMode() == VPM_GOALIE_CATCH_BALL_OPP
               && t.x > GOAL_KICK_TARGET_X) {
        // At their goalkeeper's catch the point lies 0.5 m beyond the target toward +x.
        m = Vector2D(t.x + CATCH_STEP, t.y);
    }
    log << "MarkPoint : (" << m.x << ", " << m.y << ")" << std::endl;
    return m;
}

float NonPlayOnMark::getDashPower(const Vector2D& point) const
{
    const Body& body = *worldModel.getBody();
    const Vector2D p = body.getPos().asVector2D();
    const double tx = target != nullptr ? target->getPos().getX() : 0;
    // Example: player (-20,0), point (-19,1.5), target x above -30. The distance is 1.8, so power
    // starts at 100. beside = 1.5 < 2 and -20 > -21, so power becomes 25. A beside of 3 would give
    // 75. The beside rule overrides the near power.
    float power = p.dist(point) < NEAR_POINT ? NEAR_POWER : FULL_POWER;
    if (point.x > p.x && tx > DASH_RULE_TARGET_X && p.x > DASH_RULE_SELF_X) {
        const double beside = std::fabs(point.y - p.y);
        if (beside < BESIDE)
            power = p.x > point.x - BESIDE ? BESIDE_SLOW : BESIDE_FAST;
        else if (beside < NEAR_BESIDE)
            power = static_cast<float>(POWER_PER_METRE_BESIDE * beside);
    }
    const float safe = worldModel.getSafeDashPower(power, body.getStamina());
    logger["MainLog"] << "Mark Dash Power: " << power << " Satety :" << safe << std::endl;
    return safe;
}

Vector2D NonPlayOnMark::getTurnPoint() const
{
    const Vector2D t = target->getPos().asVector2D();
    const Vector2D b = worldModel.getBall()->getPos().asVector2D();
    const Vector2D p = worldModel.getBody()->getPos().asVector2D();
    const int myPost = WorldModelUtilities::getPostNum(static_cast<int>(worldModel.getBody()->getUniNum()));
    const double toBall = t.dist(b);

    // Later tests override earlier ones: the ball-near and goal-kick case faces across the
    // player's own line to the ball, and a far target for these posts makes the player face the
    // target itself.
    Vector2D k = acrossFrom(p, b - t);
    if (toBall < BALL_AT_TARGET
        || (worldModel.getPlayMode() == PM_GOAL_KICK_OPP && t.x > PENALTY_FRONT_X && std::fabs(t.y) < PENALTY_SIDE_Y))
        k = acrossFrom(p, b - p);
    if (toBall > FAR_FROM_BALL && isInPlayerList(static_cast<unsigned int>(myPost), FACING_POSTS) && t.x > -36)
        k = t;
    logger["MainLog"] << "TurnPoint: (" << k.x << ", " << k.y << ")" << std::endl;
    return k;
}

void NonPlayOnMark::decide(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    log << "Entering NonPlayOnMark::decide" << std::endl;
    // Both resets must come before getMarkPoint, which may overwrite them; a null target therefore
    // leaves an EmptyCommand.
    command = std::make_unique<EmptyCommand>();
    usedNormalPhysicalMark = false;
    if (target == nullptr) {
        log << "no target to mark" << std::endl;
        return;
    }
    const Vector2D mark = getMarkPoint();
    const Vector2D turn = getTurnPoint();
    // The neck request is written in both the normal-physical-mark case and the walking case.
    form.headForm.tnMode = TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL;
    form.headForm.targetNum = static_cast<int>(target->getUniNum());
    if (usedNormalPhysicalMark) {
        log << "blockOpponent!!!" << std::endl;
        return;
    }

    const Body& body = *worldModel.getBody();
    const Vector2D p = body.getPos().asVector2D();
    const Vector2D b = worldModel.getBall()->getPos().asVector2D();
    // Deep mark points (x below -34) need the tighter 0.3 m arrival.
    const double tolerance = mark.x < TOLERANCE_X ? TOLERANCE_DEEP : TOLERANCE_AHEAD;
    const float markX = static_cast<float>(mark.x);
    const float markY = static_cast<float>(mark.y);
    if (p.dist(mark) > tolerance) {
        log << "Mark --> Going to MARK pos!!!" << std::endl;
        log << "markPoint.asPoint() : " << Point(markX, markY) << std::endl;
        // When the straight way passes within 10 m of the ball, the go avoids a 10 m circle about
        // it instead of using the computed dash power.
        if (Segment2D(p, mark).dist(b) < BALL_ZONE) {
            log << "we must use ForbiddenAreaGotoPoint" << std::endl;
            ForbiddenAreaGotoPoint go(markX, markY, worldModel.getBall()->getPos().asPoint(), BALL_ZONE, body, false);
            command = go.getCommand();
        } else {
            log << "hooray! we can use PerfectGotoPoint" << std::endl;
            PerfectGotoPoint go(markX, markY, body, tolerance, getDashPower(mark), GOTO_ANGLE, true, false);
            command = go.getCommand();
        }
        log << "Exiting NonPlayOnMark::decide" << std::endl;
        return;
    }
    const double facing = (turn - p).dir().degree();
    // The body direction is compared in degrees; within 1 degree no turn is made.
    if (std::fabs(facing - body.getBodyDir()) >= TURN_TOLERANCE) {
        log << "Mark --> Turning and setting the angle!!!" << std::endl;
        TurnToPoint go(static_cast<float>(turn.x), static_cast<float>(turn.y), body, static_cast<float>(TURN_TOLERANCE));
        command = go.getCommand();
        log << "Exiting NonPlayOnMark::decide" << std::endl;
        return;
    }
    // Standing on the point and facing the turn point leaves the EmptyCommand from the start of
    // decide.
    log << "Exiting NonPlayOnMark::decide -- nothing to do" << std::endl;
}
