/*
 * Decides whether this player runs for a pass a teammate announced and, if so, plans the run.
 * getValue filters the heard pass by addressee, ball not at his feet, play mode and age. It then
 * either latches a new pass into the shared statics or lets a run begun last cycle go on. execute
 * rolls the latched ball forward, gives it or the model's ball to NewIntercept, keeps the command
 * and picks an attention target. It stamps lastInterceptCycle, which the next getValue reads to
 * tell a continuing run from a new one.
 */
#include "attack/PassReceive.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "sharedstate/DecisionState.h"
#include "skills/NewIntercept.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <algorithm>

int PassReceive::passCycle = 0;
Vector PassReceive::passBallPos(0, 0);
Vector PassReceive::passBallVel(0, 0);
int PassReceive::passLag = 1;
int PassReceive::lastInterceptCycle = 0;
int PassReceive::takenPassHearCycle = PassReceive::NO_HEARING;

namespace {

// The conjunction short-circuits: if one add returns false, the variables after it are not
// registered.
[[maybe_unused]] const bool registered =
    DecisionState::add(PassReceive::passCycle) && DecisionState::add(PassReceive::passBallPos)
    && DecisionState::add(PassReceive::passBallVel) && DecisionState::add(PassReceive::passLag)
    && DecisionState::add(PassReceive::lastInterceptCycle) && DecisionState::add(PassReceive::takenPassHearCycle);

// A forward seen within this many cycles needs no listening to.
constexpr unsigned int FRESH_FORWARD = 1;

}

PassReceive::PassReceive(const WorldModel& worldModel)
    : worldModel(worldModel), command(std::make_unique<EmptyCommand>())
{
}

PassReceive::~PassReceive() = default;

std::unique_ptr<Command> PassReceive::getCommand()
{
    return std::move(command);
}

bool PassReceive::getValue()
{
    LogStream& log = logger["MainLog"];
    log << "Entering PassReceive::getValue()" << std::endl;
    const int receiver = worldModel.getHeardPassReceiver();
    log << "Receiver unum = " << receiver << std::endl;
    if (receiver != static_cast<int>(worldModel.getBody()->getUniNum())) {
        log << "Man nistam! -> " << worldModel.getBody()->getUniNum() << std::endl;
        return false;
    }
    if (worldModel.isBallKickable()) {
        log << "In my kickable!" << std::endl;
        // The pass has reached him: it is never taken up afterwards.
        takenPassHearCycle = worldModel.getPassHearCycle();
        return false;
    }
    if (worldModel.getPlayMode() != PM_PLAY_ON && worldModel.getPlayMode() != PM_GOAL_KICK) {
        log << "Non Play On!" << std::endl;
        return false;
    }

    // Cycles are compared as unsigned numbers, as the server counts them.
    const unsigned int cur = static_cast<unsigned int>(worldModel.getCurCycle());
    passCycle = worldModel.getHeardPassCycle();
    log << "Pass cycle = " << passCycle << " Current Cycle = " << cur << " Last intercept cycle = "
        << lastInterceptCycle << std::endl;

    // Wider than int: the server's cycle may jump anywhere.
    const long long now = worldModel.getCurCycle();
    // sinceHeard is negative only when the hearing cycle lies after the current cycle; such a pass
    // is refused.
    const long long sincePass = now - passCycle;
    const long long sinceHeard = now - worldModel.getPassHearCycle();
    if (sincePass > MAX_PASS_CYCLES || sinceHeard < 0) {
        log << "Pass too old: " << sincePass << " cycles." << std::endl;
        return false;
    }

    // Unsigned difference: true only when the last execute ran exactly one cycle ago. A
    // lastInterceptCycle above cur wraps to a huge value and gives false.
    const bool goesOn = cur - static_cast<unsigned int>(lastInterceptCycle) == 1;
    const bool taken = worldModel.getPassHearCycle() == takenPassHearCycle;
    // Latches when no run has started since this pass's cycle and the message is new or followed
    // without a break. Example: pass cycle 100, last execute 95, a new hearing: latched.
    if (static_cast<unsigned int>(lastInterceptCycle) <= static_cast<unsigned int>(passCycle) && (!taken || goesOn)) {
        takenPassHearCycle = worldModel.getPassHearCycle();
        passBallPos = worldModel.getHeardPassBallPos();
        passBallVel = worldModel.getHeardPassBallVel();
        // Example: a pass at 100 latched at 101 gives 0; latched at 103 it gives -2. Any value
        // other than 0 makes execute avoid offside.
        passLag = passCycle + 1 - static_cast<int>(cur);
        return true;
    }
    if (goesOn) {
        if ((worldModel.isBallKickableForTeammate() || worldModel.isBallKickableForOpponent())
            && cur > static_cast<unsigned int>(passCycle)) {
            log << "ball intercepted by others" << std::endl;
            return false;
        }
        // While going on, a message heard in an earlier cycle whose pass cycle is not yet past
        // stops the run.
        if (static_cast<unsigned int>(worldModel.getPassHearCycle()) != cur
            && static_cast<unsigned int>(worldModel.getHeardPassCycle()) > cur - 1) {
            log << "Ehtemalan cancel shode." << std::endl;
            return false;
        }
        return true;
    }
    log << "Ignoring PassReceive" << std::endl;
    return false;
}

