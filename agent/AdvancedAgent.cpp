/*
 * Supplies the player's decisions for SyncedAgent's cycle: senseBody resets the record form and
 * the per-cycle flag, and bodyDecide runs a fresh BodyDecision on form, gates its command and
 * stores the remarks. headDecide and sayDecide then pass whatever bodyCycleCommand holds to their
 * deciders, along with form's neck and say requests. DecisionState and formAtCycleStart hold the
 * cycle's starting state, so a repeated bodyDecide begins from it.
 */
#include "agent/AdvancedAgent.h"

#include "agent/CommandRange.h"
#include "agent/StaminaBudget.h"
#include "decision/BodyDecision.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

namespace {

// Beyond this position deviation (metres) the ball's position is too
// uncertain to keep a decision taken before the see.
const float UNCERTAIN_BALL_DEVIATION = 10;
// Nearer than this (metres) the ball matters enough to decide again.
const float NEAR_BALL_DISTANCE = 7.5f;

// What getPenaltyOnfieldSide says of the last referee event.
const int PENALTY_ON_OUR_HALF = 1;
const int PENALTY_ON_THEIR_HALF = 2;

}

AdvancedAgent::AdvancedAgent(int argc, char** argv)
    : SyncedAgent(argc, argv), sayDecision(getWorldModel()), headDecision(this),
      pointToDecision(getWorldModel())
{
}

AdvancedAgent::~AdvancedAgent() = default;

void AdvancedAgent::senseBody(const SExpression& message)
{
    SyncedAgent::senseBody(message);
    form.reset();
    // Cleared here so that the new cycle's first bodyDecide saves state rather than restoring the
    // previous cycle's copy.
    bodyDecidedThisCycle = false;
    // The history entry that findPrevious returns for the current cycle count takes this cycle's
    // lost-command answer; when it returns null, nothing is marked.
    if (DecideComment* previous = decisionHistory.findPrevious(getWorldModel()->getCycleCount()))
        previous->setBodyCommandLost(isBodyCommandLost());
}

void AdvancedAgent::see(const SExpression& message)
{
    SyncedAgent::see(message);
}

void AdvancedAgent::hear(const SExpression& message)
{
    SyncedAgent::hear(message);
    // The size check keeps message[2] in range: a message of two elements or fewer is treated as
    // having no atom sender.
    const SExpAtomic* sender = message.size() > 2 ? dynamic_cast<const SExpAtomic*>(message[2]) : nullptr;
    if (sender == nullptr)
        throw MessageError("hear: the sender is not an atom");
    if (sender->asString() == "referee")
        reverseFieldForPenalty();
}

void AdvancedAgent::reverseFieldForPenalty()
{
    auto& log = logger["MainLog"];
    WorldModel& worldModel = *getWorldModel();
    const bool goalie = worldModel.getBody()->isGoalie();
    // Worked cases: kicks on our half reverse a field player and leave the goalie alone; kicks on
    // their half reverse the goalie and leave a field player alone; any other value changes
    // nothing. This method only ever sets the sign to -1.
    switch (worldModel.getPenaltyOnfieldSide()) {
    case PENALTY_ON_OUR_HALF:
        log << "AdvancedAgent::hear : Reversing Field" << std::endl;
        if (goalie) {
            log << "NO! Don't Reverse. You are goalie" << std::endl;
            return;
        }
        log << "Reverse. You are player" << std::endl;
        break;
    case PENALTY_ON_THEIR_HALF:
        log << "AdvancedAgent::hear : -1 Reversing Field" << std::endl;
        if (!goalie) {
            log << "NO! Don't Reverse. You are player" << std::endl;
            return;
        }
        log << "Reverse. You are goalie" << std::endl;
        break;
    default:
        return;
    }
    worldModel.getFieldData().setReverseSign(-1);
}

bool AdvancedAgent::bodyDecide()
{
    logger["MainLog"] << "AdvancedAgent::bodyDecide" << std::endl;
    bodyCycleCommand.reset();
    WorldModel& worldModel = *getWorldModel();
    worldModel.updateFastIC();

    // A repeated decision starts from the state the cycle began with, so the
    // cycle ends as its last decision left it.
    if (!bodyDecidedThisCycle) {
        DecisionState::save();
        formAtCycleStart = form;
        bodyDecidedThisCycle = true;
    } else {
        DecisionState::restore();
        form = formAtCycleStart;
    }

    // A new BodyDecision on each call, so nothing carries over in the decider itself; what lasts
    // between calls lives in DecisionState and form.
    BodyDecision bodyDecision;
    bodyDecision.decide(worldModel, form);
    bodyCycleCommand = bodyDecision.getCommand();
    // An EmptyCommand keeps the slot non-null for the range gate and for headDecide and sayDecide,
    // which read it.
    if (!bodyCycleCommand)
        bodyCycleCommand = std::make_unique<EmptyCommand>();
    // The one gate of every body command before the neck and say decisions
    // predict it and it is sent.
    CommandRange::forPlayer(worldModel.getServerParam(), *worldModel.getBody()).enforce(bodyCycleCommand);
    // The dash check runs after the range gate, on a power already held in range; the power is
    // kept beforehand only to log the change when limit reports one.
    if (auto* dash = dynamic_cast<DashCommand*>(bodyCycleCommand.get())) {
        const float power = dash->getPower();
        if (StaminaBudget::limit(worldModel, *dash))
            logger["MainLog"] << "stamina budget: dash power " << power << " -> " << dash->getPower() << std::endl;
    }

    decisionHistory.store(form.comment, worldModel.getCycleCount());

    const Ball& ball = *worldModel.getBall();
    // Worked cases: a deviation of 12 gives true whatever the distance; a ball 5 m away gives
    // true; a ball 20 m away with deviation 3 gives false unless the remarks name one of the two
    // plans.
    return ball.getPosDeviation() > UNCERTAIN_BALL_DEVIATION || ball.getRelPos().getMagnitude() < NEAR_BALL_DISTANCE
           || form.comment.hasComment("InterceptAdvAct") || form.comment.hasComment("DefensePlan");
}

void AdvancedAgent::headDecide()
{
    logger["MainLog"] << "AdvancedAgent::headDecide" << std::endl;
    logger["MainLog"] << "TNMODE 1= " << static_cast<int>(form.headForm.tnMode) << std::endl;
    headDecision.decide(bodyCycleCommand.get(), form.headForm);
    headCycleCommand = headDecision.getTurnNeckCommand();
    // The neck's gate: its angle held to the server's neck moment range.
    const WorldModel& worldModel = *getWorldModel();
    CommandRange::forPlayer(worldModel.getServerParam(), *worldModel.getBody()).enforce(headCycleCommand);
    Share::headDecided = true;
    changeViewCycleCommand = headDecision.getChangeViewCommand();
}

void AdvancedAgent::sayDecide()
{
    sayDecision.decide(bodyCycleCommand.get(), form.sayForm);
    sayCycleCommand = sayDecision.getSayCommand();
    attentionCycleCommand = sayDecision.getAttentionCommand();
}

void AdvancedAgent::pointToDecide()
{
    pointToDecision.decide();
    pointToCycleCommand = pointToDecision.getCommand();
}
