/*
 * Tests the teammate say decoder of WorldModelHear from end to end. Each test encodes sub-messages
 * the way the say decision writes them, feeds the quoted text through parseTeammateHear, and reads
 * the decoded state back through accessors or through HeardModel, which makes public the members
 * that have no public accessor. sayText stacks the sub-messages into one number with the first one
 * listed least significant, so the decoder, taking a flag and then a payload off the low end,
 * reads them in list order. Every test starts from SetUp's model at cycle 35 with the body as
 * teammate 10, and the expected cycles are derived from that. TearDown clears the static Share,
 * post-number, logger and config state, so one run does not leak into the next.
 */
#include "worldmodel/WorldModelHear.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "foundation/SayCodec.h"
#include "sharedstate/Share.h"
#include "support/CapturingLogStream.h"
#include "support/WorldModelBuilder.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The heard state that has no public accessor.
class HeardModel : public WorldModelHear {
public:
    using WorldModelHear::defensiveRadarAge;
    using WorldModelHear::defensiveRadarCycle;
    using WorldModelHear::defensiveRadarPlayers;
    using WorldModelHear::defensiveRadarPos;
    using WorldModelHear::goalRadarAge;
    using WorldModelHear::heardBallPos;
    using WorldModelHear::heardBallVel;
    using WorldModelHear::heardSayCycle;
    using WorldModelHear::radarTeam;
    using WorldModelHear::radarUnum;
    using WorldModelHear::radarVec;
};

// A sub-message as the say decision writes it: its flag and its items
// (range, value), least significant first.
struct SubMessage {
    // The sub-message kind: an SF_ constant or a raw number such as 16 or 11. sayText adds it
    // unchanged below the payload, as a digit in base 20.
    int flag;
    // Each pair is (range, value) and goes to SayCodec::add in list order. An empty list, as for
    // defence attention, gives whatever pack returns for no items.
    std::vector<std::pair<int, int>> items;
};

// A fresh SayCodec for each call, so no items carry over between sub-messages. The result is the
// payload that sayText places above the flag.
uint64_t payloadOf(const SubMessage& sub)
{
    SayCodec codec;
    for (const auto& item : sub.items)
        codec.add(item.first, item.second);
    return codec.pack();
}

// The quoted say text of the sub-messages; the first one listed is read first.
std::string sayText(const std::vector<SubMessage>& subs)
{
    // Built from the last sub-message backwards, so the first one listed ends up least significant
    // and is decoded first.
    uint64_t message = 0;
    for (auto sub = subs.rbegin(); sub != subs.rend(); ++sub) {
        // A sub-message takes 20 * base values: 20 for the flag and base for its payload.
        const uint64_t base = SayCodec::getSayBase(sub->flag);
        // Example: defence attention (flag 7, base 1) followed by flag 11 gives 11 on the first
        // pass and then 11 * 20 + 7 = 227 on the second, the number
        // MessageEndsAtFlag16AndAtAnInvalidFlag writes by hand.
        message = message * (20 * base) + (20 * payloadOf(*sub) + static_cast<uint64_t>(sub->flag));
    }
    // Converts the number with SayCodec::numberToText, using the same arguments throughout this
    // file, and adds the double quotes that the hear text carries.
    return "\"" + SayCodec::numberToText(message, 73, "", 10) + "\"";
}

// Tolerance for decoded floats, where exact equality would fail on rounding.
constexpr float EPS = 1e-3f;

class WorldModelHearSayTest : public ::testing::Test {
public: // the case table's lambdas use the helpers

    // Cycle 35 is the reference for every expected cycle below. Items carry cycles modulo 20, so
    // item 14 gives 34, 15 gives 35 and 16 gives 36.
    void SetUp() override
    {
        WorldModelDriver::configure("Alpha");
        // Captures the main log so that logged can search what the model writes.
        mainLog = &CapturingLogStream::install("MainLog");
        model = std::make_unique<HeardModel>();
        // The builder holds a reference to the model, so it must be created after the model and
        // destroyed before it.
        build = std::make_unique<WorldModelBuilder>(*model); // the body is teammate 10 at (0, 0)
        model->setCurCycle(35);
    }
    void TearDown() override
    {
        // The builder goes first because it refers to the model.
        build.reset();
        model.reset();
        // Clears the static state so the next test, or the next case of the table, starts from the
        // same point.
        Share::reset();
        WorldModelUtilities::resetPostNums();
        Logger::reset();
        Config::reset();
    }

