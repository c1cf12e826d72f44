#include "worldmodel/Object.h"

#include "foundation/ConfigGroup.h"
#include "foundation/Logger.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/ParameterGroup.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>
#include <vector>

namespace {

const float NONE = Object::NO_VALUE;
const char* const DIST_CHANGE_LINE = "seeDistChange > 100 !!";

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { mainLog = &CapturingLogStream::install("MainLog"); }
    void TearDown() override { Logger::reset(); }

    static void parse(Object& object, const std::string& entry, unsigned int time)
    {
        object.parse(*SExpression::parseMessage(entry), time);
    }

    CapturingLogStream* mainLog = nullptr;
};

// One see entry and what it leaves in the object. The object's change time
// is 3 before the parse and the parse runs at time 7, so changeTime tells
// whether the entry counted as carrying distance and direction changes.
struct SeeCase {
    const char* entry;
    float dist;
    float dir;
    float distChange;
    float dirChange;
    unsigned int changeTime;
    bool logsDistChange;
};

TEST_F(ObjectTest, ReadsEverySeeEntryShape)
{
    const std::vector<SeeCase> cases = {
        // Entries of the recorded see messages: far objects give distance and
        // direction, near ones the two changes too; a seen player adds its
        // body and head directions and a kicking one the flag "k".
        {"((f r t) 69.4 -29)", 69.4f, 29, NONE, NONE, 3, false},
        {"((l r) 60.3 90)", 60.3f, -90, NONE, NONE, 3, false},
        {"((b) 60.3 -1)", 60.3f, 1, NONE, NONE, 3, false},
        {"((b) 1.1 -13 -0.242 -3.9)", 1.1f, 13, -0.242f, 3.9f, 7, false},
        {"((f c) 8 0 0 0)", 8, 0, 0, 0, 7, false},
        {"((g r) 35.5 0 -0 0)", 35.5f, 0, 0, 0, 7, false},
        {"((P) 3 73)", 3, -73, NONE, NONE, 3, false},
        {"((p \"Beta\") 54.6 -44)", 54.6f, 44, NONE, NONE, 3, false},
        {"((p \"Beta\" 7) 27.1 0 0 0 0 0)", 27.1f, 0, 0, 0, 7, false},
        {"((p \"Beta\" 10) 2.7 -29 -0.108 -1.5 -6 -6 k)", 2.7f, 29, -0.108f, 1.5f, 7, false},
        {"((p \"Beta\" 1 goalie) 16.4 -7 -0 -0 162 162 k)", 16.4f, 7, 0, 0, 7, false},
        // A tackling player: the "t" is no number and does not count.
        {"((p \"Alpha\" 3) 4 10 0.2 -3 t)", 4, -10, 0.2f, 3, 7, false},
        {"((p \"Alpha\" 3) 4 10 t)", 4, -10, NONE, NONE, 3, false},
        {"((p \"Beta\") 40.4 8 k)", 40.4f, -8, NONE, NONE, 3, false},
        // Distance alone; a distance change without a direction change is
        // not a pair of changes.
        {"((b) 12.3)", 12.3f, NONE, NONE, NONE, 3, false},
        {"((b) 5 20 0.3)", 5, -20, NONE, NONE, 3, false},
        // A distance change of 100 or more is not believed; the direction
        // change and the change time still are.
        {"((b) 5 20 150 2)", 5, -20, NONE, -2, 7, true},
        {"((b) 5 20 100 2)", 5, -20, NONE, -2, 7, true},
        {"((b) 5 20 99.9 2)", 5, -20, 99.9f, -2, 7, false},
        {"((b) 5 20 -150 2)", 5, -20, -150, -2, 7, false},
    };
    for (const SeeCase& c : cases) {
        Logger::reset();
        mainLog = &CapturingLogStream::install("MainLog");
        Object object;
        object.setSeenChangeTime(3);
        parse(object, c.entry, 7);
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(object.getSeenDist(), c.dist);
        EXPECT_EQ(object.getSeenDir(), c.dir);
        EXPECT_EQ(object.getSeenDistChange(), c.distChange);
        EXPECT_EQ(object.getSeenDirChange(), c.dirChange);
        EXPECT_EQ(object.getSeenChangeTime(), c.changeTime);
        EXPECT_EQ(object.getSeenTime(), 7u);
        EXPECT_TRUE(object.isSeen());
        EXPECT_EQ(mainLog->text().find(DIST_CHANGE_LINE) != std::string::npos, c.logsDistChange)
            << mainLog->text();
    }
}

