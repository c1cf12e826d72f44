// Dribble, part two: the steering step of getValue. The target turns into
// the point 10 m from the player in the best of 36 directions fanned out
// from the direction of the current target, and the chosen dash or kick
// gives way to a turn, or to a one-cycle kick beside the body, when that
// target lies too far off the body direction. The valuation itself is in
// Dribble.cpp.

#include "attack/Dribble.h"
#include "attack/DribbleFan.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/KickToPointCycles.h"
#include "skills/TurnAngle.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>

struct Dribble::FanOpponent {
    float dx, dy;
    float distance;
};

struct Dribble::FanAxis {
    float cosine, sine;
};

namespace {

// The parameters both sets give the fan.
const float FAN_RADIUS = 12;
const float FAN_ANGLE_WEIGHT = 1.6f;
const float FAN_OPPONENT_WEIGHT = 8;
// Degrees between neighbouring fan directions.
const float FAN_STEP = 10;
// An opponent nearer than this share of the radius makes the player
// "pressed": directions near the body direction gain a little.
const float NEAR_FACTOR = 1.2f;
const float NEAR_BODY_ANGLE = 20;
const float NEAR_BONUS = 0.04f;
// Only opponents this near (metres) weigh more, by at least this factor.
const float CLOSE_OPPONENT = 5;
const float CLOSE_OPPONENT_MIN_FACTOR = 1.5f;
// The angle term: 0.15 per 30 degrees nearer the fan's first direction.
const float ANGLE_TERM_STEP = 30;
const float ANGLE_TERM_RATE = 0.15f;
// The new target's distance from the player, metres.
const float TARGET_DISTANCE = 10;

// The steering: turn when the target is more than this off the body.
const float TURN_THRESHOLD = 30;
const float LINE_NEAR_Y = 31;
const float LINE_NEAR_X = 50;
// Spare distance inside the kickable radius while turning: for a moving
// ball, and near the field's border.
const float MOVING_BALL_SPEED = 0.5f;
const float MOVING_BALL_SPARE = 0.1f;
const float BORDER_X = 49.5f;
const float BORDER_Y = 32;
const float BORDER_SPARE = 0.25f;
// The steering kick's spot lies this much farther inside the kickable
// radius than the dash reference point.
const float STEER_KICK_INSET = 0.2f;
// In a crowd the ball is pushed unless it is this near the spot already.
const float STEER_MIN_REACH = 0.2f;

float directionFrom(Point from, Point to)
{
    return atan2Deg(to.y - from.y, to.x - from.x);
}

// cos and sin of the fan's steps (10 degrees x i), so that the directions'
// own come from one cos and sin of the first by the sum formulas.
struct StepTable {
    float cosine[Dribble::FAN_COUNT];
    float sine[Dribble::FAN_COUNT];
};

const StepTable STEPS = [] {
    StepTable table{};
    for (int i = 0; i < Dribble::FAN_COUNT; ++i) {
        table.cosine[i] = cosDeg(FAN_STEP * static_cast<float>(i));
        table.sine[i] = sinDeg(FAN_STEP * static_cast<float>(i));
    }
    return table;
}();

Point plusPolar(Point p, float magnitude, float direction)
{
    Vector v;
    v.setByPolar(magnitude, direction);
    return Point(p.x + v.getX(), p.y + v.getY());
}

} // namespace

void Dribble::resetFan()
{
    fanCount = FAN_COUNT;
    fanRadius = FAN_RADIUS;
    fanAngleWeight = FAN_ANGLE_WEIGHT;
    fanOpponentWeight = FAN_OPPONENT_WEIGHT;
    fanDirections.fill(0);
    fanValues.fill(0);
}

void Dribble::chooseTarget()
{
    const Point self = worldModel.getBody()->getPos().asPoint();

    // The opponents once, as offsets from the player.
    FanOpponent opponents[WorldModelBase::TEAM_SIZE + WorldModelBase::UNKNOWN_PLAYER_COUNT];
    int opponentCount = 0;
    const auto take = [&](const Player& player) {
        const Point at = player.getPos().asPoint();
        opponents[opponentCount++] = FanOpponent{at.x - self.x, at.y - self.y, player.getDistance(self)};
    };
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* player = worldModel.fullPlayer(TID_OPPONENT, i);
        if (player != nullptr && player->isValid())
            take(*player);
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i) {
        const Player* player = worldModel.unknownPlayer(i);
        if (player != nullptr && player->isTracked())
            take(*player);
    }

    const float towardsTarget = directionFrom(self, target);
    const float firstCosine = cosDeg(towardsTarget);
    const float firstSine = sinDeg(towardsTarget);
    const int count = std::clamp(fanCount, 0, static_cast<int>(FAN_COUNT));
    for (int i = 0; i < count; ++i) {
        fanDirections[i] = normalizeAngle(towardsTarget + FAN_STEP * static_cast<float>(i));
        const FanAxis axis{firstCosine * STEPS.cosine[i] - firstSine * STEPS.sine[i],
                           firstSine * STEPS.cosine[i] + firstCosine * STEPS.sine[i]};
        evaluateFanDirection(i, axis, opponents, opponentCount);
    }

    const Vector& ballPos = worldModel.getBall()->getPos();
    const float bx = ballPos.getX();
    const float by = ballPos.getY();
    for (int i = 0; i < count; ++i)
        fanValues[i] -= DribbleFan::exclusionPenalty(fanDirections[i], by, bx);

    int best = 0;
    for (int i = 1; i < count; ++i)
        if (fanValues[i] > fanValues[best])
            best = i;
    target = plusPolar(self, TARGET_DISTANCE, fanDirections[best]);
    logger["MainLog"] << "Dribble fan: direction " << fanDirections[best] << " value " << fanValues[best]
                      << " target " << target << std::endl;
}