    void say(const std::vector<SubMessage>& subs, int speaker = 7)
    {
        // The first argument is passed as 0 every time. Speaker 7 is the sender every case expects
        // back from getHeardSender.
        model->parseTeammateHear(0, speaker, sayText(subs));
    }
    bool logged(const std::string& text) const
    {
        // Searches only from logStart, so text written before the last clearLog does not count.
        return mainLog->text().find(text, logStart) != std::string::npos;
    }
    // Later calls of logged look only at what is written from now on.
    void clearLog() { logStart = mainLog->text().size(); }
    Ball& ball() { return *model->getBall(); }
    // Uniform numbers are 1-based, while fullPlayer slots are 0-based.
    Player& player(TeamId team, int unum) { return *model->fullPlayer(team, unum - 1); }

    CapturingLogStream* mainLog = nullptr;
    size_t logStart = 0;
    std::unique_ptr<HeardModel> model;
    std::unique_ptr<WorldModelBuilder> build;
};

void expectNear(const Vector& actual, float x, float y)
{
    EXPECT_NEAR(actual.getX(), x, EPS);
    EXPECT_NEAR(actual.getY(), y, EPS);
}

// Point is compared through its fields; Vector is compared through getX and getY.
void expectNear(Point actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, EPS);
    EXPECT_NEAR(actual.y, y, EPS);
}

