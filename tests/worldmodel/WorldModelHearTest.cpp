/*
 * Checks how WorldModelHear reads hear messages. Referee words set the play mode, the virtual play
 * mode (the event) and the countdown, stop or move the ball and mark carded players. Senders are
 * routed to their readers or ignored, and malformed messages throw MessageError. Online-coach
 * texts set opponent player types, the marking table and coach mark targets. Each fixture test
 * gets a fresh model built after the configuration and a capturing main log are installed, and
 * TearDown resets every shared static. Results are read through getters and through substrings of
 * the captured log, and one test replays recorded transcripts through a driver.
 */
#include "worldmodel/WorldModelHear.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A model whose body is teammate 10, with the recorded server's parameters.
class WorldModelHearTest : public ::testing::Test {
protected:
    // The configuration and the capturing log are installed before the model is created, so the
    // model is built under the Alpha configuration and the log lines the tests look for are
    // captured in mainLog.
    void SetUp() override
    {
        WorldModelDriver::configure("Alpha");
        // The fixture only keeps the address of the stream that install returns and never deletes
        // it.
        mainLog = &CapturingLogStream::install("MainLog");
        model = std::make_unique<WorldModelHear>();
        build = std::make_unique<WorldModelBuilder>(*model);
    }
    void TearDown() override
    {
        // The builder goes first because it was built from a reference to *model. The shared
        // statics are cleared afterwards so that no possession counts, post numbers, log streams
        // or configuration carry into the next test.
        build.reset();
        model.reset();
        Share::reset();
        WorldModelUtilities::resetPostNums();
        Logger::reset();
        Config::reset();
    }

    // The parsed expression is dereferenced and passed on. A MessageError from either step reaches
    // the test unchanged, which the EXPECT_THROW cases depend on.
    void hear(const std::string& text) { model->parseHear(*SExpression::parseMessage(text)); }
    // For example, referee("play_on") sends "(hear 0 referee play_on)".
    void referee(const std::string& word) { hear("(hear 0 referee " + word + ")"); }
    // Searches everything captured since SetUp, so a line written by an earlier step in the same
    // test still matches.
    bool logged(const std::string& text) const { return mainLog->text().find(text) != std::string::npos; }

    CapturingLogStream* mainLog = nullptr;
    std::unique_ptr<WorldModelHear> model;
    std::unique_ptr<WorldModelBuilder> build;
};

// What a referee word leaves: KEPT_* means unchanged.
constexpr int KEPT_MODE = -1;
// The recorded server's drop_ball_time: the countdown of the kick-off and
// set-play words.
constexpr int DROP = 100;

