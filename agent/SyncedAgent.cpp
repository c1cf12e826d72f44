/*
 * Keeps the player's commands in step with the server's cycle on top of BasicAgent, and each
 * handler lets BasicAgent parse before it updates the cycle state. senseBody moves the ending
 * cycle's body command into lastBodyCommand and empties every slot and per-cycle flag. The see and
 * sense_body handlers move the see estimate seeReceiveMS through CycleTiming. After each batch,
 * decide fills the slots through the subclass's four decisions and sends the due body, head and
 * say groups as one datagram, the body and head groups at most once per cycle through their sent
 * flags. timerTick sends what is still held when CycleTiming calls it an emergency, and
 * checkLostCommands judges last cycle's slots against the body's execution counters.
 */
#include "agent/SyncedAgent.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/OnlineConnection.h"
#include "foundation/Timer.h"
#include "foundation/Types.h"
#include "sharedstate/Share.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

#include <iostream>
#include <memory>

namespace {

// Cycles (by the cycle count) in which the body, and the neck, view, say,
// attention and point-to commands, are left empty: the server is still
// sending its parameters and the model has not settled.
const int EMPTY_BODY_CYCLES = 6;
const int EMPTY_HEAD_CYCLES = 3;
// The fixed second value of decide's first trace line.
const int DECIDE_TRACE_MARK = 7;

// Whether the command is of a kind the server counts for the lost-command
// check (kick, dash, turn, catch, move, tackle); `executed` then tells whether
// the body's counter of that kind changed with the newest sense_body.
bool isCountedKind(const Command* command, const Body& body, bool& executed)
{
    // The first matching cast decides. A null command (dynamic_cast of null yields null) or any
    // other kind returns false and leaves executed as the caller set it.
    if (dynamic_cast<const KickCommand*>(command) != nullptr)
        executed = body.isKickExecuted();
    else if (dynamic_cast<const DashCommand*>(command) != nullptr)
        executed = body.isDashExecuted();
    else if (dynamic_cast<const TurnCommand*>(command) != nullptr)
        executed = body.isTurnExecuted();
    else if (dynamic_cast<const CatchCommand*>(command) != nullptr)
        executed = body.isCatchExecuted();
    else if (dynamic_cast<const MoveCommand*>(command) != nullptr)
        executed = body.isMoveExecuted();
    else if (dynamic_cast<const TackleCommand*>(command) != nullptr)
        executed = body.isTackleExecuted();
    else
        return false;
    return true;
}

// Appends the text of the slot's command; an empty slot adds nothing.
void append(std::string& text, const std::unique_ptr<Command>& slot)
{
    if (slot)
        text += slot->toString();
}

}

// BasicAgent is built first, so getWorldModel() is usable here. cycleTimingFromDefaults is
// declared before cycleTiming, so it is set to false before fromServerParam writes its verdict
// into it; swapping the two members would let the false overwrite that verdict.
SyncedAgent::SyncedAgent(int argc, char** argv)
    : BasicAgent(argc, argv),
      cycleTimingFromDefaults(false),
      cycleTiming(CycleTiming::fromServerParam(getWorldModel()->getServerParam(), &cycleTimingFromDefaults)),
      seeReceiveMS(0),
      seeReceived(false),
      senseBodyReceived(false),
      reDecisionPending(false),
      bodyCommandSent(false),
      headCommandSent(false),
      bodyCommandLost(false),
      headCommandLost(false)
{
}

SyncedAgent::~SyncedAgent() = default;

// ---------------------------------------------------------- cycle bookkeeping

void SyncedAgent::endCycle()
{
    logger["MainLog"] << "End of cycle." << std::endl;
    // For example, "EndInf: 1101" records a body command that was present and sent, and a neck
    // command that was present but not sent.
    logger["OfflineLog"] << "EndInf: " << (bodyCycleCommand ? 1 : 0) << (bodyCommandSent ? 1 : 0)
                         << (headCycleCommand ? 1 : 0) << (headCommandSent ? 1 : 0) << std::endl;
}

