/*
 * Estimates, cycle by cycle, when each player can first reach a moving ball and who gets there
 * first. A table for each player type (dash distances, turn counts, kick and catch radii) is built
 * once by simulating a copy of the model's body, and is stored in one table that every FastIC
 * instance shares. Entries are added with addPlayer or addAllPlayers, and the ball is set with
 * setBall or setBallState. calculate then steps the ball and every entry forward together and
 * records a result when a player's reach covers the ball. Calls must follow that order: entries
 * and ball first, then calculate, then the queries, which read the results sorted by reach cycle.
 */
#include "worldmodel/FastIC.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/Types.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelHear.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits of the two constructors.
constexpr unsigned int DEFAULT_MAX_PLAYERS = 10;
// calculate stops once this many teammates, or this many opponents, have reached the ball, unless
// untilSelfReaches is set.
constexpr unsigned int DEFAULT_MAX_TEAMMATES = 3;
constexpr unsigned int DEFAULT_MAX_OPPONENTS = 3;
constexpr unsigned int DEFAULT_MAX_CYCLE_MARGIN = 20;
constexpr unsigned int FULL_MAX_CYCLE_MARGIN = 100;
// Once the cycle passes maxCycle, no entry counts as processed, so calculate ends after that
// cycle's ball-out check.
constexpr unsigned int DEFAULT_MAX_CYCLE = 100;

// Stamina model of an entry: stamina assumed for opponents and unknown
// values, the level below which a player stops dashing at full rate and the
// stamina a full dash costs before recovery.
constexpr float ASSUMED_STAMINA = 8000;
// The constructor counts full dashes until stamina falls below the floor. Each dash costs
// FULL_DASH_COST less the player's staminaIncMax. For example, 2600 stamina with staminaIncMax 45
// gives 2545, then 2490, so cycleLimit is 2 when DASH_STEPS is above 2.
constexpr float LOW_STAMINA_READING = 100;
constexpr float DASH_STAMINA_FLOOR = 2500;
constexpr float FULL_DASH_COST = 100;
// A player farther from the ball than this (metres) whose body direction is
// stale loses one cycle.
constexpr float STALE_BODY_DIR_DISTANCE = 5;
// Body direction counters up to this count as known.
constexpr unsigned int KNOWN_BODY_DIR_COUNT = 1;
// Metres a cycle a player covers once his stamina is spent.
constexpr float TIRED_DISTANCE_PER_CYCLE = 0.45f;
// extraDistance is in tenths of a metre.
constexpr float EXTRA_DISTANCE_UNIT = 0.1f;
// The kickable radius is kept this much (metres) inside the server's.
constexpr float KICKABLE_SAFETY_MARGIN = 0.055f;
// Where the opponents' goalkeeper may catch (program frame, borders inside).
constexpr float CATCH_AREA_MIN_X = 36;
constexpr float CATCH_AREA_MAX_X = 52.5f;
constexpr float CATCH_AREA_HALF_WIDTH = 20;
// The calculation stops when the ball leaves this rectangle.
constexpr float BALL_OUT_HALF_LENGTH = 53;
constexpr float BALL_OUT_HALF_WIDTH = 35;
// Global candidate set: opponents this near the ball get a larger radius.
constexpr float NEAR_OPPONENT_DISTANCE = 1.5f;
constexpr float NEAR_OPPONENT_REACH_SCALE = 1.1f;
// Horizon of isSelfFastestPlayer, cycles.
constexpr int SELF_FASTEST_HORIZON = 150;
// isOurTeamBallPossessor passes over leading results of this reach cycle.
constexpr int POSSESSOR_SKIPPED_REACH = 1000;
// A turn simulation ends when the remaining angle is below this (degrees);
// the step cap only guards parameters that allow no turn at all.
constexpr float TURN_DONE_ANGLE = 5;
constexpr int MAX_TURN_STEPS = 100;
// Degrees per angle column of the turn table.
constexpr float TURN_COLUMN_ANGLE = 10;
constexpr float DASH_POWER = 100;

// Zeroed record whose speedMax and angleMax are non-zero, so getTurnCycles never divides by zero
// before fillTypeTable runs.
FastICTypeTable emptyRecord()
{
    FastICTypeTable record{};
    record.speedMax = 1;
    record.angleMax = 180;
    return record;
}

// Per-type records held once for the whole program and shared by all FastIC instances. reset
// returns them to the empty state so that the next model-bearing constructor refills them.
struct TypeTables {
    TypeTables() { reset(); }
    void reset()
    {
        for (FastICTypeTable& record : records)
            record = emptyRecord();
        filledCount = 0;
        filled = false;
        fallbackLogged = false;
    }