// Every word is heard once per side. A word ending in _l or _r gives the own or the opponent
// variant depending on the side, and side-neutral words give the same result for both.
TEST_F(WorldModelHearTest, RefereeWordsSetPlayModeEventAndCountdownFromOurSide)
{
    struct Case {
        const char* word;
        int modeLeft, modeRight;   // play mode heard by a left / right player
        int eventLeft, eventRight; // virtual play mode heard by a left / right player
        int countdown;
    };
    // For example, a left player hearing indirect_free_kick_r gets PM_FREE_KICK_OPP with event
    // VPM_INDIRECT_FREE_KICK_OPP and countdown DROP. A right player gets PM_FREE_KICK with
    // VPM_INDIRECT_FREE_KICK. Words without a readable side, such as goal and kick_off_x, change
    // neither mode nor event.
    const Case cases[] = {
        {"before_kick_off", PM_BEFORE_KICK_OFF, PM_BEFORE_KICK_OFF, KEPT_MODE, KEPT_MODE, 0},
        {"play_on", PM_PLAY_ON, PM_PLAY_ON, VPM_NONE, VPM_NONE, 0},
        {"kick_off_l", PM_KICK_OFF, PM_KICK_OFF_OPP, KEPT_MODE, KEPT_MODE, DROP},
        {"kick_off_r", PM_KICK_OFF_OPP, PM_KICK_OFF, KEPT_MODE, KEPT_MODE, DROP},
        {"free_kick_r", PM_FREE_KICK_OPP, PM_FREE_KICK, KEPT_MODE, KEPT_MODE, DROP},
        {"indirect_free_kick_r", PM_FREE_KICK_OPP, PM_FREE_KICK, VPM_INDIRECT_FREE_KICK_OPP, VPM_INDIRECT_FREE_KICK,
         DROP},
        {"kick_in_l", PM_KICK_IN, PM_KICK_IN_OPP, KEPT_MODE, KEPT_MODE, DROP},
        {"offside_l", PM_OFFSIDE, PM_OFFSIDE_OPP, KEPT_MODE, KEPT_MODE, 30},
        {"foul_charge_r", PM_FOUL_CHARGE_OPP, PM_FOUL_CHARGE, KEPT_MODE, KEPT_MODE, 0},
        {"goal_kick_l", PM_GOAL_KICK, PM_GOAL_KICK_OPP, VPM_NONE, VPM_NONE, DROP},
        {"corner_kick_r", PM_CORNER_KICK_OPP, PM_CORNER_KICK, KEPT_MODE, KEPT_MODE, DROP},
        {"free_kick_fault_l", PM_FREE_KICK_FAULT, PM_FREE_KICK_FAULT_OPP, KEPT_MODE, KEPT_MODE, 30},
        {"catch_fault_r", PM_CATCH_FAULT_OPP, PM_CATCH_FAULT, KEPT_MODE, KEPT_MODE, 30},
        {"penalty_setup_l", PM_PENALTY_SETUP, PM_PENALTY_SETUP_OPP, VPM_NONE, VPM_NONE, 100},
        {"penalty_ready_r", PM_PENALTY_READY_OPP, PM_PENALTY_READY, VPM_NONE, VPM_NONE, 50},
        {"goal_l_1", PM_GOAL, PM_GOAL_OPP, KEPT_MODE, KEPT_MODE, 50},
        {"goal_r_12", PM_GOAL_OPP, PM_GOAL, KEPT_MODE, KEPT_MODE, 50},
        {"drop_ball", KEPT_MODE, KEPT_MODE, VPM_DROP_BALL, VPM_DROP_BALL, 0},
        {"time_up_without_a_team", PM_TIME_UP_WITHOUT_A_TEAM, PM_TIME_UP_WITHOUT_A_TEAM, KEPT_MODE, KEPT_MODE, 0},
        {"time_up", PM_TIME_UP, PM_TIME_UP, KEPT_MODE, KEPT_MODE, 0},
        {"time_over", PM_TIME_UP, PM_TIME_UP, KEPT_MODE, KEPT_MODE, 0},
        {"half_time", KEPT_MODE, KEPT_MODE, VPM_HALF_TIME, VPM_HALF_TIME, 0},
        {"time_extended", KEPT_MODE, KEPT_MODE, VPM_TIME_EXTENDED, VPM_TIME_EXTENDED, 0},
        {"penalty_draw", KEPT_MODE, KEPT_MODE, VPM_PENALTY_DRAW, VPM_PENALTY_DRAW, 0},
        {"goalie_catch_ball_r", KEPT_MODE, KEPT_MODE, VPM_GOALIE_CATCH_BALL_OPP, VPM_GOALIE_CATCH_BALL, 0},
        {"foul_r", KEPT_MODE, KEPT_MODE, VPM_FOUL_OPP, VPM_FOUL, 0},
        {"back_pass_l", PM_BACK_PASS, PM_BACK_PASS_OPP, KEPT_MODE, KEPT_MODE, 0},
        {"penalty_onfield_l", KEPT_MODE, KEPT_MODE, VPM_PENALTY_ONFIELD, VPM_PENALTY_ONFIELD_OPP, 0},
        {"penalty_miss_r", KEPT_MODE, KEPT_MODE, VPM_PENALTY_MISS_OPP, VPM_PENALTY_MISS, 0},
        {"penalty_score_l", KEPT_MODE, KEPT_MODE, VPM_PENALTY_SCORE, VPM_PENALTY_SCORE_OPP, 0},
        {"penalty_winner_r", KEPT_MODE, KEPT_MODE, VPM_PENALTY_WINNER_OPP, VPM_PENALTY_WINNER, 0},
        {"penalty_foul_l", KEPT_MODE, KEPT_MODE, VPM_PENALTY_FOUL, VPM_PENALTY_FOUL_OPP, 0},
        {"penalty_taken_r", KEPT_MODE, KEPT_MODE, VPM_PENALTY_TAKEN_OPP, VPM_PENALTY_TAKEN, 0},
        // Words of the current server this player does not use, and nonsense.
        {"yellow_card_l_5", KEPT_MODE, KEPT_MODE, KEPT_MODE, KEPT_MODE, 0},
        {"illegal_defense_r", KEPT_MODE, KEPT_MODE, KEPT_MODE, KEPT_MODE, 0},
        {"goal", KEPT_MODE, KEPT_MODE, KEPT_MODE, KEPT_MODE, 0},
        {"kick_off_x", KEPT_MODE, KEPT_MODE, KEPT_MODE, KEPT_MODE, 0},
    };
    // The side decides which suffix counts as ours, so the same table is checked from both halves.
    for (Side side : {SI_LEFT, SI_RIGHT}) {
        model->setSide(side);
        for (const Case& c : cases) {
            // A known starting state: a set play with a countdown and some event.
            referee("corner_kick_l");
            // VPM_TIME_EXTENDED serves as a marker, so any word that leaves the event alone still
            // shows it afterwards. Because corner_kick_l has just set the countdown to DROP, every
            // case expecting 0 shows that the word resets the countdown, even an unknown one such
            // as yellow_card_l_5.
            model->setVirtualPlayMode(VPM_TIME_EXTENDED);
            // Read after the corner kick, so it is PM_CORNER_KICK for a left player and
            // PM_CORNER_KICK_OPP for a right one.
            const PlayMode modeBefore = model->getPlayMode();
            const int mode = side == SI_LEFT ? c.modeLeft : c.modeRight;
            const int event = side == SI_LEFT ? c.eventLeft : c.eventRight;

            referee(c.word);
            // The KEPT_MODE marker resolves to the mode held before the word.
            EXPECT_EQ(model->getPlayMode(), mode == KEPT_MODE ? modeBefore : mode) << c.word << " side " << side;
            EXPECT_EQ(model->getVirtualPlayMode(), event == KEPT_MODE ? VPM_TIME_EXTENDED : event)
                << c.word << " side " << side;
            // The countdown has no kept case: each word sets it, to 0 if nothing else applies.
            EXPECT_EQ(model->getPlayModeRemainCycle(), c.countdown) << c.word << " side " << side;
        }
    }
}