void SyncedAgent::checkLostCommands()
{
    const Body& body = *worldModel->getBody();
    // Both verdicts start false on every check, so a verdict from an earlier cycle never carries
    // over.
    bodyCommandLost = false;
    if (bodyCycleCommand) {
        bool executed = false;
        // A filled slot that never went out counts as lost, whatever its kind.
        if (!bodyCommandSent) {
            bodyCommandLost = true;
            logger["MainLog"] << "*** Body command didn't send ***" << std::endl;
        } else if (isCountedKind(bodyCycleCommand.get(), body, executed) && !executed) {
            // The server may have executed the command of two cycles ago in
            // this cycle instead.
            bool lastExecuted = false;
            // The command of two cycles ago is credited only when its own counter changed. It then
            // moves into the body slot and an EmptyCommand takes its place, so the same command
            // cannot be credited a second time.
            if (isCountedKind(lastBodyCommand.get(), body, lastExecuted) && lastExecuted) {
                bodyCycleCommand = std::move(lastBodyCommand);
                lastBodyCommand = std::make_unique<EmptyCommand>();
                logger["MainLog"] << "*** Last losted Body command executed ***" << std::endl;
            } else {
                bodyCommandLost = true;
                logger["MainLog"] << "*** Body command lost ***" << std::endl;
            }
        }
    }

    headCommandLost = false;
    // An unsent head command is lost without the counter test, which the return skips.
    if (headCycleCommand && !headCommandSent) {
        headCommandLost = true;
        logger["MainLog"] << "*** Head command didn't send ***" << std::endl;
        return;
    }
    // A changed attentionto counter proves that the neck commands arrived.
    if (headCommandSent && !body.isAttentionToExecuted()
        && dynamic_cast<const TurnNeckCommand*>(headCycleCommand.get()) != nullptr && !body.isTurnNeckExecuted()) {
        // Only a sent turn_neck whose own counter and the attentionto counter are both unchanged
        // is judged lost; other head commands that went out are never reported here.
        headCommandLost = true;
        logger["MainLog"] << "*** Head command lost ***" << std::endl;
    }
}

// These hold the verdicts of the latest checkLostCommands and are false before the first check.
bool SyncedAgent::isBodyCommandLost()
{
    return bodyCommandLost;
}

bool SyncedAgent::isHeadCommandLost()
{
    return headCommandLost;
}

// ----------------------------------------------------------- message handlers

void SyncedAgent::senseBody(const SExpression& message)
{
    BasicAgent::senseBody(message);
    // This uses the lost verdict and changeViewCycleCommand of the ending cycle, so it must run
    // before the slots are emptied below.
    if (isHeadCommandLost() && headCommandSent)
        updateSeeReceiveMSAfterRecoverView(changeViewCycleCommand.get());

    // lastBodyCommand is never null after this: an EmptyCommand stands for a cycle without a body
    // command.
    if (bodyCycleCommand)
        lastBodyCommand = std::move(bodyCycleCommand);
    else
        lastBodyCommand = std::make_unique<EmptyCommand>();
    bodyCommandSent = false;
    sayCycleCommand.reset();
    pointToCycleCommand.reset();
    changeViewCycleCommand.reset();
    attentionCycleCommand.reset();
    headCycleCommand.reset();
    headCommandSent = false;
    // The new cycle starts with no see and no pending re-decision; decide does nothing before the
    // first sense_body has set this.
    senseBodyReceived = true;
    reDecisionPending = false;
    seeReceived = false;
    updateSeeReceiveMSAfterSenseBody();

    // The message is repeated at every sense_body while the defaults stand, not just once.
    if (cycleTimingFromDefaults)
        logger["MainLog"] << "Cycle timing from the server's defaults: sense_body_step, send_step or "
                             "slow_down_factor missing or unusable" << std::endl;
}

void SyncedAgent::see(const SExpression& message)
{
    BasicAgent::see(message);
    seeReceived = true;
    updateSeeReceiveMSAfterSee();
}

void SyncedAgent::hear(const SExpression& message)
{
    BasicAgent::hear(message);
}

void SyncedAgent::fullState(const SExpression& message)
{
    BasicAgent::fullState(message);
}