    // Indexed by player type; record 0 also serves every type without a record of its own.
    FastICTypeTable records[FastIC::TYPE_COUNT];
    // Records filled from announced types.
    int filledCount;
    // Set by fillTypeTable. The model-bearing constructor fills the records only while this is
    // false.
    bool filled;
    // Lets getTypeTable log its fallback once between resets.
    bool fallbackLogged;
};

TypeTables typeTables;

// The truncation of value, cut to [0, last]; NaN gives 0.
int cutIndex(float value, int last)
{
    // The negated comparison also sends NaN and negative values to 0. An index above last, such as
    // 25.3 with last 17, gives 17.
    if (!(value > 0))
        return 0;
    if (value >= static_cast<float>(last))
        return last;
    return static_cast<int>(value);
}

// Inclusive rectangle near the positive-x goal, where an opposing goalie's catchable radius
// replaces the kickable one.
bool isInsideCatchArea(Point ball)
{
    return ball.x >= CATCH_AREA_MIN_X && ball.x <= CATCH_AREA_MAX_X && ball.y >= -CATCH_AREA_HALF_WIDTH &&
           ball.y <= CATCH_AREA_HALF_WIDTH;
}

// calculate sets ballOut and stops when the simulated ball leaves this inclusive rectangle.
bool isInsideBallArea(Point ball)
{
    return ball.x >= -BALL_OUT_HALF_LENGTH && ball.x <= BALL_OUT_HALF_LENGTH && ball.y >= -BALL_OUT_HALF_WIDTH &&
           ball.y <= BALL_OUT_HALF_WIDTH;
}

Point asPoint(const Vector& v)
{
    return Point(v.getX(), v.getY());
}

} // namespace

// ------------------------------------------------------------------ entries

FastICEntry::FastICEntry()
    : extraCycles(0),
      extraDistance(0),
      dashScale(1),
      reachScale(0),
      cycleLimit(0),
      reached(true),
      player(nullptr),
      bodyDirKnown(false),
      moveFirst(false)
{
}

// Builds an entry from a player. delay becomes the extra cycles before dashing, and extraDistance
// is counted in tenths of a metre.
FastICEntry::FastICEntry(const WorldModelHear* model, int delay, float reachScale, float dashScale, Player* player,
                         int extraDistance, bool moveFirst)
    : extraCycles(delay),
      extraDistance(extraDistance),
      dashScale(dashScale),
      reachScale(reachScale),
      cycleLimit(NO_PLAYER_CYCLE_LIMIT),
      reached(false),
      player(player),
      bodyDirKnown(false),
      moveFirst(moveFirst)
{
    // With no player the entry keeps its default position and is marked absent by
    // prepareEntryStates.
    if (player == nullptr)
        return;

    float stamina = player->getStamina();
    // Opponent stamina is not known and readings below 100 are treated as unknown, so both assume
    // 8000.
    if (stamina < LOW_STAMINA_READING || player->getTeamId() == TID_OPPONENT)
        stamina = ASSUMED_STAMINA;
    int dashes = 0;
    while (stamina >= DASH_STAMINA_FLOOR) {
        ++dashes;
        if (dashes == FastICTypeTable::DASH_STEPS)
            break;
        stamina -= FULL_DASH_COST - player->getStaminaIncMax();
    }
    cycleLimit = dashes;

    // A player whose body direction is stale gets one extra cycle. This is skipped for self, or
    // when he is within 5 m of the model's ball.
    if (model != nullptr && player->getBodyDirCounter() > KNOWN_BODY_DIR_COUNT) {
        const bool self =
            player->getUniNum() == model->getBody()->getUniNum() && player->getTeamId() == TID_TEAMMATE;
        if (!self && player->getDistance(*model->getBall()) > STALE_BODY_DIR_DISTANCE)
            ++extraCycles;
    }
    // Position and velocity are copied here; refreshEntries copies them again before a
    // recalculation.
    pos = asPoint(player->getPos());
    vel = asPoint(player->getVel());
}

// ------------------------------------------------------------ construction

FastIC::FastIC()
    : ballDecay(0),
      ballStartCycle(0),
      worldModel(nullptr),
      maxPlayers(DEFAULT_MAX_PLAYERS),
      maxTeammates(DEFAULT_MAX_TEAMMATES),
      maxOpponents(DEFAULT_MAX_OPPONENTS),
      maxCycleMargin(DEFAULT_MAX_CYCLE_MARGIN),
      maxCycle(DEFAULT_MAX_CYCLE),
      includeUnknown(false),
      allPlayersAdded(false),
      untilSelfReaches(false),
      oppHeteroReachScale(1),
      ballOut(false),
      ballOutCycle(0)
{
}