// The set-play words count down the server's drop time; a server that
// announces none, or 0 (it never drops the ball), gives 200. The other
// words keep their own countdowns.
TEST_F(WorldModelHearTest, SetPlayCountdownStartsAtTheServersDropBallTime)
{
    struct Case { const char* param; int start; };
    // drop_ball_time 60 is used as given, while 0 and the unreadable x both fall back to 200.
    for (const Case& c : {Case{"(server_param (drop_ball_time 60))", 60}, Case{"(server_param (drop_ball_time 0))", 200},
                          Case{"(server_param (drop_ball_time x))", 200}}) {
        // A separate model on the stack, so the default of 200 is checked before any parameter or
        // referee word has touched it.
        WorldModelHear fresh;
        EXPECT_EQ(fresh.getSetPlayCycles(), 200) << "no parameter yet";
        fresh.initServerParam(*SExpression::parseMessage(c.param));
        EXPECT_EQ(fresh.getSetPlayCycles(), c.start) << c.param;
        // Each of the six set-play words restarts the countdown at the set-play length, e.g. 60
        // for the first parameter.
        for (const char* word : {"kick_off_l", "free_kick_r", "indirect_free_kick_l", "kick_in_r", "goal_kick_l",
                                 "corner_kick_r"}) {
            fresh.parseHear(*SExpression::parseMessage(std::string("(hear 0 referee ") + word + ")"));
            EXPECT_EQ(fresh.getPlayModeRemainCycle(), c.start) << c.param << " " << word;
        }
        // Case is reused here with param holding a referee word. These words keep fixed countdowns
        // whatever drop_ball_time says: penalty_setup_l gives 100 even when the set-play length is
        // 60.
        for (const Case& other : {Case{"offside_l", 30}, Case{"goal_r_1", 50}, Case{"penalty_setup_l", 100}}) {
            fresh.parseHear(*SExpression::parseMessage(std::string("(hear 0 referee ") + other.param + ")"));
            EXPECT_EQ(fresh.getPlayModeRemainCycle(), other.start) << c.param << " " << other.param;
        }
    }
}

// A ball moving at (1, 0.5) keeps its velocity through play_on. Any other word, including unknown
// ones such as illegal_defense_l and yellow_card_r_3, zeroes the velocity but leaves the position
// at x = 10.
TEST_F(WorldModelHearTest, RefereeWordsStopTheBallExceptPlayOn)
{
    Ball& ball = build->ball(10, 5);
    ball.getVel() = Vector(1, 0.5f);
    referee("play_on");
    EXPECT_FLOAT_EQ(ball.getVel().getX(), 1);
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 10);

    for (const char* word : {"offside_r", "illegal_defense_l", "yellow_card_r_3", "half_time"}) {
        // The velocity is set again before each word, so every word is checked against a moving
        // ball.
        ball.getVel() = Vector(1, 0.5f);
        referee(word);
        EXPECT_FLOAT_EQ(ball.getVel().getX(), 0) << word;
        EXPECT_FLOAT_EQ(ball.getVel().getY(), 0) << word;
        EXPECT_FLOAT_EQ(ball.getPos().getX(), 10) << word;
    }
}

// kick_off_r moves the ball from (10, 5) to the centre spot and keeps it valid. A drop ball then
// invalidates the ball but keeps the kick-off mode, which for the fixture's default side is the
// opponent's.
TEST_F(WorldModelHearTest, KickOffCentresTheBallAndDropBallForgetsIt)
{
    Ball& ball = build->ball(10, 5);
    referee("kick_off_r");
    EXPECT_FLOAT_EQ(ball.getPos().getX(), 0);
    EXPECT_FLOAT_EQ(ball.getPos().getY(), 0);
    EXPECT_TRUE(ball.isValid());

    referee("drop_ball");
    EXPECT_FALSE(ball.isValid());
    EXPECT_EQ(model->getPlayMode(), PM_KICK_OFF_OPP);
}

// Every referee message stamps the cycle count, even an unknown word. The play-on cycles count
// from the last play_on: 50 − 42 = 8.
TEST_F(WorldModelHearTest, PlayOnAndEveryRefereeMessageStampTheCycleCount)
{
    model->setCycleCount(42);
    referee("play_on");
    EXPECT_EQ(model->getRefereeCycleCount(), 42);
    EXPECT_EQ(model->getPlayOnCycles(), 0);
    model->setCycleCount(50);
    referee("nonsense");
    EXPECT_EQ(model->getRefereeCycleCount(), 50);
    EXPECT_EQ(model->getPlayOnCycles(), 8);
    EXPECT_TRUE(logged("refereeHear : nonsense"));
    EXPECT_TRUE(logged("refereeHear : unknown word nonsense, play mode kept"));
}

