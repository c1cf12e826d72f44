/*
 * Exercises the say decision, which packs the requested sub-messages of a SayDecisionForm into one
 * number and writes it as ten base-73 characters in a say command, beside an attention command.
 * Each sub-message adds a factor of 20 for its flag and one factor per item size. A speaker model
 * owns the decision and a HeardModel plays the teammate. sayText runs decide and collects both
 * commands, hear feeds the said text to the listener, and itemsOf unpacks one sub-message using
 * the Layout table. The tests cover worked texts, refusal of sub-messages that do not fit, the
 * largest reachable number, clamping of items and a round trip for every request code.
 */
#include "agent/SayDecision.h"

#include "agent/SayDecisionForm.h"
#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "foundation/SayCodec.h"
#include "support/WorldModelBuilder.h"
#include "support/PlayerModelFixture.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const uint64_t TEN_DIGITS = 4297625829703557649ULL; // 73^10: the first number ten say characters cannot hold

// The heard state that has no public accessor.
class HeardModel : public WorldModel {
public:
    using WorldModelHear::defensiveRadarAge;
    using WorldModelHear::defensiveRadarPlayers;
    using WorldModelHear::defensiveRadarPos;
    using WorldModelHear::goalRadarAge;
    using WorldModelHear::heardBallPos;
    using WorldModelHear::heardBallVel;
    using WorldModelHear::radarTeam;
    using WorldModelHear::radarUnum;
    using WorldModelHear::radarVec;
};

// The wire flag and item ranges (least significant first) of each request
// code's sub-message, as the teammates read them.
struct Layout {
    // The value code % 20 must equal when this kind is the only sub-message said.
    int flag;
    // Item sizes passed one by one to SayCodec::add. Their product times 20 is the factor the kind
    // multiplies the base by: the radar's (2 * 11 * 60 * 15)^4 * 20 gives 3073907232000000000.
    std::vector<int> ranges;
};

