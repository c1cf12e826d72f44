#ifndef DECISION_DEFENSEPLAN_H
#define DECISION_DEFENSEPLAN_H

#include "foundation/Point.h"
#include "foundation/Rectangle.h"

#include <memory>
#include <optional>
#include <vector>

class Command;
class DecideCommonTypes;
class Player;
class SayDecisionForm;
class WorldModel;

// The defenders' play_on decision for one cycle, for a player whose post is
// among the strategy's defenders. It chooses exactly one body command, in
// this order: the kick choice when the player can kick the ball (and no
// teammate with a smaller uniform number nearer to the ball can kick it
// too), a tackle, an interception, the search for a lost mark target, a
// block, and otherwise the positioning step (mark the target physically or
// block it, go to the home position, or turn to the ball) followed by the
// neck rules. On the way it writes say requests, the attention number and
// the neck mode into the decision record, and the shared defence state
// (Share::interceptInProgress, Share::lastMarkCycle, Share::lastMarkTarget).
//
// The home area is the player's defensive area (DefendersArea; its uniform
// number's area, or the area of its pair in the heard mark table); the home
// position HomePos is the middle of the area's goal-side edge. A player
// without an area (a uniform number outside 2 to 8 that no heard pair
// names) has no home: it marks, blocks and turns to the ball as the others
// do, but never goes home.
//
// Use: build one on the stack with the world model, decide() once, take the
// command with getCommand(). Frames and units: the program's frame, metres,
// degrees in the program's convention, cycles of the world model. Split by
// job: DefensePlan.cpp holds the decision and its small operations,
// DefensePlanPositioning.cpp the positioning step and its dash power,
// DefensePlanKick.cpp the kick choice, DefensePlanAttention.cpp the
// attention and the radar says.
class DefensePlan {
public:
    // tiredTeammate when no tired teammate was found.
    static constexpr int NO_TIRED_TEAMMATE = 20;

    explicit DefensePlan(const WorldModel& worldModel);
    ~DefensePlan();
    DefensePlan(const DefensePlan&) = delete;
    DefensePlan& operator=(const DefensePlan&) = delete;

    // Chooses the command of the cycle and writes the record's requests.
    // Every path chooses a command.
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null before decide() and
    // after the first call.
    std::unique_ptr<Command> getCommand();

    // The defensive area of the body's uniform number (2 -> 0, 3 -> 1,
    // 7 -> 2, 4 -> 3, 5 -> 4, 6 -> 5, 8 -> 6), DefendersArea::NO_AREA for
    // any other number.
    int getAreaNumber() const;

    // Requests SAY_PLAY_MAKERS with the uniform numbers of posts 6 and 8;
    // nothing when either post is held by nobody or by a number outside 2
    // to 8, which the say cannot carry.
    void requestPlayMakers(DecideCommonTypes& form) const;

    // Another mark-target search the plan offers: the first valid opponent
    // (by uniform number) inside the area, or the previous cycle's mark
    // target inside the area grown by 3 m at both ends in x and shrunk by
    // 3 m at both sides in y (for an area whose topLeft has the smaller y).
    // Appends the targets found to getTargets(); when there is one and our
    // team is not the ball possessor, the first becomes the mark target and
    // the result is true.
    bool findMarkTarget(const Rectangle& area);

    // Only with the ball seen this cycle: requests SAY_FAST_IC with the
    // cycle, the ball and the fastest opponent and teammate (body included)
    // with their reach cycles (above 28 sent as 29; 0 and 30 for none).
    void requestFastIC(DecideCommonTypes& form) const;

    // The kick choice of a defender who can kick the ball (and whom no
    // teammate with a smaller uniform number nearer to the ball leaves it
    // to), with a defender's bias: a clear whenever one is possible and the
    // pass (with a bonus of 15) is worth less than 50; else a shot; else SRP
    // for a player outside the back line's areas 0 to 4; else the dribble
    // when it beats the pass (a back-line dribble counts half with the ball
    // beyond x 10); else the pass when playable; else holding the ball.
    // After every choice but the clear the ball-owner report may be said.
    void doKick(DecideCommonTypes& form);

