#include "defence/Commander.h"

#include "agent/SayDecision.h"
#include "defence/BlockOpponent.h"
#include "defence/DefendersArea.h"
#include "foundation/Command.h"
#include "sharedstate/DecisionState.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

struct Spot {
    float x, y;
};

// Our goalkeeper and the back line in front of our goal (numbers 2 to 8).
const Spot GOALIE{-50, 0};
const Spot DEFENDERS[7] = {{-40, -18}, {-41, -7}, {-41, 7}, {-40, 18}, {-30, -8}, {-42, 0}, {-30, 8}};
// The post of the owner of areas 0 to 6 once the table is said.
const int AREA_POSTS[7] = {5, 4, 7, 3, 2, 8, 6};

// Player 11 at (-15, 0) behind the ball, facing our goal.
class CommanderTest : public DecisionFixture {
protected:
    void SetUp() override
    {
        DecisionFixture::SetUp();
        useBody(11, -15, 0, 180);
    }
    // The goalkeeper and defenders 2 to 8 at their spots; those of skipped
    // are not placed.
    void backLine(const std::set<unsigned int>& skipped = {})
    {
        teammate(1, GOALIE.x, GOALIE.y);
        for (unsigned int unum = 2; unum <= 8; ++unum)
            if (skipped.count(unum) == 0)
                teammate(unum, DEFENDERS[unum - 2].x, DEFENDERS[unum - 2].y);
    }
    std::vector<const Player*> defenders() const
    {
        std::vector<const Player*> players;
        for (unsigned int unum = 2; unum <= 8; ++unum)
            players.push_back(model->fullPlayer(TID_TEAMMATE, static_cast<int>(unum) - 1));
        return players;
    }
    const Player* opp(unsigned int unum) const { return model->fullPlayer(TID_OPPONENT, static_cast<int>(unum) - 1); }
    // One commander cycle at the cycle.
    void execute(int cycle)
    {
        at(cycle);
        refreshFastIC();
        Commander commander(*model);
        commander.execute(form);
        table = commander.getMarkTable();
        areas = commander.getDefendersArea();
    }
    // The weight of a pair without a bonus: 125 less the defender's way to
    // where he would block the opponent.
    int weight(const Player& defender, const Player& opponent) const
    {
        const Point block = BlockOpponent(*model).getBlockPoint(defender.getPos(), opponent.getPos());
        return static_cast<int>(125 - defender.getPos().getDistance(block));
    }
    // The greatest total weight of giving each column its own row, over
    // every permutation of the rows.
    static int bruteForceBest(const std::vector<std::vector<int>>& weights, std::size_t columns)
    {
        std::vector<std::size_t> rows(weights.size());
        std::iota(rows.begin(), rows.end(), 0);
        int best = -1000000;
        do {
            int total = 0;
            for (std::size_t c = 0; c < columns; ++c)
                total += weights[rows[c]][c];
            best = std::max(best, total);
        } while (std::next_permutation(rows.begin(), rows.end()));
        return best;
    }
    bool loggedSince(std::size_t from, const std::string& text) const
    {
        return mainLog->text().find(text, from) != std::string::npos;
    }
    // Defender 4's world model after hearing, at the cycle, the say the
    // commander's cycle asked for; a cycle without a say leaves it unheard.
    std::unique_ptr<WorldModel> hearSay(int cycle)
    {
        SayDecision say(model.get());
        say.decide(nullptr, form.sayForm);
        const std::string text = say.getSayCommand()->toString();
        auto listener = std::make_unique<WorldModel>();
        WorldModelBuilder listenerBuild(*listener, 4);
        listener->setCurCycle(cycle);
        if (text.compare(0, 5, "(say ") == 0)
            listener->parseTeammateHear(0, 11, text.substr(5, text.size() - 6));
        else
            ADD_FAILURE() << "no say: " << text;
        return listener;
    }

    Commander::MarkTable table{};
    std::vector<Commander::DefenderArea> areas;
};

