/*
 * Checks the gate that holds each outgoing command to the server's numeric ranges. A CommandRange
 * is built either from a server_param group, where a missing or unusable value takes a default, or
 * from a Body's loaded ranges. Its enforce rewrites the owned command in place and returns whether
 * the command was left as it was, clamped, dropped or reversed. Each test compares three things:
 * the outcome, the command's text as it would be sent, and the lines written to the "MainLog"
 * capture that the fixture installs fresh for every test.
 */
#include "agent/CommandRange.h"

#include "foundation/Command.h"
#include "foundation/Logger.h"
#include "support/CapturingLogStream.h"
#include "support/Fixtures.h"
#include "support/ParameterGroup.h"
#include "worldmodel/Body.h"
#include "worldmodel/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// Non-finite powers, directions and coordinates are built from these; every such command is
// expected to come back as CR_DROPPED.
const float INF = std::numeric_limits<float>::infinity();
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// The server's own parameters of the recorded match, with a turn range of
// +-90 and a dash power range of -50..80 and dash directions -90..90.
CommandRange narrowRange()
{
    // The recorded match's first server_param message, parsed into a group. The added keys below
    // take the place of the recorded turn range of -180..180 and min_dash_power of 0, which the
    // first test reads.
    ConfigGroup serverParam = parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    serverParam.add("maxmoment", "90");
    serverParam.add("minmoment", "-90");
    serverParam.add("max_dash_power", "80");
    serverParam.add("min_dash_power", "-50");
    serverParam.add("max_dash_angle", "90");
    serverParam.add("min_dash_angle", "-90");
    // Kick, catch and tackle directions are held by the moment range too: with it set to +-90 they
    // clamp at 90, just as turns do.
    return CommandRange::fromServerParam(serverParam);
}

// The fixture gives every test an empty log capture, so a test sees only the lines its own enforce
// calls write.
class CommandRangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logger is reset before the capture is installed, so no stream or line left over from
        // an earlier test reaches this one.
        logger.reset();
        mainLog = &CapturingLogStream::install("MainLog");
    }
    void TearDown() override { logger.reset(); }

    // Points at the stream installed in SetUp; it is only read between SetUp and TearDown.
    CapturingLogStream* mainLog = nullptr;
};

}

