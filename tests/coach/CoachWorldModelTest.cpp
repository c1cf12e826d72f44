/*
 * Tests how the coach world model reads see_global and hear messages, and how it answers questions
 * about seen players, both through a bare CoachWorldModel and through the whole AdvancedCoach
 * message loop replaying a recorded transcript. The fixture enters a workspace, configures team
 * Alpha, builds the model and captures the main log, in that order, so the model is built inside
 * the workspace. see() repeats the coach's per-cycle order for one see_global. expectModelMatches
 * re-reads the same text and compares it with the model, which stores y and every direction with
 * the opposite sign.
 */
#include "coach/AdvancedCoach.h"
#include "coach/CoachWorldModel.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/CoachDirectory.h"
#include "support/DrivenCoach.h"
#include "support/Fixtures.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A coach world model of team Alpha on the offline clock, in a workspace
// that holds the positioning tables, with a capturing main log.
class CoachWorldModelTest : public ::testing::Test {
protected:
    CoachWorldModelTest() : workspace()
    {
        workspace.enter();
        WorldModelDriver::configure("Alpha");
        model.reset(new CoachWorldModel);
        mainLog = &CapturingLogStream::install("MainLog");
    }

    // The model is released first, then the process-wide logger and configuration are reset so the
    // next test inherits neither.
    ~CoachWorldModelTest() override
    {
        model.reset();
        Logger::reset();
        Config::reset();
    }

    // Applies one see_global as the coach does: a new cycle count, cleared
    // marks, the parse.
    void see(const std::string& text)
    {
        model->setCycleCount(model->getCycleCount() + 1);
        model->resetSeeState();
        model->parseSeeGlobal(*SExpression::parseMessage(text));
    }

    size_t countLogged(const std::string& piece) const
    {
        size_t count = 0;
        const std::string log = mainLog->text();
        // Each search restarts one character past the last hit, so overlapping hits count: "aa" in
        // "aaa" counts 2.
        for (size_t at = log.find(piece); at != std::string::npos; at = log.find(piece, at + 1))
            ++count;
        return count;
    }

    CoachDirectory workspace;
    std::unique_ptr<CoachWorldModel> model;
    CapturingLogStream* mainLog = nullptr;
};

// Checks the model's ball and players against one see_global text: every
// entry read again here, y and directions negated.
void expectModelMatches(CoachWorldModel& model, const std::string& text)
{
    const std::unique_ptr<SExpression> msg = SExpression::parseMessage(text);
    // Element 0 is the see_global header and 1 the cycle number, so entries start at 2; in
    // SEE_GLOBAL index 2 is ((g r) 52.5 0).
    for (int i = 2; i < msg->size(); ++i) {
        const SExpression& entry = msg->listAt(static_cast<unsigned int>(i));
        const SExpression& name = entry.listAt(0);
        // The first character of the name's first atom tells goal 'g', ball 'b' or player 'p'.
        const char kind = name.atomAt(0).asString()[0];
        const float x = entry.atomAt(1).asFloat();
        const float y = entry.atomAt(2).asFloat();
        // Goal entries carry only x and y, so they are skipped before velocity atoms 3 and 4 are
        // read.
        if (kind == 'g')
            continue;
        const float vx = entry.atomAt(3).asFloat();
        const float vy = entry.atomAt(4).asFloat();
        const Object* object = model.getBall();
        if (kind == 'p') {
            // The team atom keeps its quotes, so it is compared with the quoted name; any other
            // team counts as opponent.
            const TeamId team = name.atomAt(1).asString() == "\"Alpha\"" ? TID_TEAMMATE : TID_OPPONENT;
            // Uniform numbers start at 1 and slots at 0: Alpha 1 is slot 0.
            const Player* player = model.fullPlayer(team, name.atomAt(2).asInt() - 1);
            ASSERT_TRUE(player->isValid()) << name.toString();
            EXPECT_EQ(player->getUniNum(), static_cast<unsigned int>(name.atomAt(2).asInt()));
            // Only a goalie's name has a fourth atom, as in (p "Alpha" 1 goalie).
            EXPECT_EQ(player->isGoalie(), name.size() > 3) << name.toString();
            // Body -29 in the message is expected as 29 in the model.
            EXPECT_FLOAT_EQ(player->getBodyDir(), -entry.atomAt(5).asFloat()) << name.toString();
            EXPECT_FLOAT_EQ(player->getHeadDir(), -entry.atomAt(6).asFloat()) << name.toString();
            object = player;
        }
        EXPECT_FLOAT_EQ(object->getPos().getX(), x) << entry.toString();
        EXPECT_FLOAT_EQ(object->getPos().getY(), -y) << entry.toString();
        EXPECT_FLOAT_EQ(object->getVel().getX(), vx) << entry.toString();
        EXPECT_FLOAT_EQ(object->getVel().getY(), -vy) << entry.toString();
    }
}

