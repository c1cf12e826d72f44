/*
 * Tests the record gathered for one decision: its say form, head form, point value and comment. A
 * fresh record asks for nothing and has an empty comment. reset begins a new cycle: it clears the
 * say types, the pass receiver, the comment, the neck mode and the point value, while the
 * positioning number, the attention number and the head's target number and direction are kept.
 */
#include "agent/DecideCommonTypes.h"

#include <gtest/gtest.h>

TEST(DecideCommonTypes, AFreshRecordAsksForNothing)
{
    const DecideCommonTypes form;
    EXPECT_TRUE(form.sayForm.sayTypes.empty());
    EXPECT_EQ(form.sayForm.strategyMode, 'd');
    EXPECT_EQ(form.sayForm.goalRadarSimCounter[0], 5);
    EXPECT_EQ(form.headForm.tnMode, TNM_DEFAULT);
    EXPECT_EQ(form.headForm.targetNum, 0);
    EXPECT_EQ(form.headForm.direction, 0);
    EXPECT_EQ(form.pointValue, 0);
    EXPECT_FALSE(form.comment.hasComment("InterceptAdvAct"));
    EXPECT_EQ(form.comment.getCycle(), 0);
    EXPECT_FALSE(form.comment.isBodyCommandLost());
}

TEST(DecideCommonTypes, ResetStartsANewCycleButKeepsTargetsAndKeptPayloads)
{
    // Every field is set away from its start value, so the checks after reset tell which fields
    // are cleared and which are kept.
    DecideCommonTypes form;
    form.comment.addComment("InterceptAdvAct");
    form.comment.setCycle(40);
    form.comment.setBodyCommandLost(true);
    form.sayForm.addSayType(SAY_POSITIONING);
    form.sayForm.positioningUnum = 3;
    form.sayForm.passReceiver = 5;
    form.sayForm.attentionNum = 9;
    form.headForm.tnMode = TNM_LOOK_TO_DIR;
    form.headForm.targetNum = 7;
    form.headForm.direction = -35;
    form.pointValue = 2.5f;

    form.reset();

    EXPECT_FALSE(form.comment.hasComment("InterceptAdvAct"));
    EXPECT_EQ(form.comment.getCycle(), 0);
    EXPECT_FALSE(form.comment.isBodyCommandLost());
    EXPECT_TRUE(form.sayForm.sayTypes.empty());
    EXPECT_EQ(form.sayForm.passReceiver, 0);
    EXPECT_EQ(form.sayForm.positioningUnum, 3);
    EXPECT_EQ(form.sayForm.attentionNum, 9);
    // Only the mode returns to its default; the target number and direction below survive the
    // reset.
    EXPECT_EQ(form.headForm.tnMode, TNM_DEFAULT);
    EXPECT_EQ(form.headForm.targetNum, 7);
    EXPECT_EQ(form.headForm.direction, -35);
    // The point value returns to 0 along with the cycle's other requests.
    EXPECT_EQ(form.pointValue, 0);
}
