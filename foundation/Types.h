#ifndef FOUNDATION_TYPES_H
#define FOUNDATION_TYPES_H

#include <ostream>

// The small enumerations shared by the world model, the command texts and the
// deciders. Their numeric values are stored, compared by range and used as
// indices, so they are fixed here. Every enumeration has int as its underlying
// type, so any int converts to it (the printers write nothing for a value
// outside the table).

// The play mode relative to the player's own team. From 4 on the modes come in
// pairs: the even value for the referee's word with the own team's side
// letter, the following odd value (_OPP) for the same word with the
// opponents' letter.
enum PlayMode : int {
    PM_TIME_UP_WITHOUT_A_TEAM = 0,
    PM_TIME_UP = 1,
    PM_BEFORE_KICK_OFF = 2,
    PM_PLAY_ON = 3,
    PM_KICK_OFF = 4,
    PM_KICK_OFF_OPP = 5,
    PM_FREE_KICK = 6,
    PM_FREE_KICK_OPP = 7,
    PM_KICK_IN = 8,
    PM_KICK_IN_OPP = 9,
    PM_OFFSIDE = 10,
    PM_OFFSIDE_OPP = 11,
    PM_GOAL = 12,
    PM_GOAL_OPP = 13,
    PM_GOAL_KICK = 14,
    PM_GOAL_KICK_OPP = 15,
    PM_CORNER_KICK = 16,
    PM_CORNER_KICK_OPP = 17,
    PM_FREE_KICK_FAULT = 18,
    PM_FREE_KICK_FAULT_OPP = 19,
    PM_CATCH_FAULT = 20,
    PM_CATCH_FAULT_OPP = 21,
    PM_BACK_PASS = 22,
    PM_BACK_PASS_OPP = 23,
    PM_FOUL_CHARGE = 24,
    PM_FOUL_CHARGE_OPP = 25,
    PM_PENALTY_SETUP = 26,
    PM_PENALTY_SETUP_OPP = 27,
    PM_PENALTY_READY = 28,
    PM_PENALTY_READY_OPP = 29
};

// The referee's events that the world model keeps beside the play mode. After
// VPM_NONE come the events without a side, then the events that name a team in
// pairs: the odd value when the event concerns the own team, the following
// even value (_OPP) when it concerns the opponents.
enum VirtualPlayMode : int {
    VPM_NONE = 0,
    VPM_DROP_BALL = 1,
    VPM_HALF_TIME = 2,
    VPM_TIME_EXTENDED = 3,
    VPM_PENALTY_DRAW = 4,
    VPM_GOALIE_CATCH_BALL = 5,
    VPM_GOALIE_CATCH_BALL_OPP = 6,
    VPM_INDIRECT_FREE_KICK = 7,
    VPM_INDIRECT_FREE_KICK_OPP = 8,
    VPM_FOUL = 9,
    VPM_FOUL_OPP = 10,
    VPM_PENALTY_ONFIELD = 11,
    VPM_PENALTY_ONFIELD_OPP = 12,
    VPM_PENALTY_MISS = 13,
    VPM_PENALTY_MISS_OPP = 14,
    VPM_PENALTY_SCORE = 15,
    VPM_PENALTY_SCORE_OPP = 16,
    VPM_PENALTY_WINNER = 17,
    VPM_PENALTY_WINNER_OPP = 18,
    VPM_PENALTY_FOUL = 19,
    VPM_PENALTY_FOUL_OPP = 20,
    VPM_PENALTY_TAKEN = 21,
    VPM_PENALTY_TAKEN_OPP = 22
};

// Who has the ball or can reach it: KICKABLE or FREE_BALL, with the parties
// involved (TMM a teammate, OPP an opponent, BODY the player itself).
enum BallStatus : int {
    BS_NONE = 0,
    BS_KICKABLE_TMM = 1,
    BS_KICKABLE_OPP = 2,
    BS_KICKABLE_BODY = 3,
    BS_KICKABLE_TMM_OPP = 4,
    BS_KICKABLE_BODY_TMM = 5,
    BS_KICKABLE_BODY_OPP = 6,
    BS_FREE_BALL = 7,
    BS_FREE_BALL_TMM = 8,
    BS_FREE_BALL_OPP = 9,
    BS_FREE_BALL_BODY = 10,
    BS_FREE_BALL_TMM_OPP = 11,
    BS_FREE_BALL_BODY_TMM = 12,
    BS_FREE_BALL_BODY_OPP = 13
};

// A player's team; also the first index of the world model's player arrays.
enum TeamId : int {
    TID_TEAMMATE = 0,
    TID_OPPONENT = 1,
    TID_UNKNOWN = 2
};

// The side the own team plays on, as the server's init reply gives it
// (side letter 'l' or 'r').
enum Side : int {
    SI_LEFT = 0,
    SI_RIGHT = 1
};

// The view width and quality of the player's sight ("narrow", "normal",
// "wide"; "low", "high" in the server's words).
enum ViewWidth : int {
    VW_NARROW = 0,
    VW_NORMAL = 1,
    VW_WIDE = 2
};

enum ViewQuality : int {
    VQ_LOW = 0,
    VQ_HIGH = 1
};

// The neck behaviour a decider asks for in the cycle's decision record; the
// neck and view decision turns it into a neck turn and a view width. Modes
// that look at a player use the record's target number, TNM_LOOK_TO_DIR its
// direction. TNM_NONE is never a valid request; TNM_DEFAULT is replaced by
// TNM_LOOK_NORMALLY or TNM_LOOK_CAREFULLY by the ball's distance.
enum TurnNeckMode : int {
    TNM_NONE = 0,
    TNM_DEFAULT = 1,
    TNM_LOOK_NORMALLY = 2,
    TNM_LOOK_CAREFULLY = 3,
    TNM_LOOK_NORMALLY_TO_BALL = 4,
    TNM_LOOK_CAREFULLY_TO_BALL = 5,
    TNM_LOOK_CAREFULLY_TO_OPP_GOALIE = 6,
    TNM_LOOK_CAREFULLY_TO_OPP_PLAYER = 7,
    TNM_LOOK_CAREFULLY_TO_OPP_AND_BALL = 8,
    TNM_LOOK_NORMALLY_TO_OUR_GOALIE = 9,
    TNM_OFFENSIVE_INTERCEPT = 10,
    TNM_OFFENSIVE_LOOK = 11,
    TNM_LOOK_TO_RECEIVER = 12,
    TNM_KEEP_NECK = 13,
    TNM_LOOK_TO_DIR = 14,
    TNM_LOOK_TO_TMM_AND_BALL = 15
};

// The kind of command a go-to-point action built.
enum ActionKind : int {
    AK_DASH = 5,
    AK_NONE = 7,
    AK_TURN = 13
};

// Printers for log lines. Each writes only the value's name (no blank, no new
// line) and returns the stream; a value outside the table writes nothing.
// PM_TIME_UP is written "PM_TIME_UP," (with the comma) and BS_FREE_BALL
// "BS_FreeBall", as the logs have always shown them.
std::ostream& operator<<(std::ostream& out, const PlayMode& playMode);
std::ostream& operator<<(std::ostream& out, const BallStatus& ballStatus);
std::ostream& operator<<(std::ostream& out, const TeamId& teamId);

#endif