TEST_F(WorldModelHearSayTest, EachSubMessageKindDecodesBackToTheHeardState)
{
    // prepare builds the scene before the say, and check reads the result. Both receive the
    // fixture so they can reach the builder, the ball and the log.
    struct Case {
        const char* name;
        SubMessage sub;
        std::function<void(WorldModelHearSayTest&)> prepare;
        std::function<void(WorldModelHearSayTest&, HeardModel&)> check;
    };
    const auto nothing = [](WorldModelHearSayTest&) {};
    const Case cases[] = {
        {"strategy", {SF_STRATEGY, {{2, 1}, {20, 3}}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Item 1 of range 2 reads back as strategy 'o'. Item 3 of range 20 is the cycle
             // modulo 20.
             EXPECT_EQ(m.getHeardStrategy(), 'o');
             EXPECT_EQ(m.getHeardStrategyCycle(), 43); // 23 would be 12 cycles ago
         }},
        {"pass", {SF_PASS, {{20, 14}, {11, 6}, {2104, 1050}, {1364, 700}, {360, 90}, {300, 150}}},
         [](WorldModelHearSayTest& t) { t.build->ball(5, 5); },
         [](WorldModelHearSayTest& t, HeardModel& m) {
             // The pass hear cycle is the moment it was heard, 35. The pass cycle 34 comes from
             // item 14. The receiver 7 is item 6 plus one.
             EXPECT_EQ(m.getPassHearCycle(), 35);
             EXPECT_EQ(m.getHeardPassCycle(), 34);
             EXPECT_EQ(m.getHeardPassSender(), 7);
             EXPECT_EQ(m.getHeardPassReceiver(), 7);
             expectNear(m.getHeardPassBallPos(), 0, 1);
             expectNear(m.getHeardPassBallVel(), 0, 1.5f);
             // Kicked one cycle ago and the ball was seen then: not replaced.
             expectNear(t.ball().getPos(), 5, 5);
         }},
        {"radar",
         {SF_RADAR,
          {{2, 1}, {11, 2}, {60, 15}, {15, 10}, {2, 0}, {11, 10}, {60, 0}, {15, 4}, {2, 0}, {11, 0}, {60, 59}, {15, 14},
           {2, 1}, {11, 8}, {60, 30}, {15, 0}}},
         nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Each radar entry has four items: team (1 teammate, 0 opponent), uniform number less
             // one, direction in 6-degree steps and distance. Entry 2's step 59 gives 354, which
             // reads as -6.
             EXPECT_EQ(m.radarUnum[0], 3);
             EXPECT_EQ(m.radarTeam[0], TID_TEAMMATE);
             expectNear(m.radarVec[0], 0, 10); // 90 degrees
             EXPECT_EQ(m.radarUnum[1], 11);
             EXPECT_EQ(m.radarTeam[1], TID_OPPONENT);
             expectNear(m.radarVec[1], 4, 0);
             EXPECT_EQ(m.radarUnum[2], 1);
             EXPECT_NEAR(m.radarVec[2].getMagnitude(), 14, EPS);
             EXPECT_NEAR(m.radarVec[2].getDirection(), -6, EPS);
             EXPECT_EQ(m.radarUnum[3], 9);
             EXPECT_NEAR(m.radarVec[3].getMagnitude(), 0, EPS);
         }},
        {"fast intercept",
         {SF_FAST_IC, {{276, 136}, {424, 250}, {36, 9}, {30, 15}, {12, 4}, {31, 7}, {12, 9}, {31, 3}, {20, 14}}},
         nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             EXPECT_EQ(m.getFastICHearCycle(), 35);
             // The cycle comes from the last item, 14, one before the hear cycle. Uniform numbers
             // here are taken as sent, not plus one.
             EXPECT_EQ(m.getHeardFastICCycle(), 34);
             expectNear(m.getHeardFastICBallPos(), 10, 0);
             expectNear(m.getHeardFastICBallVel(), 0, 1.5f);
             // opponent first, then teammate
             EXPECT_EQ(m.getHeardFastICOppUnum(), 4);
             EXPECT_EQ(m.getHeardFastICOppReachCycle(), 7);
             EXPECT_EQ(m.getHeardFastICTmmUnum(), 9);
             EXPECT_EQ(m.getHeardFastICTmmReachCycle(), 3);
         }},
        {"mark",
         {SF_MARK,
          {{7, 1}, {12, 9}, {7, 0}, {12, 0}, {7, 5}, {12, 11}, {7, 2}, {12, 2}, {7, 3}, {12, 3}, {7, 4}, {12, 4}, {7, 6},
           {12, 5}, {7, 6}, {2, 1}, {100, 40}}},
         nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Uniform numbers are the range-7 items plus 2, and targets are the range-12 items as
             // sent: (1, 9) means player 3 marks 9.
             const int unums[] = {3, 2, 7, 4, 5, 6, 8};
             const int targets[] = {9, 0, 11, 2, 3, 4, 5};
             for (int j = 0; j < WorldModelHear::MARK_PAIR_COUNT; ++j) {
                 EXPECT_EQ(m.getMarkPair(j).unum, unums[j]) << j;
                 EXPECT_EQ(m.getMarkPair(j).target, targets[j]) << j;
             }
             // The range-7 item after the seven pairs, 6, is the blocker area. The fresh item 1
             // makes the table current, at cycle 35, whatever the age item says.
             EXPECT_EQ(m.getBlockerArea(), 6);
             EXPECT_EQ(m.getMarkTableCycle(), 35);
             EXPECT_EQ(WorldModelUtilities::getPostNum(3), 5); // area 0's post
         }},
        {"goal radar",
         {SF_GOAL_RADAR,
          {{20, 14}, {2, 0}, {12, 5}, {33, 10}, {81, 40}, {3, 1}, {2, 1}, {12, 0}, {33, 0}, {81, 0}, {3, 0}, {2, 1},
           {12, 4}, {33, 32}, {81, 80}, {3, 2}}},
         nothing,
         [](WorldModelHearSayTest& t, HeardModel& m) {
             // Entries have five items: side (0 opponent, 1 teammate, the reverse of the radar's),
             // uniform number as sent, two position items and age. Cycle item 14 gives 34.
             EXPECT_EQ(m.getGoalRadarCycle(), 34);
             EXPECT_TRUE(m.getGoalRadarPlayer(0).isOpponent);
             EXPECT_EQ(m.getGoalRadarPlayer(0).unum, 5);
             expectNear(m.getGoalRadarPos(0), -47.5f, 0);
             EXPECT_EQ(m.goalRadarAge[0], 2); // said 1 cycle old, one cycle ago
             // Uniform number 0 marks an empty entry.
             EXPECT_EQ(m.getGoalRadarPlayer(1).unum, 0);
             EXPECT_FALSE(m.getGoalRadarPlayer(2).isOpponent);
             expectNear(m.getGoalRadarPos(2), -36.5f, 20);
             // Both named players were never seen: replaced.
             expectNear(t.player(TID_OPPONENT, 5).getPos(), -47.5f, 0);
             // The replaced opponent's sim counter equals the entry's age, 2.
             EXPECT_EQ(t.player(TID_OPPONENT, 5).getSimCounter(), 2u);
             expectNear(t.player(TID_TEAMMATE, 4).getPos(), -36.5f, 20);
         }},
        {"positioning", {SF_POSITIONING, {{1052, 600}, {682, 400}, {11, 2}}}, nothing,
         [](WorldModelHearSayTest& t, HeardModel& m) {
             // Index item 2 names teammate 3, who is moved to the heard point.
             EXPECT_EQ(m.getPositioningHearCycle(), 34);
             EXPECT_EQ(m.getPositioningHearIndex(), 2);
             expectNear(m.getPositioningHearPoint(), 7.5f, 6);
             expectNear(t.player(TID_TEAMMATE, 3).getPos(), 7.5f, 6);
         }},
        {"defence attention", {SF_ATTENTION, {}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) { EXPECT_EQ(m.getDefenseAttentionCycle(), 35); }},
        {"defensive radar",
         {SF_DEFENSIVE_RADAR,
          {{2, 1}, {12, 3}, {56, 20}, {69, 30}, {3, 2}, {2, 0}, {12, 11}, {56, 55}, {69, 68}, {3, 0}, {2, 0}, {12, 0},
           {56, 0}, {69, 0}, {3, 1}}},
         nothing,
         [](WorldModelHearSayTest& t, HeardModel& m) {
             // There is no cycle item, so the cycle is the hear cycle, 35. Ages are taken as sent
             // (item 2 gives 2), unlike the goal radar, which adds one cycle.
             EXPECT_EQ(m.defensiveRadarCycle, 35);
             EXPECT_FALSE(m.defensiveRadarPlayers[0].isOpponent);
             EXPECT_EQ(m.defensiveRadarPlayers[0].unum, 3);
             expectNear(m.defensiveRadarPos[0], -32, -4);
             EXPECT_EQ(m.defensiveRadarAge[0], 2);
             EXPECT_TRUE(m.defensiveRadarPlayers[1].isOpponent);
             EXPECT_EQ(m.defensiveRadarPlayers[1].unum, 11);
             expectNear(m.defensiveRadarPos[1], 3, 34);
             EXPECT_EQ(m.defensiveRadarPlayers[2].unum, 0);
             EXPECT_EQ(m.defensiveRadarAge[2], 1);
             expectNear(t.player(TID_TEAMMATE, 3).getPos(), -32, -4);
             expectNear(t.player(TID_OPPONENT, 11).getPos(), 3, 34);
         }},
        {"ball owner", {SF_BALL_OWNER, {{210, 105}, {136, 68}, {72, 18}, {31, 10}, {12, 4}}}, nothing,
         [](WorldModelHearSayTest& t, HeardModel& m) {
             // The heard velocity is compared with the ball's configured decay rather than a fixed
             // number.
             const float decay = t.ball().getDecay();
             EXPECT_EQ(m.getHeardBallCycle(), 34);
             expectNear(m.heardBallPos, 0, 1);
             expectNear(m.heardBallVel, 0, decay);
             EXPECT_EQ(m.getHeardBallOwner(), 4);
             // The update cycle is the hear cycle, 35, while the heard ball belongs to 34. The
             // ball is replaced and its sim counter is set to 1.
             EXPECT_EQ(m.getBallHearUpdateCycle(), 35);
             expectNear(t.ball().getPos(), 0, 1);
             EXPECT_EQ(t.ball().getSimCounter(), 1u);
         }},
        {"virtual pass",
         {SF_VIRTUAL_PASS,
          {{90, 50}, {30, 20}, {15, 5}, {11, 8}, {90, 0}, {30, 29}, {15, 0}, {11, 0}, {90, 89}, {30, 0}, {15, 14},
           {11, 10}}},
         nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Each pass has four items: direction in 4-degree steps (50 gives 200, read as -160),
             // speed in tenths (29 gives 2.9), value as (item - 2) * 10 (0 gives -20), and target
             // as item plus one.
             EXPECT_EQ(m.getVirtualPassCycle(), 34);
             EXPECT_NEAR(m.getVirtualPassVel(0).getDirection(), -160, EPS);
             EXPECT_NEAR(m.getVirtualPassVel(0).getMagnitude(), 2, EPS);
             EXPECT_FLOAT_EQ(m.getVirtualPassValue(0), 30);
             EXPECT_EQ(m.getVirtualPassTarget(0), 9);
             EXPECT_NEAR(m.getVirtualPassVel(1).getMagnitude(), 2.9f, EPS);
             EXPECT_FLOAT_EQ(m.getVirtualPassValue(1), -20);
             EXPECT_EQ(m.getVirtualPassTarget(1), 1);
             EXPECT_NEAR(m.getVirtualPassVel(2).getDirection(), -4, EPS);
             EXPECT_FLOAT_EQ(m.getVirtualPassValue(2), 120);
             EXPECT_EQ(m.getVirtualPassTarget(2), 11);
         }},
        {"offside line", {SF_OFFSIDE, {{106, 41}}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // X is half the item, so 41 gives 20.5. The cycle is one before the hear cycle.
             EXPECT_EQ(m.getOffsideLineCycle(), 34);
             EXPECT_FLOAT_EQ(m.getOffsideLineX(), 20.5f);
         }},
        {"play makers", {SF_PLAY_MAKERS, {{7, 3}, {7, 5}}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Each marker is its item plus 2, so items 3 and 5 give markers 5 and 7.
             EXPECT_EQ(m.getPlayMarkersCycle(), 35);
             EXPECT_EQ(m.getPlayMarker6(), 5);
             EXPECT_EQ(m.getPlayMarker8(), 7);
         }},
        {"offence attention", {SF_OFF_ATTENTION, {{20, 16}, {11, 5}}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             // Cycle item 16 is anchored to 36, one ahead of the current 35. The player is item 5
             // plus one.
             EXPECT_EQ(m.getHeardAttentionCycle(), 36);
             EXPECT_FLOAT_EQ(m.getHeardAttentionPlayer(), 6);
         }},
        {"only mark", {SF_ONLY_MARK, {{12, 11}, {12, 0}, {12, 9}, {12, 8}, {12, 7}, {12, 6}, {12, 5}}}, nothing,
         [](WorldModelHearSayTest&, HeardModel& m) {
             const int expected[] = {11, 0, 9, 8, 7, 6, 5}; // unums 2 to 8
             for (int unum = 2; unum <= 8; ++unum)
                 EXPECT_EQ(m.getMarkPairTarget(unum), expected[unum - 2]) << unum;
             EXPECT_EQ(m.getMarkTableCycle(), 0); // the table's age does not change
         }},
        {"window", {SF_WINDOW, {{12, 3}, {131, 50}, {86, 20}, {12, 0}, {131, 0}, {86, 0}, {12, 6}, {131, 0}, {86, 0}}},
         [](WorldModelHearSayTest& t) {
             // Sim counter 5 is older than the heard entry, so this opponent is replaced.
             t.build->player(TID_OPPONENT, 3, 12, 5).setSimCounter(5);
             t.build->player(TID_OPPONENT, 6, 20, 20).setSimCounter(1); // seen last cycle: kept
         },
         [](WorldModelHearSayTest& t, HeardModel&) {
             expectNear(t.player(TID_OPPONENT, 3).getPos(), 10, 4);
             expectNear(t.player(TID_OPPONENT, 6).getPos(), 20, 20);
             // The window sub-message is expected to write this log line, matched exactly as it
             // stands.
             EXPECT_TRUE(t.logged("In Playere Khoonb nist!"));
         }},
    };
    // Each case runs on a fresh fixture. TearDown and SetUp rebuild the model and clear the static
    // state, and logStart goes back to 0 for the newly installed log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        logStart = 0;
        c.prepare(*this);
        say({c.sub});
        // Checks that every sub-message kind shares: the sender, the say cycle and no
        // invalid-message log.
        EXPECT_EQ(model->getHeardSender(), 7);
        EXPECT_EQ(model->heardSayCycle, 35);
        EXPECT_FALSE(logged("Invalid message????"));
        c.check(*this, *model);
    }
}

