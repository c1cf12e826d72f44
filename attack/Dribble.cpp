/*
 * Values and prepares a one-cycle dribble toward a point on the line x = 52.5 or at (41, 0).
 * getValue does the work. It copies the normal parameters (with wider margins for a fast ball), or
 * the crowded ones when a player stands near a candidate ball point, and picks one of the
 * body-relative directions by crowd penalty. It then simulates the next cycle with and without a
 * dash and keeps either that dash or a kick to a point in dribbleCommand, which execute then moves
 * into the base's command slot. The value adds a preference by direction pair, a bonus for keeping
 * the target's bearing, and opponent and shooting weights; setTarget fixes the target for the next
 * getValue only.
 */
#include "attack/Dribble.h"

#include "agent/DecideCommonTypes.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Vector.h"
#include "skills/KickToPointCycles.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Every per-direction array below lists twelve values, with entry i belonging to DIRECTIONS[i].
// Indices 2k and 2k+1 form the mirrored pair ±DIRECTIONS[2k].
const int N = Dribble::DIRECTION_COUNT;

// The directions relative to the body, degrees, in order of preference.
const float DIRECTIONS[N] = {30, -30, 70, -70, 15, -15, 105, -105, 135, -135, 165, -165};
// Parameters both sets share.
const int KICK_CYCLES[N] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// A two-cycle kick needs the untouched ball within the kickable radius less this spare. A dash
// from a ball that will not be kickable needs the dashed ball within it.
const float KICKABLE_SPARE[N] = {0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f};
// Degrees off the body beyond which a kick takes two cycles (not symmetric
// on purpose: +15 and -105 allow any angle, -15 and +105 only 70).
const float MAX_KICK_ANGLE[N] = {180, 180, 70, 70, 180, 70, 70, 180, 180, 180, 180, 180};

// kickFraction, dashMargin, kickMargin, dashPower, dashReach.
const Dribble::DirectionTable NORMAL_SET_TABLE = {
    {0.58f, 0.58f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f},
    {0.1f, 0.1f, 0.3f, 0.3f, 0.1f, 0.1f, 0.3f, 0.3f, 0.2f, 0.2f, 0.2f, 0.2f},
    {0.1f, 0.1f, 0.4f, 0.4f, 0.3f, 0.3f, 0.4f, 0.4f, 0.3f, 0.3f, 0.5f, 0.5f},
    {100, 100, 80, 80, 100, 100, 60, 60, 60, 60, 0, 0},
    {1.6f, 1.6f, 0.3f, 0.3f, 0.7f, 0.7f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}};