TEST_F(ObjectTest, SeenChangeTimeKeepsTheLastSeeWithChanges)
{
    Object object;
    parse(object, "((b) 1.1 -13 -0.242 -3.9)", 4);
    parse(object, "((b) 20.1 -13)", 5);
    EXPECT_EQ(object.getSeenTime(), 5u);
    EXPECT_EQ(object.getSeenChangeTime(), 4u);
    EXPECT_EQ(object.getSeenDistChange(), NONE);
    EXPECT_EQ(object.getSeenDirChange(), NONE);
}

// Every field parse writes, to show that a refused entry changed nothing.
struct SeenState {
    bool seen;
    float dist, dir, distChange, dirChange;
    unsigned int time, changeTime;

    explicit SeenState(const Object& o)
        : seen(o.isSeen()),
          dist(o.getSeenDist()),
          dir(o.getSeenDir()),
          distChange(o.getSeenDistChange()),
          dirChange(o.getSeenDirChange()),
          time(o.getSeenTime()),
          changeTime(o.getSeenChangeTime())
    {
    }

    bool operator==(const SeenState& other) const
    {
        return seen == other.seen && dist == other.dist && dir == other.dir && distChange == other.distChange &&
               dirChange == other.dirChange && time == other.time && changeTime == other.changeTime;
    }
};

TEST_F(ObjectTest, RefusesMalformedEntriesAndKeepsItsState)
{
    const std::vector<const char*> entries = {
        "((b))",                   // no distance
        "((b) (5) 20)",            // distance is a list
        "((b) far 20)",            // distance is no number
        "((b) nan 20)",            // distance is not finite
        "((b) -0.5 20)",           // distance below 0
        "((p \"Beta\" 3) 5333 29)", // farther than anything on a field
        "((b) 5 (20))",            // direction is a list
        "((b) 5 left)",            // direction is no number
        "((b) 5 20 fast 2)",       // distance change is no number
        "((b) 5 20 0.3 (2) 1)",    // direction change is a list
        "((b) 5 20 150 turning)",  // a refused distance change, then a bad direction change
        "((b) 5 20 0.3 2 (x))",    // last element is a list
        "((p \"Beta\") t)",        // only the tackle flag
    };
    for (const char* entry : entries) {
        Object object;
        parse(object, "((b) 8.2 0 0.1 0.5)", 4);
        object.setSeen(false);
        const SeenState before(object);
        EXPECT_THROW(parse(object, entry, 9), MessageError) << entry;
        EXPECT_TRUE(SeenState(object) == before) << entry;
    }
    EXPECT_EQ(mainLog->text().find(DIST_CHANGE_LINE), std::string::npos) << mainLog->text();
}

TEST_F(ObjectTest, ReadsEveryEntryOfTheRecordedSeeMessages)
{
    int entries = 0;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("player-left-10.txt")) {
        if (line.text.compare(0, 5, "(see ") != 0)
            continue;
        const std::unique_ptr<SExpression> see = SExpression::parseMessage(line.text);
        for (int i = 2; i < see->size(); ++i) {
            const SExpression& entry = see->listAt(static_cast<unsigned int>(i));
            Object object;
            ASSERT_NO_THROW(object.parse(entry, 1)) << entry.toString();
            EXPECT_EQ(object.getSeenDist(), entry.atomAt(1).asFloat()) << entry.toString();
            ++entries;
        }
    }
    EXPECT_GT(entries, 8000);
    EXPECT_EQ(mainLog->text().find(DIST_CHANGE_LINE), std::string::npos);
}

// maxmoment, minmoment, maxpower, minpower, quantize_step, quantize_step_l.
void expectParameters(const Object& object, const std::vector<float>& expected)
{
    const std::vector<float> actual = {object.getMaxMoment(), object.getMinMoment(),   object.getMaxPower(),
                                       object.getMinPower(),  object.getQuantizeStep(), object.getQuantizeStepL()};
    EXPECT_EQ(actual, expected);
}

TEST_F(ObjectTest, LoadsTheRecordedServerParameters)
{
    const ConfigGroup serverParam =
        parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    Object object;
    object.initServerParam(serverParam);
    expectParameters(object, {180, -180, 100, -100, 0.1f, 0.01f});
    EXPECT_EQ(mainLog->text(), "");
}

TEST_F(ObjectTest, KeepsParametersTheServerDidNotSendAsNumbers)
{
    Object object;
    object.initServerParam(parameterGroupOf("(server_param (maxmoment 180) (minmoment -180) (maxpower 100) "
                                            "(minpower -100) (quantize_step 0.1) (quantize_step_l 0.01))"));
    // No quantize_step at all, and a maxpower that is no number.
    object.initServerParam(parameterGroupOf("(server_param (maxmoment 90) (minmoment -90) (maxpower lots) "
                                            "(minpower -50) (quantize_step_l 0.02))"));
    expectParameters(object, {90, -90, 100, -50, 0.1f, 0.02f});
    const std::string log = mainLog->text();
    EXPECT_NE(log.find("Parameter quantize_step missing"), std::string::npos) << log;
    EXPECT_NE(log.find("Parameter maxpower is not a number (lots)"), std::string::npos) << log;
    EXPECT_EQ(log.find("quantize_step_l"), std::string::npos) << log;
    EXPECT_EQ(log.find("minpower"), std::string::npos) << log;
}