// Appends entry to head count times, then tail: repeated({20}, {2, 12, 33, 81, 3}, 3) gives 1 + 15
// = 16 item sizes.
std::vector<int> repeated(std::vector<int> head, const std::vector<int>& entry, int count,
                          const std::vector<int>& tail = {})
{
    for (int i = 0; i < count; ++i)
        head.insert(head.end(), entry.begin(), entry.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const std::map<int, Layout>& layouts()
{
    // Built once on the first call and keyed by request code; SAY_ATTENTION carries only its flag
    // and no items.
    static const std::map<int, Layout> table = {
        {SAY_STRATEGY, {SF_STRATEGY, {2, 20}}},
        {SAY_PASS, {SF_PASS, {20, 11, 2104, 1364, 360, 300}}},
        {SAY_RADAR, {SF_RADAR, repeated({}, {2, 11, 60, 15}, 4)}},
        {SAY_FAST_IC, {SF_FAST_IC, {276, 424, 36, 30, 12, 31, 12, 31, 20}}},
        {SAY_MARK, {SF_MARK, repeated({}, {7, 12}, 7, {7, 2, 100})}},
        {SAY_GOAL_RADAR, {SF_GOAL_RADAR, repeated({20}, {2, 12, 33, 81, 3}, 3)}},
        {SAY_POSITIONING, {SF_POSITIONING, {1052, 682, 11}}},
        {SAY_ATTENTION, {SF_ATTENTION, {}}},
        {SAY_DEFENSIVE_RADAR, {SF_DEFENSIVE_RADAR, repeated({}, {2, 12, 56, 69, 3}, 3)}},
        {SAY_BALL_OWNER, {SF_BALL_OWNER, {210, 136, 72, 31, 12}}},
        {SAY_VIRTUAL_PASS, {SF_VIRTUAL_PASS, repeated({}, {90, 30, 15, 11}, 3)}},
        {SAY_PLAY_MAKERS, {SF_PLAY_MAKERS, {7, 7}}},
        {SAY_OFF_ATTENTION, {SF_OFF_ATTENTION, {20, 11}}},
        {SAY_ONLY_MARK, {SF_ONLY_MARK, repeated({}, {12}, 7)}},
        {SAY_WINDOW, {SF_WINDOW, repeated({}, {12, 131, 86}, 3)}},
    };
    return table;
}

Vector polar(float magnitude, float direction)
{
    Vector v;
    v.setByPolar(magnitude, direction);
    return v;
}

class SayDecisionTest : public PlayerModelFixture {
public: // the case table's lambdas use the helpers
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        speaker = std::make_unique<WorldModel>();
        speakerBuild = std::make_unique<WorldModelBuilder>(*speaker, SPEAKER);
        // Both models sit at cycle 35, which is the cycle the listener is checked to record for
        // the mark table, goal radar and defence attention below.
        speaker->setCurCycle(35);
        listener = std::make_unique<HeardModel>();
        listenerBuild = std::make_unique<WorldModelBuilder>(*listener); // teammate 10 at (0, 0)
        listener->setCurCycle(35);
        say = std::make_unique<SayDecision>(speaker.get());
    }
    void TearDown() override
    {
        // The decision keeps speaker.get(), so it is released before the speaker model; each
        // builder likewise goes before its model.
        say.reset();
        listenerBuild.reset();
        listener.reset();
        speakerBuild.reset();
        speaker.reset();
        PlayerModelFixture::TearDown();
    }

    // The say command's text for the form, and the attention command's text.
    std::string sayText(const SayDecisionForm& form)
    {
        // Both commands are taken right after decide; attentionText is left for the caller and
        // holds "(none)" when no attention command was produced.
        say->decide(nullptr, form);
        std::unique_ptr<Command> attention = say->getAttentionCommand();
        attentionText = attention ? attention->toString() : "(none)";
        std::unique_ptr<Command> command = say->getSayCommand();
        return command ? command->toString() : "(none)";
    }
    std::string sayText(std::initializer_list<int> codes)
    {
        SayDecisionForm form;
        for (int code : codes)
            form.addSayType(code);
        return sayText(form);
    }
    // The listener hears the speaker's say command.
    void hear(const std::string& command)
    {
        const std::string prefix = "(say ";
        // ASSERT_EQ in a void helper returns only from hear, so on a mismatch the caller's checks
        // still run against an untouched listener.
        ASSERT_EQ(command.compare(0, prefix.size(), prefix), 0) << command;
        // Strips "(say " and the final ")": "(say \"7000000000\")" becomes "\"7000000000\"", with
        // the quotes kept for the listener to parse.
        listener->parseTeammateHear(0, SPEAKER, command.substr(prefix.size(), command.size() - prefix.size() - 1));
    }
    // The items the form's single requested code sends, read back from the
    // code number.
    std::vector<int> itemsOf(int code, const SayDecisionForm& filled)
    {
        // Works on a copy, so the caller's form keeps its own request list across itemsOf calls.
        SayDecisionForm form = filled;
        form.sayTypes = {code};
        say->decide(nullptr, form);
        const Layout& layout = layouts().at(code);
        // With one sub-message, the lowest base-20 digit of the code is its flag and code / 20
        // holds the items.
        EXPECT_EQ(say->getCode() % 20, static_cast<uint64_t>(layout.flag));
        SayCodec codec;
        // The sizes are added in Layout order and unpack hands the items back in that same order.
        for (int range : layout.ranges)
            codec.add(range, -1);
        std::vector<int> values;
        for (const SayItem& item : codec.unpack(say->getCode() / 20))
            values.push_back(static_cast<int>(item.value));
        return values;
    }
    static constexpr unsigned int SPEAKER = 7;
    std::unique_ptr<WorldModel> speaker;
    std::unique_ptr<WorldModelBuilder> speakerBuild;
    std::unique_ptr<HeardModel> listener;
    std::unique_ptr<WorldModelBuilder> listenerBuild;
    std::unique_ptr<SayDecision> say;
    std::string attentionText;
    // The form of the current round-trip case, kept so the check lambdas can compare what was
    // heard with what was said.
    SayDecisionForm lastForm;
};

TEST_F(SayDecisionTest, WorkedExamplesGiveTheirTexts)
{
    struct Case {
        std::vector<int> codes;
        int attentionNum;
        const char* say;
        const char* attention;
    };
    const Case cases[] = {
        {{SAY_ATTENTION}, 7, "(say \"7000000000\")", "(attentionto our 7)"},
        {{SAY_ATTENTION, SAY_ATTENTION}, 0, "(say \"1200000000\")", "(attentionto off)"}, // 7 * 20 + 7 = 2 * 73 + 1
        {{}, 0, "", "(attentionto off)"},
        {{11, -1, 16, SAY_ATTENTION}, 11, "(say \"7000000000\")", "(attentionto our 11)"},
        // Strategy 'd' at a multiple of 20 is the value 0: alone nothing is said.
        {{SAY_STRATEGY}, 0, "", "(attentionto off)"},
    };
    for (const Case& c : cases) {
        SayDecisionForm form;
        for (int code : c.codes)
            form.addSayType(code);
        form.attentionNum = c.attentionNum;
        // Every case runs at cycle 40, a multiple of 20, which the last case relies on.
        form.strategyCycle = 40;
        EXPECT_EQ(sayText(form), c.say) << c.say;
        EXPECT_EQ(attentionText, c.attention) << c.say;
    }
    EXPECT_TRUE(logged("SayDecision::decide"));
    EXPECT_TRUE(logged("MAXBASE IS \t\t4357315077338329282"));
    // 147 comes from the two-attention case: two flags of 7, 7 * 20 + 7, written in two
    // characters.
    EXPECT_TRUE(logged("Code = 147length = 2"));
    EXPECT_TRUE(logged(" Current Base = 400"));
    EXPECT_TRUE(logged("Adding >> 0 & 1"));
    EXPECT_TRUE(logged("Added 7"));
}

TEST_F(SayDecisionTest, ASubMessageThatDoesNotFitIsRefusedAndTheRestIsSent)
{
    SayDecisionForm form;
    form.passCycle = 34;
    form.passReceiver = 9;
    form.addSayType(SAY_PASS);
    form.addSayType(SAY_RADAR);
    // The pass alone makes the base 20 * 11 * 2104 * 1364 * 360 * 300 = 1363755571200000. The room
    // left, max divided by that, is 3195, far below the radar's 3073907232000000000, so the radar
    // is refused.
    const std::string passAndRadar = sayText(form);
    EXPECT_TRUE(logged("Say message is POR!!! you can't add this message!"));
    EXPECT_TRUE(logged("max = 4357315077338329282"));
    EXPECT_TRUE(logged("cur = 1363755571200000"));
    EXPECT_TRUE(logged("baghimande = 3195"));
    EXPECT_TRUE(logged("oon = 3073907232000000000"));
    form.sayTypes = {SAY_PASS};
    // The refused radar leaves no trace: the text equals that of the pass alone.
    EXPECT_EQ(passAndRadar, sayText(form));

    // After a refusal a smaller sub-message still fits.
    form.sayTypes = {SAY_PASS, SAY_RADAR, SAY_ATTENTION};
    // The attention adds only its flag, a factor of 20, so it still fits after the refused radar.
    sayText(form);
    EXPECT_EQ(say->getCurrentBase(), 1363755571200000ULL * 20);

    // The radar alone fits; nothing fits after it, and it does not fit after
    // the attention either.
    EXPECT_NE(sayText({SAY_RADAR}), "");
    EXPECT_EQ(say->getCurrentBase(), 3073907232000000000ULL);
    // A further factor of 20 on top of the radar's base is too much, so the base stays at the
    // radar's.
    sayText({SAY_RADAR, SAY_ATTENTION});
    EXPECT_EQ(say->getCurrentBase(), 3073907232000000000ULL);
    // In the other order the attention is said and the radar is the one refused.
    EXPECT_EQ(sayText({SAY_ATTENTION, SAY_RADAR}), "(say \"7000000000\")");
}

TEST_F(SayDecisionTest, NoAcceptedMessageOutgrowsTenCharacters)
{
    // Every product of capacities the decision can reach, from the empty
    // message, adding each sub-message kind with its largest payload. (The
    // many log lines go nowhere.)
    Logger::reset();
    struct Kind {
        int flag;
        int code;   // -1: the offside message, which no code selects
    };
    std::vector<Kind> kinds;
    for (const auto& entry : layouts())
        kinds.push_back({entry.second.flag, entry.first});
    kinds.push_back({SF_OFFSIDE, -1});

    // Walks depth-first with open as the stack. Each base is stored with the list of flags that
    // reached it, and that state is rebuilt by replaying the list before each kind is tried.
    std::map<uint64_t, std::vector<int>> reached = {{1, {}}}; // current base -> flags that reached it
    std::vector<uint64_t> open = {1};
    uint64_t largest = 0;
    while (!open.empty()) {
        const uint64_t base = open.back();
        open.pop_back();
        const std::vector<int> flags = reached[base];
        for (const Kind& kind : kinds) {
            // Deciding on an empty form restarts at base 1, the walk's start, so the replay below
            // begins from nothing.
            say->decide(nullptr, SayDecisionForm());
            for (int flag : flags) {
                // getSayBase(flag) - 1 is the largest payload for the flag, so every base reached
                // is the largest one for its list of flags.
                uint64_t payload = SayCodec::getSayBase(flag) - 1;
                say->add(payload, flag);
            }
            ASSERT_EQ(say->getCurrentBase(), base);
            uint64_t payload = SayCodec::getSayBase(kind.flag) - 1;
            say->add(payload, kind.flag);
            const uint64_t next = say->getCurrentBase();
            // Whether the addition is accepted or refused, the code must stay below 73^10 and the
            // base may reach that number but not pass it.
            ASSERT_LT(say->getCode(), TEN_DIGITS);
            ASSERT_LE(next, TEN_DIGITS);
            // An unchanged base means the kind was refused; a base already in the map is explored
            // from its own list.
            if (next == base || reached.count(next) != 0)
                continue;
            std::vector<int> longer = flags;
            longer.push_back(kind.flag);
            reached[next] = longer;
            open.push_back(next);
            largest = std::max(largest, next);
            // The text carries the whole number.
            const std::string text = SayCodec::numberToText(say->getCode(), 73, "", 10);
            ASSERT_EQ(SayCodec::textToNumber(text, 73), say->getCode());
        }
    }
    EXPECT_EQ(largest, 4283202682880000000ULL);
    EXPECT_GT(reached.size(), 100u);
}

TEST_F(SayDecisionTest, ItemsAreQuantisedAndClampedIntoTheirRanges)
{
    SayDecisionForm form;
    form.passCycle = 47;
    form.passReceiver = 4;
    form.passBallPos = Vector(0, 0);
    form.passBallVel = polar(2.5f, -90);
    // The expected items show cycle 47 sent as 7, receiver 4 as 3 and the direction -90 as 270.
    EXPECT_EQ(itemsOf(SAY_PASS, form), (std::vector<int>{7, 3, 1050, 680, 270, 250}));
    form.passBallVel = polar(1, 359.7f);
    // A direction of 359.7 goes out as 359, not wrapped to 0.
    EXPECT_EQ(itemsOf(SAY_PASS, form)[4], 359);

    form.ballOwnerBallPos = Point(60, 0);
    form.ballOwnerBallVel = polar(1, 358);
    form.ballOwnerUnum = 3;
    // The x of 60 lands on 209, the top of its range of 210, and the direction 358 on 71, the top
    // of 72.
    EXPECT_EQ(itemsOf(SAY_BALL_OWNER, form), (std::vector<int>{209, 68, 71, 10, 3}));

    // Values below the range, -200 and -25, both go out as 0.
    form.virtualPassValue = {-200, -25, 40};
    form.virtualPassTarget = {1, 1, 11};
    const std::vector<int> virtualPass = itemsOf(SAY_VIRTUAL_PASS, form);
    EXPECT_EQ(virtualPass[2], 0);
    EXPECT_EQ(virtualPass[6], 0);
    EXPECT_EQ(virtualPass[10], 6);
    EXPECT_EQ(virtualPass[11], 10);

    form.windowUnums = {9, 10, 11};
    form.windowPos = {Point(0, 5), Point(52.5f, 3), Point(-30, 34)};
    // Points off the edges clamp item by item: x of -30 goes to 0 and 52.5 to 130, and y of 34 to
    // 85, the tops of 131 and 86.
    EXPECT_EQ(itemsOf(SAY_WINDOW, form), (std::vector<int>{9, 0, 25, 10, 130, 15, 11, 0, 85}));

    form.markTable = {{{2, 99}, {1, 5}, {9, 11}, {5, 0}, {6, 3}, {7, 4}, {8, 12}}};
    form.blockerArea = 99;
    form.markFromCommander = false;
    form.markTableAge = 150;
    // Out-of-range entries clamp to the ends: unums 1 and 9 go to 0 and 6, target 12 to 11,
    // blocker area 99 to 6 and age 150 to 99. A target of 99 goes out as 0, and the false
    // commander flag as 0.
    EXPECT_EQ(itemsOf(SAY_MARK, form),
              (std::vector<int>{0, 0, 0, 5, 6, 11, 3, 0, 4, 3, 5, 4, 6, 11, 6, 0, 99}));

    form.playMakers = {12, 8};
    // Unum 12 is clamped to the same item, 6, as unum 8.
    EXPECT_EQ(itemsOf(SAY_PLAY_MAKERS, form), (std::vector<int>{6, 6}));

    form.radarRelPos = {polar(3, 357), polar(14.9f, 356), polar(20, -90), polar(0, 0)};
    form.radarUnum = {1, 11, 5, 0};
    form.radarTeam = {true, false, true, false};
    // Per contact the items are team, unum less one, direction and distance. A direction of 357
    // comes out as 0 while 356 stays at 59, and a distance of 20 is clamped to 14.
    EXPECT_EQ(itemsOf(SAY_RADAR, form), (std::vector<int>{1, 0, 0, 3, 0, 10, 59, 14, 1, 4, 45, 14, 0, 0, 0, 0}));

    // A negative cycle keeps its sign and is clamped to 0; a cycle difference
    // is not sent.
    form.strategyMode = 'o';
    form.strategyCycle = -3;
    EXPECT_EQ(itemsOf(SAY_STRATEGY, form), (std::vector<int>{1, 0}));

    // A value no int can hold is clamped, not converted blindly.
    form.positioningPos = Point(1e30f, -1e30f);
    form.positioningUnum = 11;
    EXPECT_EQ(itemsOf(SAY_POSITIONING, form), (std::vector<int>{1051, 0, 10}));
}

TEST_F(SayDecisionTest, EverySubMessageIsHeardBackByATeammate)
{
    struct Case {
        const char* name;
        int code;
        std::function<void(SayDecisionTest&, SayDecisionForm&)> fill;
        std::function<void(SayDecisionTest&, HeardModel&)> check;
    };
    const Case cases[] = {
        {"strategy", SAY_STRATEGY,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.strategyMode = 'o';
             f.strategyCycle = 33;
         },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getHeardStrategy(), 'o');
             EXPECT_EQ(m.getHeardStrategyCycle(), 33);
         }},
        {"pass", SAY_PASS,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.passCycle = 36;
             f.passReceiver = 9;
             f.passBallPos = Vector(12.34f, -7.89f);
             f.passBallVel = polar(2.107f, -45.3f);
         },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getHeardPassCycle(), 36);
             EXPECT_EQ(m.getHeardPassReceiver(), 9);
             EXPECT_EQ(m.getHeardPassSender(), static_cast<int>(SPEAKER));
             EXPECT_NEAR(m.getHeardPassBallPos().getX(), 12.34f, 0.025f);
             EXPECT_NEAR(m.getHeardPassBallPos().getY(), -7.89f, 0.025f);
             EXPECT_NEAR(m.getHeardPassBallVel().getMagnitude(), 2.107f, 0.005f);
             EXPECT_NEAR(angleDifference(m.getHeardPassBallVel().getDirection(), -45.3f), 0, 0.5f);
         }},
        {"radar", SAY_RADAR,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.radarRelPos = {polar(10.7f, 92), polar(4.2f, -2.5f), polar(14.9f, 175), polar(0.5f, -120)};
             f.radarUnum = {3, 11, 1, 9};
             f.radarTeam = {true, false, false, true};
         },
         [](SayDecisionTest& t, HeardModel& m) {
             const SayDecisionForm& f = t.lastForm;
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(m.radarUnum[i], f.radarUnum[i]) << i;
                 EXPECT_EQ(m.radarTeam[i], f.radarTeam[i] ? TID_TEAMMATE : TID_OPPONENT) << i;
                 const float distance = f.radarRelPos[i].getMagnitude();
                 // The heard distance is at most the said one and less than one below it.
                 EXPECT_LE(m.radarVec[i].getMagnitude(), distance) << i;
                 EXPECT_GT(m.radarVec[i].getMagnitude() + 1, distance) << i;
                 if (m.radarVec[i].getMagnitude() > 0) {
                     EXPECT_LE(std::fabs(angleDifference(m.radarVec[i].getDirection(), f.radarRelPos[i].getDirection())),
                               3.6f) << i;
                 }
             }
         }},
        {"fast intercept", SAY_FAST_IC,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.fastICCycle = 33;
             f.fastICBallPos = Vector(10.3f, -5.6f);
             f.fastICBallVel = polar(1.55f, 123);
             f.fastICOppUnum = 4;
             f.fastICOppCycles = 6;
             f.fastICTmmUnum = 8;
             f.fastICTmmCycles = 3;
         },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getHeardFastICCycle(), 33);
             // 10.3 and -5.6 come back as 10.25 and -5.75, 1.55 as 1.5 and 123 as 120; each heard
             // value is at or below the said one.
             EXPECT_NEAR(m.getHeardFastICBallPos().getX(), 10.25f, 1e-3f);
             EXPECT_NEAR(m.getHeardFastICBallPos().getY(), -5.75f, 1e-3f);
             EXPECT_NEAR(m.getHeardFastICBallVel().getMagnitude(), 1.5f, 1e-3f);
             EXPECT_NEAR(m.getHeardFastICBallVel().getDirection(), 120, 1e-3f);
             EXPECT_EQ(m.getHeardFastICOppUnum(), 4);
             EXPECT_EQ(m.getHeardFastICOppReachCycle(), 6);
             EXPECT_EQ(m.getHeardFastICTmmUnum(), 8);
             EXPECT_EQ(m.getHeardFastICTmmReachCycle(), 3);
         }},
        {"mark", SAY_MARK,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.markTable = {{{3, 9}, {2, 99}, {7, 11}, {4, 2}, {5, 3}, {6, 4}, {8, 5}}};
             f.blockerArea = 6;
             f.markFromCommander = true;
             f.markTableAge = 0;
         },
         [](SayDecisionTest&, HeardModel& m) {
             const int unums[] = {3, 2, 7, 4, 5, 6, 8};
             const int targets[] = {9, 0, 11, 2, 3, 4, 5};
             for (int j = 0; j < 7; ++j) {
                 EXPECT_EQ(m.getMarkPair(j).unum, unums[j]) << j;
                 EXPECT_EQ(m.getMarkPair(j).target, targets[j]) << j;
             }
             EXPECT_EQ(m.getBlockerArea(), 6);
             // With age 0 the heard table cycle equals the current cycle, 35.
             EXPECT_EQ(m.getMarkTableCycle(), 35);
         }},
        {"goal radar", SAY_GOAL_RADAR,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.goalRadarPlayers = {{{true, 3}, {false, 9}, {false, 11}}};
             f.goalRadarPos = {Point(-45.2f, 10.7f), Point(-50, -15.3f), Point(-37.1f, 0.2f)};
             f.goalRadarSimCounter = {0, 1, 7};
         },
         [](SayDecisionTest& t, HeardModel& m) {
             const SayDecisionForm& f = t.lastForm;
             EXPECT_EQ(m.getGoalRadarCycle(), 35);
             for (unsigned int i = 0; i < 3; ++i) {
                 EXPECT_EQ(m.getGoalRadarPlayer(i).isOpponent, !f.goalRadarPlayers[i].isTeammate) << i;
                 EXPECT_EQ(m.getGoalRadarPlayer(i).unum, f.goalRadarPlayers[i].unum) << i;
                 EXPECT_LE(m.getGoalRadarPos(i).x, f.goalRadarPos[i].x) << i;
                 EXPECT_GT(m.getGoalRadarPos(i).x + 0.5f, f.goalRadarPos[i].x) << i;
                 EXPECT_LE(m.getGoalRadarPos(i).y, f.goalRadarPos[i].y) << i;
                 EXPECT_GT(m.getGoalRadarPos(i).y + 0.5f, f.goalRadarPos[i].y) << i;
                 // Sim counters above 2 are heard as 2, so 7 comes back as 2.
                 EXPECT_EQ(m.goalRadarAge[i], std::min(f.goalRadarSimCounter[i], 2)) << i;
             }
         }},
        {"positioning", SAY_POSITIONING,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.positioningUnum = 6;
             f.positioningPos = Point(-20.37f, 11.44f);
         },
         [](SayDecisionTest&, HeardModel& m) {
             // Positioning unum 6 is heard as index 5, one less.
             EXPECT_EQ(m.getPositioningHearIndex(), 5);
             EXPECT_NEAR(m.getPositioningHearPoint().x, -20.37f, 0.05f);
             EXPECT_NEAR(m.getPositioningHearPoint().y, 11.44f, 0.05f);
         }},
        {"attention", SAY_ATTENTION, [](SayDecisionTest&, SayDecisionForm&) {},
         [](SayDecisionTest&, HeardModel& m) { EXPECT_EQ(m.getDefenseAttentionCycle(), 35); }},
        {"defensive radar", SAY_DEFENSIVE_RADAR,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.defRadarPlayers = {{{false, 10}, {true, 4}, {false, 2}}};
             f.defRadarPos = {Point(-30.6f, 20.9f), Point(-12.2f, -33.5f), Point(2.9f, 0.4f)};
             f.defRadarSimCounter = {0, 2, 1};
         },
         [](SayDecisionTest& t, HeardModel& m) {
             const SayDecisionForm& f = t.lastForm;
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(m.defensiveRadarPlayers[i].isOpponent, !f.defRadarPlayers[i].isTeammate) << i;
                 EXPECT_EQ(m.defensiveRadarPlayers[i].unum, f.defRadarPlayers[i].unum) << i;
                 EXPECT_LE(m.defensiveRadarPos[i].x, f.defRadarPos[i].x) << i;
                 EXPECT_GT(m.defensiveRadarPos[i].x + 1, f.defRadarPos[i].x) << i;
                 EXPECT_LE(m.defensiveRadarPos[i].y, f.defRadarPos[i].y) << i;
                 EXPECT_GT(m.defensiveRadarPos[i].y + 1, f.defRadarPos[i].y) << i;
                 EXPECT_EQ(m.defensiveRadarAge[i], f.defRadarSimCounter[i]) << i;
             }
         }},
        {"ball owner", SAY_BALL_OWNER,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.ballOwnerBallPos = Point(5.3f, -12.8f);
             f.ballOwnerBallVel = polar(1.24f, -160);
             f.ballOwnerUnum = 7;
         },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getHeardBallOwner(), 7);
             // The teammate moves the heard ball on by one cycle.
             const float decay = m.getBall()->getDecay();
             // Dividing by the decay and then subtracting the velocity from the position undoes
             // that one step.
             const Vector heardVel = m.heardBallVel / decay;
             EXPECT_NEAR(heardVel.getMagnitude(), 1.24f, 0.05f);
             EXPECT_NEAR(angleDifference(heardVel.getDirection(), -160), 0, 2.5f);
             const Point said(m.heardBallPos.x - heardVel.getX(), m.heardBallPos.y - heardVel.getY());
             EXPECT_LE(said.x, 5.3f + 1e-3f);
             EXPECT_GT(said.x + 0.5f, 5.3f);
             EXPECT_LE(said.y, -12.8f + 1e-3f);
             EXPECT_GT(said.y + 0.5f, -12.8f);
         }},
        {"virtual pass", SAY_VIRTUAL_PASS,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.virtualPassVel = {polar(2.07f, 101), polar(2.95f, -30), polar(0, 0)};
             f.virtualPassValue = {33, -9.5f, -25};
             f.virtualPassTarget = {9, 11, 1};
         },
         [](SayDecisionTest& t, HeardModel& m) {
             const SayDecisionForm& f = t.lastForm;
             for (int i = 0; i < 3; ++i) {
                 const Vector heard = m.getVirtualPassVel(i);
                 EXPECT_LE(heard.getMagnitude(), f.virtualPassVel[i].getMagnitude() + 1e-3f) << i;
                 EXPECT_GT(heard.getMagnitude() + 0.1f, f.virtualPassVel[i].getMagnitude()) << i;
                 if (f.virtualPassVel[i].getMagnitude() > 0) {
                     // The heard direction lies within 0 to 4 of the said one, always on the same
                     // side.
                     EXPECT_NEAR(angleDifference(f.virtualPassVel[i].getDirection(), heard.getDirection()), 2, 2.0f)
                         << i;
                 }
                 // Values come back within 5 of what was said, including -25 at the bottom of the
                 // range.
                 EXPECT_LE(std::fabs(m.getVirtualPassValue(i) - f.virtualPassValue[i]), 5.0f) << i;
                 EXPECT_EQ(m.getVirtualPassTarget(i), f.virtualPassTarget[i]) << i;
             }
         }},
        {"play makers", SAY_PLAY_MAKERS,
         [](SayDecisionTest&, SayDecisionForm& f) { f.playMakers = {6, 8}; },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getPlayMarker6(), 6);
             EXPECT_EQ(m.getPlayMarker8(), 8);
         }},
        {"offensive attention", SAY_OFF_ATTENTION,
         [](SayDecisionTest&, SayDecisionForm& f) {
             f.offAttentionCycle = 42;
             f.offAttentionUnum = 9;
         },
         [](SayDecisionTest&, HeardModel& m) {
             EXPECT_EQ(m.getHeardAttentionCycle(), 42);
             EXPECT_EQ(m.getHeardAttentionPlayer(), 9);
         }},
        {"only mark", SAY_ONLY_MARK,
         [](SayDecisionTest&, SayDecisionForm& f) { f.onlyMarkTargets = {11, 0, 3, 4, 5, 10, 9}; },
         [](SayDecisionTest& t, HeardModel& m) {
             for (int unum = 2; unum <= 8; ++unum)
                 EXPECT_EQ(m.getMarkPairTarget(unum), t.lastForm.onlyMarkTargets[unum - 2]) << unum;
         }},
        {"window", SAY_WINDOW,
         [](SayDecisionTest& t, SayDecisionForm& f) {
             f.windowUnums = {9, 10, 0};
             f.windowPos = {Point(30.13f, 20.31f), Point(-10.7f, -5.22f), Point(0, 0)};
             // The listener knows where these opponents roughly are, from a
             // while ago.
             t.listenerBuild->player(TID_OPPONENT, 9, 31, 22).setSimCounter(3);
             t.listenerBuild->player(TID_OPPONENT, 10, -12, -4).setSimCounter(3);
         },
         [](SayDecisionTest& t, HeardModel& m) {
             for (int i = 0; i < 2; ++i) {
                 // fullPlayer takes unum - 1; the opponents placed in the listener with sim
                 // counter 3 must now sit at the said window points.
                 const Player& opponent = *m.fullPlayer(TID_OPPONENT, t.lastForm.windowUnums[i] - 1);
                 EXPECT_NEAR(opponent.getPos().getX(), t.lastForm.windowPos[i].x, 0.101f) << i;
                 EXPECT_NEAR(opponent.getPos().getY(), t.lastForm.windowPos[i].y, 0.101f) << i;
             }
         }},
    };
    std::set<int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp gives each case fresh models and a fresh decision, so no heard value
        // left from an earlier case can pass a later check.
        TearDown();
        SetUp();
        // The request code is added after fill, so fill sets only payloads; the window case also
        // places opponents in the listener before the say.
        lastForm = SayDecisionForm();
        c.fill(*this, lastForm);
        lastForm.addSayType(c.code);
        const std::string text = sayText(lastForm);
        hear(text);
        c.check(*this, *listener);
        covered.insert(c.code);
    }
    // Every key of layouts() needs a case here, so a request code added to the table without a
    // round trip fails this test.
    for (const auto& entry : layouts())
        EXPECT_EQ(covered.count(entry.first), 1u) << "code " << entry.first << " has no round trip";
}

