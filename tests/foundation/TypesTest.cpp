/*
 * Pins the numeric values of the program's enumerations and the text their stream operators write.
 * Each enumeration gets a table of Named rows that expectValuesAndNames checks: it compares every
 * enumerator with its expected value and, through printed, the printed form of that value. Further
 * tests cover values just outside each table, chaining of the printers and the order of the
 * referee events.
 */
#include "foundation/Types.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

// Casts a raw int to Enum before printing, so out-of-range values reach the printer too, and
// returns whatever it wrote.
template <typename Enum>
std::string printed(int value)
{
    std::ostringstream out;
    out << static_cast<Enum>(value);
    return out.str();
}

// One enumerator: its value as the code sees it, the value it must have and
// the text its printer must write.
struct Named { int enumerator; int value; const char* text; };

template <typename Enum>
void expectValuesAndNames(std::initializer_list<Named> table)
{
    // Both checks run for every row. A value mismatch is reported with the expected text and a
    // name mismatch with the value.
    for (const Named& c : table) {
        EXPECT_EQ(c.enumerator, c.value) << c.text;
        EXPECT_EQ(printed<Enum>(c.value), c.text) << c.value;
    }
}

}

// The values are stored, compared by range and used as indices; the names are
// what the log lines show. PM_TIME_UP keeps its trailing comma in the logs.
TEST(Types, PlayModeValuesAndPrintedNames)
{
    // Thirty modes, 0 to 29. From 4 on, each _OPP mode is one above its own-side mode.
    expectValuesAndNames<PlayMode>({
        {PM_TIME_UP_WITHOUT_A_TEAM, 0, "PM_TIME_UP_WITHOUT_A_TEAM"}, {PM_TIME_UP, 1, "PM_TIME_UP,"},
        {PM_BEFORE_KICK_OFF, 2, "PM_BEFORE_KICK_OFF"}, {PM_PLAY_ON, 3, "PM_PLAY_ON"},
        {PM_KICK_OFF, 4, "PM_KICK_OFF"}, {PM_KICK_OFF_OPP, 5, "PM_KICK_OFF_OPP"},
        {PM_FREE_KICK, 6, "PM_FREE_KICK"}, {PM_FREE_KICK_OPP, 7, "PM_FREE_KICK_OPP"},
        {PM_KICK_IN, 8, "PM_KICK_IN"}, {PM_KICK_IN_OPP, 9, "PM_KICK_IN_OPP"},
        {PM_OFFSIDE, 10, "PM_OFFSIDE"}, {PM_OFFSIDE_OPP, 11, "PM_OFFSIDE_OPP"},
        {PM_GOAL, 12, "PM_GOAL"}, {PM_GOAL_OPP, 13, "PM_GOAL_OPP"},
        {PM_GOAL_KICK, 14, "PM_GOAL_KICK"}, {PM_GOAL_KICK_OPP, 15, "PM_GOAL_KICK_OPP"},
        {PM_CORNER_KICK, 16, "PM_CORNER_KICK"}, {PM_CORNER_KICK_OPP, 17, "PM_CORNER_KICK_OPP"},
        {PM_FREE_KICK_FAULT, 18, "PM_FREE_KICK_FAULT"}, {PM_FREE_KICK_FAULT_OPP, 19, "PM_FREE_KICK_FAULT_OPP"},
        {PM_CATCH_FAULT, 20, "PM_CATCH_FAULT"}, {PM_CATCH_FAULT_OPP, 21, "PM_CATCH_FAULT_OPP"},
        {PM_BACK_PASS, 22, "PM_BACK_PASS"}, {PM_BACK_PASS_OPP, 23, "PM_BACK_PASS_OPP"},
        {PM_FOUL_CHARGE, 24, "PM_FOUL_CHARGE"}, {PM_FOUL_CHARGE_OPP, 25, "PM_FOUL_CHARGE_OPP"},
        {PM_PENALTY_SETUP, 26, "PM_PENALTY_SETUP"}, {PM_PENALTY_SETUP_OPP, 27, "PM_PENALTY_SETUP_OPP"},
        {PM_PENALTY_READY, 28, "PM_PENALTY_READY"}, {PM_PENALTY_READY_OPP, 29, "PM_PENALTY_READY_OPP"},
    });
}