void SyncedAgent::serverParam(const SExpression& message)
{
    // A refused message may have stored some parameters before its fault.
    try {
        // The exception is rethrown after the timing is refreshed from whatever was stored, so the
        // caller still sees the failure.
        BasicAgent::serverParam(message);
    } catch (...) {
        refreshCycleTiming();
        throw;
    }
    refreshCycleTiming();
}

void SyncedAgent::refreshCycleTiming()
{
    // This also rewrites cycleTimingFromDefaults on every refresh.
    cycleTiming = CycleTiming::fromServerParam(worldModel->getServerParam(), &cycleTimingFromDefaults);
}

void SyncedAgent::playerParam(const SExpression& message)
{
    BasicAgent::playerParam(message);
}

void SyncedAgent::playerType(const SExpression& message)
{
    BasicAgent::playerType(message);
}

void SyncedAgent::init(const SExpression& message)
{
    BasicAgent::init(message);
}

void SyncedAgent::think(const SExpression& message)
{
    BasicAgent::think(message);
}

void SyncedAgent::changePlayerType(const SExpression& message)
{
    BasicAgent::changePlayerType(message);
}

// --------------------------------------------------------- the see estimate

int SyncedAgent::getSeeReceiveMSLessCycle() const
{
    // For example, a see expected at 150 ms in a 100 ms cycle gives 50.
    return seeReceiveMS - getCycleTiming().getCycleLength();
}

bool SyncedAgent::isNearCycleEnd() const
{
    return getCycleTiming().isNearCycleEnd(*worldModel->getTimer());
}

void SyncedAgent::updateSeeReceiveMSAfterSee()
{
    // The new estimate depends on when the see was received, the current view width, and whether
    // the server confirmed synchronous see.
    seeReceiveMS = getCycleTiming().afterSee(seeReceiveMS, getLastReceiveTime(), worldModel->getBody()->getViewWidth(),
                                             worldModel->isSeeSynch());
    logger["MainLog"] << "seeReceiveMS After See: " << seeReceiveMS << std::endl;
}

void SyncedAgent::updateSeeReceiveMSAfterSenseBody()
{
    seeReceiveMS = getCycleTiming().afterSenseBody(seeReceiveMS);
    logger["MainLog"] << "seeReceiveMS After Sense Body: " << seeReceiveMS << std::endl;
}

void SyncedAgent::updateSeeReceiveMSAfterChangeView(const Command* command)
{
    const ChangeViewCommand* changeView = dynamic_cast<const ChangeViewCommand*>(command);
    // An EmptyCommand or any other kind leaves the estimate as it was.
    if (changeView == nullptr)
        return;
    logger["MainLog"] << "SeeReceiveMSAfterChangeView" << std::endl;
    logger["MainLog"] << "Command is " << changeView->toString() << " view is: " << changeView->getWidth() << std::endl;
    seeReceiveMS = getCycleTiming().afterChangeView(seeReceiveMS, changeView->getWidth(), worldModel->isSeeSynch());
    logger["MainLog"] << "seeReceiveMS After Change View: " << seeReceiveMS << std::endl;
}

void SyncedAgent::updateSeeReceiveMSAfterRecoverView(const Command* command)
{
    const ChangeViewCommand* changeView = dynamic_cast<const ChangeViewCommand*>(command);
    if (changeView == nullptr)
        return;
    // Share::headDecided is passed on as well; headDecide sets it, and the emergency sending
    // leaves it true only when it sent a change_view.
    seeReceiveMS = getCycleTiming().afterRecoverView(seeReceiveMS, changeView->getWidth(), worldModel->isSeeSynch(),
                                                     Share::headDecided);
    logger["MainLog"] << "seeReceiveMS After Recover View: " << seeReceiveMS << std::endl;
}

int SyncedAgent::getNormalViewWidth() const
{
    return VW_NORMAL;
}

int SyncedAgent::getCarefulViewWidth() const
{
    return VW_NARROW;
}

// -------------------------------------------------------- deciding and sending