// Starts from the default limits, then widens the cycle margin and fills the shared type table on
// first use.
FastIC::FastIC(const WorldModelHear* model, bool includeUnknown) : FastIC()
{
    worldModel = model;
    this->includeUnknown = includeUnknown;
    maxCycleMargin = FULL_MAX_CYCLE_MARGIN;
    if (model != nullptr && !typeTables.filled)
        fillTypeTable();
}

FastIC::~FastIC() = default;

// For each announced type, a copy of the own body of that type starts at rest at the origin,
// facing 0, with full effort. It dashes forward at the safest full power each cycle, and the x
// reached after k dashes is stored as dashDistance[k].
void FastIC::fillTypeTable() const
{
    const WorldModelHear& model = *worldModel;
    // Types beyond TYPE_COUNT are never filled; they fall back to record 0.
    const int announced = std::min(model.getPlayerTypeCount(), TYPE_COUNT);
    // Without any announced type the default record still comes from the
    // body as it is.
    const int count = std::max(announced, 1);
    for (int type = 0; type < count; ++type) {
        Body copy(*model.getBody());
        copy.initServerParam(model.getServerParam());
        if (type < announced)
            copy.setPlayerType(type, model.getPlayerTypeParam(type));
        copy.setEffort(copy.getEffortMax());
        copy.getPos().setByCartesian(0, 0);
        copy.getVel().setByCartesian(0, 0);
        copy.setBodyDir(0);

        FastICTypeTable& record = typeTables.records[type];
        record = emptyRecord();
        // Kickable radius: ball size plus kickable margin plus player size, less the safety
        // margin.
        record.kickableRadius =
            model.getBall()->getSize() + copy.getKickableMargin() + copy.getSize() - KICKABLE_SAFETY_MARGIN;
        const float halfWidth = copy.getCatchableAreaW() * 0.5f;
        // Catchable radius: distance to a far corner of a rectangle of length L and half its
        // width.
        record.catchableRadius =
            std::sqrt(copy.getCatchableAreaL() * copy.getCatchableAreaL() + halfWidth * halfWidth);
        record.decay = copy.getDecay();

        for (int k = 0; k < FastICTypeTable::DASH_STEPS; ++k) {
            // Stored before the dash, so dashDistance[0] is 0 and index k means k completed dash
            // cycles.
            record.dashDistance[k] = copy.getPos().getX();
            // Dash power is capped by the model's safe power for the copy's current stamina, so
            // later steps reflect stamina use.
            const DashCommand dash(model.getSafeDashPower(DASH_POWER, copy.getStamina()), 0);
            copy.simulateByAction(&dash, false);
            copy.simulateByDynamics(false);
        }

        record.speedMax = copy.getSpeedMax();
        const float inertia = copy.getInertiaMoment();
        // The table counts turns by the angle's size, either way: it takes
        // the moment both sides of the moment range allow (the range need
        // not be symmetric; its bounds hold 0 between them).
        const float maxMoment = std::max(std::min(copy.getMaxMoment(), -copy.getMinMoment()), 0.0f);
        // Rows split speed 0..speedMax into SPEED_ROWS buckets; column c is an angle of 10c
        // degrees. Each turn removes up to maxMoment/(1+inertia*speed) degrees, and speed decays
        // between turns. Take inertia 5, speed 0.5, decay 0.4, maxMoment 180 and 90 degrees. Turn
        // 1 is clamped to 180 and removes 51.4, leaving 38.6. At speed 0.2, turn 2 removes 38.6,
        // so 2 turns.
        for (int row = 0; row < FastICTypeTable::SPEED_ROWS; ++row) {
            record.turnCycles[row][0] = 0;
            for (int column = 1; column < FastICTypeTable::ANGLE_COLUMNS; ++column) {
                float angle = TURN_COLUMN_ANGLE * static_cast<float>(column);
                float speed = static_cast<float>(row) * record.speedMax / FastICTypeTable::SPEED_ROWS;
                int turns = 0;
                while (true) {
                    float moment = angle * (1 + inertia * speed);
                    if (std::fabs(moment) > maxMoment)
                        moment = std::copysign(maxMoment, moment);
                    ++turns;
                    angle -= moment / (1 + inertia * speed);
                    // The step cap ends the loop when maxMoment is 0 and the angle never shrinks.
                    if (std::fabs(angle) < TURN_DONE_ANGLE || turns >= MAX_TURN_STEPS)
                        break;
                    speed *= record.decay;
                }
                record.turnCycles[row][column] = turns;
            }
        }
    }
    // At least record 0 counts as filled, even when no type was announced.
    typeTables.filledCount = announced > 0 ? announced : 1;
    typeTables.filled = true;
}

