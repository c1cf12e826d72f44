// The coach's marking planner for the opponents' set plays, and its say
// read back by a player's hearing.

#include "coach/AdvancedCoach.h"
#include "coach/CoachWorldModel.h"
#include "defence/DefendersArea.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/CoachDirectory.h"
#include "support/CoachTranscript.h"
#include "support/DrivenCoach.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/WorldModel.h"
#include "worldmodel/WorldModelUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A player placed in our own frame (our goal line at x = -52.5, the
// program's y), metres.
struct Placed {
    int unum;
    float x;
    float y;
    bool goalie;
};

// One situation of a set play, in our own frame.
struct Situation {
    Point ball;
    std::vector<Placed> ours;
    std::vector<Placed> theirs;
};

// The home of area k's defender, and the areas' order: defender
// DEFENDER_OF_AREA[k] stands beside the opponent in area k.
const int DEFENDER_OF_AREA[DefendersArea::AREA_COUNT] = {5, 8, 2, 6, 3, 7, 4};

class AdvancedCoachMarkPlanTest : public ::testing::Test {
protected:
    AdvancedCoachMarkPlanTest() : workspace("[Server]\nOffline = True\n")
    {
        AdvancedCoach::resetProcessState();
        workspace.enter();
    }

    ~AdvancedCoachMarkPlanTest() override
    {
        coach.reset();
        Logger::reset();
        Config::reset();
        WorldModelUtilities::resetPostNums();
        AdvancedCoach::resetProcessState();
    }

    // A coach on our side, with the recorded parameters and known team names.
    void startCoach(bool right)
    {
        this->right = right;
        coach.reset(new DrivenCoach<AdvancedCoach>);
        mainLog = &CapturingLogStream::install("MainLog", coach->getWorldModel()->getTimer());
        coach->feed({right ? "(init r ok)" : "(init l ok)", "(ok team_names (team l Alpha) (team r Beta))"});
        coach->feed(coachTranscript().parameters());
    }

    // The referee's word for a play mode of the opponents or of ours.
    std::string theirs(const std::string& mode) const { return mode + (right ? "_l" : "_r"); }
    std::string ours(const std::string& mode) const { return mode + (right ? "_r" : "_l"); }

    // The see_global of the situation at the cycle, in the server's frame:
    // our frame turned by 180 degrees when we play on the right.
    std::string seeGlobal(int cycle, const Situation& s) const
    {
        std::ostringstream text;
        const float sx = right ? -1.0f : 1.0f;
        const float sy = right ? 1.0f : -1.0f;
        text << "(see_global " << cycle << " ((g r) 52.5 0) ((g l) -52.5 0) ((b) " << sx * s.ball.x << " "
             << sy * s.ball.y << " 0 0)";
        for (const Placed& p : s.ours)
            text << " ((p \"Alpha\" " << p.unum << (p.goalie ? " goalie" : "") << ") " << sx * p.x << " "
                 << sy * p.y << " 0 0 0 0)";
        for (const Placed& p : s.theirs)
            text << " ((p \"Beta\" " << p.unum << (p.goalie ? " goalie" : "") << ") " << sx * p.x << " "
                 << sy * p.y << " 0 0 0 0)";
        text << ")";
        return text.str();
    }

    // The info says the coach sent so far.
    std::vector<std::string> says() const
    {
        std::vector<std::string> found;
        for (const std::string& text : coach->server().getSent())
            if (text.compare(0, 12, "(say (info (") == 0)
                found.push_back(text);
        return found;
    }

    // The ten characters of an info say, after checking its form.
    static std::string sayText(const std::string& say, int cycle)
    {
        const std::string head = "(say (info (" + std::to_string(cycle) + " (true) \"";
        EXPECT_EQ(say.compare(0, head.size(), head), 0) << say;
        EXPECT_EQ(say.size(), head.size() + 8 + 3 + 2 + 4) << say;
        if (say.size() != head.size() + 17)
            return std::string();
        EXPECT_EQ(say.substr(head.size() + 8, 3), "\" \"");
        EXPECT_EQ(say.substr(say.size() - 4), "\")))");
        return say.substr(head.size(), 8) + say.substr(head.size() + 11, 2);
    }

