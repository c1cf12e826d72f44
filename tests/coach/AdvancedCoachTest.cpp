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

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

// The types the coach chooses from the recorded player types: players 2 to
// 8 the enduring types 3 4 5 6 8 12 15, players 9 10 11 the fast types 14
// 13 1 (in ascending id to players 11, 10, 9). The fastest types are 14, 0
// and 13, but the recorded player_param has pt_max 1 and
// allow_mult_default_type 0: type 0 is the goalkeeper's, and the server
// would refuse it for player 11. Each command goes out in a datagram of its
// own: the server reads one command per datagram of a coach.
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
    "(change_player_type 11 1)",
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
    EXPECT_TRUE(logged("Player 11 Type = 1\n"));
    EXPECT_TRUE(logged("Player 10 Type = 13\n"));
    EXPECT_TRUE(logged("Player 9 Type = 14\n"));
    EXPECT_TRUE(logged("Change: (change_player_type 1 0)(change_player_type 2 3)\n"));
    // The cycle's command is an empty one: nothing went out but the changes
    // and the answers to the 18 player types.
    EXPECT_EQ(coach->server().getSent().size(), 18 + changes().size());
    ASSERT_NE(coach->getPendingCommand(), nullptr);
    EXPECT_EQ(coach->getPendingCommand()->toString(), "");
}