// Returns the record for type, or record 0 for a negative or unfilled type, logging that fallback
// once while the table is filled.
const FastICTypeTable& FastIC::getTypeTable(int type)
{
    if (type >= 0 && type < typeTables.filledCount)
        return typeTables.records[type];
    if (typeTables.filled && !typeTables.fallbackLogged) {
        typeTables.fallbackLogged = true;
        logger["MainLog"] << "FastIC: player type " << type << " has no record; the default type's is used."
                          << std::endl;
    }
    return typeTables.records[0];
}

// Maps speed and angle to table indices by truncation, clamped at both ends. With a column width
// of 10 degrees, 45 gives column 4; a negative angle gives column 0, which holds 0 turns.
int FastIC::getTurnCycles(const FastICTypeTable& table, float speed, float angle)
{
    const int column = cutIndex(angle / (table.angleMax / FastICTypeTable::ANGLE_COLUMNS),
                                FastICTypeTable::ANGLE_COLUMNS - 1);
    const int row =
        cutIndex(speed / (table.speedMax / FastICTypeTable::SPEED_ROWS), FastICTypeTable::SPEED_ROWS - 1);
    return table.turnCycles[row][column];
}

bool FastIC::isTypeTableFilled()
{
    return typeTables.filled;
}

void FastIC::resetTypeTable()
{
    typeTables.reset();
}

// ----------------------------------------------------------------- filling

void FastIC::addPlayer(Player* player, int delay, float reachScale, float dashScale, int extraDistance,
                       bool moveFirst)
{
    // The entry keeps the player pointer without owning it; the player must outlive the
    // calculation.
    entries.emplace_back(worldModel, delay, reachScale, dashScale, player, extraDistance, moveFirst);
}

// Rebuilds the entry list from the model in a fixed order: opponents fully known, then half known,
// then teammates other than self, then unknown players if included, and self last. The ball comes
// from the model, moving from cycle 0.
void FastIC::addAllPlayers()
{
    entries.clear();
    results.clear();
    if (worldModel == nullptr)
        return;
    // The candidates are the model's own players; the table only reads them
    // but hands them out to the deciders as the model's players.
    WorldModelHear& model = const_cast<WorldModelHear&>(*worldModel);
    const Ball& ball = *model.getBall();
    setBall(ball, 0);

    // Opponents within 1.5 m of the ball get a kickable radius 1.1 times larger.
    const auto opponentScale = [&ball](const Player& player) {
        return player.getDistance(ball) < NEAR_OPPONENT_DISTANCE ? NEAR_OPPONENT_REACH_SCALE : 1.0f;
    };
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* player = model.fullPlayer(TID_OPPONENT, i);
        if (player->isValid())
            addPlayer(player, 0, opponentScale(*player), 1, 0, false);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* player = model.halfPlayer(TID_OPPONENT, i);
        // Half-known players start one cycle late.
        if (player->isValid())
            addPlayer(player, 1, opponentScale(*player), 1, 0, false);
    }
    const unsigned int bodyUnum = model.getBody()->getUniNum();
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        Player* player = model.fullPlayer(TID_TEAMMATE, i);
        // Full teammates are indexed by uniform number minus one, so index i+1 equal to the own
        // number is self, which is added separately.
        if (static_cast<unsigned int>(i) + 1 != bodyUnum && player->isValid())
            addPlayer(player, 0, 1, 1, 0, false);
    }
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        Player* player = model.halfPlayer(TID_TEAMMATE, i);
        if (player->getUniNum() != bodyUnum && player->isValid())
            addPlayer(player, 1, 1, 1, 0, false);
    }
    if (includeUnknown) {
        for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i) {
            Player* player = model.unknownPlayer(i);
            if (player->isValid())
                addPlayer(player, 1, 1, 1, 0, false);
        }
    }
    // Self comes last. Within one cycle, results are pushed in entry order and the stable sort
    // keeps it, so on a tie other players rank ahead of self.
    addPlayer(model.getBody(), 0, 1, 1, 0, false);
    // Enables the merging of heard data at the end of calculate.
    allPlayersAdded = true;
}

void FastIC::setBall(const Ball& ball, int startCycle)
{
    ballPos = asPoint(ball.getPos());
    ballVel = asPoint(ball.getVel());
    ballDecay = ball.getDecay();
    ballStartCycle = startCycle;
}