TEST_F(CommanderTest, AnOpponentEntersTheDangerListInFrontOfMinus24AndStaysInFrontOfMinus18)
{
    struct Case {
        const char* what;
        std::string history;
        std::vector<Spot> opponents; // numbers 1, 2, ... in order
        std::set<unsigned int> lost;
        std::string dangerous;
    };
    const Case cases[] = {
        {"stays at -20", "1", {{-20, 0}}, {}, "1"},
        {"does not enter at -20", "", {{-20, 0}}, {}, ""},
        {"-24 only through the history", "1", {{-24, 0}}, {}, "1"},
        {"-24 without history", "", {{-24, 0}}, {}, ""},
        {"-18 never", "1", {{-18, 0}}, {}, ""},
        {"a lost opponent is never dangerous", "1", {{-30, 0}}, {1}, ""},
        {"six at most, lowest numbers first", "",
         {{-30, 0}, {-30, 1}, {-30, 2}, {-30, 3}, {-30, 4}, {-30, 5}, {-30, 6}, {-30, 7}}, {}, "123456"},
        {"numbers 10 and 11 are A and B", "",
         {{0, 0}, {0, 0}, {-30, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {-25, 1}, {-40, 2}}, {}, "3AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useBody(11, -15, 0, 180);
        for (std::size_t i = 0; i < c.opponents.size(); ++i) {
            Player& player = opponent(static_cast<unsigned int>(i + 1), c.opponents[i].x, c.opponents[i].y);
            if (c.lost.count(static_cast<unsigned int>(i + 1)) != 0)
                WorldModelBuilder::forget(player);
        }
        Commander::dangerousOpp = c.history;
        Commander commander(*model);
        commander.findDangerousOpponents();
        EXPECT_EQ(Commander::dangerousOpp, c.dangerous);
        EXPECT_EQ(commander.getDangerousOpponents().size(), c.dangerous.size());
    }
    // A lost opponent leaves the history: back in sight at -20 he is not
    // dangerous.
    useBody(11, -15, 0, 180);
    opponent(1, -20, 0);
    Commander commander(*model);
    commander.findDangerousOpponents();
    EXPECT_EQ(Commander::dangerousOpp, "");
}

TEST_F(CommanderTest, EachOpponentInFrontOfADefenderIsMarkedByHim)
{
    backLine();
    // Opponents 1.5 m in front of defenders 2, 3, 4, 5, 6 and 8.
    const unsigned int facing[] = {2, 3, 4, 5, 6, 8};
    for (unsigned int i = 0; i < 6; ++i) {
        const Spot spot = DEFENDERS[facing[i] - 2];
        opponent(i + 3, spot.x + 1.5f, spot.y);
    }
    Commander commander(*model);
    commander.findDangerousOpponents();
    ASSERT_EQ(Commander::dangerousOpp, "345678");
    commander.setDefenders(defenders());
    commander.generateMarkTable();
    ASSERT_EQ(commander.getMarker().size(), 6u);
    for (unsigned int i = 0; i < 6; ++i) {
        EXPECT_EQ(commander.getMarker()[i]->getUniNum(), facing[i]) << "opponent " << i + 3;
        EXPECT_EQ(commander.getMarkTargets().at(commander.getMarker()[i])->getUniNum(), i + 3);
    }
    // Defender 7 is left without a mark; his memory is cleared, not none.
    const Player* seven = model->fullPlayer(TID_TEAMMATE, 6);
    EXPECT_EQ(commander.getMarkTargets().count(seven), 0u);
    EXPECT_TRUE(Commander::lastMarkTable.at(seven).cleared);
    EXPECT_EQ(Commander::lastMarkTable.at(commander.getMarker()[0]).opponent, opp(3));
}

TEST_F(CommanderTest, TheMarkersHaveTheGreatestTotalWeightOfAllAssignments)
{
    // A crowded case where the nearest defender of one opponent is the
    // nearest of another too.
    backLine();
    const Spot attackers[] = {{-35, -12}, {-37, 3}, {-30, 20}, {-26, -4}, {-33, -22}, {-28, 12}};
    for (unsigned int i = 0; i < 6; ++i)
        opponent(i + 6, attackers[i].x, attackers[i].y);
    Commander commander(*model);
    commander.findDangerousOpponents();
    ASSERT_EQ(commander.getDangerousOpponents().size(), 6u);
    commander.setDefenders(defenders());
    commander.generateMarkTable();

    std::vector<std::vector<int>> weights(7, std::vector<int>(6));
    for (std::size_t r = 0; r < 7; ++r)
        for (std::size_t c = 0; c < 6; ++c)
            weights[r][c] = weight(*defenders()[r], *opp(static_cast<unsigned int>(c + 6)));
    int total = 0;
    std::set<const Player*> distinct;
    ASSERT_EQ(commander.getMarker().size(), 6u);
    for (std::size_t c = 0; c < 6; ++c) {
        const Player* marker = commander.getMarker()[c];
        distinct.insert(marker);
        total += weights[marker->getUniNum() - 2][c];
    }
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_EQ(total, bruteForceBest(weights, 6));
}

TEST_F(CommanderTest, KeepingLastTimesPairWeighsFiveAndTwentyInFrontOfOurGoal)
{
    // One opponent; defender 3 2 m behind him on his line, defender 7 2 m
    // behind and 3.5 or 10 m aside. Others far away. Defender 3 blocks him
    // 1.2 m away (weight 123); defender 7 3.51 m away at 3.5 aside (121)
    // and 10.56 m at 10 aside (114).
    struct Case {
        const char* what;
        float oppX, aside;
        bool sevenMarkedHim;
        unsigned int marker;
    };
    const Case cases[] = {
        {"no memory", -30, 3.5f, false, 3},
        {"+5 outside the danger field", -30, 3.5f, true, 7},
        {"+5 is not enough", -33, 10, true, 3},
        {"+20 on the danger field's border", -34, 10, true, 7},
        {"no bonus in the danger field without memory", -34, 10, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecisionState::reset();
        useBody(11, -15, 0, 180);
        teammate(1, -50, 0);
        teammate(2, -45, -25);
        teammate(3, c.oppX - 2, 0);
        teammate(4, -45, 25);
        teammate(5, -45, -30);
        teammate(6, -20, -25);
        teammate(7, c.oppX - 2, c.aside);
        teammate(8, -20, 25);
        const Player& target = opponent(9, c.oppX, 0);
        if (c.sevenMarkedHim)
            Commander::lastMarkTable[model->fullPlayer(TID_TEAMMATE, 6)] = Commander::LastMark{false, &target};
        Commander commander(*model);
        commander.findDangerousOpponents();
        commander.setDefenders(defenders());
        commander.generateMarkTable();
        ASSERT_EQ(commander.getMarker().size(), 1u);
        EXPECT_EQ(commander.getMarker()[0]->getUniNum(), c.marker);
    }
    EXPECT_TRUE(logged("weight += 5"));
    EXPECT_TRUE(logged("lastMarkTable[defenders:7] == dangerousOpp[number:9]"));
    EXPECT_TRUE(logged("opp is In dangerField, weight += 15"));
    // The logged weights: defender 7 at 10 aside, 114 + 5 + 15.
    EXPECT_TRUE(logged("7  134 0 0 0 0 0 0 "));
}

TEST_F(CommanderTest, TheSaidTableGivesEveryAreaItsOwnDefenderAndIsHeardBackAsSaid)
{
    backLine();
    const Spot attackers[] = {{-35, -12}, {-37, 3}, {-28, 12}};
    for (unsigned int i = 0; i < 3; ++i)
        opponent(i + 9, attackers[i].x, attackers[i].y);
    ball(-10, -5);
    form.sayForm.addSayType(SAY_ATTENTION);
    execute(101);

    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
    // Odd cycle: the holder of post 6, number 8 by default.
    EXPECT_EQ(form.sayForm.attentionNum, 8);
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_MARK});
    EXPECT_TRUE(form.sayForm.markFromCommander);
    EXPECT_EQ(form.sayForm.markTableAge, 0);

    // Ball below y 0: "6540312"; three opponents keep areas 6, 5 and 4.
    std::set<int> owners;
    std::map<int, int> markedBy;
    for (std::size_t i = 0; i < 7; ++i) {
        owners.insert(table[i].owner);
        if (table[i].target != 0) {
            markedBy[table[i].target] = table[i].owner;
            EXPECT_TRUE(i == 4 || i == 5 || i == 6) << "area " << i << " was not kept for a marker";
        }
        EXPECT_EQ(form.sayForm.markTable[i].unum, table[i].owner);
        EXPECT_EQ(form.sayForm.markTable[i].target, table[i].target == 0 ? 99 : table[i].target);
        // The post rewrite: area i's owner holds its post.
        EXPECT_EQ(WorldModelUtilities::getPostNum(table[i].owner), AREA_POSTS[i]) << "area " << i;
    }
    EXPECT_EQ(owners, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(markedBy.size(), 3u);

    // The blocker area is the unreserved area whose centre is nearest the
    // ball.
    DefendersArea reference(*model, 7);
    reference.calculate();
    int nearest = -1;
    for (int i = 0; i <= 3; ++i)
        if (nearest < 0
            || reference.getArea(i)->getCenter().getDistance(Point(-10, -5))
                   < reference.getArea(nearest)->getCenter().getDistance(Point(-10, -5)))
            nearest = i;
    EXPECT_EQ(form.sayForm.blockerArea, nearest);

    // A defender hears the say: the same pairs, "none" as 0.
    const std::unique_ptr<WorldModel> heard = hearSay(101);
    const WorldModel& listener = *heard;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(listener.getMarkPair(i).unum, table[static_cast<std::size_t>(i)].owner) << i;
        EXPECT_EQ(listener.getMarkPair(i).target, table[static_cast<std::size_t>(i)].target) << i;
    }
    EXPECT_EQ(listener.getBlockerArea(), nearest);
    for (const auto& pair : markedBy)
        EXPECT_EQ(listener.getMarkPairTarget(pair.second), pair.first);
}

TEST_F(CommanderTest, WithoutDangerTheAreasGoToTheNearestDefendersInTotal)
{
    backLine();
    ball(-10, 5);
    execute(100);
    for (const Commander::MarkPair& pair : table)
        EXPECT_EQ(pair.target, 0);
    EXPECT_FALSE(logged("deleted"));

    // The assignment of the seven areas maximises the summed weights 125 -
    // distance from the area's centre to its owner.
    std::vector<std::vector<int>> weights(7, std::vector<int>(7));
    for (std::size_t d = 0; d < 7; ++d)
        for (std::size_t a = 0; a < 7; ++a)
            weights[d][a] = static_cast<int>(125 - defenders()[d]->getPos().getDistance(areas[a].area.getCenter()));
    int total = 0;
    for (std::size_t a = 0; a < 7; ++a)
        total += weights[static_cast<std::size_t>(table[a].owner - 2)][a];
    EXPECT_EQ(total, bruteForceBest(weights, 7));

    int nearest = 0;
    for (int i = 1; i < 7; ++i)
        if (areas[static_cast<std::size_t>(i)].area.getCenter().getDistance(Point(-10, 5))
            < areas[static_cast<std::size_t>(nearest)].area.getCenter().getDistance(Point(-10, 5)))
            nearest = i;
    EXPECT_EQ(form.sayForm.blockerArea, nearest);
}

TEST_F(CommanderTest, SixDangerousOpponentsLeaveTheLastAreaOfTheOrderForTheBlocker)
{
    struct Case {
        float ballY;
        std::set<std::size_t> reserved;
    };
    // "6540312" below y 0; "5604132" from y 0 on. Both end in area 2.
    for (const Case& c : {Case{-5, {6, 5, 4, 0, 3, 1}}, Case{0, {5, 6, 0, 4, 1, 3}}}) {
        DecisionState::reset();
        useBody(11, -15, 0, 180);
        backLine();
        const Spot attackers[] = {{-35, -12}, {-37, 3}, {-30, 20}, {-26, -4}, {-33, -22}, {-28, 12}};
        for (unsigned int i = 0; i < 6; ++i)
            opponent(i + 6, attackers[i].x, attackers[i].y);
        ball(-10, c.ballY);
        execute(100);
        EXPECT_EQ(form.sayForm.blockerArea, 2) << c.ballY;
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(table[i].target != 0, c.reserved.count(i) == 1) << "ball y " << c.ballY << " area " << i;
    }
}

TEST_F(CommanderTest, OneDangerousOpponentKeepsAreaFiveWithTheBallOnTheMiddleLine)
{
    backLine();
    opponent(9, -35, 0);
    ball(-10, 0);
    execute(100);
    EXPECT_TRUE(logged("defendersArea[5] deleted"));
    EXPECT_EQ(table[5].target, 9);
}

TEST_F(CommanderTest, TheTableIsSaidBehindMinus8WithTheBallAheadOrOnTwoCyclesOfFour)
{
    struct Case {
        float selfX, ballX;
        int cycle;
        bool said;
    };
    const Case cases[] = {
        {-8, -10, 100, false},  {-8.1f, -10, 102, true}, {-8.1f, -20, 100, true},
        {-8.1f, -20, 101, true}, {-8.1f, -20, 102, false}, {-8.1f, -20, 103, false},
        {-8.1f, -19.9f, 103, true},
    };
    for (const Case& c : cases) {
        DecisionState::reset();
        useBody(11, c.selfX, 0, 180);
        backLine();
        opponent(9, -35, 0);
        opponent(10, -30, 10);
        opponent(3, -10, 5);
        ball(c.ballX, 3);
        form = DecideCommonTypes();
        const std::size_t from = mainLog->text().size();
        execute(c.cycle);
        SCOPED_TRACE(testing::Message() << c.selfX << " " << c.ballX << " " << c.cycle);
        EXPECT_EQ(std::count(form.sayForm.sayTypes.begin(), form.sayForm.sayTypes.end(), SAY_MARK), c.said ? 1 : 0);
        EXPECT_EQ(loggedSince(from, "my data is like last data, say radar"), !c.said);
        EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
    }
}

TEST_F(CommanderTest, TheKeepBonusLastsUntilANewerTableIsHeard)
{
    backLine();
    opponent(9, -38, -8);
    ball(-10, -5);
    execute(100);
    // The first table finds no memory.
    EXPECT_TRUE(logged("bikhial ghabli ha shan"));
    EXPECT_FALSE(logged("weight += 5"));
    const Commander::MarkTable first = table;

    // The next cycle keeps the pair with the bonus, and says the same table
    // again.
    std::size_t from = mainLog->text().size();
    execute(101);
    EXPECT_FALSE(loggedSince(from, "bikhial ghabli ha shan"));
    EXPECT_TRUE(loggedSince(from, "opp is In dangerField, weight += 15"));
    EXPECT_TRUE(loggedSince(from, "markTable is like lastCycle markTable"));
    EXPECT_EQ(table, first);
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_MARK});

    // A table heard after the commander's own last one clears the memory.
    model->setMarkTableCycle(102);
    from = mainLog->text().size();
    execute(102);
    EXPECT_TRUE(loggedSince(from, "bikhial ghabli ha shan"));
    EXPECT_FALSE(loggedSince(from, "weight += 5"));
}