TEST_F(CommandRangeTest, ReadsTheServersRangesWithItsDefaultsForWhatIsMissing)
{
    const CommandRange recorded =
        CommandRange::fromServerParam(parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param ")));
    // The recorded server's own values, with no override added.
    EXPECT_FLOAT_EQ(recorded.minMoment, -180);
    EXPECT_FLOAT_EQ(recorded.maxMoment, 180);
    EXPECT_FLOAT_EQ(recorded.minPower, -100);
    EXPECT_FLOAT_EQ(recorded.maxPower, 100);
    // With min_dash_power 0, a negative dash power cannot be sent as it is; the last test turns
    // such a dash round instead.
    EXPECT_FLOAT_EQ(recorded.minDashPower, 0) << "the recorded server dashes backwards by direction only";
    EXPECT_FLOAT_EQ(recorded.maxDashPower, 100);
    EXPECT_FLOAT_EQ(recorded.minDashAngle, -180);
    EXPECT_FLOAT_EQ(recorded.maxDashAngle, 180);

    // Only maxmoment is usable here. The value nan is not finite, and 1e40 lies beyond float's
    // largest value of about 3.4e38, so both take their defaults, like every key that is absent.
    ConfigGroup partial = parameterGroupOf("(server_param (maxmoment 90) (minpower nan) (max_dash_power 1e40))");
    // An absent min_dash_power defaults to -100, unlike the recorded server's 0.
    EXPECT_FLOAT_EQ(CommandRange::fromServerParam(partial).minDashPower, -100);
    const CommandRange read = CommandRange::fromServerParam(partial);
    EXPECT_FLOAT_EQ(read.maxMoment, 90);
    // The default minMoment of -180 is not mirrored from the given maxmoment of 90; each bound is
    // read on its own.
    EXPECT_FLOAT_EQ(read.minMoment, -180);
    EXPECT_FLOAT_EQ(read.minPower, -100) << "no finite number: the default";
    EXPECT_FLOAT_EQ(read.maxDashPower, 100) << "beyond float: the default";
    EXPECT_FLOAT_EQ(read.maxDashAngle, 180);
}

// A later server_param whose maxmoment is no number: the player's objects
// keep the earlier 90, and so does the gate, which holds a turn to the range
// the skills and the body's simulation use.
TEST_F(CommandRangeTest, KeepsToTheMomentRangeThePlayerLoaded)
{
    ConfigGroup serverParam = parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    serverParam.add("maxmoment", "90");
    serverParam.add("minmoment", "-90");
    Body player;
    player.initServerParam(serverParam);
    // The same key added again replaces the value: the second initServerParam reads "wide", which
    // is not a number.
    serverParam.add("maxmoment", "wide");
    serverParam.add("minmoment", "wide");
    player.initServerParam(serverParam);
    // The player ignores the unusable value and keeps its earlier range.
    ASSERT_FLOAT_EQ(player.getMaxMoment(), 90);
    // forPlayer takes the moment range from the player rather than from the group, which now holds
    // "wide". That is why the gate keeps -90..90 and not the defaults.
    const CommandRange range = CommandRange::forPlayer(serverParam, player);
    EXPECT_FLOAT_EQ(range.minMoment, -90);
    EXPECT_FLOAT_EQ(range.maxMoment, 90);
    // TurnCommand(100) lies beyond the player's 90, so it is held at 90, which is written negated
    // as "-90.00".
    std::unique_ptr<Command> turn = std::make_unique<TurnCommand>(100.0f);
    EXPECT_EQ(range.enforce(turn), CommandRange::CR_CLAMPED);
    EXPECT_EQ(turn->toString(), "(turn -90.00)");
}

// What passes the gate, as sent: within range the text is untouched (and no
// line is logged), beyond it the number sits on the nearer bound, a number
// that is not finite leaves no command.
TEST_F(CommandRangeTest, KeepsClampsOrDropsEachBodyCommand)
{
    const CommandRange range = narrowRange();
    using Make = std::function<std::unique_ptr<Command>()>;
    // make builds a fresh command for each case, because enforce changes the command it is given.
    // sent is the command's text after the gate; an empty text means an EmptyCommand.
    struct Case {
        Make make;
        const char* sent;
        CommandRange::Outcome outcome;
    };
    // Under narrowRange, turns and directions are held to +-90 and kick power to the default
    // +-100. Kick(4000, 10) keeps direction 10, written -10, and takes power 100. Kick(60, 135) is
    // written with direction -135 and held at -90. Dash(100, 0) is held at power 80, and a zero
    // direction is left out of the text. Tackle(170) is written unnegated and held at 90.
    const Case cases[] = {
        // within range
        {[] { return std::make_unique<TurnCommand>(90.0f); }, "(turn -90.00)", CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<TurnCommand>(-37.5f); }, "(turn 37.50)", CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<KickCommand>(100.0f, -90.0f); }, "(kick 100.00 90.00)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<DashCommand>(-50.0f, 90.0f); }, "(dash -50.00 90.00)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<TackleCommand>(-90.0f, false); }, "(tackle -90.00 false)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<CatchCommand>(45.0f); }, "(catch -45.00)", CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<MoveCommand>(-10.0f, 5.0f); }, "(move -10.00 -5.00)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<EmptyCommand>(); }, "", CommandRange::CR_UNCHANGED},
        // beyond it: the look-around turn, a kick aimed behind the body, a
        // kick of too much power, dashes too strong and too far sideways, a
        // tackle and a catch too far round
        {[] { return std::make_unique<TurnCommand>(100.0f); }, "(turn -90.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<TurnCommand>(-180.0f); }, "(turn 90.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<KickCommand>(60.0f, 135.0f); }, "(kick 60.00 -90.00)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<KickCommand>(4000.0f, 10.0f); }, "(kick 100.00 -10.00)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<KickCommand>(-150.0f, -100.0f); }, "(kick -100.00 90.00)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<DashCommand>(100.0f, 0.0f); }, "(dash 80.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<DashCommand>(-40.0f, -180.0f); }, "(dash -40.00 -90.00)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<TackleCommand>(170.0f, true); }, "(tackle 90.00 true)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<CatchCommand>(-120.0f); }, "(catch 90.00)", CommandRange::CR_CLAMPED},
        // not finite
        {[] { return std::make_unique<KickCommand>(INF, -0.0f); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<KickCommand>(NOT_A_NUMBER, NOT_A_NUMBER); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<KickCommand>(50.0f, NOT_A_NUMBER); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<TurnCommand>(-INF); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<DashCommand>(NOT_A_NUMBER, 0.0f); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<DashCommand>(100.0f, INF); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<TackleCommand>(NOT_A_NUMBER, false); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<CatchCommand>(INF); }, "", CommandRange::CR_DROPPED},
        {[] { return std::make_unique<MoveCommand>(NOT_A_NUMBER, 0.0f); }, "", CommandRange::CR_DROPPED},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Command> command = c.make();
        // The text before the gate is kept for the messages and the expected log line, since
        // enforce rewrites the command.
        const std::string before = command->toString();
        // Clearing the capture ties every log check to this case alone.
        mainLog->clear();
        EXPECT_EQ(range.enforce(command), c.outcome) << before;
        ASSERT_NE(command, nullptr) << before;
        EXPECT_EQ(command->toString(), c.sent) << before;
        const std::string log = mainLog->text();
        switch (c.outcome) {
        case CommandRange::CR_UNCHANGED:
            // A command that is left as it is writes no log line at all.
            EXPECT_EQ(log, "") << before;
            break;
        case CommandRange::CR_CLAMPED:
            // The clamp line pairs the text before the gate with the text sent.
            EXPECT_NE(log.find("Body command held to the server's ranges: " + before + " -> " + c.sent),
                      std::string::npos)
                << log;
            break;
        case CommandRange::CR_DROPPED:
            EXPECT_NE(dynamic_cast<EmptyCommand*>(command.get()), nullptr) << before;
            EXPECT_NE(log.find("Body command dropped, a number is not finite or has no range: " + before),
                      std::string::npos)
                << log;
            break;
        // No case in this table is reversed; reversal only happens to negative dash powers, which
        // the last test covers.
        case CommandRange::CR_REVERSED: // the backward dashes have their own table
            break;
        }
    }
}

