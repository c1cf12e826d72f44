#include "decision/BodyDecision.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"

BodyDecision::BodyDecision() = default;

BodyDecision::~BodyDecision() = default;

void BodyDecision::decide(WorldModel& worldModel, DecideCommonTypes& form)
{
    (void)worldModel;
    logger["MainLog"] << "Decision Section" << std::endl;
    form.headForm.tnMode = TNM_DEFAULT;
    form.sayForm.attentionNum = 0;
}

std::unique_ptr<Command> BodyDecision::getCommand()
{
    return std::move(command);
}