// The margins of the normal set when the ball moves faster than FAST_BALL.
const float FAST_DASH_MARGIN[N] = {0.3f, 0.3f, 0.5f, 0.5f, 0.3f, 0.3f, 0.5f, 0.5f, 0.4f, 0.4f, 0.4f, 0.4f};
// The fast margins replace only the two margin rows; kickFraction, dashPower and dashReach stay
// those of the normal set.
const float FAST_KICK_MARGIN[N] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
// With kickFraction 1 the ±30 kick point is a itself. A dashReach of 0 from index 2 on allows a
// dash only when the ball lies exactly on a.
const Dribble::DirectionTable CROWDED_SET_TABLE = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f},
    {0.3f, 0.3f, 0.4f, 0.4f, 0.3f, 0.3f, 0.4f, 0.4f, 0.3f, 0.3f, 0.4f, 0.4f},
    {100, 100, 80, 80, 100, 100, 60, 60, 60, 60, 50, 50},
    {0.4f, 0.4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// Ball speed above which the fast margins apply, metres per cycle.
const float FAST_BALL = 1.2f;
// A player nearer than this to a candidate ball point crowds it, metres.
const float CROWD_DISTANCE = 1.8f;
// An opponent this near the ball's next place forbids a dash, metres.
const float OPPONENT_AT_BALL = 1.2f;
// Below this stamina the dash power is the stamina recovery per cycle.
const float LOW_STAMINA = 2500;
// Spare distance inside the kickable radius for the ball kept untouched.
const float KEEP_SPARE = 0.1f;
// The ball must be farther than this from the dashing body, metres.
const float DASH_MIN_BALL_DISTANCE = 0.4f;

// The target rule.
const float GOAL_LINE_X = 52.5f;
// A ball below this x aims at the goal line at the ball's own y; a ball at or beyond it aims at
// the goal's centre. The play makers at posts 6 and 8 switch at 38 instead and aim at y 30 and
// -30.
const float TARGET_BALL_X_LIMIT = 42;
const float PLAY_MAKER_TARGET_BALL_X_LIMIT = 38;
const float PLAY_MAKER_TARGET_Y = 30;
const float NEAR_GOAL_BALL_X = 38;
const Point NEAR_GOAL_TARGET(41, 0);
// The penalty rule applies only to a ball strictly between these x values.
const float PENALTY_MIN_BALL_X = 33;
const float PENALTY_MAX_BALL_X = 42;
const float PENALTY_TARGET_Y = 34;
const int LEFT_PLAY_MAKER_POST = 6;
const int RIGHT_PLAY_MAKER_POST = 8;

// The value.
const float BASE_VALUE = 35;
// Each pair index g/2 loses 11: ±30 start at 35, ±70 at 24, ±15 at 13 less the short penalty of 20
// (-7), and ±105 at 2.
const float BASE_STEP_PER_PAIR = 11;
const float SHORT_DIRECTION_PENALTY = 20;
const float TARGET_BONUS = 40;
const float VALUE_BONUS = 5;
// An opponent d < 2.8 m from the chosen ball point adds 2.8 - d to a sum s, and the value loses 3
// (3.6 s)^2.
const float INLINE_DISTANCE = 2.8f;
const float INLINE_SCALE = 3.6f;
const float INLINE_WEIGHT = 3;
const float BLOCKED_FREE = 60;
const float BLOCKED_FAR = 25;
// Goal posts of the goal angle, and the band of the goal line the shoot
// weight measures its distance from.
const float GOAL_POST_Y = 7;
const float GOAL_BAND_Y = 4;
// Beyond 10 m from the goal band, each metre costs 1.15 degrees of goal angle.
const float SHOOT_DISTANCE_FREE = 10;
const float SHOOT_DISTANCE_WEIGHT = 1.15f;

// Returns a vector of the given length along direction, in degrees like every angle here.
Vector polar(float magnitude, float direction)
{
    Vector v;
    v.setByPolar(magnitude, direction);
    return v;
}

Point plus(Point p, const Vector& v)
{
    return Point(p.x + v.getX(), p.y + v.getY());
}

float directionFrom(Point from, Point to)
{
    // Returns the bearing of to as seen from from, in degrees.
    return atan2Deg(to.y - from.y, to.x - from.x);
}

// Every player the crowd check counts: the valid fully known teammates but
// the body, the valid fully known opponents, the valid half-known players of
// both teams and the tracked players of unknown team.
void forEachCrowdingPlayer(const WorldModel& model, const std::function<void(const Player&)>& action)
{
    for (TeamId team : {TID_TEAMMATE, TID_OPPONENT})
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
            const Player* player = model.fullPlayer(team, i);
            if (player != nullptr && player->isValid() && !Player::isBody(player))
                action(*player);
        }
    for (TeamId team : {TID_TEAMMATE, TID_OPPONENT})
        for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
            const Player* player = model.halfPlayer(team, i);
            if (player != nullptr && player->isValid())
                action(*player);
        }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i) {
        const Player* player = model.unknownPlayer(i);
        if (player != nullptr && player->isTracked())
            action(*player);
    }
}

// The opponents the value counts: the valid fully known and half-known ones,
// and the players of unknown team that pass the given test.
void forEachOpponent(const WorldModel& model, bool unknownTracked, const std::function<void(const Player&)>& action)
{
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* player = model.fullPlayer(TID_OPPONENT, i);
        if (player != nullptr && player->isValid())
            action(*player);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        const Player* player = model.halfPlayer(TID_OPPONENT, i);
        if (player != nullptr && player->isValid())
            action(*player);
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i) {
        const Player* player = model.unknownPlayer(i);
        // unknownTracked chooses isTracked over isValid for players of unknown team.
        if (player != nullptr && (unknownTracked ? player->isTracked() : player->isValid()))
            action(*player);
    }
}

} // namespace