// Sets the ball directly. The ball starts moving at startCycle.
void FastIC::setBallState(Point pos, Point vel, int startCycle, float decay)
{
    ballPos = pos;
    ballVel = vel;
    ballStartCycle = startCycle;
    // MODEL_BALL_DECAY asks for the model ball's decay; without a model, decay 0 stops the ball
    // after its first step.
    if (decay == MODEL_BALL_DECAY)
        decay = worldModel != nullptr ? worldModel->getBall()->getDecay() : 0;
    ballDecay = decay;
}

// Rereads every player's position and velocity and clears reached and the ball-out state, so that
// calculate can run again on the same entries.
void FastIC::refreshEntries()
{
    ballOut = false;
    ballOutCycle = 0;
    for (FastICEntry& entry : entries) {
        if (entry.player == nullptr)
            continue;
        entry.pos = asPoint(entry.player->getPos());
        entry.vel = asPoint(entry.player->getVel());
        entry.reached = false;
        // A player whose type was never loaded has no decay to undo.
        const float decay = entry.player->getDecay();
        // A moveFirst entry is shifted by its velocity divided by its decay. Decay 0 is skipped to
        // avoid dividing by zero.
        if (entry.moveFirst && decay != 0) {
            entry.pos.x += entry.vel.x / decay;
            entry.pos.y += entry.vel.y / decay;
        }
    }
}

// Moves only the first body entry forward by cycles of its own motion and adds the same cycles to
// its delay, so its dash starts later.
void FastIC::advanceSelf(int cycles)
{
    for (FastICEntry& entry : entries) {
        if (!Player::isBody(entry.player))
            continue;
        const float decay = entry.player->getDecay();
        for (int i = 0; i < cycles; ++i) {
            entry.pos += entry.vel;
            entry.vel.x *= decay;
            entry.vel.y *= decay;
        }
        entry.extraCycles += cycles;
        return;
    }
}

// ------------------------------------------------------------- calculation

void FastIC::prepareEntryStates()
{
    const int bodyUnum = selfUnum();
    states.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FastICEntry& entry = entries[i];
        EntryState& state = states[i];
        const Player* player = entry.player;
        if (player == nullptr) {
            // Nothing to simulate: such an entry takes no part.
            state = EntryState{&typeTables.records[0], 0, false, true, false, false, false, false, false};
            continue;
        }
        // Self's body direction is always taken as known; other players' only when fresh.
        entry.bodyDirKnown = player->getBodyDirCounter() <= KNOWN_BODY_DIR_COUNT || Player::isBody(player);
        const TeamId team = player->getTeamId();
        state.table = &getTypeTable(player->getPlayerType());
        state.bodyDir = player->getBodyDir();
        state.unknownTeam = player->getIdentLevel() == Player::IDENT_NONE;
        state.absent = false;
        state.teammate = team == TID_TEAMMATE;
        state.opponent = team == TID_OPPONENT;
        // Goalies on the opposing or an unknown team may catch, so they use the catchable radius
        // inside the catch area.
        state.catcher = player->isGoalie() && team != TID_TEAMMATE;
        // Opponents of a non-default type have their radius scaled by oppHeteroReachScale.
        state.hetero = state.opponent && player->getPlayerType() != 0;
        state.self = state.teammate && static_cast<int>(player->getUniNum()) == bodyUnum;
    }
}