void PassReceive::execute(DecideCommonTypes& form)
{
    LogStream& log = logger["MainLog"];
    const int cur = worldModel.getCurCycle();
    // Cycles until the pass is kicked, and 0 once it is. Pass at 105, now 103: delay 2.
    const int delay = std::max(passCycle - cur, 0);
    NewIntercept intercept(&worldModel);
    log << "pass cycle = " << passCycle << " current cycle = " << cur << " ball delay = " << delay << std::endl;

    const Body& body = *worldModel.getBody();
    // A copy of the model's ball, reset to the heard position and velocity; the model's own ball
    // is left as it was.
    Ball passed = *worldModel.getBall();
    passed.updateByHear(passBallPos.getX(), passBallPos.getY(), passBallVel.getMagnitude(),
                        passBallVel.getDirection(), body);
    // getValue keeps a reception within the longest pass; the bound holds
    // here as well.
    const long long steps = std::min<long long>(static_cast<long long>(cur) - passCycle, MAX_PASS_CYCLES);
    // Rolls the heard ball from the pass cycle to now. Pass at 100, now 103: three steps; a future
    // pass gives none.
    for (long long i = 0; i < steps; ++i) {
        passed.simulateByDynamics(body, 0, BS_NONE, Object::NO_COUNT);
        log << "SIMULATING BALL " << passed.getPos() << std::endl;
    }

    if (passLag != 0)
        intercept.setAvoidOffside(true);

    const unsigned int sim = worldModel.getBall()->getSimCounter();
    log << "sim = " << sim << std::endl;
    // Uses the rolled ball when the pass is not yet past or the model's ball was not seen since
    // the pass. Pass 3 cycles ago: sim 5 takes the rolled ball, sim 1 the model's.
    if (cur - passCycle <= 0 || sim >= static_cast<unsigned int>(cur - passCycle)) {
        log << "USING OON BALL" << std::endl;
        intercept.setBall(passed);
    } else {
        intercept.setBall(*worldModel.getBall());
    }

    log << "intercept delay = " << delay << std::endl;
    intercept.setDelay(static_cast<unsigned int>(delay));
    intercept.calculate();
    intercept.execute(form);
    command = intercept.getCommand();
    log << "Receiving Pass in (" << intercept.getInterceptPoint() << ", " << intercept.getReachCycle() << ")"
        << std::endl;

    const int attention = attentionTarget(cur);
    if (attention != -1)
        form.sayForm.attentionNum = attention;
    // A getValue call at cur + 1 counts as going on.
    lastInterceptCycle = cur;
}

int PassReceive::attentionTarget(int cur) const
{
    LogStream& log = logger["MainLog"];
    const int own = static_cast<int>(worldModel.getBody()->getUniNum());
    // The server refuses to attend to oneself or to no teammate.
    const auto listenable = [own](int unum) { return unum == own || unum < 1 || unum > WorldModelBase::TEAM_SIZE ? -1 : unum; };
    const int sender = worldModel.getHeardPassSender();
    // The passer is listened to while the pass is not yet past, and on even cycles for up to
    // SENDER_ATTENTION_CYCLES after it.
    if (cur <= passCycle || (cur % 2 == 0 && cur - passCycle <= SENDER_ATTENTION_CYCLES)) {
        log << "Attention to last message sender." << std::endl;
        return listenable(sender);
    }
    log << "Attention to kesayi ke nadidam." << std::endl;
    int least = 0;
    unsigned int leastSeen = 0;
    for (int unum = FIRST_FORWARD; unum <= LAST_FORWARD; ++unum) {
        const unsigned int seen = worldModel.fullPlayer(TID_TEAMMATE, unum - 1)->getSimCounter();
        // Keeps the forward with the largest sim counter; >= gives ties to the higher number, so
        // counters 0, 3, 3 pick 11.
        if (least == 0 || seen >= leastSeen) {
            least = unum;
            leastSeen = seen;
        }
    }
    // If even that forward was seen within FRESH_FORWARD cycles, the passer is listened to
    // instead.
    return listenable(leastSeen > FRESH_FORWARD ? least : sender);
}
