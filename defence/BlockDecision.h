#ifndef DEFENCE_BLOCKDECISION_H
#define DEFENCE_BLOCKDECISION_H

#include "foundation/Point.h"
#include "foundation/Rectangle.h"

#include <memory>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// Whether this defender blocks the opponents' attack now, and the block
// command when he does. Three rules, tried in this order:
//   1. the classic block (our team not in possession): the player marks the
//      fastest opponent; or he marks nobody and either is our fastest
//      player with the ball played in his block area or near his area's
//      home point (under 5), or the ball is deep in our half (x below -25)
//      and near that point;
//   2. the self-decided block (ball in our half): of the defenders 2 to 8
//      whom the heard mark table leaves without a target, the player is the
//      best placed one for the block point against the ball;
//   3. the area block, "** PRESS **" (our team not in possession, the player
//      marks nobody): the heard blocker area is the player's own area and the
//      ball is played in front of our goal (x -53 to -34, |y| up to 20),
//      with the ball near his home point (under 10) or the teammate blocker
//      farther from his block point than the player; within 3 of their
//      block points both, the player intercepts the ball instead.
// The blocks run Block (without side dashes), the press interception
// NewIntercept.
//
// The own area is the area of its number (0 to 6) of DefendersArea; the
// block area is that area with its topLeft corner moved by (-2, 1.5) and
// its bottomRight corner by (2.5, -1.5); the home point is the middle of
// the area's goal-side edge. An area number outside 0 to 6 has no area: no
// ball is in its block area, its home point is infinitely far, and it is
// never the heard blocker area.
//
// Use: build on the stack with the world model, execute() once, and after a
// true result take the command. Positions in the program's frame (our goal
// at x = -52.5), metres. The world model is only read; nothing survives the
// decision.
class BlockDecision {
public:
    // The teammate blocker's value for none.
    static constexpr int NO_TEAMMATE_BLOCKER = 50;
    // The fastest opponent's number when there is none, and the mark
    // target's when the player marks nobody (they never meet).
    static constexpr int NO_FASTEST_OPPONENT = 40;
    static constexpr int NO_MARK_TARGET = 41;
    // The self decision's blocker when no defender qualifies.
    static constexpr int NO_SELF_BLOCKER = 111;
    // The ball in front of our goal for the press.
    static const Rectangle PRESS_AREA;

    // One entry of the fixed-area table.
    struct FixedArea {
        Rectangle area;
        int uniNum = 0;
    };
    static constexpr int FIXED_AREA_COUNT = 10;

    explicit BlockDecision(const WorldModel& worldModel);
    ~BlockDecision();
    BlockDecision(const BlockDecision&) = delete;
    BlockDecision& operator=(const BlockDecision&) = delete;

    // isMarking: the mark decision gave the player a target (its mark or
    // its block-mark value), markTarget (read only then; null counts as no
    // target); ownAreaNum: the player's defensive area 0 to 6;
    // teammateBlocker: the defender (a uniform number) whom the heard table
    // gives the fastest opponent, NO_TEAMMATE_BLOCKER for none (only 1 to 11
    // name a teammate). True when a block command was built; the neck mode
    // and the comments of Block or NewIntercept go into the form.
    bool execute(DecideCommonTypes& form, bool isMarking, const Player* markTarget, int ownAreaNum,
                 int teammateBlocker);
    // Hands the command to the caller; null before a true execute and after
    // the first call.
    std::unique_ptr<Command> getCommand();

    // The self-decided blocker test against the fastest opponent's number:
    // false as soon as a defender 2 to 8 holds that opponent in the heard
    // table; otherwise whether the player is the chosen blocker among the
    // free defenders (getSelfBlocker).
    bool blockSelfDecision(int fastestOppUnum);
    // The self decision's chosen blocker of the last blockSelfDecision,
    // NO_SELF_BLOCKER for none.
    int getSelfBlocker() const { return selfBlocker; }

    // Fills the first seven entries of the fixed-area table (a defender per
    // fixed area); kept as a set-up, the decision does not read the table.
    void setFixedAreas();
    const FixedArea& getFixedArea(int index) const { return fixedAreas[index]; }

private:
    // Runs Block and takes its command.
    void runBlock(DecideCommonTypes& form);
    // Where the ball is expected to be played (see execute).
    Point expectedBallPos() const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    FixedArea fixedAreas[FIXED_AREA_COUNT];
    int selfBlocker = NO_SELF_BLOCKER;
};

#endif
