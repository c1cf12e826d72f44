/*
 * Checks the values a SayDecisionForm starts with, which fields reset() returns to them and which
 * it leaves alone, and that addSayType records request codes as given. The form is a set of public
 * fields that deciders fill and the say decision reads. reset() clears the request list and the
 * per-cycle payloads, such as strategy, pass and goal radar. The attention number, marking table,
 * radar unums, positioning, offside line and window unums keep what was written.
 */
#include "agent/SayDecisionForm.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SayDecisionForm, StartsWithTheResetValuesAndZeroEverywhereElse)
{
    const SayDecisionForm form;
    EXPECT_TRUE(form.sayTypes.empty());
    EXPECT_EQ(form.attentionNum, 0);
    EXPECT_EQ(form.strategyMode, 'd');
    for (int i = 0; i < 3; ++i) {
        // The goal radar's sim counters start at 5, not 0, and reset() puts them back to 5 as
        // well.
        EXPECT_EQ(form.goalRadarSimCounter[i], 5);
        EXPECT_FALSE(form.goalRadarPlayers[i].isTeammate);
        EXPECT_EQ(form.goalRadarPlayers[i].unum, 0);
        EXPECT_EQ(form.defRadarSimCounter[i], 0);
        EXPECT_EQ(form.virtualPassValue[i], 0);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.radarRelPos[i].getMagnitude(), 0);
        EXPECT_FALSE(form.radarTeam[i]);
    }
    for (const SayDecisionForm::MarkPair& pair : form.markTable) {
        EXPECT_EQ(pair.unum, 0);
        EXPECT_EQ(pair.target, 0);
    }
    EXPECT_EQ(form.passBallVel.getX(), 0);
    EXPECT_EQ(form.fastICBallPos.getY(), 0);
    EXPECT_EQ(form.windowPos[2], Point(0, 0));
    EXPECT_FALSE(form.markFromCommander);
}

TEST(SayDecisionForm, ResetDropsRequestsAndTheCyclePayloadsButKeepsTheRest)
{
    SayDecisionForm form;
    form.attentionNum = 7;
    form.addSayType(SAY_ATTENTION);
    form.strategyMode = 'o';
    form.strategyCycle = 33;
    form.passCycle = 120;
    form.passReceiver = 9;
    form.passBallPos = Vector(10, -4);
    form.passBallVel = Vector(1.5f, 0.5f);
    form.passCycleSpan = 3;
    form.goalRadarPlayers[1] = {true, 4};
    form.goalRadarPos[1] = Point(-48, 3);
    form.goalRadarSimCounter[1] = 0;
    // A marking table requested, then a later decider resets the form.
    form.markTable[0] = {2, 99};
    form.blockerArea = 3;
    form.markFromCommander = true;
    form.markTableAge = 4;
    form.addSayType(SAY_MARK);
    form.radarUnum[2] = 8;
    form.positioningUnum = 6;
    form.positioningPos = Point(-20, 10);
    form.offsideLineX = 17.5f;
    form.windowUnums[0] = 10;

    // The fields set above split in two: those checked right after this call are back at their
    // starting values, and those checked after the gap keep what was written.
    form.reset();

    EXPECT_TRUE(form.sayTypes.empty());
    EXPECT_EQ(form.strategyMode, 'd');
    EXPECT_EQ(form.strategyCycle, 0);
    EXPECT_EQ(form.passCycle, 0u);
    EXPECT_EQ(form.passReceiver, 0);
    EXPECT_EQ(form.passBallPos.getX(), 0);
    EXPECT_EQ(form.passBallVel.getMagnitude(), 0);
    EXPECT_EQ(form.passCycleSpan, 0);
    EXPECT_FALSE(form.goalRadarPlayers[1].isTeammate);
    EXPECT_EQ(form.goalRadarPlayers[1].unum, 0);
    EXPECT_EQ(form.goalRadarPos[1], Point(0, 0));
    EXPECT_EQ(form.goalRadarSimCounter[1], 5);

    EXPECT_EQ(form.attentionNum, 7);
    EXPECT_EQ(form.markTable[0].unum, 2);
    EXPECT_EQ(form.markTable[0].target, 99);
    EXPECT_EQ(form.blockerArea, 3);
    EXPECT_TRUE(form.markFromCommander);
    EXPECT_EQ(form.markTableAge, 4);
    EXPECT_EQ(form.radarUnum[2], 8);
    EXPECT_EQ(form.positioningUnum, 6);
    EXPECT_EQ(form.positioningPos, Point(-20, 10));
    EXPECT_EQ(form.offsideLineX, 17.5f);
    EXPECT_EQ(form.windowUnums[0], 10);
}

TEST(SayDecisionForm, RequestsAreKeptInOrderWithDuplicatesAndUnknownCodes)
{
    SayDecisionForm form;
    // Codes are appended in order with no check against the known request codes and no dropping of
    // repeats; the expected list shows SAY_PASS stored as 1 and SAY_WINDOW as 15.
    for (int code : {int(SAY_PASS), 11, int(SAY_PASS), -3, 40, int(SAY_WINDOW)})
        form.addSayType(code);
    EXPECT_EQ(form.sayTypes, (std::vector<int>{1, 11, 1, -3, 40, 15}));
}