    bool logged(const std::string& piece) const { return mainLog->text().find(piece) != std::string::npos; }

    // Plays the set play: the referee's word, then a see_global per cycle;
    // the say texts sent in those cycles.
    std::vector<std::string> play(const std::string& word, const Situation& s, std::vector<int> cycles)
    {
        coach->feed({"(hear " + std::to_string(cycles.front()) + " referee " + word + ")"});
        std::vector<std::string> texts;
        for (int cycle : cycles) {
            const std::size_t before = says().size();
            coach->feed({seeGlobal(cycle, s)});
            texts.push_back(says().size() > before ? sayText(says().back(), cycle) : std::string());
        }
        return texts;
    }

    // The plan texts of the set play for a coach on each side, started
    // afresh: left first, then right.
    std::vector<std::vector<std::string>> playOnBothSides(const std::string& mode, const Situation& s,
                                                          const std::vector<int>& cycles)
    {
        std::vector<std::vector<std::string>> texts;
        for (bool onRight : {false, true}) {
            restart();
            startCoach(onRight);
            texts.push_back(play(theirs(mode), s, cycles));
        }
        return texts;
    }

    // A new process: no coach, no memory of earlier plans.
    void restart()
    {
        coach.reset();
        Logger::reset();
        Config::reset();
        AdvancedCoach::resetProcessState();
        workspace.enter();
    }

    CoachDirectory workspace;
    std::unique_ptr<DrivenCoach<AdvancedCoach>> coach;
    CapturingLogStream* mainLog = nullptr;
    bool right = false;
};

// The seven areas' centres for a ball in our frame, from the areas the
// players compute themselves.
std::vector<Point> areaCentres(Point ball)
{
    WorldModel model;
    model.getBall()->getPos() = Vector(ball.x, ball.y);
    DefendersArea areas(model, DefendersArea::AREA_COUNT);
    areas.calculate();
    std::vector<Point> centres;
    for (int k = 0; k < DefendersArea::AREA_COUNT; ++k)
        centres.push_back(areas.getArea(k)->getCenter());
    return centres;
}

// An opponents' free kick near our box: one opponent in each defensive
// area with one of our defenders a metre goal-side of him (defender
// DEFENDER_OF_AREA[k] in area k), three opponents near the ball each with
// one of our forwards 9, 10, 11 beside him, their goalkeeper far away.
Situation setPlay()
{
    Situation s;
    s.ball = Point(-30, 2);
    const std::vector<Point> centres = areaCentres(s.ball);
    s.ours.push_back({1, -50, 0, true});
    s.theirs.push_back({1, 50, 0, true});
    for (int k = 0; k < DefendersArea::AREA_COUNT; ++k) {
        s.theirs.push_back({k + 2, centres[k].x + 0.5f, centres[k].y, false});
        s.ours.push_back({DEFENDER_OF_AREA[k], centres[k].x - 0.5f, centres[k].y, false});
    }
    s.theirs.push_back({9, -12, 5, false});
    s.ours.push_back({9, -13, 5, false});
    s.theirs.push_back({10, -12, -5, false});
    s.ours.push_back({10, -13, -5, false});
    s.theirs.push_back({11, -14, 0, false});
    s.ours.push_back({11, -15, 0, false});
    return s;
}

char opponentCharacter(int unum)
{
    return unum <= 9 ? static_cast<char>('0' + unum) : static_cast<char>('A' + unum - 10);
}

}