TEST_F(CommanderTest, WithFewerThanSevenDefendersOnlyTheRadarIsSaid)
{
    backLine({5});
    opponent(3, -30, 0);
    opponent(5, -25, 10);
    opponent(9, -35, -10);
    opponent(7, 30, 0); // far up the field: not on the radar
    ball(0, 0);
    form.sayForm.attentionNum = 4;
    Share::ourTeamBallPossessorCount = 11;
    execute(100);
    EXPECT_TRUE(logged("cycle pish vision nadashtam"));
    EXPECT_TRUE(logged("i dont have data about markTable, sayRadar"));
    EXPECT_EQ(form.headForm.tnMode, TNM_LOOK_NORMALLY_TO_OUR_GOALIE);
    // A long possession leaves the attention alone.
    EXPECT_EQ(form.sayForm.attentionNum, 4);

    // From number 2 on: opponents 3, 5 and 9.
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_DEFENSIVE_RADAR});
    const int first[] = {3, 5, 9};
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_FALSE(form.sayForm.defRadarPlayers[j].isTeammate) << j;
        EXPECT_EQ(form.sayForm.defRadarPlayers[j].unum, first[j]) << j;
        EXPECT_EQ(form.sayForm.defRadarPos[j], opp(static_cast<unsigned int>(first[j]))->getPos().asPoint()) << j;
        EXPECT_EQ(form.sayForm.defRadarSimCounter[j], 0) << j;
    }
    EXPECT_EQ(Commander::radarNextNumber, 10);

    // The next radar goes on from 10: past 11 our goalkeeper, then 3 and 5.
    Commander::lastMarkTableCycle = 100;
    form = DecideCommonTypes();
    execute(101);
    EXPECT_TRUE(logged("markTableCount < 2, sayRadar"));
    EXPECT_TRUE(logged("say Our goalie pos, cycle : 101"));
    EXPECT_TRUE(logged("player (Tmm, 1) added for say"));
    const int second[] = {1, 3, 5};
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(form.sayForm.defRadarPlayers[j].isTeammate, j == 0) << j;
        EXPECT_EQ(form.sayForm.defRadarPlayers[j].unum, second[j]) << j;
    }
    EXPECT_EQ(form.sayForm.defRadarPos[0], Point(GOALIE.x, GOALIE.y));
}