// No type is asked for a player of ours that no see_global has shown (the
// server would answer "(warning no_such_player)"): his step passes, and the
// players on the field get the types they get in a full team.
TEST_F(AdvancedCoachTest, NoTypeIsAskedForAPlayerWhoIsNotOnTheField)
{
    struct Case {
        const char* entry;  // the player's entry in the recorded see_global
        int unum;
    };
    const Case cases[] = {
        {" ((p \"Alpha\" 11) -8 20 0 0 0 0)", 11},
        {" ((p \"Alpha\" 1 goalie) -50 0 0 0 0 0)", 1},
        {" ((p \"Alpha\" 5) -35 20 0 0 0 0)", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unum);
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
        workspace.enter();
        coach.reset(new DrivenCoach<AdvancedCoach>);
        mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
        coach->feed({"(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
        feedRecordedParameters();
        const std::string seeGlobal = replaced(recording().seeGlobal, c.entry, "");
        for (int step = 0; step < 12; ++step)
            coach->feed({seeGlobal});
        std::vector<std::string> expected;
        for (const char* change : RECORDED_CHANGES)
            if (std::string(change).find("(change_player_type " + std::to_string(c.unum) + " ") != 0)
                expected.push_back(change);
        EXPECT_EQ(changes(), expected);
        EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTES_DONE);
        EXPECT_TRUE(logged("No type to ask for player " + std::to_string(c.unum) + ": not on the field\n"));
    }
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

// Players left without a type the server accepts are not asked for one.
TEST_F(AdvancedCoachTest, FewerAnnouncedTypesLeaveTheOtherPlayersUnasked)
{
    feedParameters(recording().serverParam, replaced(recording().playerParam, "(player_types 18)", "(player_types 5)"),
                   5);
    ASSERT_TRUE(coach->arePlayerTypesKnown());
    coach->chooseSubstituteTypes();
    // Type 0 is the goalkeeper's (pt_max 1). Fast: 1, 2, 3 to players 11,
    // 10, 9; enduring: 4 to player 2; nothing for players 3 to 8.
    const int none = AdvancedCoach::NO_TYPE;
    const int expected[] = {4, none, none, none, none, none, none, 3, 2, 1};
    for (int unum = 2; unum <= 11; ++unum)
        EXPECT_EQ(coach->getSubstituteType(unum), expected[unum - 2]) << unum;
    for (int step = 0; step < 12; ++step)
        coach->feed({recording().seeGlobal});
    EXPECT_EQ(changes(), (std::vector<std::string>{"(change_player_type 1 0)", "(change_player_type 2 4)",
                                                   "(change_player_type 9 3)", "(change_player_type 10 2)",
                                                   "(change_player_type 11 1)"}));
    EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTES_DONE);
}

// No type is asked for more players than pt_max allows; the default type
// counts the goalkeeper unless allow_mult_default_type is set. The recorded
// types' fastest are 14, 0 and 13, then 1.
TEST_F(AdvancedCoachTest, NoTypeIsAskedForMorePlayersThanTheServerAllows)
{
    ASSERT_NE(recording().playerParam.find("(allow_mult_default_type 0)"), std::string::npos);
    ASSERT_NE(recording().playerParam.find("(pt_max 1)"), std::string::npos);
    struct Case {
        const char* allowMult;
        const char* ptMax;
        std::vector<std::string> changes;
    };
    const std::vector<std::string> enduring(std::begin(RECORDED_CHANGES) + 1, std::begin(RECORDED_CHANGES) + 10);
    const auto with = [&](std::vector<std::string> head, const std::string& last) {
        head.insert(head.end(), enduring.begin(), enduring.end());
        head.push_back(last);
        return head;
    };
    const Case cases[] = {
        // As recorded: type 0 only for the goalkeeper.
        {"0", "1", with({"(change_player_type 1 0)"}, "(change_player_type 11 1)")},
        // Type 0 for several players: player 11 gets it.
        {"1", "1", with({"(change_player_type 1 0)"}, "(change_player_type 11 0)")},
        {"0", "2", with({"(change_player_type 1 0)"}, "(change_player_type 11 0)")},
        // No type for anybody; with allow_mult_default_type type 0 for any
        // number of players.
        {"0", "0", {}},
        {"1", "0", {"(change_player_type 1 0)", "(change_player_type 11 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("allow_mult_default_type ") + c.allowMult + ", pt_max " + c.ptMax);
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
        workspace.enter();
        coach.reset(new DrivenCoach<AdvancedCoach>);
        mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
        coach->feed({"(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
        std::string playerParam = replaced(recording().playerParam, "(allow_mult_default_type 0)",
                                           std::string("(allow_mult_default_type ") + c.allowMult + ")");
        playerParam = replaced(playerParam, "(pt_max 1)", std::string("(pt_max ") + c.ptMax + ")");
        feedParameters(recording().serverParam, playerParam);
        for (int step = 0; step < 12; ++step)
            coach->feed({recording().seeGlobal});
        EXPECT_EQ(changes(), c.changes);
        EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTES_DONE);
    }
}

TEST_F(AdvancedCoachTest, NothingIsSaidOrChangedWithoutServerParameters)
{
    coach->feed({recording().seeGlobal});
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(coach->arePlayerTypesKnown());
    EXPECT_EQ(coach->getSubstituteIndex(), AdvancedCoach::SUBSTITUTE_GOALIE_STEP);
}

// An integer parameter that is no number in the int range is refused as one
// that is no number: the coach says nothing and changes nobody. 1e30 (found
// by fuzzing) was once converted to an int anyway. The say budget counts
// before kick-off; the freeform periods in play on, here with the window
// otherwise open from the fifth cycle of play on (wait 2, send 5).
TEST_F(AdvancedCoachTest, IntegerParametersOutsideTheIntRangeAreRefused)
{
    struct Case {
        const char* name;
        const char* value;
        bool playOn;
    };
    const Case cases[] = {
        {"say_coach_cnt_max", "1e30", false},
        {"say_coach_cnt_max", "-2147483649", false},
        {"say_coach_cnt_max", "nan", false},
        {"freeform_send_period", "2147483648", true},
        {"freeform_wait_period", "-1e10", true},
    };
    std::string periods = replaced(recording().serverParam, "(freeform_wait_period 600)", "(freeform_wait_period 2)");
    periods = replaced(periods, "(freeform_send_period 20)", "(freeform_send_period 5)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.value);
        const std::string name = std::string("(") + c.name + " ";
        const std::string::size_type at = periods.find(name);
        ASSERT_NE(at, std::string::npos);
        std::string serverParam = periods;
        serverParam.replace(at, periods.find(')', at) + 1 - at, name + c.value + ")");
        // Play on first: the batch of parameters ends with the cycle's process.
        if (c.playOn)
            coach->feed({"(hear 1 referee play_on)"});
        feedParameters(serverParam, recording().playerParam);
        for (int cycle = 1; cycle <= 12; ++cycle)
            coach->feed({seeGlobalAt(c.playOn ? cycle : 0)});
        EXPECT_TRUE(changes().empty());
        EXPECT_TRUE(logged(std::string("Parameter ") + c.name + " is not an integer (" + c.value + "), kept "));
    }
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

namespace {

class AdvancedCoachLogoTest : public AdvancedCoachTest {
protected:
    AdvancedCoachLogoTest()
    {
        coach.reset();
        Logger::reset();
        mainLog = nullptr;
        Config::reset();
        logoWorkspace.reset(new CoachDirectory("[Server]\nOffline = True\n[Public]\nUseTeamGraphic = True\n"));
        logoWorkspace->enter();
        coach.reset(new DrivenCoach<AdvancedCoach>);
        coach->feed({"(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
        feedRecordedParameters();
    }

    // The tile datagrams sent so far, and the (x, y) of each.
    std::vector<std::pair<int, int>> tilesSent()
    {
        std::vector<std::pair<int, int>> found;
        for (const std::string& text : coach->server().getSent()) {
            int x = -1;
            int y = -1;
            if (std::sscanf(text.c_str(), "(team_graphic (%d %d ", &x, &y) == 2)
                found.push_back(std::make_pair(x, y));
        }
        return found;
    }

    std::unique_ptr<CoachDirectory> logoWorkspace;
};

// The tiles in descending key order, 32 per run of the coach's work, each
// as one datagram with the tile's text; acknowledged tiles are never sent
// again, and nothing goes out once the game has started.
TEST_F(AdvancedCoachLogoTest, UploadsEveryTileUntilTheServerHasAcknowledgedIt)
{
    coach->feed({seeGlobalAt(0)});
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 32; ++i)
        expected.push_back(std::make_pair(31 - i / 8, 7 - i % 8));
    EXPECT_EQ(tilesSent(), expected);
    std::ostringstream tile;
    coach->getTeamGraphic().getTile(31, 7)->print(tile);
    EXPECT_NE(std::find(coach->server().getSent().begin(), coach->server().getSent().end(),
                        "(team_graphic (31 7 " + tile.str() + "))"),
              coach->server().getSent().end());

    // All but (31, 7) and (28, 0) acknowledged: those two come again first.
    std::vector<std::string> acks;
    for (const std::pair<int, int>& sent : expected)
        if (sent != std::make_pair(31, 7) && sent != std::make_pair(28, 0))
            acks.push_back("(ok team_graphic " + std::to_string(sent.first) + " " + std::to_string(sent.second) + ")");
    coach->feed(acks);
    coach->feed({seeGlobalAt(0)});
    const std::vector<std::pair<int, int>> all = tilesSent();
    const std::vector<std::pair<int, int>> second(all.begin() + 32, all.end());
    ASSERT_EQ(second.size(), 32u);
    EXPECT_EQ(second[0], std::make_pair(31, 7));
    EXPECT_EQ(second[1], std::make_pair(28, 0));
    EXPECT_EQ(second[2], std::make_pair(27, 7));

    // Every tile acknowledged: the next cycles send none.
    acks.clear();
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 8; ++y)
            acks.push_back("(ok team_graphic " + std::to_string(x) + " " + std::to_string(y) + ")");
    coach->feed(acks);
    const std::size_t before = tilesSent().size();
    coach->feed({seeGlobalAt(0)});
    EXPECT_EQ(tilesSent().size(), before);

}

TEST_F(AdvancedCoachLogoTest, NothingIsUploadedAfterKickOff)
{
    coach->feed({seeGlobalAt(1)});
    coach->feed({seeGlobalAt(2)});
    EXPECT_TRUE(tilesSent().empty());
}

// At most 2048 attempts in one server cycle; a tile the graphic lacks is
// refused with a warning.
TEST_F(AdvancedCoachLogoTest, AttemptsAreLimitedPerServerCycle)
{
    coach->feed({seeGlobalAt(5)});
    const TeamGraphic& graphic = coach->getTeamGraphic();
    for (int attempt = 1; attempt <= 2048; ++attempt)
        ASSERT_TRUE(coach->sendTeamGraphicTile(0, 0, graphic)) << attempt;
    const std::size_t sent = coach->server().getSent().size();
    EXPECT_FALSE(coach->sendTeamGraphicTile(0, 0, graphic));
    EXPECT_EQ(coach->server().getSent().size(), sent);
    // A new server cycle starts the count again.
    coach->feed({seeGlobalAt(6)});
    EXPECT_TRUE(coach->sendTeamGraphicTile(0, 0, graphic));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(coach->sendTeamGraphicTile(32, 0, graphic));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              " ORVANTI coach:  ***WARNING*** The xpm tile (32,0) does not found in the team graphic.\n");
}
}