// What play on ends: the set play's mode, which a drop ball keeps, and the
// event, which tells the drop ball apart.
TEST_F(WorldModelHearTest, PlayOnRecordsWhenItBeganAndThePlayModeItEnded)
{
    // Before any play_on, the recorded mode is the start mode.
    EXPECT_EQ(model->getPlayModeBeforePlayOn(), PM_BEFORE_KICK_OFF);
    struct Case {
        std::vector<std::string> words;
        PlayMode mode;
        VirtualPlayMode event;
    };
    // After goalie_catch_ball_r and then free_kick_r, the mode is the free kick but the event is
    // still the goalie catch. A play_on heard during play on records PM_PLAY_ON with VPM_NONE, the
    // event the previous play_on set.
    const Case cases[] = {
        {{"kick_in_l"}, PM_KICK_IN, VPM_NONE},
        {{"goalie_catch_ball_r", "free_kick_r"}, PM_FREE_KICK_OPP, VPM_GOALIE_CATCH_BALL_OPP},
        {{"free_kick_l", "drop_ball"}, PM_FREE_KICK, VPM_DROP_BALL},
        {{}, PM_PLAY_ON, VPM_NONE},
    };
    // Cases start 100 cycles apart, so a stamp left over from the previous case cannot pass.
    int cycle = 100;
    for (const Case& c : cases) {
        model->setCycleCount(cycle);
        for (const std::string& word : c.words)
            referee(word);
        // The cycle count and the current cycle differ (cycle+5 and cycle+7) so that each getter
        // is shown to read its own clock.
        model->setCycleCount(cycle + 5);
        model->setCurCycle(cycle + 7);
        referee("play_on");
        EXPECT_EQ(model->getPlayOnStartCount(), cycle + 5);
        EXPECT_EQ(model->getPlayOnStartCycle(), cycle + 7);
        EXPECT_EQ(model->getPlayModeBeforePlayOn(), c.mode) << cycle;
        EXPECT_EQ(model->getVirtualPlayModeBeforePlayOn(), c.event) << cycle;
        cycle += 100;
    }
}

// The number in a card word is a uniform number, while fullPlayer takes an index. So
// yellow_card_l_5 marks teammate index 4, and red_card_r_11 marks opponent index 10.
TEST_F(WorldModelHearTest, CardWordsMarkTheCardedPlayer)
{
    referee("yellow_card_l_5");
    referee("red_card_r_11");
    EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, 4)->getCardMark(), 1);
    EXPECT_EQ(model->fullPlayer(TID_OPPONENT, 10)->getCardMark(), 1);
    EXPECT_TRUE(logged("refereeHear : card for teammate 5"));
    // A card word naming no player is an unknown word and marks nobody.
    referee("yellow_card_l_12");
    referee("yellow_card_l_x");
    EXPECT_TRUE(logged("refereeHear : unknown word yellow_card_l_12"));
    EXPECT_TRUE(logged("refereeHear : unknown word yellow_card_l_x"));
}

TEST_F(WorldModelHearTest, SendersReachTheirReadersOrAreIgnored)
{
    // On the left, only online_coach_left is read. The right coach's message reaches no reader and
    // logs nothing.
    model->setSide(SI_LEFT);
    hear("(hear 3 online_coach_right (freeform \"T00000000000\"))");
    EXPECT_FALSE(logged("parseTeammateCoachHear"));
    // A type text of all zeros gives every opponent type 0; the log line for opponent 11 shows it
    // was read.
    hear("(hear 3 online_coach_left (freeform \"T00000000000\"))");
    EXPECT_TRUE(logged("AOTR: Opp Num 11 setted to type 0"));

    // A teammate's say heard from direction −45 with number 7 refreshes defence attention and
    // records 7 as the sender.
    hear("(hear 3 -45 our 7 \"7000000000\")");
    EXPECT_TRUE(logged("WorldModelHear : Defense attention refreshed!"));
    EXPECT_EQ(model->getHeardSender(), 7);

    // Messages from self and from opponents must leave the log exactly as it was and keep the play
    // mode.
    const std::string before = mainLog->text();
    hear("(hear 3 self \"abc\")");
    hear("(hear 3 30 opp \"abc\")");
    EXPECT_EQ(mainLog->text(), before);
    EXPECT_EQ(model->getPlayMode(), PM_BEFORE_KICK_OFF);

    struct Case { const char* message; const char* line; };
    // Unknown senders, an unknown word after the direction, and teammate numbers outside 1..11 are
    // logged and ignored without throwing.
    for (const Case& c : {Case{"(hear 3 coach \"hello\")", "hear: unknown sender coach, message ignored"},
                          Case{"(hear 3 45x our 7 \"abc\")", "hear: unknown sender 45x, message ignored"},
                          Case{"(hear 3 30 their 7 \"abc\")", "hear: unknown word their after the direction"},
                          Case{"(hear 3 30 our 12 \"abc\")", "hear: teammate number 12 out of range"},
                          Case{"(hear 3 30 our 0 \"abc\")", "hear: teammate number 0 out of range"}}) {
        EXPECT_NO_THROW(hear(c.message)) << c.message;
        EXPECT_TRUE(logged(c.line)) << c.message;
    }
    // Shows that the out-of-range number 12 never reached the teammate say reader.
    EXPECT_FALSE(logged("say message of teammate 12"));
}