// Everything starts at zero; getValue fills the per-direction arrays through applyParameterSet
// before reading them.
Dribble::Dribble(const WorldModel& worldModel)
    : AdvancedAction(worldModel),
      opponentNear(0),
      crowded(0),
      fanCount(0),
      fanDirections{},
      fanValues{},
      fanRadius(0),
      fanAngleWeight(0),
      fanOpponentWeight(0),
      targetForced(false),
      target(0, 0),
      initialTarget(0, 0),
      crowdPenalty{},
      kickFraction{},
      directions{},
      dashMargin{},
      kickMargin{},
      dashPower{},
      dashReach{},
      kickCycles{},
      kickableSpare{},
      maxKickAngle{},
      chosenIndex(0)
{
}

Dribble::~Dribble() = default;

// The forced target stands for the next getValue only, which skips the target rule and clears the
// flag at its end.
void Dribble::setTarget(float x, float y)
{
    target = Point(x, y);
    targetForced = true;
}

float Dribble::kickableRadius() const
{
    // This is the ball's distance from the body's centre at which it can be kicked.
    const Body& body = *worldModel.getBody();
    return body.getSize() + body.getKickableMargin() + worldModel.getBall()->getSize();
}

// The tables are copied because getValue later changes kickFraction[g] and dashReach[g] for one
// evaluation. ballPoints need the copied dashMargin, so they come after the copy, and the
// penalties are zeroed for the checkCrowd that follows.
void Dribble::applyParameterSet(const DirectionTable& table, const float* fastDashMargin, const float* fastKickMargin)
{
    if (!targetForced)
        chooseTargetByRule();
    // initialTarget keeps the target from before steerToTarget, for the value's bonus.
    initialTarget = target;
    for (int i = 0; i < N; ++i) {
        directions[i] = DIRECTIONS[i];
        kickFraction[i] = table.kickFraction[i];
        dashMargin[i] = fastDashMargin != nullptr ? fastDashMargin[i] : table.dashMargin[i];
        kickMargin[i] = fastKickMargin != nullptr ? fastKickMargin[i] : table.kickMargin[i];
        dashPower[i] = table.dashPower[i];
        dashReach[i] = table.dashReach[i];
        kickCycles[i] = KICK_CYCLES[i];
        kickableSpare[i] = KICKABLE_SPARE[i];
        maxKickAngle[i] = MAX_KICK_ANGLE[i];
    }
    resetFan();
    computeBallPoints();
    crowdPenalty.fill(0);
}

void Dribble::chooseTargetByRule()
{
    const Vector& ballPos = worldModel.getBall()->getPos();
    const float bx = ballPos.getX();
    const float by = ballPos.getY();
    // The post number derived from the uniform number picks out the play makers.
    const int post = WorldModelUtilities::getPostNum(static_cast<int>(worldModel.getBody()->getUniNum()));
    const bool playMaker = post == LEFT_PLAY_MAKER_POST || post == RIGHT_PLAY_MAKER_POST;

    const float xLimit = playMaker ? PLAY_MAKER_TARGET_BALL_X_LIMIT : TARGET_BALL_X_LIMIT;
    if (bx < xLimit) {
        target = Point(GOAL_LINE_X, by);
        if (post == LEFT_PLAY_MAKER_POST)
            target = Point(GOAL_LINE_X, PLAY_MAKER_TARGET_Y);
        else if (post == RIGHT_PLAY_MAKER_POST)
            target = Point(GOAL_LINE_X, -PLAY_MAKER_TARGET_Y);
    } else {
        target = Point(GOAL_LINE_X, 0);
    }
    // For example, a ball at (40, 10) for a player at post 3 first aims at (52.5, 10), since 40 <
    // 42. It then aims at (41, 0), since 40 > 38 and y is not 0.
    if (bx > NEAR_GOAL_BALL_X && by != 0)
        target = NEAR_GOAL_TARGET;
    // During a taken penalty with the ball between x 33 and 42, the target moves to y 34 or -34 on
    // the ball's side; a ball on y = 0 keeps the earlier target.
    if (worldModel.getPlayMode() == PM_PENALTY_READY && worldModel.getVirtualPlayMode() == VPM_PENALTY_TAKEN
        && bx > PENALTY_MIN_BALL_X && bx < PENALTY_MAX_BALL_X) {
        if (by > 0)
            target = Point(GOAL_LINE_X, PENALTY_TARGET_Y);
        else if (by < 0)
            target = Point(GOAL_LINE_X, -PENALTY_TARGET_Y);
    }
}

