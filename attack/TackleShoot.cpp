#include "attack/TackleShoot.h"

#include "foundation/Command.h"
#include "foundation/Line.h"
#include "foundation/Logger.h"
#include "foundation/Ray.h"
#include "skills/KickToDirectionVelocity.h"
#include "skills/TackleToDir.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>
#include <cstdint>

namespace {

// A goalkeeper last seen within this window of cycles is too uncertain.
constexpr unsigned int STALE_GOALIE_FROM = 3;
constexpr unsigned int STALE_GOALIE_TO = 9;
// The line the body's motion must cross near the goal mouth.
const Point MOTION_LINE_TOP(52.5f, 7);
const Point MOTION_LINE_BOTTOM(52.6f, -7);
// The one dash of the motion test.
constexpr float MOTION_DASH_POWER = 100;
// A displacement shorter than this is no motion (metres).
constexpr float NO_MOTION = 1e-6f;
// The opponents' table: reach factors of the goalkeeper and the others,
// normal and in safe mode; each unseen cycle adds EXTRA_DISTANCE_PER_CYCLE
// tenths of a metre; the delays of every opponent and of the goalkeeper.
constexpr float GOALIE_REACH = 1.05f;
constexpr float PLAYER_REACH = 1.02f;
constexpr float SAFE_GOALIE_REACH = 1.2f;
constexpr float SAFE_PLAYER_REACH = 1.08f;
constexpr int EXTRA_DISTANCE_PER_CYCLE = 2;
constexpr int OPPONENT_DELAY = 2;
constexpr int SAFE_OPPONENT_DELAY = 1;
constexpr int GOALIE_DELAY = 1;
// Score weights of the lateral difference and of the speed.
constexpr float LATERAL_WEIGHT = 60;
constexpr float SPEED_WEIGHT = 90;

// The y at which the line from `from` through `to` crosses x = lineX;
// NaN when it does not (a vertical line).
float crossingY(Point from, Point to, float lineX)
{
    const float y = Line(from, to).getY(lineX);
    return from.x == to.x ? NAN : y;
}

// The ball after a kick that gives it the velocity (direction, speed), and
// one cycle of its own motion.
Ball kickedBall(const Ball& ball, const Body& body, float direction, float speed, Ball* afterKick)
{
    Ball copy = ball;
    KickToDirectionVelocity kick(direction, speed, ball, body, 0);
    const std::unique_ptr<Command> command = kick.getCommand();
    copy.simulateByAction(body, command.get(), false);
    if (afterKick != nullptr)
        *afterKick = copy;
    copy.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    return copy;
}

}

float TackleShoot::score(const Candidate& candidate)
{
    return candidate.lateralDifference * LATERAL_WEIGHT + candidate.speed * SPEED_WEIGHT;
}

TackleShoot::TackleShoot(const WorldModel& worldModel)
    : worldModel(worldModel), safeMode(false), bestDir(0), bestVel(0)
{
}

TackleShoot::~TackleShoot() = default;

std::unique_ptr<Command> TackleShoot::getCommand()
{
    return std::move(command);
}

bool TackleShoot::isGoalieFresh() const
{
    const Player* goalie = worldModel.getOppGoalie();
    if (goalie == nullptr)
        return false;
    const unsigned int seen = goalie->getSimCounter();
    return seen < STALE_GOALIE_FROM || seen > STALE_GOALIE_TO;
}

bool TackleShoot::isMotionTowardGoal() const
{
    const Body& body = *worldModel.getBody();
    Body moved = body;
    const DashCommand dash(MOTION_DASH_POWER, 0);
    moved.simulateByAction(&dash, false);
    moved.simulateByDynamics(false);
    const Point from = body.getPos().asPoint();
    const Point to = moved.getPos().asPoint();
    if (from.getDistance(to) < NO_MOTION)
        return false;
    Point crossing;
    Ray(from, to).intersection(Line(MOTION_LINE_TOP, MOTION_LINE_BOTTOM), &crossing);
    return std::isfinite(crossing.y) && crossing.y >= -GOAL_HALF_WIDTH && crossing.y <= GOAL_HALF_WIDTH;
}

bool TackleShoot::decide()
{
    LogStream& log = logger["MainLog"];
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    log << "We Start to TackleShoot With this number:\t\t" << body.getUniNum() << std::endl;
    log << "Tackle Prob is :\t\t\t\t\t" << worldModel.getTackleProbability(ball, body) << std::endl;
    if (!isGoalieFresh())
        return false;
    const Player* goalie = worldModel.getOppGoalie();

    // The opponents' table borrows the players and only reads them.
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    FastIC opponents(&worldModel, false);
    opponents.setMaxPlayers(1);
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        if (!opponent->isValid())
            continue;
        float reach = opponent->isGoalie() ? GOALIE_REACH : PLAYER_REACH;
        if (safeMode)
            reach = opponent->isGoalie() ? SAFE_GOALIE_REACH : SAFE_PLAYER_REACH;
        opponents.addPlayer(opponent, 0, reach, 1.0f,
                            EXTRA_DISTANCE_PER_CYCLE * static_cast<int>(opponent->getSimCounter()), false);
    }
    for (FastICEntry& entry : opponents.getEntries())
        entry.extraCycles = entry.player == goalie ? GOALIE_DELAY : (safeMode ? SAFE_OPPONENT_DELAY : OPPONENT_DELAY);

    if (!isMotionTowardGoal())
        return false;

    const Point ballNow = ball.getPos().asPoint();
    const float goalieY = std::fabs(goalie->getPos().getY());
    int64_t bestScore = 0;
    bool found = false;
    const int steps = static_cast<int>(2 * DIRECTION_SPAN / DIRECTION_STEP);
    for (int k = 0; k <= steps; ++k) {
        const float direction = body.getBodyDir() - DIRECTION_SPAN + DIRECTION_STEP * static_cast<float>(k);
        TackleToDir tackle(&worldModel, direction, body, false);
        if (!tackle.isPossible())
            continue;
        const Vector velocity = tackle.getBallVelocity();
        const float speed = velocity.getMagnitude();

        Ball kicked;
        const Ball rolled = kickedBall(ball, body, velocity.getDirection(), speed, &kicked);
        opponents.setBallState(kicked.getPos().asPoint(), kicked.getVel().asPoint(), 0, ball.getDecay());
        opponents.refreshEntries();
        opponents.calculate();
        opponents.logFastestPlayers();
        if (opponents.getFastestOpponentReachPoint().x <= BEYOND_GOAL_X)
            continue;
        const float pathY = crossingY(ballNow, rolled.getPos().asPoint(), GOAL_LINE_X);
        if (!(pathY > -GOAL_HALF_WIDTH && pathY < GOAL_HALF_WIDTH))
            continue;

        const Ball aimed = kickedBall(ball, body, direction, speed, nullptr);
        const float aimedY = crossingY(ballNow, aimed.getPos().asPoint(), GOAL_LINE_X);
        Candidate candidate;
        candidate.lateralDifference = std::fabs(goalieY - std::fabs(aimedY));
        candidate.speed = speed;
        candidate.score = score(candidate);
        found = true;
        if (std::isfinite(candidate.score) && candidate.score > static_cast<float>(bestScore)) {
            bestDir = direction;
            bestVel = speed;
            bestScore = static_cast<int64_t>(candidate.score);
        }
    }
    if (!found)
        return false;
    TackleToDir chosen(&worldModel, bestDir, body, false);
    command = chosen.getCommand();
    return true;
}