TEST_F(CommanderTest, TwoRadarCandidatesLeaveTheCycleWithoutASay)
{
    backLine({5});
    opponent(3, -30, 0);
    opponent(5, -25, 10);
    ball(0, 0);
    form.sayForm.addSayType(SAY_ATTENTION);
    execute(100);
    EXPECT_TRUE(form.sayForm.sayTypes.empty());
    EXPECT_TRUE(logged("min(3, (int)radarOpponents.size()) : 2"));
}

TEST_F(CommanderTest, AttentionGoesToPostSixOnOddCyclesAndPostEightOnEvenOnes)
{
    struct Case {
        int cycle;
        int changedUnum, changedPost;
        int attention;
    };
    // Default posts: number 8 holds post 6, number 6 post 8.
    const Case cases[] = {
        {101, 0, 0, 8}, {100, 0, 0, 6}, {101, 8, 10, 1}, {101, 3, 6, 3}, {100, 6, 9, 1},
    };
    for (const Case& c : cases) {
        // A fresh model writes the default posts again.
        WorldModelUtilities::resetPostNums();
        WorldModel::resetSetUp();
        useBody(11, -15, 0, 180);
        if (c.changedUnum != 0)
            WorldModelUtilities::setPostNum(c.changedUnum, c.changedPost);
        at(c.cycle);
        EXPECT_EQ(Commander(*model).chooseAttention(), c.attention) << c.cycle << " " << c.changedUnum;
    }
    Share::ourTeamBallPossessorCount = 11;
    EXPECT_EQ(Commander(*model).chooseAttention(), Commander::KEEP_ATTENTION);
    Share::ourTeamBallPossessorCount = 10;
    EXPECT_NE(Commander(*model).chooseAttention(), Commander::KEEP_ATTENTION);
}