TEST_F(WorldModelHearSayTest, SubMessagesOfOneTextAreReadInTurn)
{
    // Five sub-messages in one text, decoded in list order, each keeping its own values. Markers 3
    // and 4 come from items 1 and 2, attention player 11 from item 10, and offside 3.5 from item
    // 7.
    say({{SF_PLAY_MAKERS, {{7, 1}, {7, 2}}},
         {SF_STRATEGY, {{2, 1}, {20, 14}}},
         {SF_ATTENTION, {}},
         {SF_OFF_ATTENTION, {{20, 15}, {11, 10}}},
         {SF_OFFSIDE, {{106, 7}}}});
    EXPECT_EQ(model->getPlayMarker6(), 3);
    EXPECT_EQ(model->getPlayMarker8(), 4);
    EXPECT_EQ(model->getHeardStrategy(), 'o');
    EXPECT_EQ(model->getHeardStrategyCycle(), 34);
    EXPECT_EQ(model->getDefenseAttentionCycle(), 35);
    EXPECT_FLOAT_EQ(model->getHeardAttentionPlayer(), 11);
    EXPECT_FLOAT_EQ(model->getOffsideLineX(), 3.5f);
    EXPECT_FALSE(logged("Invalid message????"));
}

TEST_F(WorldModelHearSayTest, SingleFlagTextsGiveTheirLogLines)
{
    // The full hear path: parseHear takes the quoted text out of a hear expression from teammate
    // 7.
    model->parseHear(*SExpression::parseMessage("(hear 35 30 our 7 \"7000000000\")"));
    EXPECT_TRUE(logged("Message = 7000000000 Code = 7"));
    EXPECT_TRUE(logged("heard --> flag = 7"));
    EXPECT_TRUE(logged("WorldModelHear : Defense attention refreshed!"));
    EXPECT_TRUE(logged("Body Pos")); // the model is logged after a whole message
    EXPECT_EQ(model->getDefenseAttentionCycle(), 35);
    EXPECT_EQ(model->getHeardSender(), 7);

    clearLog();
    // Flag 11 on its own is reported invalid, and since no whole message was read, the model state
    // is not logged.
    model->parseTeammateHear(0, 7, "\"b000000000\"");
    EXPECT_TRUE(logged("heard --> flag = 11"));
    EXPECT_TRUE(logged("Invalid message????"));
    EXPECT_FALSE(logged("Body Pos"));
}