TEST_F(WorldModelHearTest, MalformedHearMessagesThrowAndChangeNothing)
{
    // kick_in_l leaves PM_KICK_IN with countdown DROP. Every malformed message below must throw
    // and leave both exactly as they were.
    referee("kick_in_l");
    for (const char* message : {"(hear)", "(hear 3)", "(hear x referee play_on)", "(hear (3) referee play_on)",
                                "(hear 3 referee)", "(hear 3 referee (play_on))", "(hear 3 online_coach_left abc)",
                                "(hear 3 self)", "(hear 3 30)", "(hear 3 30 our)", "(hear 3 30 our x \"abc\")",
                                "(hear 3 30 our 7)", "(hear 3 30 opp)"}) {
        EXPECT_THROW(hear(message), MessageError) << message;
        EXPECT_EQ(model->getPlayMode(), PM_KICK_IN) << message;
        EXPECT_EQ(model->getPlayModeRemainCycle(), DROP) << message;
    }
}

// Every hear message the recorded players received is understood: none is
// dropped, no word is unknown, and the play mode follows the referee.
TEST(WorldModelHearTranscript, EveryRecordedHearMessageIsUnderstood)
{
    // The expected mode after goal_l_ depends on the recorded side: our goal for the left player
    // and the opponent's for the right goalie.
    struct Case { const char* file; bool goalie; PlayMode afterLeftGoal; };
    for (const Case& c : {Case{"player-left-10.txt", false, PM_GOAL}, Case{"goalie-right-1.txt", true, PM_GOAL_OPP}}) {
        // Without a fixture, the configuration and log are set up inside the loop and reset at its
        // end, once per transcript.
        WorldModelDriver::configure(c.goalie ? "Beta" : "Alpha");
        CapturingLogStream& mainLog = CapturingLogStream::install("MainLog");
        {
            // The model and driver live in an inner scope so that they are destroyed before Logger
            // and Config are reset.
            WorldModelHear model;
            WorldModelDriver driver(model, c.goalie);
            int heard = 0;
            for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(c.file)) {
                // Lines other than hear messages go to the driver, so the model's state follows
                // the recorded game between hear messages.
                if (line.text.compare(0, 6, "(hear ") != 0) {
                    driver.feed(line.text);
                    continue;
                }
                ++heard;
                // Hear lines bypass the driver so that each one must parse without throwing.
                EXPECT_NO_THROW(model.parseHear(*SExpression::parseMessage(line.text))) << line.text;
                if (line.text.find("goal_l_") != std::string::npos) {
                    EXPECT_EQ(model.getPlayMode(), c.afterLeftGoal) << c.file;
                }
                if (line.text.find("kick_off_l") != std::string::npos) {
                    EXPECT_EQ(model.getPlayMode(), c.goalie ? PM_KICK_OFF_OPP : PM_KICK_OFF) << c.file;
                }
            }
            // At least 11 hear lines are required so the test cannot pass on a transcript without
            // them.
            EXPECT_GT(heard, 10) << c.file;
            EXPECT_TRUE(driver.getDropped().empty()) << c.file;
            // No "unknown" anywhere in the log covers unknown senders and unknown words alike.
            EXPECT_EQ(mainLog.text().find("unknown"), std::string::npos) << c.file;
        }
        Logger::reset();
        Config::reset();
    }
}

TEST_F(WorldModelHearTest, StartValuesGiveTheDefaultMarkingTableAndNeverHeardStamps)
{
    // The default table pairs these uniform numbers, in this order, with target 0.
    // getMarkPairIndex must invert it exactly.
    const int unums[WorldModelHear::MARK_PAIR_COUNT] = {2, 3, 7, 4, 5, 6, 8};
    for (int j = 0; j < WorldModelHear::MARK_PAIR_COUNT; ++j) {
        EXPECT_EQ(model->getMarkPair(j).unum, unums[j]);
        EXPECT_EQ(model->getMarkPair(j).target, 0);
        EXPECT_EQ(model->getMarkPairIndex(unums[j]), j);
    }
    // Unum 9 is in no pair, so its index is NO_MARK_PAIR and its target is 0.
    EXPECT_EQ(model->getMarkPairIndex(9), WorldModelHear::NO_MARK_PAIR);
    EXPECT_EQ(model->getMarkPairTarget(9), 0);
    EXPECT_FALSE(model->getGoalRadarPlayer(3).isOpponent);
    EXPECT_EQ(model->getGoalRadarPlayer(3).unum, 0);
    EXPECT_EQ(model->getFastICHearCycle(), 100000);
    // Before kick-off the clock stands at 0: nothing reads as heard this cycle.
    ASSERT_EQ(model->getCurCycle(), 0);
    // Every stamp starts below −100000, so at cycle 0 none of them counts as heard recently.
    for (int stamp : {model->getDefenseAttentionCycle(), model->getHeardBallCycle(), model->getBallHearUpdateCycle(),
                      model->getPositioningHearCycle(), model->getHeardAttentionCycle(),
                      model->getVirtualPassCycle(), model->getGoalRadarCycle()})
        EXPECT_LT(stamp, -100000);
    EXPECT_FALSE(model->isCommanderReady());
}