TEST_F(CommanderTest, AReservationLeftOverGoesToTheDefenderTheMatchingLeftOut)
{
    // An opponent placed far off the field: every area's weight for him is
    // below 0, so the area matching gives him an unreserved area and his
    // reserved one keeps its reservation. The other matching then has more
    // defenders than free areas and leaves one out; the reserved area goes
    // to him, so that the said table names every defender once.
    backLine();
    opponent(9, -30, 150);
    ball(-10, -5);
    execute(100);
    EXPECT_TRUE(logged("defendersArea[6] deleted"));
    EXPECT_TRUE(logged("area haye bi sahab : 5"));
    EXPECT_TRUE(logged("defender haye allaf : 6"));
    EXPECT_EQ(form.sayForm.sayTypes, std::vector<int>{SAY_MARK});
    std::set<int> owners;
    int markerOfNine = 0;
    for (const Commander::MarkPair& pair : table) {
        owners.insert(pair.owner);
        if (pair.target == 9)
            markerOfNine = pair.owner;
    }
    EXPECT_EQ(owners, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(table[6].target, 0);
    ASSERT_NE(markerOfNine, 0);
    EXPECT_NE(table[6].owner, markerOfNine);
    // The left-out defender holds post 6 of area 6; number 10 keeps his
    // default post 9.
    EXPECT_EQ(WorldModelUtilities::getPostNum(table[6].owner), AREA_POSTS[6]);
    EXPECT_EQ(WorldModelUtilities::getPostNum(10), 9);

    // A defender hears every defender in a pair of his own, area 6 to the
    // left-out one.
    const std::unique_ptr<WorldModel> heard = hearSay(100);
    const WorldModel& listener = *heard;
    for (int i = 0; i < 7; ++i) {
        const int owner = table[static_cast<std::size_t>(i)].owner;
        EXPECT_EQ(listener.getMarkPair(i).unum, owner) << i;
        EXPECT_EQ(listener.getMarkPairIndex(owner), i) << i;
    }
    EXPECT_EQ(listener.getMarkPairTarget(markerOfNine), 9);
    EXPECT_EQ(listener.getMarkPairTarget(table[6].owner), 0);
}

TEST_F(CommanderTest, ThePostRewriteSkipsOwnersThatAreNoDefenderNumber)
{
    // Area i's post: 5, 4, 7, 3, 2, 8, 6. Owners 7 and 2 are rewritten;
    // nobody (-1), a reservation (10), 0, another negative number and 11
    // are not, and the defenders not named keep their default posts.
    Commander::MarkTable table{};
    const int owners[7] = {Commander::NO_OWNER, 7, Commander::RESERVED, 0, -3, 2, 11};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].owner = owners[i];
    Commander::rewritePosts(table);
    // Numbers 2 to 11; their defaults are 5, 4, 3, 2, 8, 7, 6, 10, 9, 11.
    const int posts[] = {8, 4, 3, 2, 8, 4, 6, 10, 9, 11};
    for (int unum = 2; unum <= 11; ++unum)
        EXPECT_EQ(WorldModelUtilities::getPostNum(unum), posts[unum - 2]) << unum;
}

TEST_F(CommanderTest, ARepeatedDecisionStartsFromTheMemoryTheCycleBeganWith)
{
    backLine();
    opponent(9, -38, -8);
    opponent(10, -30, 5);
    ball(-10, -5);
    DecisionState::save();
    execute(100);
    ASSERT_EQ(Commander::lastMarkTableCycle, 100);
    ASSERT_EQ(Commander::dangerousOpp, "9A");
    DecisionState::restore();
    EXPECT_EQ(Commander::lastMarkTableCycle, 0);
    EXPECT_EQ(Commander::dangerousOpp, "");
    EXPECT_TRUE(Commander::lastMarkTable.empty());
    EXPECT_EQ(Commander::lastCycleMarkTable, Commander::MarkTable{});
    EXPECT_EQ(Commander::radarNextNumber, 2);
}

} // namespace