// Atoms after a player's six numbers are marks: t for tackling, and 30 k for a pointing direction
// of 30 and a kick.
const char SEE_GLOBAL[] =
    "(see_global 88 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 22.6 -34 0.5 -0.25) "
    "((p \"Alpha\" 1 goalie) -8.2 -9.6 0.1 -0.06 -29 10) ((p \"Alpha\" 2) -0.1 -18.3 0.1 -0.04 -25 0 t) "
    "((p \"Beta\" 9) 12.8 -13.4 0.05 -0.15 -73 0 30 k))";

}

// The whole recorded coach transcript goes through the coach's own message
// loop, one datagram per batch: no message is dropped or skipped, and after
// each see_global the model holds exactly what it said.
TEST(CoachTranscript, EveryMessageIsReadAndTheModelMatchesEachSeeGlobal)
{
    CoachDirectory workspace("[Server]\nOffline = True\n");
    workspace.enter();
    {
        DrivenCoach<AdvancedCoach> coach;
        const CapturingLogStream& mainLog =
            CapturingLogStream::install("MainLog", coach.getWorldModel()->getTimer());
        int seeGlobals = 0;
        int emptyLines = 0;
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt")) {
            // One line of the recording holds no datagram at all.
            if (line.text.empty()) {
                ++emptyLines;
                continue;
            }
            coach.feed({line.text});
            // The 12-character prefix includes the space, so only see_global headers match.
            if (line.text.compare(0, 12, "(see_global ") == 0) {
                ++seeGlobals;
                SCOPED_TRACE(line.text.substr(0, 20));
                expectModelMatches(*coach.getWorldModel(), line.text);
                // The first mismatching see_global ends the replay rather than repeating failures
                // for every later cycle.
                if (::testing::Test::HasFailure())
                    break;
            }
        }
        EXPECT_EQ(emptyLines, 1);
        EXPECT_EQ(seeGlobals, 303);
        // None of the coach's four skip or ignore messages may appear anywhere in the main log.
        for (const char* drop : {"Skipping malformed message", "Skipping message with unknown header",
                                 "Skipping see_global entry", "hear: unknown sender"})
            EXPECT_EQ(mainLog.text().find(drop), std::string::npos) << drop;
        EXPECT_EQ(coach.getWorldModel()->getLeftTeamName(), "Alpha");
        EXPECT_EQ(coach.getWorldModel()->getRightTeamName(), "Beta");
        EXPECT_EQ(coach.getWorldModel()->getSide(), SI_LEFT);
        EXPECT_EQ(coach.getWorldModel()->getCurCycle(), 200);
        // The server's answers to the recorded coach's type changes.
        for (int unum = 2; unum <= 11; ++unum)
            EXPECT_EQ(coach.getWorldModel()->fullPlayer(TID_TEAMMATE, unum - 1)->getPlayerType(), unum - 1);
    }
    // These resets run after the block closes, so the coach is already destroyed.
    Logger::reset();
    Config::reset();
    AdvancedCoach::resetProcessState();
}

