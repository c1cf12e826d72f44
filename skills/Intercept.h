#ifndef SKILLS_INTERCEPT_H
#define SKILLS_INTERCEPT_H

#include "foundation/Command.h"
#include "foundation/Point.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <memory>
#include <vector>

class DecideCommonTypes;
class WorldModel;

// The blocking decider's interception planner. getValue simulates the ball
// and copies of the player's body cycle by cycle and compares four plans:
//   - turn and dash: turn towards the point where the ball can be met (as
//     many turns as that takes), then dash;
//   - dash ahead: dash straight ahead now, meeting the ball on the way;
//   - back dash: dash backwards for up to backDashHorizon cycles (only with
//     a stamina above BACK_DASH_STAMINA);
//   - wait: when the ball comes back to where the player stands, one dash
//     of 50 (or 75) forwards or backwards to correct the distance to it.
// It keeps the plan that has the ball within reach in the fewest cycles
// (dash ahead wins a tie with turn and dash; back dash and wait must be
// strictly better), builds that plan's first command and records the cycle
// count and the meeting point. With the ball already within reach it builds
// an EmptyCommand and simulates nothing.
//
// Every search loop is bounded. A turn-and-dash trial whose ball is still
// out of reach after MAX_MEETING_CYCLES cycles ends the search with no
// meeting point: the plan turns towards where the ball is then (or dashes
// ahead under the long-range rule) with the point NO_POINT. A plan without a
// meeting point has the point NO_POINT and, except for turn and dash, the
// cycle count NO_CYCLE.
//
// The reach radius is the kickable distance (ball size + kickable margin +
// player size - 0.055), 0.9 for the wait plan, and for our goalkeeper with
// the simulated ball at x <= -36 and |y| <= 20.01 the catch radius
// sqrt(catchable_area_l^2 + (catchable_area_w / 2)^2).
//
// Use, all in one body decision: construct, getValue, execute, getCommand.
// Frames and units: the program's frame (metres, degrees), cycles counted
// from now. The world model is only read. The command is the caller's once
// taken; the commands of plans not taken are freed by getValue.
class Intercept {
public:
    // The cycle count of a plan that cannot be used.
    static constexpr unsigned int NO_CYCLE = 999999999;
    // The meeting point of a plan that met no ball, outside the field.
    static const Point NO_POINT;
    // The bound of one turn-and-dash trial's meeting loop, cycles.
    static constexpr unsigned int MAX_MEETING_CYCLES = 300;
    // The bound of the turns counted towards the meeting point.
    static constexpr unsigned int MAX_TURNS = 10;
    // The back-dash plan needs a stamina above this.
    static constexpr float BACK_DASH_STAMINA = 2600;

    explicit Intercept(const WorldModel* worldModel);
    Intercept(const Intercept&) = delete;
    Intercept& operator=(const Intercept&) = delete;

    // The search: compares the plans on the world model's present ball and
    // body and keeps the best one's command, cycle count and meeting point.
    // Always returns 1.
    float getValue();

    // Writes the cycle's neck mode into the form's head request and the
    // remark "InterceptAdvAct": TNM_LOOK_CAREFULLY_TO_BALL; TNM_LOOK_CAREFULLY
    // for a ball slower than 0.1 seen this cycle or the last; and
    // TNM_OFFENSIVE_LOOK, whatever the ball, for an attacker (uniform number
    // 9 to 11, or post 6 or 8 with the ball beyond x = -15) that sees the ball
    // this cycle and heard no pass in the last three cycles (below cycle 3
    // every pass counts as older; a pass never heard too). Reads the world
    // model, not the search's results. Writes its trace to "MainLog".
    void execute(DecideCommonTypes& form);

    // The command getValue built; null before it and after the first call.
    std::unique_ptr<Command> getCommand() { return std::move(command); }

    unsigned int getReachCycle() const { return reachCycle; }
    Point getInterceptPoint() const { return interceptPoint; }
    bool isTurnDashPlan() const { return turnDashPlan; }
    // getValue sets the three horizons itself before its plans use them.
    unsigned int getTurnHorizon() const { return turnHorizon; }
    void setTurnHorizon(unsigned int value) { turnHorizon = value; }
    unsigned int getBackDashHorizon() const { return backDashHorizon; }
    void setBackDashHorizon(unsigned int value) { backDashHorizon = value; }
    unsigned int getDashHorizon() const { return dashHorizon; }
    void setDashHorizon(unsigned int value) { dashHorizon = value; }
    // Leading simulated cycles of every plan in which the ball does not move.
    void setBallDelay(unsigned int value) { ballDelay = value; }

private:
    // One plan's outcome: its cycle count, meeting point and first command.
    struct Plan {
        unsigned int cycles = NO_CYCLE;
        Point point = NO_POINT;
        std::unique_ptr<Command> command;
    };
    // Whether the reach test is strict (the radius must exceed the
    // distance) or loose (equality counts as reached).
    enum class ReachTest { STRICT, LOOSE };

    float getReachRadius() const;
    // Copies of the start: the mover is a copy of body, ball := startBall.
    Body freshStart();
    void advanceBall(const Body& reference, unsigned int cycle);
    static void dash(Body& mover, const Command& command);
    // The first of the recorded positions (oldest first) from which the
    // working ball is within reach: its index, or -1.
    int pathReach(const std::vector<Point>& path, ReachTest test) const;
    std::unique_ptr<Command> forwardCommand() const;

    // The four plans; each leaves the working ball where its simulation ended.
    Plan turnDashPlanOf();
    // The turns (at most MAX_TURNS) until one turn faces the meeting point,
    // simulated on a copy of body; firstTurn gets the first one's command.
    unsigned int countTurns(Point meeting, std::unique_ptr<Command>& firstTurn) const;
    Plan backDashPlan();
    Plan dashAheadPlan(unsigned int& waitCycles, int& startReach);
    Plan waitPlan(unsigned int waitCycles);

    const WorldModel* worldModel;
    std::unique_ptr<Command> command;
    Ball ball;
    Ball startBall;
    Body body;
    unsigned int ballDelay;
    bool tightRadius;
    unsigned int reachCycle;
    unsigned int turnHorizon;
    unsigned int backDashHorizon;
    unsigned int dashHorizon;
    Point interceptPoint;
    bool turnDashPlan;
};

#endif