// Even cycle: who marks whom; odd cycle: who holds which area (the
// defenders of the marked opponents' areas). A player's hearing turns the
// two says into the marking table of the plan: the defender of area k and
// the opponent he marks.
TEST_F(AdvancedCoachMarkPlanTest, PlayersReadThePlanIntoTheSameMarkPairsAndAreas)
{
    startCoach(false);
    const Situation s = setPlay();
    const std::vector<std::string> texts = play(theirs("free_kick"), s, {100, 101});

    std::string marks = "KKKKKKK9AU";
    std::string areas = "KKKKKKK9AA";
    for (int k = 0; k < DefendersArea::AREA_COUNT; ++k) {
        marks[DEFENDER_OF_AREA[k] - 2] = opponentCharacter(k + 2);
        areas[DEFENDER_OF_AREA[k] - 2] = static_cast<char>('0' + k);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{marks, areas}));
    EXPECT_TRUE(logged("execute sayNonPlayOnMark"));
    EXPECT_TRUE(logged("match areas"));

    // A player (number 10) hears both as the server hands them on.
    WorldModelHear player;
    WorldModelBuilder build(player);
    build.ball(s.ball.x, s.ball.y);
    for (const Placed& p : s.ours)
        if (p.unum != 10)
            build.player(TID_TEAMMATE, static_cast<unsigned int>(p.unum), p.x, p.y, p.goalie);
    build.body(-13, -5);
    for (const Placed& p : s.theirs)
        build.player(TID_OPPONENT, static_cast<unsigned int>(p.unum), p.x, p.y, p.goalie);
    const std::vector<std::string> sent = says();
    ASSERT_EQ(sent.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const std::string& say = sent[static_cast<std::size_t>(i)];
        player.setCurCycle(100 + i);
        // "(say X)" reaches the players as "(hear TIME online_coach_left X)".
        player.parseHear(*SExpression::parseMessage("(hear " + std::to_string(100 + i) + " online_coach_left " +
                                                    say.substr(5, say.size() - 6) + ")"));
    }
    EXPECT_EQ(player.getMarkTableCycle(), 101);
    for (int k = 0; k < DefendersArea::AREA_COUNT; ++k) {
        EXPECT_EQ(player.getMarkPair(k).unum, DEFENDER_OF_AREA[k]) << k;
        EXPECT_EQ(player.getMarkPair(k).target, k + 2) << k;
    }
    EXPECT_EQ(player.getCoachMarkTarget(9), 9);
    EXPECT_EQ(player.getCoachMarkTarget(10), 10);
}

// Playing on the right, the same situation in our frame gives the same plan.
TEST_F(AdvancedCoachMarkPlanTest, OnTheRightTheSameSituationGivesTheSamePlan)
{
    startCoach(false);
    const std::vector<std::string> left = play(theirs("free_kick"), setPlay(), {100, 101});
    coach.reset();
    Logger::reset();
    Config::reset();
    AdvancedCoach::resetProcessState();
    CoachDirectory rightSide("[Server]\nOffline = True\n");
    rightSide.enter();
    startCoach(true);
    EXPECT_EQ(play(theirs("free_kick"), setPlay(), {100, 101}), left);
    EXPECT_EQ(coach->getWorldModel()->getSide(), SI_RIGHT);
}