// For each cycle, each unreached entry gets turn cycles from its facing, a dash distance for the
// cycles left, and a reach radius. It counts as reached when the covered distance plus radius
// exceeds its distance to the ball. Then the entry drifts, and the ball moves once its start cycle
// has come. Results are appended in reach order.
void FastIC::calculate()
{
    results.clear();
    prepareEntryStates();
    Point ball = ballPos;
    Point ballSpeed = ballVel;
    unsigned int teammates = 0;
    unsigned int opponents = 0;
    unsigned int total = 0;
    int firstReachCycle = -1;
    // Unknown-team entries stay in play only while every reach falls in the cycle of the first
    // reach. A reach in a later cycle is still recorded, but drops them from all further cycles.
    bool keepUnknown = includeUnknown;

    for (int cycle = 0;; ++cycle) {
        bool processed = false;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            FastICEntry& entry = entries[i];
            const EntryState& state = states[i];
            if (entry.reached || state.absent || (state.unknownTeam && !keepUnknown))
                continue;
            const FastICTypeTable& table = *state.table;
            const float dx = ball.x - entry.pos.x;
            const float dy = ball.y - entry.pos.y;
            const float distance = ::getDistance(entry.pos.x, entry.pos.y, ball.x, ball.y);

            int turns = 0;
            if (entry.bodyDirKnown) {
                const float direction = atan2Deg(dy, dx);
                const float offset = state.bodyDir - direction;
                // The smaller of the offset and its reverse is taken, so facing either toward or
                // away from the ball needs no turn.
                const float needed =
                    std::min(std::fabs(normalizeAngle(180 - offset)), std::fabs(normalizeAngle(offset)));
                const float reach = entry.reachScale * table.kickableRadius;
                // Within reach the tolerance is 0. Otherwise facing may miss the ball's direction
                // by asin(reach/distance): reach 1 at distance 2 allows 30 degrees, so a 20-degree
                // offset needs no turn.
                const float tolerance = distance >= reach ? asinDeg(reach / distance) : 0;
                const float angle = tolerance < needed ? needed : 0;
                turns = getTurnCycles(table, std::hypot(entry.vel.x, entry.vel.y), angle);
            }

            // Cycles left for dashing after turns and delay, capped at the stamina limit. A
            // negative count indexes dashDistance[0], which is 0.
            const int dashCycles = std::min(cycle - turns - entry.extraCycles, entry.cycleLimit);
            const float dash = table.dashDistance[std::min(std::max(dashCycles, 0), FastICTypeTable::DASH_STEPS - 1)];

            float radius = entry.reachScale * table.kickableRadius;
            if (state.catcher && isInsideCatchArea(ball))
                radius = entry.reachScale * table.catchableRadius - KICKABLE_SAFETY_MARGIN;
            if (state.hetero)
                radius *= oppHeteroReachScale;

            // Beyond cycleLimit each extra cycle adds 0.45 m. With cycleLimit 10 at cycle 12 and
            // extraDistance 5, covered is 0.9 + dash + 0.5.
            const float covered = static_cast<float>(std::max(0, cycle - entry.cycleLimit)) * TIRED_DISTANCE_PER_CYCLE +
                                  dash + static_cast<float>(entry.extraDistance) * EXTRA_DISTANCE_UNIT;
            // The comparison is strict, so a player exactly at distance has not reached. The reach
            // point is the ball position before this cycle's ball step.
            if (covered * entry.dashScale + radius > distance) {
                entry.reached = true;
                if (keepUnknown) {
                    if (firstReachCycle == -1 || firstReachCycle == cycle)
                        firstReachCycle = cycle;
                    else
                        keepUnknown = false;
                }
                results.push_back(FastICResult{static_cast<int>(entry.player->getUniNum()), state.teammate, cycle,
                                               ball, entry.player});
                // Once self has reached, untilSelfReaches no longer keeps the loop going.
                if (state.self)
                    untilSelfReaches = false;
                if (state.teammate)
                    ++teammates;
                else if (state.opponent)
                    ++opponents;
                ++total;
                // The ball stays where it was first reached.
                ballSpeed = Point(0, 0);
            }
            // Inertial drift is applied separately from the dash table, after the test, with the
            // type's decay.
            entry.pos += entry.vel;
            entry.vel.x *= table.decay;
            entry.vel.y *= table.decay;
            processed = true;
        }

        // Before ballStartCycle the ball keeps still while the players move.
        if (cycle >= ballStartCycle) {
            ball += ballSpeed;
            ballSpeed.x *= ballDecay;
            ballSpeed.y *= ballDecay;
        }

        // untilSelfReaches overrides the player caps until self has reached.
        const bool goOn = untilSelfReaches ||
                          (total < maxPlayers && teammates < maxTeammates && opponents < maxOpponents &&
                           maxCycleMargin < static_cast<unsigned int>(cycle + 1000));
        if (!goOn)
            break;
        processed = processed && static_cast<unsigned int>(cycle) < maxCycle;
        // The ball-out check comes before the processed check, so it records the cycle even in the
        // last cycle.
        if (!isInsideBallArea(ball)) {
            ballOut = true;
            ballOutCycle = cycle;
            break;
        }
        if (!processed)
            break;
    }

    // Heard messages are merged only when entries came from addAllPlayers on a model.
    if (!allPlayersAdded || worldModel == nullptr)
        return;
    mergeHeardFastest();
    mergeHeardBallOwner();
    // Stable sort: within a reach cycle the computed results keep entry order, and appended heard
    // results come after them.
    std::stable_sort(results.begin(), results.end(), [](const FastICResult& a, const FastICResult& b) {
        return a.reachCycle < b.reachCycle;
    });
}

// ------------------------------------------------------------- heard data

