#ifndef DECISION_NONPLAYONDECISION_H
#define DECISION_NONPLAYONDECISION_H

#include "foundation/Point.h"
#include "foundation/Types.h"
#include "foundation/Vector.h"

#include <array>
#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Every player's decision (goalkeeper included) in a cycle whose play mode is
// not play_on: the line-up before a kick-off, our kick-off, our set plays,
// the opponents' set plays and, through PenaltyDecision, the penalty
// shoot-out.
//
// Each decide() first computes the set-play target of all eleven uniform
// numbers from this player's world model (every player runs the same
// computation), names a kicker and a receiver from those targets, and then
// acts by the play-mode group (getPlayModeGroup):
//   - before a kick-off (and at the opponents' kick-off, after a goal): move
//     to the player's place of the before-kick-off table, then face the
//     centre spot;
//   - our kick-off: number 11 kicks off, number 7 restarts the kick-off count;
//   - our set plays: everybody walks to its target, the kicker to the ball;
//     the kicker passes once its teammates are in place (or time runs short);
//   - the opponents' set plays: the goalkeeper keeps its line, a player the
//     coach gives an opponent marks him, the defenders hold their defensive
//     areas and everybody keeps out of the 10 m circle about the ball.
//
// The kick timing counts on the world model's set-play countdown
// (getPlayModeRemainCycle) and its start S (getSetPlayCycles, the server's
// drop time): the kicker kicks at S - KICK_WAIT or less when everybody is
// ready, and at FORCED_KICK_REMAIN or less regardless; our kick-off goes at
// S - KICK_OFF_WAIT or less.
//
// Use: build one on the stack with the world model, decide() once, take the
// command with getCommand(). Writes Share::lastNonPlayOnCycleWithMyKick (the
// cycle of this player's set-play kick) and Share::cyclesSinceKickOff (0 for
// number 7 at our kick-off); nothing else outlives the object.
//
// Frames and units: the program's frame (our goal at x = -52.5), metres,
// degrees in the program's convention, cycles. Split by job:
// NonPlayOnDecision.cpp holds the frame, the targets, the kicker and the
// readiness tests; NonPlayOnDecisionOurs.cpp the kick-offs and our set plays;
// NonPlayOnDecisionTheirs.cpp the opponents' set plays.
class NonPlayOnDecision {
public:
    static constexpr int TEAM_SIZE = 11;
    // The kicker or receiver when no target lies nearer than
    // TARGET_SEARCH_LIMIT to the ball: nobody kicks.
    static constexpr int NOBODY = 0;
    static constexpr float TARGET_SEARCH_LIMIT = 1000;

    // Kick timing, cycles of the countdown (see above).
    static constexpr int KICK_WAIT = 46;
    static constexpr int RELAY_WAIT = 51;
    static constexpr int KICK_OFF_WAIT = 21;
    static constexpr int FORCED_KICK_REMAIN = 29;
    // From this many cycles left, a kicker whose pass search finds no pass
    // kicks the ball toward the opponents' goal: waiting on would lose the
    // set play to the referee's drop ball.
    static constexpr int LAST_CHANCE_REMAIN = 10;
    // Late in our set play (this many cycles left or fewer) with no teammate
    // within TAKE_OVER_NEAR of the ball, the field player nearest to it takes
    // the kick (see takeOverAbandonedKick).
    static constexpr int TAKE_OVER_REMAIN = 45;
    static constexpr float TAKE_OVER_NEAR = 2;

    // Readiness: a teammate's stamina below this holds the kick up; a
    // teammate more than READY_DISTANCE from a target that lies within
    // READY_RANGE of this player holds it up too.
    static constexpr float READY_STAMINA = 6500;
    static constexpr float READY_DISTANCE = 2;
    static constexpr float READY_RANGE = 40;

    // What the play modes ask for.
    enum class PlayModeGroup { NOTHING, BEFORE_KICK_OFF, OUR_KICK_OFF, OUR_SET_PLAY, THEIR_SET_PLAY, PENALTY };

    explicit NonPlayOnDecision(const WorldModel& worldModel);
    ~NonPlayOnDecision();
    NonPlayOnDecision(const NonPlayOnDecision&) = delete;
    NonPlayOnDecision& operator=(const NonPlayOnDecision&) = delete;