// The turn moment, the kick and catch directions and the turn_neck angle are
// written negated: the server's range min..max holds them, in the program's
// convention, within [-max, -min], however uneven. The tackle's direction is
// written as it is and kept within [min, max].
TEST_F(CommandRangeTest, HoldsNumbersWrittenNegatedWithinTheMirrorOfAnUnevenRange)
{
    // The moment range -60..90 is mirrored to [-90, 60] for turns, kicks and catches in the
    // program's convention. The neck range -180..0 is mirrored to [0, 180].
    ConfigGroup serverParam = parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    serverParam.add("minmoment", "-60");
    serverParam.add("maxmoment", "90");
    serverParam.add("minneckmoment", "-180");
    serverParam.add("maxneckmoment", "0");
    const CommandRange range = CommandRange::fromServerParam(serverParam);
    struct Case {
        std::function<std::unique_ptr<Command>()> make;
        const char* text;
        CommandRange::Outcome outcome;
    };
    // Turn(80) is held at 60 and written "-60.00", while Turn(-80) lies within the range.
    // Tackle(-80) is held at minMoment -60 without mirroring. TurnNeck(-82.5) is held at 0, which
    // is written negated as "-0.00". TurnNeck(120) is written -120, which lies within -180..0.
    const Case cases[] = {
        {[] { return std::make_unique<TurnCommand>(-80.0f); }, "(turn 80.00)", CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<TurnCommand>(80.0f); }, "(turn -60.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<TurnCommand>(-100.0f); }, "(turn 90.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<KickCommand>(50.0f, 70.0f); }, "(kick 50.00 -60.00)",
         CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<KickCommand>(50.0f, -85.0f); }, "(kick 50.00 85.00)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<CatchCommand>(-100.0f); }, "(catch 90.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<TackleCommand>(80.0f, false); }, "(tackle 80.00 false)",
         CommandRange::CR_UNCHANGED},
        {[] { return std::make_unique<TackleCommand>(-80.0f, false); }, "(tackle -60.00 false)",
         CommandRange::CR_CLAMPED},
        // A server whose neck turns only to its negative side received
        // "(turn_neck 82.50)".
        {[] { return std::make_unique<TurnNeckCommand>(-82.5f); }, "(turn_neck -0.00)", CommandRange::CR_CLAMPED},
        {[] { return std::make_unique<TurnNeckCommand>(120.0f); }, "(turn_neck -120.00)",
         CommandRange::CR_UNCHANGED},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Command> command = c.make();
        const std::string before = command->toString();
        mainLog->clear();
        EXPECT_EQ(range.enforce(command), c.outcome) << before;
        EXPECT_EQ(command->toString(), c.text) << before;
        if (c.outcome == CommandRange::CR_CLAMPED) {
            // The log line names "Neck" for a turn_neck and "Body" for every other command; rfind
            // with position 0 tests the prefix.
            const std::string kind = before.rfind("(turn_neck", 0) == 0 ? "Neck" : "Body";
            EXPECT_NE(mainLog->text().find(kind + " command held to the server's ranges: " + before + " -> " + c.text),
                      std::string::npos)
                << mainLog->text();
        } else {
            EXPECT_EQ(mainLog->text(), "") << before;
        }
    }

    // A range that holds no number at all: nothing is sent.
    CommandRange empty;
    empty.minMoment = 10;
    empty.maxMoment = 5;
    std::unique_ptr<Command> kick = std::make_unique<KickCommand>(50.0f, 20.0f);
    EXPECT_EQ(empty.enforce(kick), CommandRange::CR_DROPPED);
    EXPECT_EQ(kick->toString(), "");
    // An empty neck range drops even a zero turn_neck. The log quotes it as "-0.00" because 0 is
    // written negated.
    empty.minNeckMoment = 10;
    empty.maxNeckMoment = 5;
    std::unique_ptr<Command> neck = std::make_unique<TurnNeckCommand>(0.0f);
    EXPECT_EQ(empty.enforce(neck), CommandRange::CR_DROPPED);
    EXPECT_NE(mainLog->text().find("Neck command dropped, a number is not finite or has no range: (turn_neck -0.00)"),
              std::string::npos)
        << mainLog->text();
}

