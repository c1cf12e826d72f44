#ifndef ATTACK_DRIBBLE_H
#define ATTACK_DRIBBLE_H

#include "attack/AdvancedAction.h"
#include "foundation/Point.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <array>
#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// Keeping the ball while moving with it, for the player who has it within
// his kickable area. In one cycle the dribble picks one of twelve directions
// around the body in which to keep the ball, decides whether this cycle's
// command is a dash (the ball stays within reach untouched) or a kick that
// puts the ball at a spot beside the body, and rates the dribble with one
// number that the kick choices compare with shooting, passing and SRP.
//
// The twelve directions, relative to the body, in their order (which is
// also the order of preference among equals): 30, -30, 70, -70, 15, -15,
// 105, -105, 135, -135, 165, -165. Each has its parameters in two sets:
// the normal set (with faster margins when the ball moves faster than 1.2
// m/cycle) and the crowded set, used when some player stands within 1.8 m
// of a direction's candidate ball point. The chosen direction is the one
// least crowded.
//
// The value: a base by direction (35 for +-30, 24 for +-70, -7 for +-15, 2
// for +-105, -9 for +-135, -20 for +-165), plus up to 40 for keeping to the
// target, minus a penalty for opponents near the ball point, plus the
// blocked weight (60 when free, less with opponents near the player), plus
// the shoot weight (DribbleShootWeight), plus 5.
//
// The dribble target: (52.5, ball y) while the ball is short of x 42 (38
// for the posts 6 and 8, who aim at y +30 and -30), else the goal centre,
// (41, 0) when the ball is beyond x 38 off the centre line; the penalty
// kicker's taken penalty aims at a corner. The steering of the target into
// a fan of directions comes with its own change; until then the dribble
// keeps its target and the command of the chosen direction.
//
// Frames and units: the program's frame (our goal at x = -52.5), metres,
// degrees in the program's convention. The kickable radius is player_size +
// kickable_margin + ball_size of the body. The world model is only read;
// every prediction runs on copies of its ball and body.
//
// Use: build on the stack for one decision; optionally setTarget; getValue
// once; when chosen, execute and getCommand. The command getValue builds
// belongs to the dribble until execute prepares it for getCommand.
class Dribble : public AdvancedAction {
public:
    static constexpr int DIRECTION_COUNT = 12;

    // The parameters of one set that differ by direction: the share of the
    // way to the kick point (directions +-30), how far inside the kickable
    // radius the candidate ball point and the kick point lie (metres), the
    // dash power, and the factor of the kickable radius within which the
    // ball must lie for a dash.
    struct DirectionTable {
        std::array<float, DIRECTION_COUNT> kickFraction;
        std::array<float, DIRECTION_COUNT> dashMargin;
        std::array<float, DIRECTION_COUNT> kickMargin;
        std::array<float, DIRECTION_COUNT> dashPower;
        std::array<float, DIRECTION_COUNT> dashReach;
    };

    explicit Dribble(const WorldModel& worldModel);
    ~Dribble() override;

    // Fixes the target (program frame) for the next getValue only.
    void setTarget(float x, float y);

    // Chooses the direction, builds this cycle's command (a dash or a kick)
    // and returns the dribble's value. Logs "Dribble::getValue".
    float getValue() override;
    // Logs "Dribble::execute" and prepares the command getValue built
    // (null before getValue). The record is not written.
    const Command* execute(DecideCommonTypes& form) override;

    // The shoot weight of the value: with a the goal angle at the player
    // (degrees: the goal mouth from post to post, or the larger gap beside
    // a goalkeeper seen inside it; a goalkeeper behind the player leaves
    // the whole mouth) and d his distance from the part of
    // the opponents' goal line between y = -4 and y = 4 (from (52.5, y)
    // when |y| <= 4, else from (52.5, +-4) on his side),
    // 2 x (a - 1.15 x max(0, d - 10)), never below 0. Logged after
    // "DribbleShootWeight: ".
    float DribbleShootWeight() const;
    // The blocked weight of the value: 60, or less when an opponent is near
    // the player: the smallest of 60 and, for every valid opponent (of known
    // or unknown team) at distance r, -35 below 4 m, -17 below 5 m, -10
    // below 8 m, else 25. Logged after "DribbleBlockedWeight: ".
    float DribbleBlockedWeight() const;

    // What the last getValue chose: the direction index (0 to 11), whether
    // the crowded set was in use, and the target.
    int getDirectionIndex() const { return chosenIndex; }
    bool isCrowded() const { return crowded != 0; }
    Point getTarget() const { return target; }

private:
    // Steps of getValue.
    void applyParameterSet(const DirectionTable& table, const float* fastDashMargin, const float* fastKickMargin);
    void chooseTargetByRule();
    void computeBallPoints();
    bool checkCrowd();
    int chooseDirection() const;
    bool isOpponentAtBall(const Ball& ballNext) const;
    // The fan of directions about the target, and the replacement of the
    // command by a turn or a steering kick. Not yet built: the target and
    // the command stay as they are.
    void steerToTarget(int index);
    float inlineDribbleWeight(int index) const;
    float getGoalAngle(Point from) const;
    float kickableRadius() const;

    int crowded;
    bool targetForced;
    std::unique_ptr<Command> dribbleCommand;
    std::array<Point, DIRECTION_COUNT> ballPoints;
    Ball predictedBall;
    Body predictedBody;
    Point target;
    Point initialTarget;
    std::array<float, DIRECTION_COUNT> crowdPenalty;
    std::array<float, DIRECTION_COUNT> kickFraction;
    std::array<float, DIRECTION_COUNT> directions;
    std::array<float, DIRECTION_COUNT> dashMargin;
    std::array<float, DIRECTION_COUNT> kickMargin;
    std::array<float, DIRECTION_COUNT> dashPower;
    std::array<float, DIRECTION_COUNT> dashReach;
    std::array<int, DIRECTION_COUNT> kickCycles;
    std::array<float, DIRECTION_COUNT> kickableSpare;
    std::array<float, DIRECTION_COUNT> maxKickAngle;
    int chosenIndex;
};

#endif