TEST(Types, BallStatusValuesAndPrintedNames)
{
    // BS_FREE_BALL prints as BS_FreeBall rather than its enumerator name, and the table pins that
    // text as written.
    expectValuesAndNames<BallStatus>({
        {BS_NONE, 0, "BS_NONE"},
        {BS_KICKABLE_TMM, 1, "BS_KICKABLE_TMM"}, {BS_KICKABLE_OPP, 2, "BS_KICKABLE_OPP"},
        {BS_KICKABLE_BODY, 3, "BS_KICKABLE_BODY"}, {BS_KICKABLE_TMM_OPP, 4, "BS_KICKABLE_TMM_OPP"},
        {BS_KICKABLE_BODY_TMM, 5, "BS_KICKABLE_BODY_TMM"}, {BS_KICKABLE_BODY_OPP, 6, "BS_KICKABLE_BODY_OPP"},
        {BS_FREE_BALL, 7, "BS_FreeBall"},
        {BS_FREE_BALL_TMM, 8, "BS_FREE_BALL_TMM"}, {BS_FREE_BALL_OPP, 9, "BS_FREE_BALL_OPP"},
        {BS_FREE_BALL_BODY, 10, "BS_FREE_BALL_BODY"}, {BS_FREE_BALL_TMM_OPP, 11, "BS_FREE_BALL_TMM_OPP"},
        {BS_FREE_BALL_BODY_TMM, 12, "BS_FREE_BALL_BODY_TMM"}, {BS_FREE_BALL_BODY_OPP, 13, "BS_FREE_BALL_BODY_OPP"},
    });
}

TEST(Types, TeamIdValuesAndPrintedNames)
{
    expectValuesAndNames<TeamId>({{TID_TEAMMATE, 0, "TID_TEAMMATE"}, {TID_OPPONENT, 1, "TID_OPPONENT"}, {TID_UNKNOWN, 2, "TID_UNKNOWN"}});
}

// A value outside a table prints nothing at all, and the printers chain.
TEST(Types, PrintersWriteOnlyTheNameAndNothingOutsideTheTable)
{
    // 30 is one past PM_PENALTY_READY_OPP, 14 one past BS_FREE_BALL_BODY_OPP and 3 one past
    // TID_UNKNOWN. Each loop therefore probes just above its table, and -1 probes below it.
    for (int value : {30, -1, 1000})
        EXPECT_EQ(printed<PlayMode>(value), "") << value;
    for (int value : {14, -1})
        EXPECT_EQ(printed<BallStatus>(value), "") << value;
    for (int value : {3, -1})
        EXPECT_EQ(printed<TeamId>(value), "") << value;

    std::ostringstream out;
    // The operators return the stream, so calls chain. The unknown value 30 adds nothing between
    // the bars, and adjacent names run together with no separator.
    out << PM_PLAY_ON << "|" << static_cast<PlayMode>(30) << "|" << PM_TIME_UP << TID_OPPONENT << BS_FREE_BALL;
    EXPECT_EQ(out.str(), "PM_PLAY_ON||PM_TIME_UP,TID_OPPONENTBS_FreeBall");
}

// Values that later code relies on: the event codes of the referee (the
// opponents' goalkeeper catch is 6; the _OPP event follows the own one), the
// side, view width and quality.
TEST(Types, OtherEnumerationValues)
{
    struct Case { int value; int expected; const char* name; };
    const Case cases[] = {
        {VPM_NONE, 0, "VPM_NONE"}, {VPM_GOALIE_CATCH_BALL_OPP, 6, "VPM_GOALIE_CATCH_BALL_OPP"},
        {SI_LEFT, 0, "SI_LEFT"}, {SI_RIGHT, 1, "SI_RIGHT"},
        {VW_NARROW, 0, "VW_NARROW"}, {VW_NORMAL, 1, "VW_NORMAL"}, {VW_WIDE, 2, "VW_WIDE"},
        {VQ_LOW, 0, "VQ_LOW"}, {VQ_HIGH, 1, "VQ_HIGH"},
    };
    // Only values are checked here, since these enumerations have no printed names under test.
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;

    // Each row holds an own-side referee event and its _OPP counterpart.
    const VirtualPlayMode pairs[][2] = {
        {VPM_GOALIE_CATCH_BALL, VPM_GOALIE_CATCH_BALL_OPP}, {VPM_INDIRECT_FREE_KICK, VPM_INDIRECT_FREE_KICK_OPP},
        {VPM_FOUL, VPM_FOUL_OPP}, {VPM_PENALTY_ONFIELD, VPM_PENALTY_ONFIELD_OPP},
        {VPM_PENALTY_MISS, VPM_PENALTY_MISS_OPP}, {VPM_PENALTY_SCORE, VPM_PENALTY_SCORE_OPP},
        {VPM_PENALTY_WINNER, VPM_PENALTY_WINNER_OPP}, {VPM_PENALTY_FOUL, VPM_PENALTY_FOUL_OPP},
        {VPM_PENALTY_TAKEN, VPM_PENALTY_TAKEN_OPP},
    };
    // The _OPP event must be exactly one above its partner, so VPM_GOALIE_CATCH_BALL_OPP at 6 puts
    // VPM_GOALIE_CATCH_BALL at 5.
    for (const auto& pair : pairs)
        EXPECT_EQ(pair[1], pair[0] + 1) << pair[0];
}