// The player's own ranges, in the program's convention, are the gate's: the
// gate holds what the skills and the body's simulation take as the range.
TEST_F(CommandRangeTest, TakesThePlayersMomentAndNeckRanges)
{
    ConfigGroup serverParam = parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    // With minmoment -45 and maxneckmoment 30, the Body reports the mirror of each: moments
    // -180..45 and neck -30..180.
    serverParam.add("minmoment", "-45");
    serverParam.add("maxneckmoment", "30");
    Body player;
    player.initServerParam(serverParam);
    ASSERT_FLOAT_EQ(player.getMinMoment(), -180);
    ASSERT_FLOAT_EQ(player.getMaxMoment(), 45);
    ASSERT_FLOAT_EQ(player.getMinNeckMoment(), -30);
    ASSERT_FLOAT_EQ(player.getMaxNeckMoment(), 180);
    // forPlayer mirrors the player's ranges back into the server's convention: moments -45..180
    // and neck -180..30.
    const CommandRange range = CommandRange::forPlayer(serverParam, player);
    EXPECT_FLOAT_EQ(range.minMoment, -45);
    EXPECT_FLOAT_EQ(range.maxMoment, 180);
    EXPECT_FLOAT_EQ(range.minNeckMoment, -180);
    EXPECT_FLOAT_EQ(range.maxNeckMoment, 30);
    // -170 lies within the player's own -180..45. TurnNeck(-40) lies below the player's -30, so it
    // is held there and written "30.00".
    std::unique_ptr<Command> turn = std::make_unique<TurnCommand>(-170.0f);
    EXPECT_EQ(range.enforce(turn), CommandRange::CR_UNCHANGED);
    std::unique_ptr<Command> neck = std::make_unique<TurnNeckCommand>(-40.0f);
    EXPECT_EQ(range.enforce(neck), CommandRange::CR_CLAMPED);
    EXPECT_EQ(neck->toString(), "(turn_neck 30.00)");
}

