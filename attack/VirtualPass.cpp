/*
 * Builds pass candidates for the teammate about to reach the ball, values and ranks them, and
 * writes the best ones into the say form. getValue checks its guards, picks the fastest teammate
 * as the kicker, then runs generate, simulate and rank in that order. decide then announces the
 * candidates exactly as rank left them. lastPlanCycle is static, so it is shared by every instance
 * and limits planning to once per cycle.
 */
#include "attack/VirtualPass.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Angle.h"
#include "foundation/Logger.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/Ball.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>
#include <array>

// The cycle of the last planning run. getValue refuses a second run in the same cycle, whichever
// instance asks.
int VirtualPass::lastPlanCycle = 0;

namespace {

// Runs at static initialisation; the result is kept only so that the call is made.
[[maybe_unused]] const bool registered = DecisionState::add(VirtualPass::lastPlanCycle);

// No planning with the ball behind this x.
constexpr float MIN_BALL_X = -20;
// The ball must have been seen or heard within this many cycles, and a pass
// heard at least this many cycles ago.
constexpr unsigned int TRUSTED_BALL_AGE = 1;
constexpr int HEARD_PASS_MIN_AGE = 2;
// Receivers seen or heard within this many cycles.
constexpr unsigned int RECEIVER_MAX_AGE = 2;
// The first speeds tried for every receiver, and the arrival speed the
// candidates carry (metres per cycle).
constexpr std::array<float, 5> FIRST_SPEEDS = {1.6f, 1.8f, 2.0f, 2.2f, 2.4f};
constexpr float ARRIVAL_SPEED = 1.5f;
// The slowest pass to a receiver is looked for below the first speed, and
// goes to the front below the second.
constexpr float SLOWEST_SEARCH_SPEED = 5.0f;
constexpr float FRONT_SPEED = 4.0f;
// The announced value never goes below this; an unused slot carries the
// second, which the hearing side drops, with receiver 1.
constexpr float MIN_ANNOUNCED_VALUE = -10;
// An empty slot carries -25 and receiver 1. Real values are clamped at -10, so an empty slot can
// never look like a real one.
constexpr float EMPTY_SLOT_VALUE = -25;
constexpr int EMPTY_SLOT_TARGET = 1;
// Position age of the opponents for setOpponentAges: factor and offset.
constexpr int OPPONENT_AGE_FACTOR = 3;
constexpr int OPPONENT_AGE_OFFSET = 3;

// A strict "greater than", so stable_sort puts higher values first and keeps equal values in
// generation order.
bool higherValue(const PassEntry& a, const PassEntry& b)
{
    return a.value > b.value;
}

float directionTo(const Vector& from, Point to)
{
    return atan2Deg(to.y - from.getY(), to.x - from.getX());
}

} // namespace

VirtualPass::VirtualPass(const WorldModel& worldModel) : Pass(worldModel), kickerNum(0) {}

VirtualPass::~VirtualPass() = default;

bool VirtualPass::getValue()
{
    LogStream& log = logger["MainLog"];
    const int now = worldModel.getCurCycle();
    const Ball& ball = *worldModel.getBall();
    if (now == lastPlanCycle) {
        log << "Dynamic!!!" << std::endl;
        return false;
    }
    if (ball.getPos().getX() < MIN_BALL_X) {
        log << "Aghabe!" << std::endl;
        return false;
    }
    // The cycle is marked only after the ball-x test, so a ball behind -20 does not use up the
    // cycle. The later freshness and kicker rejections do use it up.
    lastPlanCycle = now;
    log << "VirtualPass::getValue" << std::endl;

    // With now = 100, a pass heard in cycle 99 gives 99 > 98 and blocks planning; one heard in
    // cycle 98 does not.
    const bool passHeardLately = worldModel.getHeardPassCycle() > now - HEARD_PASS_MIN_AGE;
    if (ball.getSimCounter() > TRUSTED_BALL_AGE || passHeardLately || ball.isUpdatedByHear()) {
        log << "Ignoring VirtualPass "
            << " Pass Cycle = " << worldModel.getHeardPassCycle() << " updated by hear = " << ball.isUpdatedByHear()
            << std::endl;
        return false;
    }

    const Player* kicker = worldModel.getFastIC().getFastestTeammate(true);
    // A kicker numbered 0 is rejected: kickerNum is what generate skips, and 0 matches no
    // receiver.
    if (kicker == nullptr || kicker->getUniNum() == 0)
        return false;
    kickerNum = static_cast<int>(kicker->getUniNum());
    log << "Target Player = " << kickerNum << std::endl;

    // rank reads the values of the candidates as they stand after simulate, so these three calls
    // must keep this order.
    generate();
    simulate();
    rank();

    if (candidates.empty()) {
        log << "No Pass Found!" << std::endl;
        return false;
    }
    return true;
}