bool SyncedAgent::decide()
{
    logger["MainLog"] << "SyncedAgent::decide" << std::endl;
    // Before the first sense_body nothing is decided or sent.
    if (!senseBodyReceived)
        return true;

    const CycleTiming& timing = getCycleTiming();
    const int cycleCount = worldModel->getCycleCount();
    const int tackleExpires = worldModel->getBody()->getTackleExpires();
    logger["MainLog"] << "Decide state: (1) " << cycleCount << " (2) " << DECIDE_TRACE_MARK << " (3) " << tackleExpires << std::endl;

    // In the first cycles, and while a tackle holds the player, there is no
    // body decision; the empty command counts as sent.
    if (cycleCount <= EMPTY_BODY_CYCLES || tackleExpires != 0)
        bodyCycleCommand = std::make_unique<EmptyCommand>();

    logger["MainLog"] << "Decide body: (1) " << isBodyDecisionAllowed() << " (2) " << !bodyCycleCommand << " (3) "
                      << seeReceived << std::endl;
    logger["MainLog"] << "Decide see: (1) " << seeReceiveMS << " (2) " << timing.getCycleLength() << " (3) "
                      << reDecisionPending << std::endl;

    // decideBody leaves a filled slot alone unless a re-decision is pending, so the EmptyCommand
    // of the first six cycles or of a tackle stands and is sent like any other command.
    if (isBodyDecisionAllowed())
        decideBody(timing);

    std::string text;
    // A pending re-decision holds the body command back until the see arrives and it is decided
    // again, or until the tick's emergency sends it. Nothing goes out within the cycle's last 2
    // ms.
    if (bodyCycleCommand && isBodySendAllowed() && !bodyCommandSent && !reDecisionPending && !isNearCycleEnd()) {
        append(text, bodyCycleCommand);
        bodyCommandSent = true;
    }

    // In cycle 5, for example, the body slot is filled with an EmptyCommand (5 ≤ 6), but the neck,
    // say and point-to decisions already run (5 > 3).
    if (cycleCount <= EMPTY_HEAD_CYCLES) {
        headCycleCommand = std::make_unique<EmptyCommand>();
        changeViewCycleCommand = std::make_unique<EmptyCommand>();
        sayCycleCommand = std::make_unique<EmptyCommand>();
        attentionCycleCommand = std::make_unique<EmptyCommand>();
        pointToCycleCommand = std::make_unique<EmptyCommand>();
    }

    bool sendSay = false;
    // The head slot is emptied at each sense_body, so this branch runs the neck, say and point-to
    // decisions at most once per cycle, and only after this cycle's see.
    if (!headCycleCommand && isHeadDecisionAllowed() && seeReceived) {
        headDecide();
        sayDecide();
        pointToDecide();
        sendSay = true;
    } else if (timing.isSayDueWithoutSee(seeReceiveMS)) {
        sayDecide();
        sendSay = true;
    }

    if (headCycleCommand && isHeadSendAllowed() && !headCommandSent && !isNearCycleEnd()) {
        append(text, headCycleCommand);
        append(text, changeViewCycleCommand);
        headCommandSent = true;
        append(text, pointToCycleCommand);
        // Every head sending asks for synchronous see again until the world model reports it.
        if (!worldModel->isSeeSynch())
            text += "(synch_see)";
        // The see estimate moves only when a real ChangeViewCommand went out.
        updateSeeReceiveMSAfterChangeView(changeViewCycleCommand.get());
    }

    // The say group has no sent flag: it is appended whenever this call ran sayDecide.
    if (sendSay) {
        append(text, sayCycleCommand);
        append(text, attentionCycleCommand);
    }
    // Each call sends one datagram, in the order body, head, say; nothing is sent when no group
    // was due.
    sendJoined(text);
    return true;
}

void SyncedAgent::decideBody(const CycleTiming& timing)
{
    // There are three cases. With the see in, decide now. Without it, decide blind when waiting
    // would be too late, possibly marking a re-decision. Once the see has come, decide again if
    // the first command is still unsent.
    if (!bodyCycleCommand) {
        if (seeReceived) {
            bodyDecide();
        } else if (timing.isSeeTooLateToWait(seeReceiveMS)) {
            // The see comes too late to wait for it: decide now, and again
            // when it comes if that is worth it and it comes in time.
            const bool repeat = bodyDecide();
            // The re-decision needs both bodyDecide's wish and CycleTiming's judgment that the see
            // comes early enough to use.
            if (repeat && timing.isReDecisionWorthwhile(seeReceiveMS))
                reDecisionPending = true;
        }
    } else if (seeReceived && reDecisionPending && !bodyCommandSent) {
        // The second decision replaces the slot, and clearing the flag lets decide send it.
        bodyDecide();
        reDecisionPending = false;
    }
}