// Ready needs the ball strictly beyond x = 15 (15 fails, 15.5 passes) or a possessor count above
// 20 with the ball at the centre (20 fails, 21 passes).
TEST_F(WorldModelHearTest, CommanderIsReadyWithTheBallAheadOrALongPossession)
{
    build->ball(15, 0);
    EXPECT_FALSE(model->isCommanderReady());
    build->ball(15.5f, 0);
    EXPECT_TRUE(model->isCommanderReady());
    build->ball(0, 0);
    Share::ourTeamBallPossessorCount = 20;
    EXPECT_FALSE(model->isCommanderReady());
    Share::ourTeamBallPossessorCount = 21;
    EXPECT_TRUE(model->isCommanderReady());
}

// With the default table, unums 2..8 get posts 5, 4, 3, 2, 8, 7, 6. For example, unum 6 reads
// posts[4] = 8.
TEST_F(WorldModelHearTest, DefaultMarkingTableGivesTheDefaultPosts)
{
    model->reassignPostNumbers();
    const int posts[] = {5, 4, 3, 2, 8, 7, 6}; // unums 2 to 8
    for (int unum = 2; unum <= 8; ++unum)
        EXPECT_EQ(WorldModelUtilities::getPostNum(unum), posts[unum - 2]) << unum;
}

TEST_F(WorldModelHearTest, HeardMarksAreClearedOnOffence)
{
    struct Case { const char* refereeWord; int possession; float ballX; bool cleared; };
    // Marks stay only in play on with possession ≤ 10 and ball x ≤ 25. A possession of 11 or a
    // ball at 25.5 clears them, and either kick-off clears them even with possession 0 and the
    // ball at the centre.
    for (const Case& c : {Case{"play_on", 10, 25, false}, Case{"play_on", 11, 0, true}, Case{"play_on", 0, 25.5f, true},
                          Case{"kick_off_r", 0, 0, true}, Case{"kick_off_l", 0, 0, true}}) {
        // A fresh model per case, so a clearing in one case cannot show in the next. Possession is
        // set anew each time because Share is not reset in the loop.
        model = std::make_unique<WorldModelHear>();
        build = std::make_unique<WorldModelBuilder>(*model);
        referee(c.refereeWord);
        build->ball(c.ballX, 0);
        Share::ourTeamBallPossessorInOffensiveMode = c.possession;
        model->clearHeardMarksOnOffense();
        for (int j = 0; j < WorldModelHear::MARK_PAIR_COUNT; ++j)
            EXPECT_EQ(model->getMarkPair(j).target, c.cleared ? WorldModelHear::CLEARED : 0) << c.refereeWord;
        EXPECT_EQ(model->getBlockerArea(), c.cleared ? WorldModelHear::CLEARED : 0) << c.refereeWord;
        // Clearing changes only the targets: pair 2 still belongs to unum 7.
        EXPECT_EQ(model->getMarkPair(2).unum, 7);
        EXPECT_TRUE(logged("ourTeamBallPossessorInOffensiveMode : " + std::to_string(c.possession)));
    }
}

TEST_F(WorldModelHearTest, HeardMarksExpireOnlyAfterACycleWithoutSayMessages)
{
    referee("kick_off_l");
    // The say stamp starts at 0, so at cycle 0 the marks still count as fresh and the blocker area
    // stays 0.
    model->expireHeardMarks(); // cycle 0: the start value of the say stamp
    EXPECT_EQ(model->getBlockerArea(), 0);
    model->setCurCycle(1);
    model->expireHeardMarks();
    // At cycle 1 a whole cycle has passed without say messages, so the blocker area is cleared.
    EXPECT_EQ(model->getBlockerArea(), WorldModelHear::CLEARED);
}

// ------------------------------------------------------- coach messages

class WorldModelHearCoachTest : public WorldModelHearTest {
protected:
    // Sends a form as the left online coach at time 3, which the fixture's body reads as its own
    // coach.
    void coach(const std::string& form) { hear("(hear 3 online_coach_left " + form + ")"); }
    void info(int cycle, const std::string& text)
    {
        // Builds "(info (cycle (true) \"text\"))". For example, info(20, t) sends "(info (20
        // (true) \"t\"))".
        coach("(info (" + std::to_string(cycle) + " (true) \"" + text + "\"))");
    }
    // Takes a uniform number and converts it to the index that fullPlayer expects.
    int opponentType(int unum) const { return model->fullPlayer(TID_OPPONENT, unum - 1)->getPlayerType(); }
};

