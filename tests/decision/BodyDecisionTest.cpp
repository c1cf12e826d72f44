#include "decision/BodyDecision.h"

#include "agent/DecideCommonTypes.h"
#include "foundation/Command.h"
#include "support/AgentDirectory.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

// Until the player's deciders exist the decision chooses no command, but it
// prepares the record as the full decision does.
TEST(BodyDecision, ChoosesNoCommandAndResetsTheNeckAndAttentionRequests)
{
    AgentDirectory directory;
    directory.enter();
    WorldModelDriver::configure("Alpha");
    WorldModel model;
    DecideCommonTypes form;
    form.headForm.tnMode = TNM_KEEP_NECK;
    form.sayForm.attentionNum = 7;

    BodyDecision decision;
    decision.decide(model, form);
    EXPECT_EQ(form.headForm.tnMode, TNM_DEFAULT);
    EXPECT_EQ(form.sayForm.attentionNum, 0);
    EXPECT_EQ(decision.getCommand(), nullptr);
}