// When the planner speaks: only in the opponents' set plays, from cycle 10
// on, once per cycle.
TEST_F(AdvancedCoachMarkPlanTest, SpeaksOnlyInTheOpponentsSetPlaysOncePerCycleFromCycleTen)
{
    startCoach(false);
    const Situation s = setPlay();
    struct Case {
        std::string word;
        int cycle;
        bool said;
        const char* log;
    };
    const Case cases[] = {
        {"play_on", 50, false, "PlayMode == PM_PLAY_ON"},
        {theirs("free_kick"), 9, false, "don't sayNonPlayOnMark"},
        {theirs("free_kick"), 10, true, "execute sayNonPlayOnMark"},
        {ours("free_kick"), 60, false, "toop male mas"},
        {ours("kick_off"), 70, false, "execute sayNonPlayOnMark"},
        {theirs("kick_in"), 80, true, "execute sayNonPlayOnMark"},
        {theirs("corner_kick"), 90, true, "execute sayNonPlayOnMark"},
        {ours("foul_charge"), 92, true, "execute sayNonPlayOnMark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " " + std::to_string(c.cycle));
        mainLog->clear();
        const std::vector<std::string> texts = play(c.word, s, {c.cycle});
        EXPECT_EQ(!texts[0].empty(), c.said);
        EXPECT_TRUE(logged(c.log));
    }
    // A second run in the same cycle (process runs after every batch while
    // it has something left to send) plans nothing.
    const std::size_t before = says().size();
    coach->sayNonPlayOnMark();
    EXPECT_EQ(says().size(), before);
    EXPECT_TRUE(logged("i've say markTable in this cycle!!"));
}

// At a goal kick nobody marks near the ball; their goalkeeper is never an
// offensive mark; the search for dangerous opponents stops at the first one
// far ahead of the ball.
TEST_F(AdvancedCoachMarkPlanTest, GoalKicksAndGoalkeepersLeaveTheForwardsFree)
{
    startCoach(false);
    Situation s = setPlay();
    EXPECT_EQ(play(theirs("goal_kick"), s, {100})[0].substr(7), "KKU");

    // Their goalkeeper beside the ball, the forwards' opponents far away.
    s.theirs[0] = {1, -22, 2, true};
    for (Placed& p : s.theirs)
        if (p.unum >= 9)
            p.x = 40;
    EXPECT_EQ(play(theirs("free_kick"), s, {102})[0].substr(7), "KKU");
    EXPECT_TRUE(logged("player : 1lazem nist mark she!"));
}

TEST_F(AdvancedCoachMarkPlanTest, TheFirstOpponentFarAheadEndsTheDefensiveSearch)
{
    startCoach(false);
    Situation s = setPlay();
    // Opponent 8 (area 6, a midfield box) moves up behind the forwards'
    // opponents: after the six others comes opponent 11, 16 m ahead of the
    // ball, who ends the search; 9, 10 and 8 are only logged.
    for (Placed& p : s.theirs)
        if (p.unum == 8)
            p.x = -5;
    const std::string text = play(theirs("free_kick"), s, {100})[0];
    EXPECT_EQ(text[DEFENDER_OF_AREA[6] - 2], 'K') << text;
    EXPECT_EQ(std::count(text.begin(), text.begin() + 7, 'K'), 1) << text;
    EXPECT_EQ(text.substr(7), "9AU");
    EXPECT_TRUE(logged("player : 11bedaste defehaye ghayoor lazem nist mark she!"));
    for (const char* unum : {"9", "10", "8"})
        EXPECT_TRUE(logged(std::string("player : ") + unum + " yeki ghablesh mark nashode, bikhialesh!")) << unum;
}

// A defender who marked an opponent at the last set-play cycle keeps him
// over one who is up to 5 m nearer.
TEST_F(AdvancedCoachMarkPlanTest, TheLastPlanWeighsFiveMetres)
{
    startCoach(false);
    Situation s;
    s.ball = Point(-30, 0);
    s.theirs = {{1, 50, 0, true}, {2, -45, 0, false}};
    s.ours = {{1, -50, 0, true}, {2, -47, 0, false}, {3, -41, 10, false}, {4, -20, 20, false},
              {5, -20, -20, false}, {6, -10, 0, false},  {7, -10, 10, false}, {8, -10, -10, false},
              {9, 0, 0, false},     {10, 0, 10, false},  {11, 0, -10, false}};
    EXPECT_EQ(play(theirs("free_kick"), s, {100})[0], "2KKKKKKKKU");
    // Player 3 now 4 m nearer than player 2 (2 at 6 m, 3 at 2 m).
    s.ours[1] = {2, -45, 6, false};
    s.ours[2] = {3, -45, 2, false};
    EXPECT_EQ(play(theirs("free_kick"), s, {102})[0], "2KKKKKKKKU");
    EXPECT_TRUE(logged("lastMarkTable[defenders:2] == dangerousOpp[number:2]"));
    // 6 m nearer: player 3 takes him.
    s.ours[1] = {2, -45, 8, false};
    EXPECT_EQ(play(theirs("free_kick"), s, {104})[0], "K2KKKKKKKU");
}

// With fewer dangerous opponents than areas, which areas are held for the
// markers depends on the ball's side: the plan is the same whichever side
// we play on. Ball high in our frame, three dangerous opponents in our box,
// the others far up the field.
TEST_F(AdvancedCoachMarkPlanTest, OnTheRightTheAreasHeldForTheMarkersFollowTheBallInOurFrame)
{
    Situation s;
    s.ball = Point(-30, 10);
    s.theirs = {{1, 50, 0, true}, {2, -45, 5, false}, {3, -40, 15, false}, {4, -36, -4, false}};
    for (int unum = 5; unum <= 11; ++unum)
        s.theirs.push_back({unum, 5, static_cast<float>(unum * 4 - 30), false});
    s.ours = {{1, -50, 0, true},  {2, -47, 8, false},  {3, -44, -6, false},  {4, -38, 2, false},
              {5, -30, 20, false}, {6, -30, -15, false}, {7, -20, 5, false},   {8, -20, -5, false},
              {9, -5, 10, false},  {10, -5, -10, false}, {11, 0, 0, false}};
    const std::vector<std::vector<std::string>> texts = playOnBothSides("free_kick", s, {100, 101});
    ASSERT_EQ(texts[0].size(), 2u);
    // Three markers; on the odd cycle each of players 2 to 8 holds an area.
    EXPECT_EQ(std::count(texts[0][0].begin(), texts[0][0].begin() + 7, 'K'), 4) << texts[0][0];
    std::string areas = texts[0][1].substr(0, 7);
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas, "0123456") << texts[0][1];
    EXPECT_EQ(texts[1], texts[0]);
}