TEST_F(SayDecisionTest, TheOffsideLineIsHeardBackThoughNoCodeSelectsIt)
{
    SayDecisionForm form;
    form.offsideLineX = 17.3f;
    // decide first resets the code, and sayOffside then adds the offside sub-message directly,
    // since no request code selects it.
    say->decide(nullptr, form);
    say->sayOffside(nullptr, form);
    // The code is written as the quoted ten-character text, the same form hear passes on.
    listener->parseTeammateHear(0, SPEAKER, "\"" + SayCodec::numberToText(say->getCode(), 73, "", 10) + "\"");
    // An offside line of 17.3 is heard as 17.5.
    EXPECT_NEAR(listener->getOffsideLineX(), 17.5f, 1e-3f);
}

TEST_F(SayDecisionTest, SeveralSubMessagesInOneTextAreAllHeard)
{
    SayDecisionForm form;
    form.strategyMode = 'o';
    form.strategyCycle = 34;
    form.positioningUnum = 4;
    form.positioningPos = Point(-30, 5);
    form.playMakers = {6, 8};
    form.offAttentionCycle = 35;
    form.offAttentionUnum = 10;
    for (int code : {int(SAY_STRATEGY), int(SAY_POSITIONING), int(SAY_PLAY_MAKERS), int(SAY_OFF_ATTENTION)})
        form.addSayType(code);
    hear(sayText(form));
    EXPECT_EQ(listener->getHeardStrategy(), 'o');
    EXPECT_EQ(listener->getHeardStrategyCycle(), 34);
    // Unum 4 is heard as positioning index 3, as in the single-message case.
    EXPECT_EQ(listener->getPositioningHearIndex(), 3);
    EXPECT_EQ(listener->getPlayMarker8(), 8);
    EXPECT_EQ(listener->getHeardAttentionCycle(), 35);
    EXPECT_EQ(listener->getHeardAttentionPlayer(), 10);
}

} // namespace
