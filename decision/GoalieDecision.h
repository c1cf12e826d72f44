#ifndef DECISION_GOALIEDECISION_H
#define DECISION_GOALIEDECISION_H

#include "foundation/Point.h"

#include <array>
#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The goalkeeper's play_on decision for one cycle (uniform number 1). In
// this order it catches the ball, clears it, tackles, intercepts, runs at
// the ball near the goal, or keeps its line; on the way it requests its
// says (the ball owner, its own position), listens to the defenders 2 to 8
// in turn and watches a near ball.
//
// Catching: inside the penalty area (x -53 to -36, |y| at most 20, borders
// in) with no teammate at the ball. While a back pass is pending (a
// teammate was seen kicking or tackling within the last 30 cycles and no
// opponent since; the server counts a tackle as a kick, and a tackle
// counts once, when it is first seen; the kick that ends a set play counts
// too, see trackSetPlayKick) the goalkeeper catches only a ball
// it cannot kick that rolls between the posts with nobody stopping it
// before x -52; otherwise a ball it can kick is cleared. When no clear is
// found the goalkeeper catches where the rules allow it (inside the penalty
// area, no back pass) and otherwise kicks the ball away from our goal with
// one full kick (FastKickToDir along the direction from our goal's centre
// to the ball).
//
// The goalkeeper's line and its place on it (GoalieDecisionLine.cpp) serve
// the set-play decision as well: getGoalieLine first, then getGoalieY.
//
// Process-wide state: backPass, backPassCycle, the tackle marks last
// looked at and the last play-on start counted, kept across cycles (part of
// the decision state a repeated decision restores). Frames and units: the
// program's frame, metres, degrees in the program's convention.
class GoalieDecision {
public:
    // The catch rectangle's corners.
    static constexpr float CATCH_AREA_MIN_X = -53;
    static constexpr float CATCH_AREA_MAX_X = -36;
    static constexpr float CATCH_AREA_HALF_WIDTH = 20;
    // A teammate's kick or tackle counts as a back pass for this many cycles.
    static constexpr int BACK_PASS_CYCLES = 30;
    static constexpr int TEAM_SIZE = 11;
    using TackleMarks = std::array<bool, TEAM_SIZE>;

    explicit GoalieDecision(const WorldModel& worldModel);
    ~GoalieDecision();
    GoalieDecision(const GoalieDecision&) = delete;
    GoalieDecision& operator=(const GoalieDecision&) = delete;

    // Chooses the command of the cycle and writes the record's requests.
    // The command is null only when the goalkeeper already stands on its
    // place (the caller then sends nothing for the body).
    void decide(DecideCommonTypes& form);
    // Hands the chosen command to the caller; null after the first call.
    std::unique_ptr<Command> getCommand();

    // x of the goalkeeper's line: the reference point's x / 20 - 49, within
    // -51.3 and -47 (the reference point is the first fast intercept
    // result's reach point, or the ball). Stores it for getGoalieY.
    float getGoalieLine();
    // y on the line: where the bisector of the goal mouth seen from the
    // reference point crosses the line, within -7.2 and 7.2 (7.2 when it
    // does not cross it ahead); with the ball itself on or behind the line,
    // the post on the ball's side (7.2 for a ball y above 0, else -7.2).
    // Reads the line of the last getGoalieLine.
    float getGoalieY() const;
    // A place on the arc of radius 7.2 about (-52, 0) along the same
    // bisector, not in front of min(reference x - 0.5, -46); when the
    // bisector meets neither the arc nor that line ahead, the point of that
    // line at the reference y cut to the posts' y.
    Point getArcPoint() const;

    // The goalkeeper's interception (GoalieDecisionIntercept.cpp): the
    // interception planner's standard plan, else its tackle-mode plan, each
    // taken only with its point in front of our goal line (x above -52.5,
    // |y| below 35) and the goalkeeper the fastest player or the standard
    // plan ahead of the fastest opponent; else, when the goalkeeper is the
    // fastest or nobody reaches the ball, a sideways run to where the ball's
    // straight route (20 cycles of its motion) crosses x -52, when that lies
    // within |y| 8.5. True when it stored a command; false leaves the command
    // alone. Both plans write their neck mode into the record, taken or not.
    bool intercept(DecideCommonTypes& form);

    // Requests the ball owner (ball seen within the last cycle, not set from
    // a heard message now) and the goalkeeper's own position.
    void decideSay(DecideCommonTypes& form) const;

    // The catch direction relative to the body: the ball's direction off
    // the body less the diagonal of the catchable area,
    // atan2Deg(catchable_area_w / 2, catchable_area_l). Writes no log line
    // (the penalty goalkeeper uses it too).
    float getCatchDirection() const;

    // Whether the ball lies in the catch rectangle.
    bool isBallInCatchArea() const;

    // A teammate was seen kicking or tackling within the last
    // BACK_PASS_CYCLES cycles and no opponent was seen kicking or tackling
    // since; the cycle of that kick.
    static bool backPass;
    static int backPassCycle;
    // The tackle marks of the teammates and the opponents (index: uniform
    // number - 1) as the last decision saw them. A tackler shows his mark
    // for several cycles, and a tackle counts once, when its mark is first
    // seen.
    static TackleMarks teammatesTackling;
    static TackleMarks opponentsTackling;
    // The play-on start (WorldModelBase::getPlayOnStartCount) whose set-play
    // kick was counted last; each start counts once.
    static int countedPlayOnStart;

private:
    // Step by step parts of decide.
    void trackBackPass();
    // The server counts every kick, the set play's too, and forgets the
    // kickers when a set play begins. So the kick that began play on counts,
    // once and in the cycle play on began: after a set play of ours (our
    // kick-off, free kicks, kick-ins, goal and corner kicks, the free kicks
    // after the opponents' faults, the goalkeeper's own free kick) as a
    // teammate's kick, after one of theirs as theirs; after a drop ball as
    // neither.
    void trackSetPlayKick();
    bool tryCatch();
    void clearOrCatch(DecideCommonTypes& form);
    // The catch in the catch direction, with its main-log line.
    std::unique_ptr<Command> catchBall() const;
    float getCatchDiagonal() const;
    // The reference point of the line and place: the first fast intercept
    // result's reach point, or the ball's position.
    Point referencePoint() const;
    // The direction of the goal mouth's bisector seen from p (degrees).
    double bisectorDirection(Point p) const;

    float goalieLine;
    float goalieY;
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
};

#endif
