/*
 * Checks the protocol text that each Command subclass builds in toString, and the values its
 * accessors return. textOf constructs a command of the given type from its arguments, and
 * expectTexts compares each command's text with the expected string. The tables pin down which
 * values are written negated (turn, turn_neck, catch, kick direction, move y and pointto
 * direction) and which are written as stored (dash and tackle). They also fix two-decimal
 * rounding, the sign rules for zero, and the words used for enumerated arguments. The accessor
 * test confirms that getters return the stored sense and that setters change the later text.
 */
#include "foundation/Command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Holding the command as shared_ptr<const Command> lets cases of different subclasses share one
// vector.
struct Case {
    std::shared_ptr<const Command> command;
    const char* text;
};

// The arguments are forwarded to C's constructor, so each case compiles only if C derives from
// Command and has a matching constructor.
template <typename C, typename... Arguments>
Case textOf(const char* text, Arguments... arguments)
{
    return Case{std::make_shared<C>(arguments...), text};
}

void expectTexts(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.command->toString(), c.text);
}

}

// Directions and y values in the program's convention are written negated,
// a negated zero as "-0.00"; dash and tackle directions are written as stored.
TEST(CommandText, MirroredAndStoredDirections)
{
    // Negating a stored 0.0f yields -0.0f, which is why a zero turn is written "-0.00". A dash
    // direction of 0 or -0 is left out entirely, while 0.01 is kept. PointToCommand(true) writes
    // the same text as pointing at (0, 0).
    expectTexts({
        textOf<TurnCommand>("(turn -30.00)", 30.0f),
        textOf<TurnCommand>("(turn 180.00)", -180.0f),
        textOf<TurnCommand>("(turn -0.00)", 0.0f),
        textOf<TurnNeckCommand>("(turn_neck -0.00)", 0.0f),
        textOf<TurnNeckCommand>("(turn_neck 45.50)", -45.5f),
        textOf<CatchCommand>("(catch -12.25)", 12.25f),
        textOf<KickCommand>("(kick 50.00 20.00)", 50.0f, -20.0f),
        textOf<KickCommand>("(kick 100.00 -0.00)", 100.0f, 0.0f),
        textOf<MoveCommand>("(move -10.00 -5.00)", -10.0f, 5.0f),
        textOf<MoveCommand>("(move 0.00 -0.00)", 0.0f, 0.0f),
        textOf<PointToCommand>("(pointto 1000.00 -30.00)", 1000.0f, 30.0f),
        textOf<PointToCommand>("(pointto 0.00 -0.00)", true),
        textOf<PointToCommand>("(pointto 0.00 -0.00)", 0.0f, 0.0f),
        textOf<PointToCommand>("(pointto off)", false),
        textOf<DashCommand>("(dash 100.00)", 100.0f, 0.0f),
        textOf<DashCommand>("(dash 100.00)", 100.0f, -0.0f),
        textOf<DashCommand>("(dash 100.00 90.00)", 100.0f, 90.0f),
        textOf<DashCommand>("(dash -50.00 -90.00)", -50.0f, -90.0f),
        textOf<DashCommand>("(dash 80.00 0.01)", 80.0f, 0.01f),
        textOf<TackleCommand>("(tackle 30.00 false)", 30.0f, false),
        textOf<TackleCommand>("(tackle -0.00 true)", -0.0f, true),
        textOf<TackleCommand>("(tackle 0.00 false)", 0.0f, false),
    });
}

// A dash power that rounds to zero carries no sign, so that "(dash -" in a
// record is always a backward dash; a power just below the rounding bound
// keeps its sign.
TEST(CommandText, DashPowerOfZeroIsWrittenWithoutSign)
{
    // -0.004 would round to "-0.00" but is written "0.00". -0.006 rounds to -0.01, so its sign
    // stays.
    expectTexts({
        textOf<DashCommand>("(dash 0.00)", -0.0f, 0.0f),
        textOf<DashCommand>("(dash 0.00 180.00)", -0.0f, 180.0f),
        textOf<DashCommand>("(dash 0.00)", -0.004f, 0.0f),
        textOf<DashCommand>("(dash 0.00)", 0.0f, 0.0f),
        textOf<DashCommand>("(dash -0.01)", -0.006f, 0.0f),
        textOf<DashCommand>("(dash -100.00)", -100.0f, 0.0f),
    });
}