void Dribble::computeBallPoints()
{
    Body next = *worldModel.getBody();
    next.simulateByDynamics(false);
    const float radius = kickableRadius();
    // Directions are taken relative to the current body direction, not the simulated one.
    const float bodyDir = worldModel.getBody()->getBodyDir();
    for (int i = 0; i < N; ++i)
        ballPoints[i] = plus(next.getPos().asPoint(),
                             polar(radius - dashMargin[i], normalizeAngle(bodyDir + directions[i])));
}

bool Dribble::checkCrowd()
{
    // The penalties accumulate onto what applyParameterSet zeroed. Every player within 1.8 m of
    // point i lowers it by 1.8 - d, so a player 0.8 m off point 3 takes 1.0 from it.
    crowded = 0;
    forEachCrowdingPlayer(worldModel, [this](const Player& player) {
        for (int i = 0; i < N; ++i) {
            const float d = player.getDistance(ballPoints[i]);
            if (d < CROWD_DISTANCE) {
                crowded = 1;
                crowdPenalty[i] -= CROWD_DISTANCE - d;
            }
        }
    });
    // crowded tells whether any crowding player was found.
    return crowded != 0;
}

int Dribble::chooseDirection() const
{
    // The highest penalty, meaning the least crowded point, wins; on a tie the lower index, the
    // earlier preference, stays.
    int best = 0;
    for (int i = 1; i < N; ++i)
        if (crowdPenalty[i] > crowdPenalty[best])
            best = i;
    // When both ±30 points are equally free (for example, nobody is near at all), the ball's next
    // place relative to the body picks -30 at direction 0 or less, and +30 otherwise.
    if (best == 0 && crowdPenalty[0] == crowdPenalty[1]) {
        // Keep the ball on the side where it will lie.
        Body next = *worldModel.getBody();
        next.simulateByDynamics(false);
        Ball ballNext = *worldModel.getBall();
        ballNext.simulateByDynamics(next, 0, BS_NONE, Object::NO_COUNT);
        best = ballNext.getBodyRelPos().getDirection() <= 0 ? 1 : 0;
    }
    return best;
}

// Counts valid fully known opponents and tracked players of unknown team within 1.2 m of the
// ball's next place; half-known players are not counted.
bool Dribble::isOpponentAtBall(const Ball& ballNext) const
{
    const Point at = ballNext.getPos().asPoint();
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* player = worldModel.fullPlayer(TID_OPPONENT, i);
        if (player != nullptr && player->isValid() && player->getDistance(at) < OPPONENT_AT_BALL)
            return true;
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i) {
        const Player* player = worldModel.unknownPlayer(i);
        if (player != nullptr && player->isTracked() && player->getDistance(at) < OPPONENT_AT_BALL)
            return true;
    }
    return false;
}