TEST_F(WorldModelHearSayTest, MessageEndsAtFlag16AndAtAnInvalidFlag)
{
    // Flag 16 first: it takes the rest of the message, no error.
    const double offsideCycle = model->getOffsideLineCycle();
    // Flag 16 ends decoding, so the offside sub-message after it is never reached and its cycle
    // stays unchanged. The model is still logged.
    say({{16, {}}, {SF_OFFSIDE, {{106, 7}}}});
    EXPECT_FALSE(logged("Invalid message????"));
    EXPECT_TRUE(logged("Body Pos"));
    EXPECT_EQ(model->getOffsideLineCycle(), offsideCycle);

    // What came before an invalid flag stays decoded: attention (7, base 1),
    // then flag 11.
    model->parseTeammateHear(0, 7, "\"" + SayCodec::numberToText(7 + 20 * 11, 73, "", 10) + "\"");
    EXPECT_EQ(model->getDefenseAttentionCycle(), 35);
    EXPECT_TRUE(logged("Invalid message????"));

    // A strategy sub-message with payload 0 at the most significant end is
    // never read: the remaining number is 0.
    clearLog();
    say({{SF_ATTENTION, {}}, {SF_STRATEGY, {{2, 0}, {20, 0}}}});
    EXPECT_FALSE(logged("strategy decoded"));
}