// Two decimals from the nearest float value, as fixed-point formatting rounds it.
TEST(CommandText, FloatsHaveExactlyTwoDecimals)
{
    // 1.005f is stored just below 1.005, so it rounds to 1.00. 2.675001f rounds to 2.68 before the
    // sign flip, giving "-2.68".
    expectTexts({
        textOf<DashCommand>("(dash 1.00)", 1.005f, 0.0f),
        textOf<DashCommand>("(dash 7.00)", 7.0f, 0.0f),
        textOf<TurnCommand>("(turn 7.50)", -7.5f),
        textOf<TurnCommand>("(turn -0.00)", 0.001f),
        textOf<TurnCommand>("(turn -2.68)", 2.675001f),
        textOf<MoveCommand>("(move -52.50 -33.99)", -52.5f, 33.985001f),
        textOf<KickCommand>("(kick 123456.00 -1.00)", 123456.0f, 1.0f),
    });
}

TEST(CommandText, WordsAndStrings)
{
    // Side 0 is written "our", and both 1 and -1 are written "opp". For change_view the second
    // argument picks narrow, normal or wide from 0, 1 or 2, and any other value drops the word.
    // The first argument gives low for 0 and high for 1 or 5.
    expectTexts({
        textOf<AttentionToCommand>("(attentionto our 7)", 0, 7),
        textOf<AttentionToCommand>("(attentionto opp 11)", 1, 11),
        textOf<AttentionToCommand>("(attentionto opp 3)", -1, 3),
        textOf<AttentionOffCommand>("(attentionto off)"),
        textOf<ByeCommand>("(bye)"),
        textOf<ChangeViewCommand>("(change_view wide high)", 1, 2),
        textOf<ChangeViewCommand>("(change_view narrow low)", 0, 0),
        textOf<ChangeViewCommand>("(change_view normal high)", 5, 1),
        textOf<ChangeViewCommand>("(change_view high)", 1, 3),
        textOf<ChangeViewCommand>("(change_view low)", 0, -1),
        textOf<EmptyCommand>(""),
        textOf<InitCommand>("(init Alpha (version 13)(goalie))", std::string("Alpha"), std::string("13"), true),
        textOf<InitCommand>("(init Alpha (version 13))", std::string("Alpha"), std::string("13"), false),
        textOf<SayCommand>("(say \"a-Z09(\")", std::string("a-Z09(")),
        textOf<CLangVersionCommand>("(clang (ver 7 8))", 7, 8),
        textOf<EyeCommand>("(eye on)", true),
        textOf<EyeCommand>("(eye off)", false),
        textOf<FreeFormCommand>("(say (freeform \"T0123456789A\"))", std::string("T0123456789A")),
        textOf<ChangePlayerCommand>("(change_player_type 7 3)", 7, 3),
        textOf<TeamNamesCommand>("(team_names)"),
    });
}

// Unlike MoveCommand, the ball and player moves write every coordinate as stored; for example,
// -1.00 and 2.00 stay unchanged.
TEST(CommandText, CommandsTheSystemNeverBuilds)
{
    expectTexts({
        textOf<DoneCommand>("(done)"),
        textOf<EarCommand>("(ear on)", true),
        textOf<EarCommand>("(ear off)", false),
        textOf<StartCommand>("(start)"),
        textOf<RecoverCommand>("(recover)"),
        textOf<LookCommand>("(look)"),
        textOf<MoveBallCommand>("(move (ball) 1.00 -2.00 3.00 4.50 0.00)", 1.0f, -2.0f, 3.0f, 4.5f, 0.0f),
        textOf<MovePlayerCommand>("(move (player Beta 4) -1.00 2.00 -90.00 0.25 -0.25)", std::string("Beta"), 4,
                                  -1.0f, 2.0f, -90.0f, 0.25f, -0.25f),
        textOf<TrainerChangePlayerCommand>("(change_player_type Beta 4 17)", std::string("Beta"), 4, 17),
        textOf<TrainerInitCommand>("(init (version 13))", std::string("13")),
        textOf<ChangePlayModeCommand>("(change_mode play_on)", std::string("play_on")),
    });
}