TEST_F(CommandRangeTest, LeavesCommandsWithoutTheseNumbersAndNoCommandAlone)
{
    const CommandRange range = narrowRange();
    // A null command passes as unchanged and stays null.
    std::unique_ptr<Command> none;
    EXPECT_EQ(range.enforce(none), CommandRange::CR_UNCHANGED);
    EXPECT_EQ(none, nullptr);
    // point-to numbers are not gated: even 1000 and 500 pass unchanged.
    std::unique_ptr<Command> point = std::make_unique<PointToCommand>(1000.0f, 500.0f);
    EXPECT_EQ(range.enforce(point), CommandRange::CR_UNCHANGED);
    EXPECT_EQ(point->toString(), PointToCommand(1000.0f, 500.0f).toString());
}

// A backward power below min_dash_power (0 on the recorded server, which then
// dashes with power 0) goes out as a forward power in the opposite direction,
// which the server executes; the recorded dash_angle_step of 1 takes every
// whole degree, so the opposite of a whole-degree direction goes out as it
// is. A server that takes the negative power gets it unchanged; one whose
// dash directions hold no opposite gets the dash held as any other.
TEST_F(CommandRangeTest, SendsABackwardDashTheServerRefusesTheOtherWayRound)
{
    ConfigGroup recordedParam = parameterGroupOf(fixtures::firstMessage("player-left-10.txt", "(server_param "));
    float step = 0;
    // The step must be present in the recorded parameters and equal to 1; the reversal cases rely
    // on it.
    ASSERT_TRUE(Object::readPresentParameter(recordedParam, "dash_angle_step", step));
    ASSERT_FLOAT_EQ(step, 1);
    const CommandRange recorded = CommandRange::fromServerParam(recordedParam);
    ASSERT_FLOAT_EQ(recorded.minDashPower, 0);

    // A copy of the recorded server that accepts negative dash power down to -100, so backward
    // dashes go out unchanged.
    ConfigGroup backwardParam = recordedParam;
    backwardParam.add("min_dash_power", "-100");
    const CommandRange backward = CommandRange::fromServerParam(backwardParam);
    // Directions -90..90, so neither 180 nor -180 is available for turning a straight dash round.
    CommandRange noHalfTurn = recorded;
    noHalfTurn.minDashAngle = -90;
    noHalfTurn.maxDashAngle = 90;
    // Only -180 stands for the half turn here, since 180 lies beyond 90.
    CommandRange upToLeft = recorded;
    upToLeft.maxDashAngle = 90; // -180 but not 180
    const CommandRange narrow = narrowRange();

    struct Case {
        const char* what;
        const CommandRange* range;
        float power;
        float direction;
        const char* sent;
        CommandRange::Outcome outcome;
    };
    // A reversed dash sends the power's magnitude in the opposite direction. For example, -50 at
    // 90 becomes 50 at -90, and -60 at 180 becomes 60 at 0, with the zero left out of the text.
    // The power -150 is capped at 100, and -90 under narrow at 80. Under narrow, -80 at 30 would
    // need -150, which lies outside -90..90, so the power is held at -50 instead. Under
    // noHalfTurn, -100 at 0 has no 180 to turn to and is held at power 0.
    const Case cases[] = {
        {"the stop dash", &recorded, -23.4f, 0, "(dash 23.40 180.00)", CommandRange::CR_REVERSED},
        {"full power back", &recorded, -100, 0, "(dash 100.00 180.00)", CommandRange::CR_REVERSED},
        {"backwards at 90: towards -90", &recorded, -50, 90, "(dash 50.00 -90.00)", CommandRange::CR_REVERSED},
        {"backwards at -135: towards 45", &recorded, -30, -135, "(dash 30.00 45.00)", CommandRange::CR_REVERSED},
        {"backwards at 180: straight on", &recorded, -60, 180, "(dash 60.00)", CommandRange::CR_REVERSED},
        {"more than max_dash_power", &recorded, -150, 0, "(dash 100.00 180.00)", CommandRange::CR_REVERSED},
        {"negative zero", &recorded, -0.0f, 0, "(dash 0.00)", CommandRange::CR_UNCHANGED},
        {"a forward dash", &recorded, 100, 180, "(dash 100.00 180.00)", CommandRange::CR_UNCHANGED},
        {"min_dash_power -100 takes it", &backward, -100, 0, "(dash -100.00)", CommandRange::CR_UNCHANGED},
        {"min_dash_power -100 takes it at 90", &backward, -50, 90, "(dash -50.00 90.00)",
         CommandRange::CR_UNCHANGED},
        {"within min_dash_power -50", &narrow, -40, 0, "(dash -40.00)", CommandRange::CR_UNCHANGED},
        {"below min_dash_power -50", &narrow, -90, -120, "(dash 80.00 60.00)", CommandRange::CR_REVERSED},
        {"below -50, no opposite: held", &narrow, -80, 30, "(dash -50.00 30.00)", CommandRange::CR_CLAMPED},
        {"no 180 among the directions: held", &noHalfTurn, -100, 0, "(dash 0.00)", CommandRange::CR_CLAMPED},
        {"no 180, the opposite of 90 is there", &noHalfTurn, -50, 90, "(dash 50.00 -90.00)",
         CommandRange::CR_REVERSED},
        {"-180 is the half turn too", &upToLeft, -100, 0, "(dash 100.00 -180.00)", CommandRange::CR_REVERSED},
        {"not finite: dropped", &recorded, -INF, 0, "", CommandRange::CR_DROPPED},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(c.what);
        std::unique_ptr<Command> command = std::make_unique<DashCommand>(c.power, c.direction);
        const std::string before = command->toString();
        mainLog->clear();
        EXPECT_EQ(c.range->enforce(command), c.outcome);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->toString(), c.sent);
        const std::string log = mainLog->text();
        switch (c.outcome) {
        case CommandRange::CR_REVERSED:
            // A reversal writes its own line, with the text before and after.
            EXPECT_NE(log.find("Body command turned into a dash the other way: " + before + " -> " + c.sent),
                      std::string::npos)
                << log;
            break;
        case CommandRange::CR_CLAMPED:
            EXPECT_NE(log.find("Body command held to the server's ranges: " + before + " -> " + c.sent),
                      std::string::npos)
                << log;
            break;
        default:
            break;
        }
        // Any outcome other than unchanged writes exactly one line, including a drop; an unchanged
        // dash writes none.
        const size_t lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
        EXPECT_EQ(lines, c.outcome == CommandRange::CR_UNCHANGED ? 0u : 1u) << log;
    }
}