void Dribble::evaluateFanDirection(int i, const FanAxis& axis, const FanOpponent* opponents, int opponentCount)
{
    fanOpponentTerm(i, axis, opponents, opponentCount);
    fanAngleTerm(i);
}

void Dribble::fanOpponentTerm(int i, const FanAxis& axis, const FanOpponent* opponents, int opponentCount)
{
    // Each opponent in the frame of direction i: ahead along it (v.y) and
    // beside it (v.x, whose sign does not matter).
    const float c = axis.cosine;
    const float s = axis.sine;
    const float lateralLimit = fanRadius / 4;
    float worst = 0;
    for (int k = 0; k < opponentCount; ++k) {
        const FanOpponent& o = opponents[k];
        if (o.distance < NEAR_FACTOR * fanRadius)
            opponentNear = 1;
        const float ahead = o.dx * c + o.dy * s;
        const float side = std::fabs(o.dx * s - o.dy * c);
        if (ahead <= 0 || ahead > fanRadius || side > lateralLimit)
            continue;
        float t = (side - ahead) * (side * 4 / fanRadius);
        if (o.distance < CLOSE_OPPONENT)
            t *= std::max(CLOSE_OPPONENT - o.distance, CLOSE_OPPONENT_MIN_FACTOR);
        worst = std::min(worst, std::min(t, 0.0f));
    }
    fanValues[i] += fanOpponentWeight * worst;
}

void Dribble::fanAngleTerm(int i)
{
    const float a = normalizeAngle(fanDirections[i] - fanDirections[0]);
    float g = (180 - std::fabs(a)) / ANGLE_TERM_STEP * ANGLE_TERM_RATE;
    if (opponentNear != 0
        && std::fabs(normalizeAngle(fanDirections[i] - worldModel.getBody()->getBodyDir())) < NEAR_BODY_ANGLE
        && fanDirections[i] != 0)
        g += NEAR_BONUS;
    fanValues[i] += fanAngleWeight * g;
}

void Dribble::steerToTarget(int index)
{
    chooseTarget();

    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const Point self = body.getPos().asPoint();
    const float bodyDir = body.getBodyDir();
    const float t = normalizeAngle(directionFrom(self, target) - bodyDir);

    // Close to a line and facing it while the target lies away from it: any
    // angle is too much.
    float threshold = TURN_THRESHOLD;
    if ((self.y > LINE_NEAR_Y && bodyDir > 0 && t < 0) || (self.y < -LINE_NEAR_Y && bodyDir < 0 && t > 0)
        || (self.x > LINE_NEAR_X && std::fabs(bodyDir) < 90))
        threshold = 0;

    const Point ballNow = ball.getPos().asPoint();
    float spare = ball.getVel().getMagnitude() > MOVING_BALL_SPEED ? MOVING_BALL_SPARE : 0;
    if (std::fabs(ballNow.x) > BORDER_X || std::fabs(ballNow.y) > BORDER_Y)
        spare += BORDER_SPARE;

    if (std::fabs(t) <= threshold)
        return;

    const float radius = kickableRadius();
    const Point spot = plusPolar(predictedBody.getPos().asPoint(), radius - dashMargin[index] - STEER_KICK_INSET,
                                 normalizeAngle(bodyDir + directions[index]));
    const float d = predictedBall.getDistance(predictedBody);
    LogStream& log = logger["MainLog"];
    if (d + kickableSpare[index] + spare >= radius) {
        log << "Dribble steer: the ball would leave during the turn, kick beside the body" << std::endl;
        dribbleCommand = KickToPointCycles(spot.x, spot.y, 1, ball, body, 0).getCommand();
    } else if (crowded == 1
               && ballNow.getDistance(spot) > std::max(STEER_MIN_REACH, radius * dashReach[index])) {
        log << "Dribble steer: crowded, kick beside the body" << std::endl;
        dribbleCommand = KickToPointCycles(spot.x, spot.y, 1, ball, body, 0).getCommand();
    } else {
        log << "Dribble steer: turn " << t << std::endl;
        dribbleCommand = TurnAngle(t, body, 0).getCommand();
    }
}
