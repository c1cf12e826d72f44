#ifndef WORLDMODEL_BODY_H
#define WORLDMODEL_BODY_H

#include "foundation/Types.h"
#include "worldmodel/Player.h"

#include <array>

class Command;
class ConfigGroup;
class FieldFlag;
class FieldGoal;
class FieldLine;
class SExpression;

// The agent's own player: a fully identified Player (level 2) whose state
// comes each cycle from the server's "sense_body" rather than from sight. It
// keeps the sensed values and the server's counters of executed commands,
// simulates its own dash, turn and move commands and one cycle of motion,
// localises itself from the flags and lines of a "see", and keeps the view
// width, quality and half view angle.
//
// Each "sense_body" the runtime calls, in this order: parseSenseBody; its own
// check of last cycle's commands (the executed tests below); simulateByAction
// with last cycle's body command and noStamina true, unless it was lost;
// simulateByDynamics(true); updateBySenseBody(). The position thus moves by
// last cycle's simulated motion while stamina, effort, speed and neck angle
// are the sensed ones. After a "see" the world model calls localize. Deciders
// copy the body and simulate the copy to look ahead.
//
// Units and frames: metres, metres per cycle, degrees normalised to
// [-180, 180] in the program's convention (directions read from the server
// are negated). headDir is kept equal to normalizeAngle(bodyDir + headAngle)
// by the operations of this class; headAngle is the neck angle.
//
// The world model owns one Body and also places it among its teammates.
// Copies are member by member.
class Body : public Player {
public:
    // Level-2 player; not see-synchronised, no collision, every own number 0.
    Body();
    Body(const Body&) = default;
    Body& operator=(const Body&) = default;
    ~Body() override = default;

    // Player::initServerParam, then visible_distance into visibleDistance
    // (a parameter missing or not a number keeps its value with a main-log
    // line, as Object::readParameter does).
    void initServerParam(const ConfigGroup& serverParam) override;

    // Reads one "sense_body" message of protocol 13:
    //   (sense_body TIME (view_mode QUALITY WIDTH) (stamina STAMINA EFFORT
    //    CAPACITY) (speed AMOUNT DIRECTION) (head_angle ANGLE) (kick N)
    //    (dash N) (turn N) (say N) (turn_neck N) (catch N) (move N)
    //    (change_view N) (arm (movable N) (expires N) (target DIST DIR)
    //    (count N)) (focus (target none | target SIDE UNUM) (count N))
    //    (tackle (expires N) (count N)) [(collision none | (collision (KIND)...))] ...)
    // Every element sits at a fixed position; anything after the collision
    // entry is not read. side is our field side, for the focus target's team.
    // The previous message's counters are kept for the executed tests; the
    // neck angle, speed direction and arm direction are negated; headDir :=
    // bodyDir + headAngle; the half view angle follows the view width.
    // Collision kinds set their flags with a main-log line each ("collision
    // BALL!", "collision PLAYER!", "collision POST!"); "none" clears all three
    // ("collision NONE!"); without a collision entry the flags stay. Last,
    // the main log gets "h = " and the ball collision flag as 0 or 1.
    //
    // A message that breaks this grammar (a wrong name, a missing element, an
    // atom where a list belongs or the reverse, a view or focus word that is
    // not one of the server's, a number that is not a finite number, a time
    // that is not a cycle (SExpAtomic::asCycle)) throws
    // MessageError before anything is stored or logged: the body is left
    // exactly as it was.
    void parseSenseBody(const SExpression& msg, Side side);