void VirtualPass::generate()
{
    candidates.clear();
    const int now = worldModel.getCurCycle();
    const Point ballPos = worldModel.getBall()->getPos().asPoint();
    // Each valid, recently seen, non-goalie teammate other than the kicker gets five entries, one
    // per first speed. For example, nine eligible teammates give 45 candidates.
    for (int unum = 1; unum <= WorldModelBase::TEAM_SIZE; ++unum) {
        const Player* teammate = worldModel.fullPlayer(TID_TEAMMATE, unum - 1);
        if (!teammate->isValid() || teammate->getSimCounter() > RECEIVER_MAX_AGE || teammate->isGoalie()
            || unum == kickerNum)
            continue;
        for (float speed : FIRST_SPEEDS) {
            PassEntry entry;
            entry.type = DIRECT;
            entry.target = teammate->getPos().asPoint();
            entry.arrivalSpeed = ARRIVAL_SPEED;
            entry.firstSpeed = speed;
            entry.kickCount = 1;
            entry.firstCycle = now;
            entry.lastKickCycle = now;
            entry.receiver = teammate;
            entry.receiverNum = unum;
            entry.kickPoint = ballPos;
            entry.isVirtual = false;
            candidates.push_back(entry);
        }
    }
}

void VirtualPass::rank()
{
    LogStream& log = logger["MainLog"];
    std::vector<PassEntry> playable;
    for (const PassEntry& candidate : candidates) {
        PassEntry valued = candidate;
        // Each candidate is valued as a copy, and only those above PLAYABLE survive into playable.
        valued.value = evaluate(candidate);
        if (valued.value > PLAYABLE)
            playable.push_back(valued);
    }
    log << "Finding Best Pass (" << candidates.size() << ")" << std::endl;
    std::stable_sort(playable.begin(), playable.end(), higherValue);

    // The slowest playable pass to each receiver (index into playable).
    constexpr int NONE = -1;
    // Indexed by receiver number from 1 to TEAM_SIZE; slot 0 stays unused.
    std::array<int, WorldModelBase::TEAM_SIZE + 1> slowest;
    slowest.fill(NONE);
    for (std::size_t i = 0; i < playable.size(); ++i) {
        const int receiver = playable[i].receiverNum;
        // The negated test also drops a NaN speed. Receiver numbers outside the team range are
        // skipped so they cannot index past the array.
        if (receiver < 1 || receiver > WorldModelBase::TEAM_SIZE || !(playable[i].firstSpeed < SLOWEST_SEARCH_SPEED))
            continue;
        // On equal speeds the earlier index stays. Because playable is already sorted, that is the
        // higher-valued pass.
        if (slowest[receiver] == NONE || playable[i].firstSpeed < playable[slowest[receiver]].firstSpeed)
            slowest[receiver] = static_cast<int>(i);
    }

    candidates.clear();
    std::vector<bool> taken(playable.size(), false);
    for (int receiver = 1; receiver <= WorldModelBase::TEAM_SIZE; ++receiver) {
        const int index = slowest[receiver];
        // For example, a receiver whose slowest playable pass is 1.8 m/cycle has it moved to the
        // front group. A slowest pass at 4.0 or more stays in the value-ordered tail.
        if (index != NONE && playable[index].firstSpeed < FRONT_SPEED) {
            candidates.push_back(playable[index]);
            taken[index] = true;
        }
    }
    // The front group is sorted by value. The untaken passes follow in value order, and taken
    // keeps any pass from appearing twice.
    std::stable_sort(candidates.begin(), candidates.end(), higherValue);
    for (std::size_t i = 0; i < playable.size(); ++i)
        if (!taken[i])
            candidates.push_back(playable[i]);

    // Only the first ANNOUNCED passes are kept, which is the number of say slots sayPass fills.
    if (candidates.size() > ANNOUNCED)
        candidates.resize(ANNOUNCED);
    log << "Best Passes:" << std::endl;
    for (const PassEntry& pass : candidates)
        log << "Pass To " << pass.receiverNum << " Speed = " << pass.firstSpeed << std::endl;
}

void VirtualPass::decide(DecideCommonTypes& form)
{
    logger["MainLog"] << "VirtualPass::decide" << std::endl;
    sayPass(form);
}

void VirtualPass::sayPass(DecideCommonTypes& form) const
{
    logger["MainLog"] << "VirtualPass::sayPass" << std::endl;
    SayDecisionForm& say = form.sayForm;
    const Vector& ball = worldModel.getBall()->getPos();
    for (std::size_t slot = 0; slot < ANNOUNCED; ++slot) {
        if (slot < candidates.size()) {
            const PassEntry& pass = candidates[slot];
            // The velocity points from the ball's current position to the target, with the pass's
            // first speed as its length.
            say.virtualPassVel[slot].setByPolar(pass.firstSpeed, directionTo(ball, pass.target));
            say.virtualPassValue[slot] = std::max(pass.value, MIN_ANNOUNCED_VALUE);
            say.virtualPassTarget[slot] = pass.receiverNum;
        } else {
            say.virtualPassVel[slot] = Vector(0, 0);
            say.virtualPassValue[slot] = EMPTY_SLOT_VALUE;
            say.virtualPassTarget[slot] = EMPTY_SLOT_TARGET;
        }
    }
    say.addSayType(SAY_VIRTUAL_PASS);
}

void VirtualPass::setOpponentAges()
{
    // Without an intercept table there are no entries to age, so the call does nothing.
    if (!playerFastIC)
        return;
    // Only opponents' entries change, by three metres per unseen cycle plus three. For example, an
    // opponent last seen 2 cycles ago gets 3 × 2 + 3 = 9.
    for (FastICEntry& entry : playerFastIC->getEntries())
        if (entry.player != nullptr && entry.player->getTeamId() == TID_OPPONENT)
            entry.extraDistance =
                OPPONENT_AGE_FACTOR * static_cast<int>(entry.player->getSimCounter()) + OPPONENT_AGE_OFFSET;
}