    // The attention target of the cycle and the defenders' radar says: the
    // uniform number to attend to (player 11 the commander, a play-maker of
    // post 6 or 8, the goalkeeper, or post 7's player), or -1 to leave the
    // attention number alone (also when the chosen post has no player).
    // Post 6 and 8 players say the corner radar or player 11's position by
    // the cycle's parity; the others the goal radar with the ball in front
    // of our goal, else player 11's position. Share::attentionToCommander
    // keeps the attention on player 11 until the commander is ready
    // (WorldModelHear::isCommanderReady).
    int decideAttention(DecideCommonTypes& form);
    // Teammate 11 is valid and either in our half or less than 15 m ahead of
    // the ball.
    bool commanderIsReady() const;
    // The corner radar, for player 11: up to three players (either team)
    // nearest to our corner on the player's side (-52.5, 34), or (-52.5,
    // -34) for post 8, and once every 5 cycles the ball owner when player 11
    // is up the field (x above -5) and more than 25 m from the ball. Always
    // requests SAY_DEFENSIVE_RADAR; unused entries carry uniform number 0,
    // which the hearing side skips.
    void requestDefensiveRadar(DecideCommonTypes& form) const;
    // Player 11's position (SAY_POSITIONING) when he is valid, and the
    // ball-owner report.
    void requestCommanderPosition(DecideCommonTypes& form) const;
    // The goal radar, for the goalkeeper: the opponents nearest to the body,
    // in order of distance, as long as each stands in front of our goal
    // (x -53 to -36, y -20 to 20), at most three. SAY_GOAL_RADAR only when
    // there is one.
    void requestGoalRadar(DecideCommonTypes& form) const;

    // The positioning step. With the mark flag it closes on the mark target
    // (PhysicalMark near it, BlockOpponent otherwise) and records the mark in
    // Share; otherwise it goes to the home position (homePos; empty for a
    // player without an area) with the danger-area move near our goal or the
    // positioning move elsewhere. True when it set the command; false when
    // the player should stay where it is (the command is left alone).
    bool doPositioning(bool markFlag, std::optional<Point> homePos, DecideCommonTypes& form);
    // The dash power for going to the target, 0 to 100, from the distance,
    // the post, the ball, the stamina and our defenders' line.
    int getPositioningDashPower(Point target) const;

    // The lost-mark search of the decision: the neck kept still, on odd
    // cycles a turn by 100, on even cycles an EmptyCommand, and the
    // play-makers say. Used when the mark decision asks for a search.
    void searchLostMark(DecideCommonTypes& form);

    // The ball-owner report: when the ball was seen within the last cycle
    // and was not set from a heard message in the current cycle or the next
    // two, requests SAY_BALL_OWNER with the ball's position and velocity and
    // the owner (our fastest player, the body included, when our team
    // reaches the ball first; 0 otherwise). True when it was requested.
    static bool requestBallOwner(const WorldModel& worldModel, SayDecisionForm& sayForm);

    // What the decision found (for the callers' logs and tests).
    const Player* getMarkTarget() const { return markTarget; }
    const std::vector<const Player*>& getTargets() const { return targets; }
    int getTiredTeammate() const { return tiredTeammate; }
    int getChosenAreaNumber() const { return areaNumber; }

private:
    // The neck rules and the says after the positioning step.
    void applyNeckRules(bool markFlag, bool engaged, DecideCommonTypes& form);
    // The look to the ball of the midfield posts and the virtual pass, after
    // a positioning that stays and before a move home.
    void lookAndAnnounce(DecideCommonTypes& form);

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    std::vector<const Player*> targets;
    const Player* markTarget;
    int areaNumber;
    int tiredTeammate;
};

#endif
