// The pass search's reach simulation: who of ours and of theirs reaches each
// candidate's ball first, through two private fast intercept tables.

#include "attack/Pass.h"
#include "foundation/Angle.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <cmath>

namespace {

// Ages (cycles since seen or heard) up to which players take part: our
// teammates, identified opponents in the players' table, opponents known
// only by team, and identified opponents in the opponents' table.
constexpr unsigned int TEAMMATE_MAX_AGE = 4;
constexpr unsigned int OPPONENT_MAX_AGE = 11;
constexpr unsigned int HALF_KNOWN_MAX_AGE = 5;
constexpr unsigned int HEARD_OPPONENT_MAX_AGE = 2;
// A moving opponent also takes part as one that drifts a cycle first: seen
// within this many cycles, faster than this (metres per cycle) and, in the
// players' table, nearer to the ball than this (metres).
constexpr int MOVING_SEEN_COUNT = 2;
constexpr float MOVING_MIN_SPEED = 0.2f;
constexpr float MOVING_MAX_BALL_DISTANCE = 10;
// The assumed goalkeeper dashes this much farther than the body would.
constexpr float VIRTUAL_GOALIE_DASH_FACTOR = 1.2f;
// The tables' limits. A calculation ends at the first opponent who reaches
// the ball: what comes after it changes no value (a teammate later than him
// loses the pass in any case).
constexpr unsigned int MAX_CYCLE = 70;
constexpr unsigned int MAX_CYCLE_MARGIN = 10;
constexpr unsigned int FIRST_OPPONENT_ONLY = 1;
// A body direction known more than this many cycles ago costs a cycle.
constexpr unsigned int STALE_BODY_DIR = 1;
// Delays of the opponents: the goalkeeper while the ball is behind this x,
// every opponent of a pass near their goal (both beyond this x).
constexpr float GOALIE_DELAY_BALL_X = 20;
constexpr int GOALIE_DELAY = 2;
constexpr float NEAR_GOAL_X = 34;
// The position age of an opponent weighs this much for a pass other than a
// through pass.
constexpr int POSITION_AGE_FACTOR = 3;
// The release: the ball is followed this many cycles at most.
constexpr int MAX_RELEASE_CYCLES = 2;

bool isMovingOpponent(const Player& opponent)
{
    return opponent.getSeenCounter() < MOVING_SEEN_COUNT && opponent.getSeenVel().getMagnitude() > MOVING_MIN_SPEED;
}

// A cycle for a player whose body direction is not known; the player's own
// is always known.
int bodyDirDelay(const Player& player)
{
    return !Player::isBody(&player) && player.getBodyDirCounter() > STALE_BODY_DIR ? 1 : 0;
}

} // namespace

void Pass::buildPlayerFastIC()
{
    // The table only reads the players it follows; it takes the model's own.
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    const Ball& ball = *model.getBall();
    playerFastIC = std::make_unique<FastIC>(&model, false);
    FastIC& table = *playerFastIC;

    table.addPlayer(model.getBody(), 0, 1, 1, 0, false);
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* teammate = model.fullPlayer(TID_TEAMMATE, i);
        if (teammate->isValid() && teammate->getSimCounter() <= TEAMMATE_MAX_AGE && !Player::isBody(teammate))
            table.addPlayer(teammate, 0, 1, 1, 0, false);
    }
    bool goalieKnown = false;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        const unsigned int age = opponent->getSimCounter();
        if (age > OPPONENT_MAX_AGE)
            continue;
        table.addPlayer(opponent, 0, 1, 1, static_cast<int>(age), false);
        if (opponent->isGoalie())
            goalieKnown = true;
        if (isMovingOpponent(*opponent) && opponent->getDistance(ball) < MOVING_MAX_BALL_DISTANCE)
            table.addPlayer(opponent, 0, 1, 1, static_cast<int>(age), true);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* opponent = model.halfPlayer(TID_OPPONENT, i);
        if (opponent->getSimCounter() <= HALF_KNOWN_MAX_AGE)
            table.addPlayer(opponent, 0, 1, 1, 0, false);
    }
    if (!goalieKnown)
        table.addPlayer(virtualGoalie.get(), 0, 1, VIRTUAL_GOALIE_DASH_FACTOR, 0, false);
    table.setMaxCycle(MAX_CYCLE);
    table.setMaxOpponents(FIRST_OPPONENT_ONLY);
}

void Pass::buildOpponentFastIC()
{
    WorldModel& model = const_cast<WorldModel&>(worldModel);
    opponentFastIC = std::make_unique<FastIC>(&model, false);
    FastIC& table = *opponentFastIC;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* opponent = model.fullPlayer(TID_OPPONENT, i);
        const unsigned int age = opponent->getSimCounter();
        if (!opponent->isValid() || age > HEARD_OPPONENT_MAX_AGE)
            continue;
        table.addPlayer(opponent, 0, 1, 1, static_cast<int>(age), false);
        if (isMovingOpponent(*opponent))
            table.addPlayer(opponent, 0, 1, 1, static_cast<int>(age), true);
    }
    table.setMaxCycle(MAX_CYCLE);
    table.setMaxOpponents(FIRST_OPPONENT_ONLY);
}