Point FastIC::advanceModelBall(const Ball& ball, int cycles) const
{
    Ball copy(ball);
    const Body& body = *worldModel->getBody();
    for (int i = 0; i < cycles; ++i)
        copy.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
    return asPoint(copy.getPos());
}

// Only messages heard in the current cycle are used: opponent first, then teammate.
void FastIC::mergeHeardFastest()
{
    const WorldModelHear& model = *worldModel;
    if (model.getFastICHearCycle() != model.getCurCycle())
        return;
    mergeHeardFastest(false, model.getHeardFastICOppUnum(), model.getHeardFastICOppReachCycle());
    mergeHeardFastest(true, model.getHeardFastICTmmUnum(), model.getHeardFastICTmmReachCycle());
}

// A valid heard reach replaces this player's computed result. The reach point is the heard ball
// state advanced reachCycle cycles.
void FastIC::mergeHeardFastest(bool teammate, int unum, int reachCycle)
{
    const WorldModelHear& model = *worldModel;
    if (unum < 1 || unum > WorldModelBase::TEAM_SIZE || reachCycle == HEARD_UNKNOWN_REACH || reachCycle < 0)
        return;
    const TeamId team = teammate ? TID_TEAMMATE : TID_OPPONENT;
    Player* player = const_cast<WorldModelHear&>(model).fullPlayer(team, unum - 1);
    // Used only when the message is younger than the model's own information.
    const long long messageAge = static_cast<long long>(model.getCurCycle()) - model.getHeardFastICCycle();
    // At cycle 100 with a message from 98 the age is 2: a simCounter of 3 lets the message replace
    // the result, a simCounter of 2 keeps the computed one.
    if (player->getSimCounter() == Object::NO_COUNT || static_cast<long long>(player->getSimCounter()) <= messageAge)
        return;
    Ball heard(*model.getBall());
    const Vector ballPos = model.getHeardFastICBallPos();
    const Vector ballVel = model.getHeardFastICBallVel();
    heard.updateByHear(ballPos.getX(), ballPos.getY(), ballVel.getMagnitude(), ballVel.getDirection(),
                       *model.getBody());
    const Point reachPoint = advanceModelBall(heard, reachCycle);
    removeResult(unum, teammate);
    results.push_back(FastICResult{unum, teammate, reachCycle, reachPoint, player});
}

// A teammate heard last cycle as ball owner, with the ball updated by hearing this cycle, is set
// one cycle ahead of the current first result. That makes it first after sorting, except that with
// a first cycle of 0 it ties and stays behind it.
void FastIC::mergeHeardBallOwner()
{
    const WorldModelHear& model = *worldModel;
    const int owner = model.getHeardBallOwner();
    if (model.getHeardBallCycle() != model.getCurCycle() - 1 || owner < 1 || owner > WorldModelBase::TEAM_SIZE ||
        model.getBallHearUpdateCycle() != model.getCurCycle())
        return;
    if (!results.empty() && results.front().unum == owner)
        return;
    const int reachCycle = results.empty() ? 0 : std::max(0, results.front().reachCycle - 1);
    const Point reachPoint = advanceModelBall(*model.getBall(), reachCycle);
    removeResult(owner, true);
    Player* player = const_cast<WorldModelHear&>(model).fullPlayer(TID_TEAMMATE, owner - 1);
    results.push_back(FastICResult{owner, true, reachCycle, reachPoint, player});
    logger["MainLog"] << "Player (TMM, " << owner << ") added To FastIC. Cycle = " << reachCycle << std::endl;
}

// Removes every result with this number on this side, so a merged result never duplicates one
// already there.
void FastIC::removeResult(int unum, bool teammate)
{
    results.erase(std::remove_if(results.begin(), results.end(),
                                 [unum, teammate](const FastICResult& result) {
                                     return result.unum == unum && result.teammate == teammate;
                                 }),
                  results.end());
}

// ----------------------------------------------------------------- queries

int FastIC::selfUnum() const
{
    // -1 without a model, so no result then counts as self.
    return worldModel != nullptr ? static_cast<int>(worldModel->getBody()->getUniNum()) : -1;
}

bool FastIC::isSelfResult(const FastICResult& result) const
{
    return result.teammate && result.unum == selfUnum();
}

// After calculate, results are in reach order, so the first match is the fastest teammate; -1 if
// none.
int FastIC::fastestTeammateIndex(bool withSelf) const
{
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].teammate && (withSelf || !isSelfResult(results[i])))
            return static_cast<int>(i);
    return -1;
}