TEST_F(WorldModelHearCoachTest, PlayerTypeTextSetsTheOpponentsTypes)
{
    // A 12-character text starting with T gives opponent k the type of character k. This text
    // gives opponents 1..11 types 0..10.
    coach("(freeform \"T0123456789A\")");
    for (int unum = 1; unum <= 11; ++unum)
        EXPECT_EQ(opponentType(unum), unum - 1) << unum;
    EXPECT_TRUE(logged("\tAOTR: Opp Num 11 setted to type 10"));

    // Other first letters are not read; wrong lengths and types that were not
    // announced (18 types: 'H' is the last) drop the whole text.
    for (const char* text : {"X11111111111", "T1111", "T11111111111H", "T1111111111I", "T111111111a1", "T"})
        coach(std::string("(freeform \"") + text + "\")");
    // Every rejected text is dropped whole, so the types set by the first text are all unchanged.
    for (int unum = 1; unum <= 11; ++unum)
        EXPECT_EQ(opponentType(unum), unum - 1) << unum;
    EXPECT_TRUE(logged("coach message dropped, a player-type text is not 12 characters long: \"T1111\""));
    EXPECT_TRUE(logged("coach message dropped, player type not announced: \"T1111111111I\""));
    coach("(freeform \"T11111111111\")");
    // This 13-character text is dropped, so opponent 11 keeps the type 1 given by the text before
    // it.
    coach("(freeform \"T00000000000H\")");
    EXPECT_EQ(opponentType(11), 1);
}

TEST_F(WorldModelHearCoachTest, InfoMessagesMoreThanFiveCyclesOldAreDropped)
{
    struct Case { int current; int sent; bool used; };
    // A text is used when it is at most five cycles old. 105 − 100 = 5 is used, while 106 − 100 =
    // 6 and 6 − 0 = 6 are dropped. A text dated ahead of the current cycle, sent 10 at cycle 3, is
    // also used.
    for (const Case& c : {Case{105, 100, true}, Case{106, 100, false}, Case{0, 0, true}, Case{4, 0, true},
                          Case{3, 10, true}, Case{6, 0, false}}) {
        // A fresh model per case, so only this case's text can have changed the table.
        model = std::make_unique<WorldModelHear>();
        build = std::make_unique<WorldModelBuilder>(*model);
        model->setCurCycle(c.current);
        info(c.sent, "6543210KKA");
        // A used text stamps the mark-table cycle with the current cycle and changes pair 0 to
        // unum 8. A dropped one leaves cycle 0 and pair 0 at unum 2.
        EXPECT_EQ(model->getMarkTableCycle(), c.used ? c.current : 0) << c.current << " " << c.sent;
        EXPECT_EQ(model->getMarkPair(0).unum, c.used ? 8 : 2) << c.current << " " << c.sent;
    }
    EXPECT_TRUE(logged("\t ** tuvanesh say male ghable enghelabe!! i deny!!"));
}

TEST_F(WorldModelHearCoachTest, MarkTableGivesTargetsAndTeammate11ChoosesHisOwn)
{
    // Teammate 11 does not take the coach's target. He picks the nearest valid opponent not given
    // to someone else, skipping unum 2 and opponents too far from the ball, which here leaves
    // opponent 7.
    build->ball(0, 0);
    build->player(TID_TEAMMATE, 11, -10, 0);
    build->player(TID_OPPONENT, 5, -12, 0);  // nearest to teammate 11, but given to teammate 2
    build->player(TID_OPPONENT, 6, -40, 0);  // near teammate 11, too far from the ball
    build->player(TID_OPPONENT, 7, -4, 0);   // the nearest one left
    build->player(TID_OPPONENT, 9, 10, 0);
    build->player(TID_OPPONENT, 2, -10, 1);  // 2 is never a choice
    info(0, "5K9ABKKKKU");
    const int targets[] = {5, 0, 9, 10, 11, 0, 0, 0, 0, 7}; // unums 2 to 11
    for (int unum = 2; unum <= 11; ++unum)
        EXPECT_EQ(model->getCoachMarkTarget(unum), targets[unum - 2]) << unum;
    // The body is teammate 10, whose coach target is 0.
    EXPECT_TRUE(logged("my MarkTarget : 0")); // the body is teammate 10
    // The default areas pair each defender with his new target.
    EXPECT_EQ(model->getMarkPairTarget(2), 5);
    EXPECT_EQ(model->getMarkPairTarget(4), 9);
    EXPECT_EQ(model->getMarkPairTarget(3), 0);

    // Teammate 11 not valid: his target stays; no opponent near: 0.
    WorldModelBuilder::forget(*model->fullPlayer(TID_TEAMMATE, 10));
    info(0, "KKKKKKKKKU");
    EXPECT_EQ(model->getCoachMarkTarget(11), 7);
    EXPECT_EQ(model->getCoachMarkTarget(2), 0);
    build->player(TID_TEAMMATE, 11, -10, 0);
    // With teammate 11 back and the ball at (50, 30), no opponent qualifies, so his target becomes
    // 0.
    build->ball(50, 30);
    info(0, "KKKKKKKKKU");
    EXPECT_EQ(model->getCoachMarkTarget(11), 0);
}