// Player 9 marks nobody beyond y 7 and player 10 nobody below y -7, in our
// own frame, on both sides. One opponent up the field near the ball (the
// first one the defensive search meets, ahead of the ball: he ends it), our
// 9 and 10 a metre from him, our 11 farther; the other opponents far away.
TEST_F(AdvancedCoachMarkPlanTest, TheForwardsSideLimitsHoldInOurFrameOnBothSides)
{
    struct Case {
        float y;
        const char* forwards;  // characters of players 9, 10 and 11
    };
    for (const Case& c : {Case{-12, "AKU"}, Case{12, "KAU"}}) {
        SCOPED_TRACE(c.y);
        Situation s;
        s.ball = Point(-5, c.y > 0 ? 10 : -10);
        s.theirs = {{1, 50, 0, true}, {10, 12, c.y, false}};
        for (int unum : {2, 3, 4, 5, 6, 7, 8, 9, 11})
            s.theirs.push_back({unum, 40, static_cast<float>(unum * 5 - 30), false});
        s.ours = {{1, -50, 0, true},   {2, -40, 0, false},  {3, -40, 10, false}, {4, -40, -10, false},
                  {5, -30, 0, false},  {6, -30, 10, false}, {7, -30, -10, false}, {8, -20, 0, false},
                  {9, 11, c.y, false}, {10, 13, c.y, false}, {11, 0, 0, false}};
        for (const std::vector<std::string>& side : playOnBothSides("free_kick", s, {100})) {
            ASSERT_EQ(side.size(), 1u);
            EXPECT_EQ(side[0], std::string("KKKKKKK") + c.forwards);
        }
    }
}