TEST_F(WorldModelHearSayTest, CyclesAreAnchoredWithinTenCyclesOfTheCurrentOne)
{
    struct Case {
        int cur, item, cycle;
    };
    // The heard cycle is the one that matches the item modulo 20 and lies nearest the current
    // cycle, taking the earlier one on a tie. At 35, item 3 gives 43 (8 ahead) over 23 (12 back).
    // At 30, item 0 gives 20 over 40. At 3, item 19 gives -1.
    for (const Case& c : {Case{35, 3, 43}, Case{35, 16, 36}, Case{41, 19, 39}, Case{30, 0, 20}, Case{3, 19, -1}}) {
        model->setCurCycle(c.cur);
        say({{SF_STRATEGY, {{2, 1}, {20, c.item}}}});
        EXPECT_EQ(model->getHeardStrategyCycle(), c.cycle) << c.cur << " " << c.item;
    }
}

TEST_F(WorldModelHearSayTest, GarbageTextsChangeNothing)
{
    // Joins the heard fields into one string, so a single comparison shows any change.
    const auto state = [this] {
        std::ostringstream out;
        out << model->getHeardSender() << model->getDefenseAttentionCycle() << model->getHeardStrategyCycle()
            << model->getOffsideLineX() << model->getMarkTableCycle() << model->getPlayMarker6() << ball().getPos()
            << model->heardSayCycle;
        return out.str();
    };
    const std::string before = state();
    // Malformed texts: empty, a lone quote, unquoted, an inner space, non-ASCII bytes, an embedded
    // NUL (kept by the explicit length 4), an extra quote and a comma.
    const std::string texts[] = {"", "\"", "x", "\"7 00000000\"", "\"7\xc3\xa9\"", std::string("\"7\0\"", 4),
                                 "\"\"\"", "\"7,\""};
    for (const std::string& text : texts) {
        clearLog();
        model->parseTeammateHear(0, 7, text);
        EXPECT_EQ(state(), before) << text;
        EXPECT_TRUE(logged("ignored")) << text;
    }
    // Speakers outside 1 to 11 leave the state as it was.
    for (int unum : {0, 12, -3}) {
        model->parseTeammateHear(0, unum, "\"7000000000\"");
        EXPECT_EQ(state(), before) << unum;
    }
}

