/*
 * Turns play mode, ball status and team id values into their names for log lines. Each enumeration
 * has one name table, indexed by the value, and an index outside the table writes nothing. Entry i
 * of a table is the name of value i, which rests on the fixed numbering in Types.h. Compile-time
 * checks tie each table's length to its last enumerator.
 */
#include "foundation/Types.h"

namespace {

const char* const PLAY_MODE_NAMES[] = {
    "PM_TIME_UP_WITHOUT_A_TEAM", "PM_TIME_UP,",
    "PM_BEFORE_KICK_OFF", "PM_PLAY_ON",
    "PM_KICK_OFF", "PM_KICK_OFF_OPP",
    "PM_FREE_KICK", "PM_FREE_KICK_OPP",
    "PM_KICK_IN", "PM_KICK_IN_OPP",
    "PM_OFFSIDE", "PM_OFFSIDE_OPP",
    "PM_GOAL", "PM_GOAL_OPP",
    "PM_GOAL_KICK", "PM_GOAL_KICK_OPP",
    "PM_CORNER_KICK", "PM_CORNER_KICK_OPP",
    "PM_FREE_KICK_FAULT", "PM_FREE_KICK_FAULT_OPP",
    "PM_CATCH_FAULT", "PM_CATCH_FAULT_OPP",
    "PM_BACK_PASS", "PM_BACK_PASS_OPP",
    "PM_FOUL_CHARGE", "PM_FOUL_CHARGE_OPP",
    "PM_PENALTY_SETUP", "PM_PENALTY_SETUP_OPP",
    "PM_PENALTY_READY", "PM_PENALTY_READY_OPP",
};

const char* const BALL_STATUS_NAMES[] = {
    "BS_NONE",
    "BS_KICKABLE_TMM", "BS_KICKABLE_OPP", "BS_KICKABLE_BODY",
    "BS_KICKABLE_TMM_OPP", "BS_KICKABLE_BODY_TMM", "BS_KICKABLE_BODY_OPP",
    "BS_FreeBall",
    "BS_FREE_BALL_TMM", "BS_FREE_BALL_OPP", "BS_FREE_BALL_BODY",
    "BS_FREE_BALL_TMM_OPP", "BS_FREE_BALL_BODY_TMM", "BS_FREE_BALL_BODY_OPP",
};

const char* const TEAM_ID_NAMES[] = {"TID_TEAMMATE", "TID_OPPONENT", "TID_UNKNOWN"};

// Adding an enumerator at the end without its name, or a name without its enumerator, stops the
// build here.
static_assert(sizeof(PLAY_MODE_NAMES) / sizeof(PLAY_MODE_NAMES[0]) == PM_PENALTY_READY_OPP + 1,
              "one name per play mode");
static_assert(sizeof(BALL_STATUS_NAMES) / sizeof(BALL_STATUS_NAMES[0]) == BS_FREE_BALL_BODY_OPP + 1,
              "one name per ball status");
static_assert(sizeof(TEAM_ID_NAMES) / sizeof(TEAM_ID_NAMES[0]) == TID_UNKNOWN + 1, "one name per team id");

// Writes names[value] when value indexes the table, nothing otherwise.
template <int COUNT>
std::ostream& writeName(std::ostream& out, const char* const (&names)[COUNT], int value)
{
    // COUNT comes from the array's type, so the bound follows each table. For example, a PlayMode
    // of 30 or -1 writes nothing and leaves the stream as it was.
    if (value >= 0 && value < COUNT)
        out << names[value];
    return out;
}

}

std::ostream& operator<<(std::ostream& out, const PlayMode& playMode)
{
    return writeName(out, PLAY_MODE_NAMES, playMode);
}

std::ostream& operator<<(std::ostream& out, const BallStatus& ballStatus)
{
    return writeName(out, BALL_STATUS_NAMES, ballStatus);
}

std::ostream& operator<<(std::ostream& out, const TeamId& teamId)
{
    return writeName(out, TEAM_ID_NAMES, teamId);
}