// A cycle's commands are sent as one concatenated text; the empty command adds nothing.
TEST(CommandText, EmptyCommandAddsNothingToACycle)
{
    // EmptyCommand's text is "", so appending it leaves the concatenated cycle unchanged.
    const std::vector<std::shared_ptr<const Command>> cycle = {
        std::make_shared<DashCommand>(100.0f, 0.0f), std::make_shared<EmptyCommand>(),
        std::make_shared<TurnNeckCommand>(-30.0f), std::make_shared<EmptyCommand>()};
    std::string text;
    for (const std::shared_ptr<const Command>& command : cycle)
        text += command->toString();
    EXPECT_EQ(text, "(dash 100.00)(turn_neck 30.00)");
}

// Accessors give the stored values in the stored sense, never negated, and
// consumers recognise a command by its dynamic type.
TEST(CommandAccessors, ReturnStoredValuesAndSettersChangeTheText)
{
    // Consumers tell commands apart with dynamic_cast, so a KickCommand must not also cast to
    // DashCommand.
    std::unique_ptr<Command> command(new KickCommand(50.0f, -20.0f));
    KickCommand* kick = dynamic_cast<KickCommand*>(command.get());
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(dynamic_cast<DashCommand*>(command.get()), nullptr);
    EXPECT_EQ(kick->getPower(), 50.0f);
    EXPECT_EQ(kick->getDirection(), -20.0f);
    kick->setPower(80.0f);
    // A stored direction of 10 is written "-10.00", the same negation the kick table shows.
    kick->setDirection(10.0f);
    EXPECT_EQ(command->toString(), "(kick 80.00 -10.00)");

    DashCommand dash(100.0f, 0.0f);
    dash.setPower(30.0f);
    dash.setDirection(-45.0f);
    EXPECT_EQ(dash.getPower(), 30.0f);
    EXPECT_EQ(dash.getDirection(), -45.0f);
    EXPECT_EQ(dash.toString(), "(dash 30.00 -45.00)");

    const MoveCommand move(-10.0f, 5.0f);
    EXPECT_EQ(move.getX(), -10.0f);
    EXPECT_EQ(move.getY(), 5.0f);
    EXPECT_EQ(TurnCommand(30.0f).getMoment(), 30.0f);
    EXPECT_EQ(TurnNeckCommand(-15.0f).getAngle(), -15.0f);
    EXPECT_EQ(CatchCommand(12.0f).getDirection(), 12.0f);
    // The getters swap the constructor order: ChangeViewCommand(1, 2) has width 2 and quality 1.
    EXPECT_EQ(ChangeViewCommand(1, 2).getWidth(), 2);
    EXPECT_EQ(ChangeViewCommand(1, 2).getQuality(), 1);
    EXPECT_EQ(TackleCommand(-30.0f, true).getDirection(), -30.0f);
    EXPECT_TRUE(TackleCommand(-30.0f, true).isFoul());

    const PointToCommand pointing(1000.0f, 30.0f);
    EXPECT_TRUE(pointing.isOn());
    EXPECT_EQ(pointing.getDistance(), 1000.0f);
    EXPECT_EQ(pointing.getDirection(), 30.0f);
    // A pointing that is switched off reports distance 0 and direction 0.
    const PointToCommand off(false);
    EXPECT_FALSE(off.isOn());
    EXPECT_EQ(off.getDistance(), 0.0f);
    EXPECT_EQ(off.getDirection(), 0.0f);

    const TrainerChangePlayerCommand change("Beta", 4, 17);
    EXPECT_EQ(change.getTeamName(), "Beta");
    EXPECT_EQ(change.getUniformNumber(), 4);
    EXPECT_EQ(change.getPlayerType(), 17);
    const InitCommand init("Alpha", "13", true);
    EXPECT_EQ(init.getTeamName(), "Alpha");
    EXPECT_EQ(init.getVersion(), "13");
    EXPECT_TRUE(init.isGoalie());
}