TEST_F(WorldModelHearCoachTest, AreasRebuildThePairsAndReachThePostsOneMessageLater)
{
    // The first text sets coach targets and the posts are taken from the default table. The second
    // text then rebuilds the pairs by area.
    info(0, "5K9ABKKKKU");
    model->reassignPostNumbers();
    info(0, "6543210KKA");
    // Pairs by area: the defenders in reverse, each with his coach target.
    const int unums[] = {8, 7, 6, 5, 4, 3, 2};
    for (int area = 0; area < WorldModelHear::MARK_PAIR_COUNT; ++area) {
        EXPECT_EQ(model->getMarkPair(area).unum, unums[area]) << area;
        EXPECT_EQ(model->getMarkPair(area).target, model->getCoachMarkTarget(unums[area])) << area;
    }
    EXPECT_EQ(model->getMarkPair(6).target, 5);
    EXPECT_TRUE(logged("parse area message"));
    // The posts came from the table held before the message: still the defaults.
    EXPECT_EQ(WorldModelUtilities::getPostNum(2), 5);
    EXPECT_EQ(WorldModelUtilities::getPostNum(8), 6);
    model->reassignPostNumbers();
    EXPECT_EQ(WorldModelUtilities::getPostNum(2), 6);
    EXPECT_EQ(WorldModelUtilities::getPostNum(8), 5);

    // An area nobody holds repeats the pair before it; area 0 falls back to 2.
    info(0, "1123456KKA");
    EXPECT_EQ(model->getMarkPair(0).unum, 2);
    EXPECT_EQ(model->getMarkPair(1).unum, 2);
    EXPECT_EQ(model->getMarkPair(2).unum, 4);
}

TEST_F(WorldModelHearCoachTest, GoalkeeperRebuildsThePairsWithoutReadingTheTables)
{
    model = std::make_unique<WorldModelHear>();
    // The builder makes the body teammate 1, marked as goalie.
    build = std::make_unique<WorldModelBuilder>(*model, 1);
    model->getBody()->setGoalie(true);
    model->setCurCycle(20);
    info(20, "6543210KKA");
    info(20, "1KKKKKKKKU");
    // The goalie stamps the table cycle but restores the default pairs (pair 0 unum 2, pair 2 unum
    // 7), sets no coach target and never logs the area parse.
    EXPECT_EQ(model->getMarkTableCycle(), 20);
    EXPECT_EQ(model->getMarkPair(0).unum, 2);
    EXPECT_EQ(model->getMarkPair(2).unum, 7);
    EXPECT_EQ(model->getCoachMarkTarget(2), 0);
    EXPECT_FALSE(logged("parse area message"));
}

TEST_F(WorldModelHearCoachTest, TextsWithCharactersOutOfRangeAreDropped)
{
    model->setCurCycle(10);
    struct Case { const char* form; const char* why; };
    // Texts of 9 or 11 characters and an unquoted text all fail the length check. A cycle of x or
    // −3 is rejected. None of these throws; each is logged with its reason.
    for (const Case& c : {Case{"(info (10 (true) \"012345KKA\"))", "the info text is not 10 characters"},
                          Case{"(info (10 (true) \"0123456KKAX\"))", "the info text is not 10 characters"},
                          Case{"(info (10 (true) 0123456KKA))", "the info text is not 10 characters"},
                          Case{"(info (10 (true) \"0123457KKA\"))", "area out of range"},
                          Case{"(info (10 (true) \"01234/6KKA\"))", "area out of range"},
                          Case{"(info (10 (true) \"KKKKCKKKKU\"))", "unknown mark target"},
                          Case{"(info (10 (true) \"K0KKKKKKKU\"))", "unknown mark target"},
                          Case{"(info (10 (true) \"0123456KKX\"))", "unknown kind"},
                          Case{"(info (x (true) \"0123456KKA\"))", "the cycle is no cycle"},
                          Case{"(info (-3 (true) \"0123456KKA\"))", "the cycle is no cycle"}}) {
        EXPECT_NO_THROW(coach(c.form)) << c.form;
        EXPECT_TRUE(logged(std::string("coach message dropped, ") + c.why)) << c.form;
    }
    // All the rejected texts left the table cycle at 0, pair 2 at unum 7 and unum 6's target at 0.
    EXPECT_EQ(model->getMarkTableCycle(), 0);
    EXPECT_EQ(model->getMarkPair(2).unum, 7);
    EXPECT_EQ(model->getCoachMarkTarget(6), 0);

    // Forms whose structure is wrong throw MessageError, while an advice form is accepted without
    // error.
    for (const char* form : {"((freeform) \"T\")", "(info)", "(info 10)", "(info (10 (true)))", "(freeform)",
                             "(freeform (x))"})
        EXPECT_THROW(coach(form), MessageError) << form;
    EXPECT_NO_THROW(coach("(advice (10 (true) \"x\"))"));
}

} // namespace
