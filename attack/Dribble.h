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
// kicker's taken penalty aims at a corner.
//
// The steering (DribbleTargetFan.cpp): once the direction and its command
// are chosen, the target becomes the point 10 m from the player in the best
// of 36 directions fanned out in steps of 10 degrees from the direction of
// the rule's target. A direction is worth less the more an opponent stands
// in the 12 m strip ahead along it (and the nearer he is to the player),
// and more the nearer it lies to the rule's target; directions that lead
// over a side line (ball beyond |y| 31) or over the goal line (ball beyond
// x 50) are excluded. When the new target lies more than 30 degrees off the
// body (any angle at all while the player faces a line he is close to and
// the target lies away from it), the player turns towards it, or pushes the
// ball one cycle to a spot beside him first when it would not stay in reach
// during the turn (or, in a crowd, lies too far from that spot).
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
    // The target after the steering: 10 m from the player in the best fan
    // direction (the forced target while no getValue has run).
    Point getTarget() const { return target; }
    // The target before the steering: the forced one, or the rule's.
    Point getInitialTarget() const { return initialTarget; }
    // The fan of the last getValue: directions (absolute, degrees) and
    // values of its FAN_COUNT entries.
    static constexpr int FAN_COUNT = 36;
    float getFanDirection(int i) const { return fanDirections[i]; }
    float getFanValue(int i) const { return fanValues[i]; }

private:
    // Steps of getValue.
    void applyParameterSet(const DirectionTable& table, const float* fastDashMargin, const float* fastKickMargin);
    void chooseTargetByRule();
    void computeBallPoints();
    bool checkCrowd();
    int chooseDirection() const;
    bool isOpponentAtBall(const Ball& ballNext) const;
    // The steering: chooseTarget, then the replacement of the command by a
    // turn or a one-cycle kick beside the body when the new target lies too
    // far off the body direction.
    void steerToTarget(int index);
    // Fills the fan from the direction of the current target, picks its best
    // direction (the first of the greatest values) and moves the target 10 m
    // along it from the player.
    void chooseTarget();
    // An opponent the fan weighs (a valid fully known one or a tracked one
    // of unknown team), by his offset from the player.
    struct FanOpponent;
    // The cos and sin of a fan direction.
    struct FanAxis;
    // The opponent term, then the angle term of direction i.
    void evaluateFanDirection(int i, const FanAxis& axis, const FanOpponent* opponents, int opponentCount);
    void fanOpponentTerm(int i, const FanAxis& axis, const FanOpponent* opponents, int opponentCount);
    void fanAngleTerm(int i);
    void resetFan();
    float inlineDribbleWeight(int index) const;
    float getGoalAngle(Point from) const;
    float kickableRadius() const;

    // The fan: whether an opponent stands within 1.2 x fanRadius of the
    // player (0 or 1), the crowd flag of the last crowd check, the fan's
    // size, directions and values, the length of the strip searched for
    // opponents (metres) and the weights of the two terms.
    float opponentNear;
    int crowded;
    int fanCount;
    std::array<float, FAN_COUNT> fanDirections;
    std::array<float, FAN_COUNT> fanValues;
    float fanRadius;
    float fanAngleWeight;
    float fanOpponentWeight;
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