TEST_F(ObjectTest, ReadParameterRefusesNonFiniteValues)
{
    ConfigGroup group;
    group.add("ball_decay", "inf");
    group.add("ball_rand", "nan");
    group.add("ball_size", " 0.085");
    float value = 0.5f;
    EXPECT_FALSE(Object::readParameter(group, "ball_decay", value));
    EXPECT_FALSE(Object::readParameter(group, "ball_rand", value));
    // A leading blank leaves an empty first word, which is no number.
    EXPECT_FALSE(Object::readParameter(group, "ball_size", value));
    EXPECT_EQ(value, 0.5f);
    group.add("ball_size", "0.085 m");
    EXPECT_TRUE(Object::readParameter(group, "ball_size", value));
    EXPECT_EQ(value, 0.085f);
}

// Integer parameters: every int is read exactly and a fraction is cut off;
// a number outside the int range is refused like a word that is no number.
TEST_F(ObjectTest, ReadParameterTakesIntegersInTheIntRangeOnly)
{
    struct Case { const char* text; int value; };
    ConfigGroup group;
    for (const Case& c : {Case{"128", 128}, Case{"2147483647", INT_MAX}, Case{"-2147483648", INT_MIN},
                          Case{"20.9", 20}, Case{"-20.9", -20}, Case{"2147483647.5", INT_MAX}, Case{"1e3", 1000},
                          Case{"5 cycles", 5}}) {
        group.add("say_coach_cnt_max", c.text);
        int value = 7;
        EXPECT_TRUE(Object::readParameter(group, "say_coach_cnt_max", value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    for (const char* text : {"2147483648", "-2147483649", "1e30", "-1e30", "nan", "inf", "many"}) {
        group.add("say_coach_cnt_max", text);
        int value = 7;
        EXPECT_FALSE(Object::readParameter(group, "say_coach_cnt_max", value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
    int value = 7;
    EXPECT_FALSE(Object::readParameter(group, "freeform_send_period", value));
    EXPECT_EQ(value, 7);
    EXPECT_NE(mainLog->text().find("Parameter say_coach_cnt_max is not an integer (1e30), kept 7"), std::string::npos);
    EXPECT_NE(mainLog->text().find("Parameter freeform_send_period missing, kept 7"), std::string::npos);
}

TEST_F(ObjectTest, StartsAndResetsToNothingKnown)
{
    Object object;
    EXPECT_FALSE(object.isSeen());
    EXPECT_EQ(object.getPosDeviation(), 20);
    EXPECT_EQ(object.getPosDeviation2(), 20);
    EXPECT_EQ(object.getVelDeviation(), 5);
    EXPECT_EQ(object.getSeenTime(), 0u);
    EXPECT_EQ(object.getPos().getMagnitude(), 0);
    EXPECT_EQ(object.getQuantizeStep(), 0);

    parse(object, "((b) 1.1 -13 -0.242 -3.9)", 12);
    object.getPos().setByCartesian(10, -3);
    object.getVel().setByCartesian(0.5f, 0.25f);
    object.setPosDeviation(0.3f);
    object.setPosDeviation2(0.4f);
    object.setVelDeviation(0.1f);
    object.reset();
    EXPECT_EQ(object.getPosDeviation(), 20);
    EXPECT_EQ(object.getPosDeviation2(), 20);
    EXPECT_EQ(object.getVelDeviation(), 5);
    EXPECT_EQ(object.getSeenTime(), 0u);
    EXPECT_EQ(object.getSeenChangeTime(), 0u);
    EXPECT_EQ(object.getPos().getX(), 10);
    EXPECT_EQ(object.getPos().getY(), -3);
    EXPECT_EQ(object.getVel().getX(), 0.5f);
    EXPECT_EQ(object.getSeenDist(), 1.1f);
}

TEST_F(ObjectTest, MeasuresDistancesFromItsPosition)
{
    Object a;
    Object b;
    a.getPos().setByCartesian(-3, 1);
    b.getPos().setByCartesian(0, 5);
    EXPECT_EQ(a.getDistance(Point(0, 5)), 5);
    EXPECT_EQ(a.getDistance(b), 5);
    EXPECT_EQ(b.getDistance(b), 0);
}

}