// After a fault of ours (offside, catch fault, free-kick fault, back pass,
// charge foul: the referee's word carries our side's letter) the opponents
// take the free kick and the planner plans; after the opponents' fault we
// take it and the planner is quiet. On both sides, through the world
// model's reading of the referee's words.
TEST_F(AdvancedCoachMarkPlanTest, PlansAfterOurFaultsAndIsQuietAfterTheirs)
{
    struct Case {
        const char* word;
        PlayMode ours;
        PlayMode theirs;
    };
    const Case cases[] = {
        {"offside", PM_OFFSIDE, PM_OFFSIDE_OPP},
        {"catch_fault", PM_CATCH_FAULT, PM_CATCH_FAULT_OPP},
        {"free_kick_fault", PM_FREE_KICK_FAULT, PM_FREE_KICK_FAULT_OPP},
        {"back_pass", PM_BACK_PASS, PM_BACK_PASS_OPP},
        {"foul_charge", PM_FOUL_CHARGE, PM_FOUL_CHARGE_OPP},
    };
    for (bool onRight : {false, true}) {
        restart();
        startCoach(onRight);
        const Situation s = setPlay();
        int cycle = 100;
        for (const Case& c : cases) {
            for (bool committedByUs : {true, false}) {
                const std::string word = committedByUs ? ours(c.word) : theirs(c.word);
                SCOPED_TRACE(word + (onRight ? " heard on the right" : " heard on the left"));
                mainLog->clear();
                const std::vector<std::string> texts = play(word, s, {cycle});
                cycle += 2;
                EXPECT_EQ(coach->getWorldModel()->getPlayMode(), committedByUs ? c.ours : c.theirs);
                EXPECT_EQ(!texts[0].empty(), committedByUs);
                EXPECT_TRUE(logged(committedByUs ? "execute sayNonPlayOnMark" : "toop male mas"));
            }
        }
    }
}

// Which areas the markers hold on the odd cycle: with n dangerous opponents
// the areas named by the first n digits of "6540312" (the ball's y below 0
// in our frame) or of "5604132" (y 0 or above) are reserved, in that order
// (the lines "defendersArea[k] deleted"), and the markers take exactly
// those. Ball (-30, -8) or (-30, 8); each defender stands at the centre of
// an area (DEFENDER_OF_AREA), each dangerous opponent a metre in front of
// the defender of one of the given areas (the defender marks him), the
// other opponents far up the field. All reserved areas but one hold an
// opponent and stay with his marker; the opponent in the one unreserved
// area (s) goes to the reserved area left (r), so his marker holds r, and
// the defender of r, no marker, takes the free area s. Everybody else holds
// the area he stands in: "2460351" with s and r exchanged between their
// defenders.
//   y -8, n 1: reserved 6; s 5 (player 7), r 6 (player 4): 2450361
//   y -8, n 3: reserved 6 5 4; s 3 (player 6), r 4 (player 3): 2360451
//   y -8, n 5: reserved 6 5 4 0 3; s 1 (player 8), r 0 (player 5): 2461350
//   y -8, n 6: reserved 6 5 4 0 3 1; s 2 (player 2), r 3 (player 6): 3460251
//   y 8, n 1: reserved 5; s 1 (player 8), r 5 (player 7): 2460315
//   y 8, n 3: reserved 5 6 0; s 1 (player 8), r 0 (player 5): 2461350
//   y 8, n 5: reserved 5 6 0 4 1; s 3 (player 6), r 4 (player 3): 2360451
//   y 8, n 6: reserved 5 6 0 4 1 3; s 2 (player 2), r 1 (player 8): 1460352
//   n 7: every area reserved and every opponent in his own: 2460351
// With 2, 4 or 6 opponents both orders reserve the same areas; with 1, 3
// or 5 they differ, so each order shows in its own texts. The matchings'
// optima are clear (by 5 or more in weight). On both sides.
TEST_F(AdvancedCoachMarkPlanTest, TheMarkersHoldTheAreasReservedInTheOrderOfTheBallsSide)
{
    struct Case {
        float ballY;
        std::vector<int> opponentAreas;
        const char* reserved;  // the areas deleted from the free ones, in order
        const char* areas;     // characters of players 2 to 8
    };
    const Case cases[] = {
        {-8, {5}, "6", "2450361"},
        {-8, {3, 5, 6}, "654", "2360451"},
        {-8, {1, 3, 4, 5, 6}, "65403", "2461350"},
        {-8, {0, 1, 2, 4, 5, 6}, "654031", "3460251"},
        {-8, {0, 1, 2, 3, 4, 5, 6}, "6540312", "2460351"},
        {8, {1}, "5", "2460315"},
        {8, {1, 5, 6}, "560", "2461350"},
        {8, {0, 1, 3, 5, 6}, "56041", "2360451"},
        {8, {0, 2, 3, 4, 5, 6}, "560413", "1460352"},
        {8, {0, 1, 2, 3, 4, 5, 6}, "5604132", "2460351"},
    };
    // The areas are laid out with the configuration a coach enters.
    startCoach(false);
    for (const Case& c : cases) {
        Situation s;
        s.ball = Point(-30, c.ballY);
        const std::vector<Point> centres = areaCentres(s.ball);
        s.ours = {{1, -50, 0, true}, {9, 0, -10, false}, {10, 0, 10, false}, {11, 0, 0, false}};
        for (int k = 0; k < DefendersArea::AREA_COUNT; ++k)
            s.ours.push_back({DEFENDER_OF_AREA[k], centres[k].x, centres[k].y, false});
        s.theirs = {{1, 50, 0, true}};
        int unum = 2;
        for (int k : c.opponentAreas)
            s.theirs.push_back({unum++, centres[k].x + 1, centres[k].y, false});
        for (; unum <= 11; ++unum)
            s.theirs.push_back({unum, 30, static_cast<float>(unum * 6 - 36), false});
        for (bool onRight : {false, true}) {
            SCOPED_TRACE("ball y " + std::to_string(c.ballY) + ", " + std::to_string(c.opponentAreas.size()) +
                         " dangerous opponents" + (onRight ? ", on the right" : ""));
            restart();
            startCoach(onRight);
            const std::vector<std::string> texts = play(theirs("free_kick"), s, {101});
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], std::string(c.areas) + "KKA");
            std::string deleted;
            std::istringstream lines(mainLog->text());
            for (std::string line; std::getline(lines, line);) {
                const std::string::size_type at = line.find("defendersArea[");
                if (at != std::string::npos && line.compare(at + 15, 9, "] deleted") == 0)
                    deleted += line[at + 14];
            }
            EXPECT_EQ(deleted, c.reserved);
        }
    }
}