    // Chooses the command of the cycle; may write the record's neck mode and
    // target and hands the record to the skills it runs (the pass announces
    // itself through it). The command is an EmptyCommand when there is
    // nothing to do, and null only when the goalkeeper already stands on its
    // line at the opponents' set play.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null after the first call.
    std::unique_ptr<Command> getCommand();

    // The group of a play mode. The faults are grouped by who takes the
    // free kick: the side that did not commit them. PM_OFFSIDE,
    // PM_CATCH_FAULT, PM_FREE_KICK_FAULT, PM_BACK_PASS and PM_FOUL_CHARGE
    // (our team committed them) are the opponents' set plays, their _OPP
    // twins ours. Any value outside the enumeration is NOTHING.
    static PlayModeGroup getPlayModeGroup(PlayMode mode);

    // Where uniform number index + 1 stands while our goal kick (or the
    // goalkeeper's free kick after a catch) is prepared: by its defensive
    // area (getAreaIndex, or its pair of the heard marking table).
    Point GoalKickPositioning(int index) const;
    // Uniform number index + 1's place on our goal line against a free kick
    // near our goal: (-51.5, 0) for index 0, else (-51.5, 2 index - 8.5).
    Point BackPassOppPositioning(unsigned index) const;
    // No valid teammate (the body included) has a stamina below
    // READY_STAMINA; logs "Bad Stamina Player: " for the first that has.
    bool isStaminaReady() const;
    // isStaminaReady, and every teammate 2 to 11 but this player stands
    // within READY_DISTANCE of its target, or its target lies READY_RANGE or
    // more from this player (the teammate's estimated position, valid or
    // not). Logs "Bad Player: " for the first that does not. Reads the
    // targets of the last decide().
    bool isAllPlayersReady() const;
    // The defensive area of a uniform number: 2 -> 0, 3 -> 1, 7 -> 2, 4 -> 3,
    // 5 -> 4, 6 -> 5, 8 -> 6, any other -> 10.
    static int getAreaIndex(int unum);

    // After decide(): the set-play target of uniform number unum (1 to 11),
    // as the branch left it, and the kicker and receiver (NOBODY for none).
    Point getTargetPoint(int unum) const;
    int getKicker() const { return kicker; }
    int getReceiver() const { return receiver; }

private:
    // Set-play targets of all eleven and the kicker candidate.
    void computeTargets();
    // The goalkeeper's target, for any play mode but PM_BACK_PASS.
    Point goalieTarget() const;
    // Receiver, swap, and the receiver's own target.
    void chooseReceiver();
    // The goalkeeper's free kick after it caught the ball.
    bool isGoalieFreeKick() const;
    // The table column of a uniform number (its post; 1 for the goalkeeper).
    static int tableColumn(int unum);

    // The branches (NonPlayOnDecisionOurs.cpp, NonPlayOnDecisionTheirs.cpp).
    void beforeKickOff();
    void ourKickOff(DecideCommonTypes& form);
    void ourSetPlay(DecideCommonTypes& form);
    // The walk to the target, or the wait in place.
    void ourSetPlayMovement(DecideCommonTypes& form);
    // Every player picks the kicker from its own estimate of the ball, and
    // near a tie two of them can each take the other for the kicker: then
    // nobody walks to the ball and the referee drops it. When the countdown
    // is down to TAKE_OVER_REMAIN, nobody of ours stands within TAKE_OVER_NEAR
    // of the ball and no teammate stands nearer to it than this player, this
    // player becomes the kicker ("nobody takes the kick, i take it"). Not for
    // the goalkeeper's kicks.
    void takeOverAbandonedKick();
    // The kick, when this player kicks; true when it replaced the movement.
    bool ourSetPlayKick(DecideCommonTypes& form);
    // A set-play pass; false when the pass search found none.
    bool setPlayPass(DecideCommonTypes& form, const char* valueText);
    // The ball leaves this player's reach in the next cycle on its own.
    bool isBallEscaping() const;
    void theirSetPlay(DecideCommonTypes& form);
    // The coach's marking at their set play; false when this player does not
    // mark (it then holds its area or its target).
    bool theirSetPlayMark(DecideCommonTypes& form, Point target);

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    std::array<Vector, TEAM_SIZE> targetPoints;
    int kicker = NOBODY;
    int receiver = NOBODY;
    PlayMode playMode = PM_PLAY_ON;
    VirtualPlayMode virtualPlayMode = VPM_NONE;
    int remainCycle = 0;
    // Start of the set-play countdown (the server's drop time).
    int setPlayCycles = 0;
};

#endif