float Dribble::getValue()
{
    LogStream& log = logger["MainLog"];
    log << "Dribble::getValue" << std::endl;
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const float radius = kickableRadius();

    // The parameter set: normal, or crowded when a player stands near a
    // candidate ball point.
    crowded = 0;
    opponentNear = 0;
    const bool fastBall = ball.getVel().getMagnitude() > FAST_BALL;
    // A ball faster than 1.2 per cycle brings the fast margins into the normal set.
    applyParameterSet(NORMAL_SET_TABLE, fastBall ? FAST_DASH_MARGIN : nullptr, fastBall ? FAST_KICK_MARGIN : nullptr);
    if (checkCrowd()) {
        applyParameterSet(CROWDED_SET_TABLE, nullptr, nullptr);
        // The penalties are counted again against the crowded set's points, which lie at other
        // margins.
        checkCrowd();
    }

    const int g = chooseDirection();
    chosenIndex = g;
    // In the normal set, ±165 have a dash power of 0.
    const float power = body.getStamina() < LOW_STAMINA ? body.getStaminaIncMax() : dashPower[g];

    // One cycle ahead: without a command (B0, ballND) and after the dash
    // (B1, ballD).
    Body noCommandBody = body;
    noCommandBody.simulateByDynamics(false);
    // The dash serves both to simulate the dash and as the dribble's command when the dash wins.
    dribbleCommand = std::make_unique<DashCommand>(power, 0);
    Body dashBody = body;
    dashBody.simulateByAction(dribbleCommand.get(), false);
    dashBody.simulateByDynamics(false);
    Ball noCommandBall = ball;
    noCommandBall.simulateByDynamics(noCommandBody, 0, BS_NONE, Object::NO_COUNT);
    Ball dashBall = ball;
    dashBall.simulateByDynamics(dashBody, 0, BS_NONE, Object::NO_COUNT);
    // dND and dD are the ball's distances from the body next cycle, without a command and after
    // the dash.
    const float dND = noCommandBody.getDistance(noCommandBall);
    const float dD = dashBody.getDistance(dashBall);

    // The dash reference point a and the kick point k.
    const Point b0 = noCommandBody.getPos().asPoint();
    const float direction = normalizeAngle(body.getBodyDir() + directions[g]);
    Point a;
    Point k;
    // For indices 2 and up, a is built the same way as ballPoints[g] (at the dash margin), and k
    // lies at the kick margin on the same bearing. For ±30, a takes the kick margin, and k lies
    // kickFraction of the way from the ball's current place to a (0.58 in the normal set).
    if (g >= 2) {
        a = plus(b0, polar(radius - dashMargin[g], direction));
        k = plus(b0, polar(radius - kickMargin[g], direction));
    } else {
        a = plus(b0, polar(radius - kickMargin[g], direction));
        const Point now = ball.getPos().asPoint();
        k = Point(now.x + kickFraction[g] * (a.x - now.x), now.y + kickFraction[g] * (a.y - now.y));
        // A k not at least 0.1 m inside the kickable radius of the body's next place falls back to
        // a; kickFraction[g] stays 1 until the next applyParameterSet.
        if (b0.getDistance(k) + KEEP_SPARE >= radius) {
            kickFraction[g] = 1.0f;
            k = a;
        }
    }

    int cycles = kickCycles[g];
    const Point ballNext = noCommandBall.getPos().asPoint();
    // A kick takes two cycles when the bearing from the ball's next place to a is more than
    // maxKickAngle off the body, and the ball left alone stays kickable with kickableSpare to
    // spare.
    if (std::fabs(normalizeAngle(directionFrom(ballNext, a) - body.getBodyDir())) > maxKickAngle[g]
        && dND + kickableSpare[g] < radius)
        cycles = 2;

    // An opponent near the ball's next place zeroes this direction's reach, for this evaluation
    // only.
    if (isOpponentAtBall(noCommandBall))
        dashReach[g] = 0;

    const float h = ball.getPos().getDistance(a);
    bool dash;
    // With the ball still kickable next cycle, the dash needs the ball within radius × dashReach
    // of a and, after the dash, kickable with 0.1 to spare yet farther than 0.4 m. Otherwise it
    // needs the dashed ball within the radius less kickableSpare and the reach test. With a radius
    // of 1.0 and the normal ±30 reach of 1.6, the ball may lie up to 1.6 m from a.
    if (dND + KEEP_SPARE < radius)
        dash = h <= radius * dashReach[g] && dD + KEEP_SPARE < radius && dD > DASH_MIN_BALL_DISTANCE;
    else
        dash = dD + kickableSpare[g] < radius && h < radius * dashReach[g];
    // When the dash is refused, a kick toward k over the computed cycles replaces it.
    if (!dash)
        dribbleCommand = KickToPointCycles(k.x, k.y, static_cast<float>(cycles), ball, body, 0).getCommand();

    predictedBall = noCommandBall;
    predictedBody = noCommandBody;
    steerToTarget(g);

    const float base = BASE_VALUE - BASE_STEP_PER_PAIR * static_cast<float>(g / 2)
                       - ((g == 4 || g == 5) ? SHORT_DIRECTION_PENALTY : 0);
    const Point self = body.getPos().asPoint();
    // The turn is the change in the target's bearing from the player since the parameter set was
    // applied. No change gives +40, a 25-degree change gives +15, and 40 degrees or more gives
    // nothing.
    const float turn = normalizeAngle(directionFrom(self, target) - directionFrom(self, initialTarget));
    const float targetBonus = std::fabs(turn) < TARGET_BONUS ? TARGET_BONUS - std::fabs(turn) : 0;
    const float value =
        base + targetBonus - inlineDribbleWeight(g) + DribbleBlockedWeight() + DribbleShootWeight() + VALUE_BONUS;
    // A target given through setTarget covers this evaluation only.
    targetForced = false;
    return value;
}

