#ifndef COACH_ADVANCEDCOACH_H
#define COACH_ADVANCEDCOACH_H

#include "coach/PlayerTypeDetector.h"
#include "coach/SyncedCoach.h"
#include "coach/TeamGraphic.h"

#include <string>

// The online coach. Its per-cycle work (process), run by SyncedCoach after
// the see_global of a cycle:
//   1. uploads our logo while the game is at cycle 0 (with
//      Public / UseTeamGraphic);
//   2. runs the marking planner for the opponents' set plays;
//   3. decides whether a freeform message may be said now (the server's
//      freeform window in play on and the say budget);
//   4. substitutes, one step per eligible cycle: our goalkeeper to the
//      default type 0 together with player 2, then players 3 to 11, each to
//      the type chooseSubstituteTypes picks for him (a player no see_global
//      has shown is not on the field and is passed over);
//   5. in play on, runs the opponent type detection;
//   6. once all opponent types are known, says them once as the freeform
//      text "T" and one character per opponent 1 to 11.
// The marking planner (sayNonPlayOnMark, AdvancedCoachMarkPlan.cpp) and the
// logo sender keep process-wide state; resetProcessState clears it, with the
// type detection's, for tests.
//
// Server input never ends the process: a server parameter that has not
// arrived, or an integer parameter that is no number in the int range, makes
// the coach say nothing (and substitute nobody), a freeform_send_period of 0
// or less closes the window in play on, and the type choice waits until
// every player type the server announced has arrived, and chooses among
// those types only.
class AdvancedCoach : public SyncedCoach {
public:
    // Players 2 to 11 have a chosen type each.
    static constexpr int SUBSTITUTE_COUNT = 10;
    // substituteIndex before the first step and after the last one.
    static constexpr int SUBSTITUTE_GOALIE_STEP = -1;
    static constexpr int SUBSTITUTES_DONE = 10;
    // A player for whom no type is asked.
    static constexpr int NO_TYPE = -1;

    AdvancedCoach(int argc, char** argv);
    ~AdvancedCoach() override;

    void changePlayerType(const SExpression& msg) override;
    // The per-cycle work above; leaves the cycle's outgoing command (a
    // FreeFormCommand or an EmptyCommand) in `command` and the cycle's
    // change_player_type texts in `message`. Always true.
    bool process() override;

    // Fills substituteTypes from the announced player types: the three
    // fastest (maxpower x dash_power_rate x effort_max / (1 - player_decay))
    // go to players 11, 10 and 9 in ascending id, then the seven of the rest
    // with the best dash_power_rate x 500 + stamina_inc_max / 500 -
    // player_decay to players 2 to 8 in ascending id; ties go to the lower
    // id. Only types the server accepts are chosen: no type for more
    // players than player_param's pt_max, the default type 0 (asked for the
    // goalkeeper) counted too unless allow_mult_default_type is set. A
    // player left without a type (fewer types than players) gets NO_TYPE
    // and is not asked for one: he keeps the type the server gave him.
    // Call it only when arePlayerTypesKnown.
    void chooseSubstituteTypes();
    // Every type the server announced (player_param's player_types, at
    // least one) has arrived with the values the choice reads, and so has
    // maxpower.
    bool arePlayerTypesKnown() const;

    // The marking planner, at most once per server cycle from cycle 10 on,
    // and only in the opponents' set plays (free kick, kick-in, goal kick,
    // corner kick, and the free kick after our offside, catch fault,
    // free-kick fault, back pass or charge foul): up to seven opponents
    // nearest our goal line (until the first one far ahead of the ball or,
    // out of our third, far from it) are matched to players 2 to 8 (a pair
    // of the last plan weighs 5 more), up to three opponents within 25 m of
    // the ball (no goalkeeper; none at a goal kick) to players 9 to 11 (9
    // none beyond y 7, 10 none below y -7, in our own frame); on odd cycles
    // players 2 to 8 are then matched to the seven defensive areas instead,
    // those areas that lie nearest to the marked opponents going to their
    // markers. It says the result at once, as a datagram of its own:
    // "(say (info (" cycle " (true) "" the first 8 characters "" "" the
    // last 2 "")))", ten characters for players 2 to 11: the opponent to
    // mark ('1' to '9', 'A', 'B', 'K' for none) and "U" last on even cycles,
    // the area digits of players 2 to 8, the marks of 9 and 10 and "A" last
    // on odd cycles. (The server takes a coach's info string of at most 8
    // characters; the players join the two.) With our side on the right the
    // situation is turned into our own frame first (x and y negated), so
    // that it gives the plan it gives on the left.
    void sayNonPlayOnMark();
    // While the game stands at cycle 0: sends the logo tiles not yet
    // acknowledged, largest key first, until sendTeamGraphicTile refuses,
    // at most 32 in one run (a burst of all 256 overflows the server's
    // socket, which then drops tiles and the commands sent after them).
    void sendTeamGraphic();
    // Sends tile (x, y) of the graphic at once as one datagram
    // "(team_graphic (X Y TILE))". False without sending after 2048 attempts
    // in the same server cycle, and for a tile the graphic lacks (a warning on
    // standard error).
    bool sendTeamGraphicTile(int x, int y, const TeamGraphic& graphic);

    // For tests: the process back to "nothing planned, nothing sent, types
    // unknown".
    static void resetProcessState();

    // The character of a player type in the types message: '0' to '9', 'A'
    // (10) to 'H' (17), other values in decimal.
    static std::string playerTypeText(int type);

    int getSubstituteIndex() const { return substituteIndex; }
    void setSubstituteIndex(int index) { substituteIndex = index; }
    int getSubstituteType(int unum) const { return substituteTypes[unum - 2]; }
    int getFreeformCount() const { return freeformCount; }
    void setFreeformCount(int count) { freeformCount = count; }
    bool isTypesSent() const { return typesSent; }
    void setTypesSent(bool value) { typesSent = value; }
    const TeamGraphic& getTeamGraphic() const { return teamGraphic; }
    const PlayerTypeDetector& getTypeDetector() const { return typeDetector; }
    // For a harness that puts the coach back into an earlier state.
    void setTypeDetector(const PlayerTypeDetector& detector) { typeDetector = detector; }
    void setTeamGraphic(const TeamGraphic& graphic) { teamGraphic = graphic; }

private:
    // The marking planner's process-wide memory back to its start.
    static void resetMarkPlan();
    // The freeform window of the current cycle, and whether the say budget
    // is spent.
    bool isInFreeformWindow() const;
    bool isOverBudget() const;
    // One substitution step; the texts go to `message`.
    void substitute();
    // Appends the change of player `unum` to `type` to `message`, unless no
    // see_global has shown him (he is not on the field) or the type is
    // NO_TYPE; a log line either way.
    void askType(int unum, int type);
    // Whether the server accepts the default type for the goalkeeper (pt_max
    // 0 without allow_mult_default_type refuses every type).
    bool isGoalieTypeAllowed() const;

    PlayerTypeDetector typeDetector;
    int freeformCount;
    bool typesSent;
    int substituteIndex;
    int substituteTypes[SUBSTITUTE_COUNT];
    TeamGraphic teamGraphic;
};

#endif