TEST_F(CoachWorldModelTest, ReadsGoalsBallAndPlayersWithTheirMarks)
{
    see(SEE_GLOBAL);
    EXPECT_EQ(model->getSeenGoalCount(), 2u);
    expectModelMatches(*model, SEE_GLOBAL);
    const Player* goalie = model->fullPlayer(TID_TEAMMATE, 0);
    EXPECT_TRUE(goalie->isGoalie());
    // No pointing atoms in the goalie's entry leave his pointing direction at 0.
    EXPECT_FLOAT_EQ(goalie->getPointDir(), 0);
    const Player* tackler = model->fullPlayer(TID_TEAMMATE, 1);
    EXPECT_TRUE(tackler->isTackling());
    EXPECT_FLOAT_EQ(tackler->getPointDir(), 0);
    const Player* kicker = model->fullPlayer(TID_OPPONENT, 8);
    EXPECT_TRUE(kicker->isKicking());
    // The kicker's pointing 30 comes out negated as -30.
    EXPECT_FLOAT_EQ(kicker->getPointDir(), -30);
    // Players the message does not name stay unseen.
    EXPECT_FALSE(model->fullPlayer(TID_OPPONENT, 0)->isValid());

    model->logState();
    const std::string log = mainLog->text();
    // The log shows model-frame values: ball y -34 in the message appears as 34.00, and head 0
    // negated shows as -0.00.
    EXPECT_NE(log.find("  0000. Ball Pos(22.60,34.00) Vel(0.50,0.25)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  0000. OurF1 Pos(-8.20,9.60) Vel(0.10,0.06) Bod29.00 Hed-10.00 Nec0.00 Tac0 G\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("  0000. OurF2 Pos(-0.10,18.30) Vel(0.10,0.04) Bod25.00 Hed-0.00 Nec0.00 Tac1\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("  0000. OppF9 Pos(12.80,13.40) Vel(0.05,0.15) Bod73.00 Hed-0.00 Nec-30.00 Tac0\n"),
              std::string::npos)
        << log;
    // Only the one seen opponent gets a log line.
    EXPECT_EQ(countLogged("OppF"), 1u);
}

// Entries the coach cannot use are skipped one by one with a main-log line;
// everything else in the message is read.
TEST_F(CoachWorldModelTest, SkipsEntriesItCannotReadAndKeepsTheRest)
{
    see("(see_global 5 ((g r) 52.5 0) ((g l) -52.5 0) ((g l) -52.5 0) ((f c) 0 0) extra ((p \"Alpha\" 12) 1 2 0 0 0 0) "
        "((p \"Alpha\" 0) 1 2 0 0 0 0) ((p \"Beta\" -3) 1 2 0 0 0 0) ((p \"Beta\") 1 2 0 0 0 0) "
        "((b) 1 nan 0 0) ((p \"Beta\" 4) 1 two 0 0 0 0) (() 1 2) ((p \"Alpha\" 3) 5 6 0 0 0 0) ((b) 7 8 0 0))");
    // Ten entries are skipped: the duplicate left goal, the flag, the bare atom, Alpha 12, Alpha
    // 0, Beta -3, Beta without a number, the nan ball, Beta 4 with "two", and the empty name.
    EXPECT_EQ(countLogged("Skipping see_global entry"), 10u) << mainLog->text();
    EXPECT_EQ(model->getSeenGoalCount(), 2u);
    // The skipped nan ball leaves nothing behind; the last, valid ball gives x 7.
    EXPECT_FLOAT_EQ(model->getBall()->getPos().getX(), 7);
    EXPECT_FLOAT_EQ(model->fullPlayer(TID_TEAMMATE, 2)->getPos().getY(), -6);
    // An entry with one unreadable number is not read in part: opponent 4 stays invalid.
    EXPECT_FALSE(model->fullPlayer(TID_OPPONENT, 3)->isValid());
    for (int i = 0; i < CoachWorldModel::TEAM_SIZE; ++i)
        EXPECT_EQ(model->fullPlayer(TID_TEAMMATE, i)->isValid(), i == 2) << i;

    // A message with no cycle, or with a list where the cycle should be, throws rather than being
    // skipped.
    EXPECT_THROW(see("(see_global)"), MessageError);
    EXPECT_THROW(see("(see_global (5) ((b) 1 2 0 0))"), MessageError);
}

TEST_F(CoachWorldModelTest, HearsTheRefereeOnly)
{
    // Referee messages set the play mode, while the player and other-coach messages below leave it
    // unchanged.
    model->parseHear(*SExpression::parseMessage("(hear 17 referee play_on)"));
    EXPECT_EQ(model->getPlayMode(), PM_PLAY_ON);
    model->parseHear(*SExpression::parseMessage("(hear 18 (p \"Alpha\" 2) \"free_kick_r\")"));
    model->parseHear(*SExpression::parseMessage("(hear 18 (p \"Beta\") \"x\")"));
    model->parseHear(*SExpression::parseMessage("(hear 18 online_coach_right (freeform \"x\"))"));
    EXPECT_EQ(model->getPlayMode(), PM_PLAY_ON);
    EXPECT_EQ(countLogged("hear: unknown sender online_coach_right, message ignored"), 1u);
    model->parseHear(*SExpression::parseMessage("(hear 80 referee kick_in_r)"));
    // kick_in_r comes out as the opponents' kick-in.
    EXPECT_EQ(model->getPlayMode(), PM_KICK_IN_OPP);

    // A non-numeric time or a missing sender throws.
    EXPECT_THROW(model->parseHear(*SExpression::parseMessage("(hear x referee play_on)")), MessageError);
    EXPECT_THROW(model->parseHear(*SExpression::parseMessage("(hear 3)")), MessageError);
}

// Opponents 1, 2, 3, 6, 7 and 8 are never shown: their slots count as
// tracked (never updated) and stand at (0, 0), nearer than anyone, but they
// are no players on the field.
TEST_F(CoachWorldModelTest, NearestOpponentSkipsListedUntrackedAndNeverShownOnes)
{
    see("(see_global 1 ((p \"Beta\" 9) 1 0 0 0 0 0) ((p \"Beta\" 10) 0.5 0 0 0 0 0) ((p \"Beta\" 11) 0 0 0 0 0 0) "
        "((p \"Beta\" 4) 3 0 0 0 0 0) ((p \"Beta\" 5) -3 0 0 0 0 0))");
    ASSERT_TRUE(model->fullPlayer(TID_OPPONENT, 0)->isTracked());
    EXPECT_FALSE(model->isShown(TID_OPPONENT, 1));
    EXPECT_TRUE(model->isShown(TID_OPPONENT, 4));
    EXPECT_FALSE(model->isShown(TID_TEAMMATE, 4));

    // With no exclusions the never-shown slots at (0, 0) are passed over and 11, also at (0, 0),
    // is nearest.
    EXPECT_EQ(model->getNearestOpponentExcept(Point(0, 0), "")->getUniNum(), 11u);
    // Excluding "9AB" leaves 4 and 5, so A and B stand for 10 and 11 here; adding 4 and 5 leaves
    // no one.
    EXPECT_EQ(model->getNearestOpponentExcept(Point(0, 0), "9AB45"), nullptr);
    const Player* nearest = model->getNearestOpponentExcept(Point(0, 0), "9AB");
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->getUniNum(), 4u);  // ties with 5: the lower number
    // A simulation counter of 12 makes 4 count as untracked, so 5 is chosen instead.
    model->fullPlayer(TID_OPPONENT, 3)->setSimCounter(12);
    EXPECT_EQ(model->getNearestOpponentExcept(Point(0, 0), "9AB")->getUniNum(), 5u);

    for (int i = 0; i < CoachWorldModel::TEAM_SIZE; ++i)
        model->fullPlayer(TID_OPPONENT, i)->setSimCounter(12);
    // With every slot untracked there is no candidate and the result is null.
    EXPECT_EQ(model->getNearestOpponentExcept(Point(0, 0), ""), nullptr);
}