// An opponent no see_global has shown is not on the field: his slot in the
// coach's model (never updated, so counted as tracked, at (0, 0)) is never
// marked. Their free kick with the ball near the centre, their ten players
// far up in their half (more than 25 m from the ball: no marks near the
// ball; the deepest of them far ahead: no defensive marks), our defenders
// each at the centre of an area (DEFENDER_OF_AREA). So nobody marks:
// "KKKKKKKKKU"; on the odd cycle no area is reserved and each defender
// holds the area he stands in: "2460351KKA". Had their 11 been taken for a
// player at (0, 0), 4 m from the ball, he would have been the one
// dangerous opponent, marked by player 7: "KKKKKBKKKU".
TEST_F(AdvancedCoachMarkPlanTest, AnOpponentNoSeeGlobalHasShownIsNeverMarked)
{
    startCoach(false);
    Situation s;
    s.ball = Point(1, 4);
    const std::vector<Point> centres = areaCentres(s.ball);
    s.ours = {{1, -50, 0, true}, {9, -5, -10, false}, {10, -5, 10, false}, {11, -3, 0, false}};
    for (int k = 0; k < DefendersArea::AREA_COUNT; ++k)
        s.ours.push_back({DEFENDER_OF_AREA[k], centres[k].x, centres[k].y, false});
    s.theirs = {{1, 50, 0, true}};
    for (int unum = 2; unum <= 10; ++unum)
        s.theirs.push_back({unum, 30, static_cast<float>(unum * 6 - 33), false});
    EXPECT_EQ(play(theirs("free_kick"), s, {100, 101}), (std::vector<std::string>{"KKKKKKKKKU", "2460351KKA"}));
    EXPECT_TRUE(logged("dangerousOpp.size() : 0"));
}