// Goes by the player's team id, so results with a null player or an unknown team never count here.
int FastIC::fastestOpponentIndex() const
{
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].player != nullptr && results[i].player->getTeamId() == TID_OPPONENT)
            return static_cast<int>(i);
    return -1;
}

Player* FastIC::getFastestPlayer() const
{
    return results.empty() ? nullptr : results.front().player;
}

int FastIC::getFastestReachCycle() const
{
    return results.empty() ? NO_REACH_CYCLE : results.front().reachCycle;
}

Player* FastIC::getFastestTeammate(bool withSelf) const
{
    const int i = fastestTeammateIndex(withSelf);
    return i < 0 ? nullptr : results[static_cast<std::size_t>(i)].player;
}

int FastIC::getFastestTeammateReachCycle(bool withSelf) const
{
    const int i = fastestTeammateIndex(withSelf);
    return i < 0 ? NO_REACH_CYCLE : results[static_cast<std::size_t>(i)].reachCycle;
}

Point FastIC::getFastestTeammateReachPoint(bool withSelf) const
{
    const int i = fastestTeammateIndex(withSelf);
    return i < 0 ? Point(NO_REACH_COORDINATE, NO_REACH_COORDINATE) : results[static_cast<std::size_t>(i)].reachPoint;
}

Player* FastIC::getFastestOpponent() const
{
    const int i = fastestOpponentIndex();
    return i < 0 ? nullptr : results[static_cast<std::size_t>(i)].player;
}

int FastIC::getFastestOpponentReachCycle() const
{
    const int i = fastestOpponentIndex();
    return i < 0 ? NO_REACH_CYCLE : results[static_cast<std::size_t>(i)].reachCycle;
}

// Goes by the teammate flag, so an unknown-team result can be returned here, unlike in
// getFastestOpponent.
Point FastIC::getFastestOpponentReachPoint() const
{
    for (const FastICResult& result : results)
        if (!result.teammate)
            return result.reachPoint;
    return Point(NO_REACH_COORDINATE, NO_REACH_COORDINATE);
}

int FastIC::getSelfReachCycle() const
{
    for (const FastICResult& result : results)
        if (isSelfResult(result))
            return result.reachCycle;
    return NO_REACH_CYCLE;
}

bool FastIC::isSelfFastestTeammate() const
{
    const int i = fastestTeammateIndex(true);
    return i >= 0 && isSelfResult(results[static_cast<std::size_t>(i)]);
}

// True when every result before self reaches no earlier than self and within 150 cycles. With
// results [3, 3, self 3] it is true; with [2, self 3] the bound drops to 2 and it is false.
bool FastIC::isSelfFastestPlayer() const
{
    int bound = SELF_FASTEST_HORIZON;
    for (const FastICResult& result : results) {
        if (isSelfResult(result))
            return result.reachCycle <= bound;
        if (result.reachCycle > bound)
            return false;
        bound = result.reachCycle;
    }
    return false;
}

// True if the first result is a teammate reaching within 1000 cycles. Otherwise, leading
// non-teammate results at exactly 1000 are skipped (at least one), and the next must be a teammate
// reaching no later than the first: opponent 5, then teammate 5, gives true.
bool FastIC::isOurTeamBallPossessor() const
{
    if (results.empty())
        return false;
    const FastICResult& first = results.front();
    if (first.teammate && first.reachCycle <= POSSESSOR_SKIPPED_REACH)
        return true;
    std::size_t next = 0;
    while (next < results.size() && !results[next].teammate && results[next].reachCycle == POSSESSOR_SKIPPED_REACH)
        ++next;
    next = std::max<std::size_t>(next, 1);
    return next < results.size() && results[next].teammate && results[next].reachCycle <= first.reachCycle;
}

// Same walk as isSelfFastestPlayer, for the first result whose player has no identity.
bool FastIC::isUnknownPlayerFastest() const
{
    int bound = SELF_FASTEST_HORIZON;
    for (const FastICResult& result : results) {
        if (result.player != nullptr && result.player->getIdentLevel() == Player::IDENT_NONE)
            return result.reachCycle <= bound;
        if (result.reachCycle > bound)
            return false;
        bound = result.reachCycle;
    }
    return false;
}

// Writes each result in order, side as 1 for teammate, with its number, reach cycle and player
// pointer.
void FastIC::logFastestPlayers() const
{
    LogStream& log = logger["MainLog"];
    log << "Fastest Players : " << std::endl;
    for (const FastICResult& result : results)
        log << "Player (" << (result.teammate ? 1 : 0) << "," << result.unum << ") ReachCycle = " << result.reachCycle
            << " " << static_cast<const void*>(result.player) << "." << std::endl;
}