bool SyncedAgent::timerTick()
{
    // A datagram that came in meanwhile waits for the message loop.
    if (OnlineConnection* online = dynamic_cast<OnlineConnection*>(connection.get())) {
        std::string message;
        // A result of 1 means a datagram was read. It is handed back to the message loop, and this
        // tick sends nothing, leaving the emergency test to the next tick.
        if (online->receive(message) == 1) {
            online->setPendingMessage(message);
            return true;
        }
    }

    const Timer& clock = *worldModel->getTimer();
    std::string text;
    if (senseBodyReceived) {
        const CycleTiming& timing = getCycleTiming();
        if (timing.isEmergency(clock, seeReceiveMS)) {
            // A pending re-decision does not hold the body back here; once the command is sent,
            // decideBody no longer decides it again.
            const bool sendBody = bodyCycleCommand && !bodyCommandSent;
            // An empty head slot after the third cycle means no neck decision has run this cycle
            // yet.
            const bool sendHead = !headCycleCommand && worldModel->getCycleCount() > EMPTY_HEAD_CYCLES;
            // The record carries the clock's reading of the emergency test,
            // not of the end of the decisions below: a replay runs the tick
            // at the record's time, and from C - 2 on it would send nothing.
            if (sendBody || sendHead)
                logger["OfflineLog"] << "EmgSend" << std::endl;
            if (sendBody) {
                logger["MainLog"] << "Emergency Sending bodyCycleCommand." << std::endl;
                append(text, bodyCycleCommand);
                bodyCommandSent = true;
            }
            if (sendHead)
                sendHeadInEmergency(timing, text);
        }
    }
    sendJoined(text);

    // This is checked on every tick, even before the first sense_body.
    if (CycleTiming::isServerSilent(clock)) {
        logger["MainLog"] << "Connection timed out." << std::endl;
        std::cout << "Connection timed out." << std::endl;
        return false;
    }
    return true;
}

void SyncedAgent::sendHeadInEmergency(const CycleTiming& timing, std::string& text)
{
    logger["MainLog"] << "Emergency Sending headCycleCommand." << std::endl;
    headDecide();

    // The view stays when the see is expected in a later cycle anyway and the
    // decided view is no change.
    const ChangeViewCommand* changeView = dynamic_cast<const ChangeViewCommand*>(changeViewCycleCommand.get());
    // With a 100 ms cycle, a see expected at 150 ms and a decided view equal to the current width,
    // the view stays. A see expected at 80 ms sends the change_view even when the width does not
    // change.
    const bool keepView = seeReceiveMS > timing.getCycleLength()
                          && (changeView == nullptr
                              || worldModel->getBody()->getViewWidth() == changeView->getWidth());
    if (!keepView)
        logger["MainLog"] << "Should Change View" << std::endl;

    append(text, headCycleCommand);
    // Share::headDecided ends true only when the change_view goes out.
    Share::headDecided = false;
    if (!keepView) {
        Share::headDecided = true;
        append(text, changeViewCycleCommand);
    }
    // The head group is marked sent, so decide does not send it again this cycle and the lost
    // check judges it.
    headCommandSent = true;
    sayDecide();
    append(text, sayCycleCommand);
    append(text, attentionCycleCommand);
    // After the say group, the point-to command goes into the same text, which the caller sends.
    pointToDecide();
    append(text, pointToCycleCommand);
    if (!keepView)
        updateSeeReceiveMSAfterChangeView(changeViewCycleCommand.get());
}

void SyncedAgent::sendJoined(const std::string& text)
{
    // Nothing is sent with no text or without a connection, and the log line appears only for a
    // real send.
    if (text.empty() || !connection)
        return;
    connection->sendText(text);
    logger["MainLog"] << "SendStr: " << text << std::endl;
}