    // Applies the effect of our own command (cmd is only read):
    // - DashCommand (power P, direction D in the server's sense): the
    //   acceleration P x rate(D) x dash_power_rate x effort towards
    //   bodyDir - D, cut to player_accel_max, is added to vel, which is cut to
    //   the speed maximum; unless noStamina, stamina -= P (P >= 0) or
    //   += 2 x P (P < 0), floored at 0. P is not clamped to the power range.
    // - TurnCommand (moment M): M is held to the moment range
    //   [getMinMoment(), getMaxMoment()] (the program's convention), as the
    //   server holds the moment it receives, with the main-log line
    //   "Simulated turn held to the moment range: M -> HELD"; then
    //   bodyDir += M / (1 + inertia_moment x |vel|) and headDir follows. A
    //   moment that is not finite turns nothing ("Simulated turn not taken,
    //   its moment is not finite: M").
    // - MoveCommand: pos := (x, y).
    // A null pointer or any other command changes nothing. noStamina is true
    // when the stamina already comes from a "sense_body", false when a
    // decider looks ahead.
    void simulateByAction(const Command* cmd, bool noStamina);

    // One cycle of motion: simCounter + 1, pos += vel, vel x= decay, position
    // deviation + 0.5 up to 20, velocity deviation + 0.02 up to 5; unless
    // noStamina, stamina += stamina_inc_max up to stamina_max. Effort is not
    // simulated.
    void simulateByDynamics(bool noStamina);

    // vel := the sensed speed in the direction headDir + speedDir; pointDir :=
    // headDir + the arm's target direction.
    void updateBySenseBody();

    // Self-localisation after a see, from the markers seen in it (already
    // placed by their own updateBySee; the arrays hold the counts' number of
    // pointers, only read). Head and body direction come from the nearest
    // line that carries a direction; the position and its deviation from the
    // flags that carry a direction, through the cell grid. With no such line,
    // or no such flag, that part of the estimate stays as it was. Then
    // posDeviation2 := posDeviation, simCounter := 0 and vel := the sensed
    // speed in the direction headDir + speedDir. Goals take no part.
    void localize(const FieldFlag* const* flags, const FieldGoal* const* goals, const FieldLine* const* lines,
                  unsigned int flagCount, unsigned int goalCount, unsigned int lineCount);

    // The half view angle in degrees for a view width (VW_NARROW, VW_NORMAL,
    // VW_WIDE) under the current see synchronisation: 30, 60, 90 when
    // synchronised, 22.5, 45, 90 when not; 0 for any other width.
    float calcViewAngle(int width) const;
    // viewWidth := width and viewAngle := its half view angle (kept as it
    // was for a width that is none of the three).
    void setViewWidth(int width);
    void setViewQuality(int quality) { viewQuality = quality; }
    void setViewAngle(float angle) { viewAngle = angle; }
    // Set by the world model when the server confirms "(synch_see)".
    void setSeeSynch(bool value) { seeSynch = value; }
    void setEffort(float value) { effort = value; }
    void setCapacity(float value) { capacity = value; }

    float getViewAngle() const { return viewAngle; }
    bool isSeeSynch() const { return seeSynch; }
    bool isCollidedWithBall() const { return collisionBall; }
    bool isCollidedWithPlayer() const { return collisionPlayer; }
    bool isCollidedWithPost() const { return collisionPost; }
    bool isCollided() const { return collisionBall || collisionPlayer || collisionPost; }
    float getCapacity() const { return capacity; }
    float getEffort() const { return effort; }
    float getSpeedAmount() const { return speedAmount; }
    // Relative to the head, program's convention.
    float getSpeedDir() const { return speedDir; }
    float getArmTargetDist() const { return armTargetDist; }
    // Relative to the head, program's convention.
    float getArmTargetDir() const { return armTargetDir; }
    int getKickCount() const { return kickCount; }
    int getDashCount() const { return dashCount; }
    int getTurnCount() const { return turnCount; }
    int getSayCount() const { return sayCount; }
    int getTurnNeckCount() const { return turnNeckCount; }
    int getCatchCount() const { return catchCount; }
    int getMoveCount() const { return moveCount; }
    // The server's time carried by the last "sense_body".
    int getSenseBodyTime() const { return senseBodyTime; }
    int getChangeViewCount() const { return changeViewCount; }
    // Cycles until the arm can move again.
    int getArmMovable() const { return armMovable; }
    int getArmExpires() const { return armExpires; }
    int getArmCount() const { return armCount; }
    int getTackleExpires() const { return tackleExpires; }
    int getTackleCount() const { return tackleCount; }
    // Uniform number of the attentionto target, 0 when there is none.
    int getFocusUnum() const { return focusUnum; }
    int getFocusCount() const { return focusCount; }
    // Team of the attentionto target relative to our side (a TeamId value):
    // 0 ours, 1 theirs; kept while the target is "none".
    int getFocusTeam() const { return focusTeam; }
    // A ViewWidth value.
    int getViewWidth() const { return viewWidth; }
    // A ViewQuality value.
    int getViewQuality() const { return viewQuality; }
    float getVisibleDistance() const { return visibleDistance; }