TEST_F(WorldModelHearSayTest, HeardBallAndPlayersReplaceOnlyOlderEstimates)
{
    const SubMessage ballOwner{SF_BALL_OWNER, {{210, 105}, {136, 68}, {72, 18}, {31, 10}, {12, 4}}};
    // Seen last cycle (sim counter 1): kept, the owner is taken anyway.
    build->ball(5, 5).setSimCounter(1);
    say({ballOwner});
    expectNear(ball().getPos(), 5, 5);
    EXPECT_EQ(model->getHeardBallOwner(), 4);
    // Sim counter 2 is older than the heard cycle 34, so the ball is replaced with (0, 1).
    ball().setSimCounter(2);
    say({ballOwner});
    expectNear(ball().getPos(), 0, 1);

    // Defensive radar, age 1: replaces a teammate last seen 2 cycles ago, not 1.
    const SubMessage radar{SF_DEFENSIVE_RADAR,
                           {{2, 1}, {12, 3}, {56, 20}, {69, 30}, {3, 1}, {2, 1}, {12, 4}, {56, 20}, {69, 30}, {3, 1}}};
    // Teammate 3 gets the radar position, and its sim counter becomes the age, 1. Teammate 4, seen
    // 1 cycle ago, keeps (2, 2), and the log says why.
    build->player(TID_TEAMMATE, 3, 1, 1).setSimCounter(2);
    build->player(TID_TEAMMATE, 4, 2, 2).setSimCounter(1);
    say({radar});
    expectNear(player(TID_TEAMMATE, 3).getPos(), -32, -4);
    EXPECT_EQ(player(TID_TEAMMATE, 3).getSimCounter(), 1u);
    expectNear(player(TID_TEAMMATE, 4).getPos(), 2, 2);
    EXPECT_TRUE(logged("Player (Tmm, 3). Pos = "));
    EXPECT_TRUE(logged("Info is OLD"));
}