void Pass::setOpponentDelays()
{
    for (FastICEntry& entry : opponentFastIC->getEntries())
        entry.extraCycles =
            entry.player != nullptr && entry.player->getTeamId() == TID_OPPONENT ? bodyDirDelay(*entry.player) : 0;
}

void Pass::setPlayerDelays(const PassEntry& candidate)
{
    const int now = worldModel.getCurCycle();
    const Vector& ball = worldModel.getBall()->getPos();
    const bool breaker = candidate.type == BREAKER;
    // A through pass towards the middle of the field.
    const bool inwards = breaker && std::fabs(ball.getY()) > std::fabs(candidate.target.y);
    const bool nearGoal = !breaker && ball.getX() > NEAR_GOAL_X && candidate.target.x > NEAR_GOAL_X;

    for (FastICEntry& entry : playerFastIC->getEntries()) {
        const Player* player = entry.player;
        if (player == nullptr) {
            entry.extraCycles = 0;
            continue;
        }
        const int delay = bodyDirDelay(*player);
        if (player->getTeamId() == TID_TEAMMATE) {
            if (candidate.firstCycle == now) {
                // Planned now: our players move during the kicks before the
                // release.
                entry.extraCycles = delay - candidate.kickCount + 1;
            } else if (candidate.lastKickCycle - candidate.firstCycle == 2 && now != candidate.lastKickCycle) {
                entry.extraCycles = delay - 2;
            } else {
                entry.extraCycles = delay - 1;
            }
        } else if (player->getTeamId() == TID_OPPONENT) {
            if (inwards) {
                entry.extraCycles = 0;
            } else {
                int extra = player->isGoalie() && ball.getX() < GOALIE_DELAY_BALL_X ? GOALIE_DELAY : 0;
                extra += delay;
                if (nearGoal)
                    ++extra;
                entry.extraCycles = extra;
            }
            const int age = static_cast<int>(player->getSimCounter());
            entry.extraDistance = breaker ? age : POSITION_AGE_FACTOR * age;
        } else {
            entry.extraCycles = 0;
        }
    }
}

int Pass::simulateRelease(Point& position, Point& velocity) const
{
    const Body& body = *worldModel.getBody();
    const Ball& ball = *worldModel.getBall();
    const float radius = body.getSize() + body.getKickableMargin() + ball.getSize();
    const float decay = ball.getDecay();
    for (int cycles = 1; cycles <= MAX_RELEASE_CYCLES; ++cycles) {
        position += velocity;
        velocity.x *= decay;
        velocity.y *= decay;
        if (bodyAhead[cycles - 1].getDistance(position) > radius)
            return cycles;
    }
    return 0;
}

void Pass::simulate()
{
    buildPlayerFastIC();
    buildOpponentFastIC();

    const Vector& ball = worldModel.getBall()->getPos();
    for (PassEntry& candidate : candidates) {
        const bool heard = candidate.isVirtual;
        if (heard)
            setOpponentDelays();
        else
            setPlayerDelays(candidate);

        Point position = candidate.kickPoint;
        Vector start;
        start.setByPolar(candidate.firstSpeed,
                         atan2Deg(candidate.target.y - ball.getY(), candidate.target.x - ball.getX()));
        Point velocity(start.getX(), start.getY());
        const int cycles = simulateRelease(position, velocity);

        FastIC& table = heard ? *opponentFastIC : *playerFastIC;
        table.setBallState(position, velocity, 0, FastIC::MODEL_BALL_DECAY);
        table.setMaxCycleMargin(MAX_CYCLE_MARGIN);
        table.refreshEntries();
        table.advanceSelf(cycles);

        if (heard) {
            table.calculate();
            candidate.oppReachCycle = table.getFastestOpponentReachCycle();
            continue;
        }

        if (candidate.type != INDIRECT) {
            // Only the named receiver takes the ball for our side.
            for (FastICEntry& entry : table.getEntries())
                if (entry.player != nullptr && entry.player->getTeamId() == TID_TEAMMATE
                    && static_cast<int>(entry.player->getUniNum()) != candidate.receiverNum)
                    entry.reached = true;
        }
        table.calculate();
        const Player* receiver = table.getFastestTeammate(true);
        candidate.receiver = receiver;
        if (receiver != nullptr)
            candidate.receiverNum = static_cast<int>(receiver->getUniNum());
        candidate.tmmReachCycle = table.getFastestTeammateReachCycle(true);
        candidate.oppReachCycle = table.getFastestOpponentReachCycle();
        candidate.receivePoint = table.getFastestTeammateReachPoint(true);
        candidate.oppReachPoint = table.getFastestOpponentReachPoint();
    }
}