const Command* Dribble::execute(DecideCommonTypes& form)
{
    (void)form;
    logger["MainLog"] << "Dribble::execute" << std::endl;
    // Moving leaves dribbleCommand empty, so a second execute without a new getValue returns null.
    command = std::move(dribbleCommand);
    return command.get();
}

// One opponent 2.3 m from the point makes s 0.5 and the weight 3 × 1.8² = 9.72.
float Dribble::inlineDribbleWeight(int index) const
{
    float sum = 0;
    forEachOpponent(worldModel, true, [&](const Player& player) {
        const float d = player.getDistance(ballPoints[index]);
        if (d < INLINE_DISTANCE)
            sum += INLINE_DISTANCE - d;
    });
    const float weight = INLINE_WEIGHT * (INLINE_SCALE * sum) * (INLINE_SCALE * sum);
    logger["MainLog"] << "inlineDribbleWeight : " << weight << std::endl;
    return weight;
}

// The weight is 60 with no counted opponent; otherwise it is the lowest band score of any
// opponent: under 4 m -35, under 5 m -17, under 8 m -10, otherwise 25. Opponents at 6 and 10 m
// give -10.
float Dribble::DribbleBlockedWeight() const
{
    const Body& body = *worldModel.getBody();
    float weight = BLOCKED_FREE;
    forEachOpponent(worldModel, false, [&](const Player& player) {
        const float r = player.getDistance(body);
        float score = BLOCKED_FAR;
        if (r < 4)
            score = -35;
        else if (r < 5)
            score = -17;
        else if (r < 8)
            score = -10;
        weight = std::min(weight, score);
    });
    logger["MainLog"] << "DribbleBlockedWeight: " << weight << std::endl;
    return weight;
}

// Distance is measured to the band |y| ≤ 4 of the goal line. From (40, 0) it is 12.5 m, costing
// 2.875; an open goal angle of about 58.5 degrees gives w ≈ 55.6 and a weight ≈ 111.3. A negative
// w gives 0.
float Dribble::DribbleShootWeight() const
{
    const Point self = worldModel.getBody()->getPos().asPoint();
    const float lateral = std::max(0.0f, std::fabs(self.y) - GOAL_BAND_Y);
    const float distance = std::hypot(self.x - GOAL_LINE_X, lateral);
    const float w = getGoalAngle(self) - SHOOT_DISTANCE_WEIGHT * std::max(0.0f, distance - SHOOT_DISTANCE_FREE);
    const float weight = std::max(0.0f, 2 * w);
    logger["MainLog"] << "DribbleShootWeight: " << weight << std::endl;
    return weight;
}

// Without a known opponent goalkeeper, or with one outside the mouth, this is the angle between
// the two posts' bearings. With him inside, it is the larger of his angular gaps to the two posts.
float Dribble::getGoalAngle(Point from) const
{
    const float w1 = directionFrom(from, Point(GOAL_LINE_X, GOAL_POST_Y));
    const float w2 = directionFrom(from, Point(GOAL_LINE_X, -GOAL_POST_Y));
    const Player* goalie = worldModel.getOppGoalie();
    if (goalie != nullptr) {
        const float toGoalie = directionFrom(from, goalie->getPos().asPoint());
        const float a = angleDifference(toGoalie, w1);
        const float b = angleDifference(toGoalie, w2);
        // Inside the mouth's angle the goalkeeper lies short of the upper
        // post's direction and beyond the lower one's. Differences of
        // opposite signs the other way round come from a goalkeeper behind
        // the player (they wrap at 180 degrees): he leaves the mouth open.
        if (a <= 0 && b >= 0)
            return std::max(std::fabs(a), std::fabs(b));
    }
    return std::fabs(angleDifference(w2, w1));
}