TEST_F(WorldModelHearSayTest, MarkTableFromAPassedOnMessageOnlyWhenNewer)
{
    // fresh is the range-2 item and age the range-100 item. The pairs match those of the mark
    // case.
    const auto mark = [](int fresh, int age) {
        return SubMessage{SF_MARK,
                          {{7, 1}, {12, 9}, {7, 0}, {12, 0}, {7, 5}, {12, 11}, {7, 2}, {12, 2}, {7, 3}, {12, 3}, {7, 4},
                           {12, 4}, {7, 6}, {12, 5}, {7, 6}, {2, fresh}, {100, age}}};
    };
    say({mark(1, 0)});
    EXPECT_EQ(model->getMarkTableCycle(), 35);
    model->setCurCycle(41); // held table 6 cycles old
    say({mark(0, 5)});
    EXPECT_EQ(model->getMarkTableCycle(), 35);
    model->setCurCycle(42); // 7 cycles old
    say({mark(0, 5)});
    // Taken at 7 cycles old, and the table cycle becomes the current cycle 42, not 42 less the age
    // 5.
    EXPECT_EQ(model->getMarkTableCycle(), 42);
    // A fresh table at the same cycle keeps cycle 42 and the same pairs.
    say({mark(1, 99)});
    EXPECT_EQ(model->getMarkTableCycle(), 42);
    EXPECT_EQ(model->getMarkPair(0).unum, 3);
}

TEST_F(WorldModelHearSayTest, FastInterceptAndPassSetTheBallOnlyWhenAllowed)
{
    const SubMessage fastIC{SF_FAST_IC,
                            {{276, 136}, {424, 250}, {36, 9}, {30, 15}, {12, 4}, {31, 7}, {12, 9}, {31, 3}, {20, 14}}};
    // Never seen: the sim counter is above the current cycle.
    say({fastIC});
    EXPECT_FALSE(ball().isUpdatedByHear());

    // Kickable for this player: kept.
    build->ball(0.5f, 0).setSimCounter(3);
    // (0.5, 0) is next to the body at the origin, so the heard ball does not replace it.
    say({fastIC});
    expectNear(ball().getPos(), 0.5f, 0);

    // Seen 3 cycles ago, heard for 1 cycle ago: set and advanced one cycle.
    build->ball(20, 20).setSimCounter(3);
    say({fastIC});
    // Heard at (10, 0) with velocity (0, 1.5) for cycle 34, then advanced one cycle to (10, 1.5).
    EXPECT_NEAR(ball().getPos().getX(), 10, EPS);
    EXPECT_NEAR(ball().getPos().getY(), 1.5f, EPS);
    EXPECT_EQ(ball().getSimCounter(), 1u);

    // A pass heard in the very cycle of the kick replaces the ball only for
    // its receiver (the body is teammate 10).
    const auto pass = [](int receiverItem) {
        // Cycle item 15 is the current cycle, 35. The receiver is the item plus one.
        return SubMessage{SF_PASS, {{20, 15}, {11, receiverItem}, {2104, 1050}, {1364, 700}, {360, 90}, {300, 150}}};
    };
    build->ball(20, 20).setSimCounter(3);
    // Receiver 7 is not the body, so the ball stays at (20, 20).
    say({pass(6)});
    expectNear(ball().getPos(), 20, 20);
    // Receiver 10 is the body, so the ball takes the heard (0, 1) without being advanced.
    say({pass(9)});
    expectNear(ball().getPos(), 0, 1);
    EXPECT_TRUE(logged("setting Ball by pass hear."));

    // Ball velocities in these lines are numbers with two decimals, as
    // everywhere in the logs: "(1.50,45.00)".
    const std::regex any(R"((ballVel|ball vel) = \()");
    const std::regex fixed(R"((ballVel|ball vel) = \(-?\d+\.\d\d,-?\d+\.\d\d\))");
    const std::string text = mainLog->text();
    // Counts the matches over the whole log as the distance from the first regex iterator to the
    // end.
    const auto count = [&text](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
    };
    EXPECT_GE(count(any), 3);
    // Equal counts mean every velocity line uses the two-decimal form.
    EXPECT_EQ(count(fixed), count(any)) << text;
}

} // namespace
