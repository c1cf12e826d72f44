#include "agent/AdvancedAgent.h"

#include "decision/BodyDecision.h"
#include "decision/Share.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "worldmodel/Ball.h"
#include "worldmodel/WorldModel.h"

namespace {

// Beyond this position deviation (metres) the ball's position is too
// uncertain to keep a decision taken before the see.
const float UNCERTAIN_BALL_DEVIATION = 10;
// Nearer than this (metres) the ball matters enough to decide again.
const float NEAR_BALL_DISTANCE = 7.5f;

}

AdvancedAgent::AdvancedAgent(int argc, char** argv) : SyncedAgent(argc, argv) {}

AdvancedAgent::~AdvancedAgent() = default;

void AdvancedAgent::senseBody(const SExpression& message)
{
    SyncedAgent::senseBody(message);
    form.reset();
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
}

bool AdvancedAgent::bodyDecide()
{
    logger["MainLog"] << "AdvancedAgent::bodyDecide" << std::endl;
    bodyCycleCommand.reset();
    WorldModel& worldModel = *getWorldModel();
    worldModel.updateFastIC();

    BodyDecision bodyDecision;
    bodyDecision.decide(worldModel, form);
    bodyCycleCommand = bodyDecision.getCommand();
    if (!bodyCycleCommand)
        bodyCycleCommand = std::make_unique<EmptyCommand>();

    decisionHistory.store(form.comment, worldModel.getCycleCount());

    const Ball& ball = *worldModel.getBall();
    return ball.getPosDeviation() > UNCERTAIN_BALL_DEVIATION || ball.getRelPos().getMagnitude() < NEAR_BALL_DISTANCE
           || form.comment.hasComment("InterceptAdvAct") || form.comment.hasComment("DefensePlan");
}

void AdvancedAgent::headDecide()
{
    logger["MainLog"] << "AdvancedAgent::headDecide" << std::endl;
    logger["MainLog"] << "TNMODE 1= " << static_cast<int>(form.headForm.tnMode) << std::endl;
    headCycleCommand = std::make_unique<EmptyCommand>();
    Share::headDecided = true;
    changeViewCycleCommand = std::make_unique<EmptyCommand>();
}

void AdvancedAgent::sayDecide()
{
    sayCycleCommand = std::make_unique<EmptyCommand>();
    attentionCycleCommand = std::make_unique<EmptyCommand>();
}

void AdvancedAgent::pointToDecide()
{
    pointToCycleCommand = std::make_unique<EmptyCommand>();
}
