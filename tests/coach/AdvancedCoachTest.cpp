#include "coach/AdvancedCoach.h"
#include "coach/CoachWorldModel.h"
#include "foundation/Command.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"
#include "support/CoachDirectory.h"
#include "support/CoachTranscript.h"
#include "support/DrivenCoach.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The types the coach chooses from the recorded player types: players 2 to
// 8 the enduring types 3 4 5 6 8 12 15, players 9 10 11 the fast types 14
// 13 0 (in ascending id to players 11, 10, 9). Each command goes out in a
// datagram of its own: the server reads one command per datagram of a coach.
const char* const RECORDED_CHANGES[] = {
    "(change_player_type 1 0)",
    "(change_player_type 2 3)",
    "(change_player_type 3 4)",
    "(change_player_type 4 5)",
    "(change_player_type 5 6)",
    "(change_player_type 6 8)",
    "(change_player_type 7 12)",
    "(change_player_type 8 15)",
    "(change_player_type 9 14)",
    "(change_player_type 10 13)",
    "(change_player_type 11 0)",
};

const CoachTranscript& recording()
{
    return coachTranscript();
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::string::size_type at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The see_global of the recording with another time.
std::string seeGlobalAt(int cycle)
{
    return replaced(recording().seeGlobal, "(see_global 0 ", "(see_global " + std::to_string(cycle) + " ");
}

class AdvancedCoachTest : public ::testing::Test {
protected:
    AdvancedCoachTest() : workspace("[Server]\nOffline = True\n")
    {
        AdvancedCoach::resetProcessState();
        workspace.enter();
        coach.reset(new DrivenCoach<AdvancedCoach>);
        mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
        coach->feed({"(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
    }

    ~AdvancedCoachTest() override
    {
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
    }

    // The parameter messages, with the player types given (all 18 by
    // default).
    void feedParameters(const std::string& serverParam, const std::string& playerParam, size_t typeCount = 18)
    {
        std::vector<std::string> batch = {serverParam, playerParam};
        batch.insert(batch.end(), recording().playerTypes.begin(), recording().playerTypes.begin() + typeCount);
        coach->feed(batch);
    }

    void feedRecordedParameters() { feedParameters(recording().serverParam, recording().playerParam); }

    // The change_player_type datagrams sent so far.
    std::vector<std::string> changes()
    {
        std::vector<std::string> found;
        for (const std::string& text : coach->server().getSent())
            if (text.compare(0, 19, "(change_player_type") == 0)
                found.push_back(text);
        return found;
    }

    bool logged(const std::string& piece) const { return mainLog->text().find(piece) != std::string::npos; }

    CoachDirectory workspace;
    std::unique_ptr<DrivenCoach<AdvancedCoach>> coach;
    CapturingLogStream* mainLog = nullptr;
};

}

// Before kick-off each see_global (the server's clock stands at 0) is one
// substitution step: goalkeeper and player 2 first, then one player each.
TEST_F(AdvancedCoachTest, SubstitutesOnePlayerPerCycleBeforeKickOff)
{
    feedRecordedParameters();
    for (int step = 0; step < 12; ++step)
        coach->feed({recording().seeGlobal});
    EXPECT_EQ(changes(), std::vector<std::string>(std::begin(RECORDED_CHANGES), std::end(RECORDED_CHANGES)));
    EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTES_DONE);
    EXPECT_TRUE(logged("Player 11 Type = 0\n"));
    EXPECT_TRUE(logged("Player 10 Type = 13\n"));
    EXPECT_TRUE(logged("Player 9 Type = 14\n"));
    EXPECT_TRUE(logged("Change: (change_player_type 1 0)(change_player_type 2 3)\n"));
    // The cycle's command is an empty one: nothing went out but the changes
    // and the answers to the 18 player types.
    EXPECT_EQ(coach->server().getSent().size(), 18 + changes().size());
    ASSERT_NE(coach->getPendingCommand(), nullptr);
    EXPECT_EQ(coach->getPendingCommand()->toString(), "");
}

// The budget: say_coach_cnt_max (128) freeform messages per 6000 cycles.
TEST_F(AdvancedCoachTest, SpentBudgetStopsSubstitutions)
{
    feedRecordedParameters();
    coach->setFreeformCount(1);
    coach->feed({seeGlobalAt(0)});
    EXPECT_TRUE(changes().empty());
    ASSERT_NE(coach->getPendingCommand(), nullptr);
    EXPECT_EQ(coach->getPendingCommand()->toString(), "");

    // At cycle 100 the budget is 2.13 messages.
    coach->setFreeformCount(3);
    coach->feed({seeGlobalAt(100)});
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(logged("i can substitute a player!"));
    coach->setFreeformCount(2);
    coach->feed({seeGlobalAt(101)});
    EXPECT_EQ(changes().size(), 2u);
    EXPECT_TRUE(logged("i can substitute a player!"));
}

// In play on the coach may say only after freeform_wait_period cycles of
// play on, then within the first wait period of every send period.
TEST_F(AdvancedCoachTest, PlayOnWindowFollowsTheFreeformPeriods)
{
    std::string serverParam = replaced(recording().serverParam, "(freeform_wait_period 600)", "(freeform_wait_period 2)");
    serverParam = replaced(serverParam, "(freeform_send_period 20)", "(freeform_send_period 5)");
    feedParameters(serverParam, recording().playerParam);
    coach->feed({"(hear 1 referee play_on)"});
    std::string steps;
    for (int cycle = 1; cycle <= 12; ++cycle) {
        const size_t before = changes().size();
        coach->feed({seeGlobalAt(cycle)});
        steps += changes().size() > before ? 'x' : '.';
    }
    // Cycles of play on 1 to 12: 5, 6, 7 and 10, 11, 12 are open.
    EXPECT_EQ(steps, "....xxx..xxx");
}

TEST_F(AdvancedCoachTest, NonPositiveSendPeriodClosesThePlayOnWindow)
{
    for (const char* period : {"0", "-5"}) {
        SCOPED_TRACE(period);
        feedParameters(replaced(recording().serverParam, "(freeform_send_period 20)",
                                std::string("(freeform_send_period ") + period + ")"),
                       recording().playerParam);
        coach->feed({"(hear 1 referee play_on)"});
        for (int cycle = 1; cycle <= 700; ++cycle)
            coach->feed({seeGlobalAt(cycle)});
        EXPECT_TRUE(changes().empty());
    }
}

// The choice waits for every announced type and uses those types only.
TEST_F(AdvancedCoachTest, ChoosesOnlyAmongTheAnnouncedTypesOnceAllHaveArrived)
{
    feedParameters(recording().serverParam, recording().playerParam, 17);
    coach->feed({recording().seeGlobal});
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(coach->arePlayerTypesKnown());
    coach->feed({recording().playerTypes[17], recording().seeGlobal});
    EXPECT_EQ(changes(), (std::vector<std::string>{RECORDED_CHANGES[0], RECORDED_CHANGES[1]}));
}

TEST_F(AdvancedCoachTest, FewerAnnouncedTypesLeaveTheOtherPlayersTheDefaultType)
{
    feedParameters(recording().serverParam, replaced(recording().playerParam, "(player_types 18)", "(player_types 5)"),
                   5);
    ASSERT_TRUE(coach->arePlayerTypesKnown());
    coach->chooseSubstituteTypes();
    // Fast: 0, 1, 2 to players 11, 10, 9; enduring: 3, 4 to players 2, 3.
    const int expected[] = {3, 4, 0, 0, 0, 0, 0, 2, 1, 0};
    for (int unum = 2; unum <= 11; ++unum)
        EXPECT_EQ(coach->getSubstituteType(unum), expected[unum - 2]) << unum;
}

TEST_F(AdvancedCoachTest, NothingIsSaidOrChangedWithoutServerParameters)
{
    coach->feed({recording().seeGlobal});
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(coach->arePlayerTypesKnown());
    EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTE_GOALIE_STEP);
}

TEST(AdvancedCoachTypes, PlayerTypeCharacters)
{
    struct Case {
        int type;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{9, "9"}, Case{10, "A"}, Case{13, "D"}, Case{17, "H"}, Case{18, "18"},
                          Case{-1, "-1"}})
        EXPECT_EQ(AdvancedCoach::playerTypeText(c.type), c.text) << c.type;
}