    // Whether the last "sense_body" carried a different value than the one
    // before it (right after the first message: different from 0). The
    // runtime tests last cycle's body command by its kind, and the neck and
    // attention commands, with these.
    bool isKickExecuted() const { return changed(kickCount, PREVIOUS_KICK); }
    bool isDashExecuted() const { return changed(dashCount, PREVIOUS_DASH); }
    bool isTurnExecuted() const { return changed(turnCount, PREVIOUS_TURN); }
    bool isSayExecuted() const { return changed(sayCount, PREVIOUS_SAY); }
    bool isTurnNeckExecuted() const { return changed(turnNeckCount, PREVIOUS_TURN_NECK); }
    bool isCatchExecuted() const { return changed(catchCount, PREVIOUS_CATCH); }
    bool isMoveExecuted() const { return changed(moveCount, PREVIOUS_MOVE); }
    bool isChangeViewExecuted() const { return changed(changeViewCount, PREVIOUS_CHANGE_VIEW); }
    bool isArmExpiresChanged() const { return changed(armExpires, PREVIOUS_ARM_EXPIRES); }
    bool isPointToExecuted() const { return changed(armCount, PREVIOUS_ARM_COUNT); }
    bool isAttentionToExecuted() const { return changed(focusCount, PREVIOUS_FOCUS_COUNT); }
    bool isTackleExpiresChanged() const { return changed(tackleExpires, PREVIOUS_TACKLE_EXPIRES); }
    bool isTackleExecuted() const { return changed(tackleCount, PREVIOUS_TACKLE_COUNT); }

private:
    // Slots of `previous`.
    enum PreviousIndex {
        PREVIOUS_KICK,
        PREVIOUS_DASH,
        PREVIOUS_TURN,
        PREVIOUS_SAY,
        PREVIOUS_TURN_NECK,
        PREVIOUS_CATCH,
        PREVIOUS_MOVE,
        PREVIOUS_CHANGE_VIEW,
        PREVIOUS_ARM_EXPIRES,
        PREVIOUS_ARM_COUNT,
        PREVIOUS_FOCUS_COUNT,
        PREVIOUS_TACKLE_EXPIRES,
        PREVIOUS_TACKLE_COUNT,
        PREVIOUS_COUNT
    };

    bool changed(int current, PreviousIndex index) const { return current != previous[index]; }

    // The server has confirmed see synchronisation.
    bool seeSynch;
    // Half view angle, degrees.
    float viewAngle;
    bool collisionBall;
    bool collisionPlayer;
    bool collisionPost;
    // The three values of "stamina" are stamina (Player), effort, capacity.
    float capacity;
    float effort;
    float speedAmount;
    float speedDir;
    float armTargetDist;
    float armTargetDir;
    // The server's counters of executed commands.
    int kickCount;
    int dashCount;
    int turnCount;
    int sayCount;
    int turnNeckCount;
    int catchCount;
    int moveCount;
    int senseBodyTime;
    int changeViewCount;
    int armMovable;
    int armExpires;
    int armCount;
    int tackleExpires;
    int tackleCount;
    int focusUnum;
    int focusCount;
    int focusTeam;
    int viewWidth;
    int viewQuality;
    // The counters of the message before the last one.
    std::array<int, PREVIOUS_COUNT> previous;
    // Server parameter visible_distance, metres.
    float visibleDistance;
};

#endif
