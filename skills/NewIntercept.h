#ifndef SKILLS_NEWINTERCEPT_H
#define SKILLS_NEWINTERCEPT_H

#include "foundation/Command.h"
#include "foundation/Point.h"
#include "foundation/Types.h"
#include "skills/InterceptSolution.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <memory>
#include <vector>

class DecideCommonTypes;
class WorldModel;

// The player's main ball-interception planner: how and in which cycle the
// player first gets a moving ball, and the one command that goes there.
//
// Use: build one for a decision with the world model; optionally replace the
// ball or the body it plans with and set the options; calculate() once; then
// read getReachCycle and getInterceptPoint, or execute() and take the command
// with getCommand().
//
// The search (NewInterceptSearch.cpp) simulates up to MAX_CYCLE cycles of the
// ball and of copies of the player, each following one canned movement (dash
// forward, dash backward, stand, dash sideways, turn one to four cycles and
// then dash); every movement that has the ball within its reach radius in a
// cycle becomes a candidate with a score: earlier is better, forward moves
// better than backward ones, a ball close to the edge of the radius worse,
// and a candidate that the fastest opponent (by a private FastIC over the
// opponents) beats or follows within two cycles is punished by 100 points
// per cycle. The search stops after the first cycle at whose end 15
// candidates exist. The best candidate is the one with the greatest value,
// the earliest found among equals.
//
// When no candidate exists the results are still defined: the reach cycle is
// NO_REACH_CYCLE, the intercept point the ball's position now, the value
// NO_SOLUTION_VALUE, and execute() builds an EmptyCommand.
//
// Frames and units: the program's frame (metres, degrees, program's angles),
// cycles counted from now. The world model is only read; the planner works on
// its own copies of the ball and the body. The command built by execute() is
// the caller's once taken; one not taken is freed with the planner.
class NewIntercept {
public:
    // The reach cycle when no candidate exists: beyond every cycle searched.
    static constexpr unsigned int NO_REACH_CYCLE = 9999;
    // The value of the best solution when no candidate exists.
    static constexpr float NO_SOLUTION_VALUE = -100000;
    // The last cycle searched.
    static constexpr unsigned int MAX_CYCLE = 100;

    // The player's canned movements of the search, cycle by cycle (dash
    // forward and backward, stand, dash sideways, drift while turning), and
    // the distances after forward dashes: they depend on the body and the
    // model's parameters alone. Planners of the same body for several balls
    // (kicks tried one after another) share one instead of simulating the
    // same runs again; the results are those of a planner that works them
    // out itself.
    class Movements {
    public:
        Movements(const WorldModel& worldModel, const Body& body);
        // Worked out from this body (same position, velocity, directions,
        // stamina and effort).
        bool isFor(const Body& body) const;

    private:
        friend class NewIntercept;
        Body start;
        // Index i: the body after i cycles of the movement (0: the start).
        std::vector<Body> forward;
        std::vector<Body> backward;
        std::vector<Body> left;
        std::vector<Body> right;
        std::vector<Body> standing;
        std::vector<Body> turning;
        // Index j: distance from the start after j forward dashes.
        std::vector<float> dashTable;
    };

    // Copies the model's ball and body; no delay, no options, no command.
    explicit NewIntercept(const WorldModel* worldModel);
    ~NewIntercept();
    NewIntercept(const NewIntercept&) = delete;
    NewIntercept& operator=(const NewIntercept&) = delete;

    // The ball the search starts from (a heard or simulated ball).
    void setBall(const Ball& ball) { this->ball = ball; }
    // The player the search moves (a simulated body).
    void setBody(const Body& body) { this->body = body; }
    // Cycles before the ball starts to move in the search.
    void setDelay(unsigned int cycles) { delay = cycles; }
    // execute() refuses a forward dash that ends more than 1 m beyond the
    // opponents' offside line (an EmptyCommand instead).
    void setAvoidOffside(bool value) { avoidOffside = value; }
    // Movements worked out before for the planner's body (borrowed; they
    // must outlive calculate). Movements of another body are not used.
    void setMovements(const Movements* value) { movements = value; }
    // Plans to get the ball into tackle range (0.8 x tackle_dist, ahead of
    // the forward path) instead of kickable range; no backward, standing or
    // side candidates.
    void setTackleMode(bool value) { tackleMode = value; }

    // The search: fills the candidates and chooses the best. Run once.
    void calculate();

    // Builds the command of the best solution and writes the cycle's neck
    // mode into the form's head request: TNM_LOOK_CAREFULLY_TO_BALL, or,
    // where the kind's rule applies, TNM_LOOK_CAREFULLY (the opponent
    // goalkeeper in the penalty modes) and, near the opponents' goal with
    // their goalkeeper not seen this cycle, TNM_LOOK_CAREFULLY_TO_OPP_GOALIE
    // at most every other cycle. Writes nothing else into the form.
    void execute(DecideCommonTypes& form);
    // The command built by execute(); null before it and after the first call.
    std::unique_ptr<Command> getCommand() { return std::move(command); }

    unsigned int getReachCycle() const { return bestSolution.reachCycle; }
    Point getInterceptPoint() const { return bestSolution.interceptPoint.asPoint(); }
    const InterceptSolution& getBestSolution() const { return bestSolution; }
    // Every candidate the search found, in the order found.
    const std::vector<InterceptSolution>& getSolutions() const { return solutions; }

    // Whether dashing (backward for CORRIDOR_MINUS, else forward) brings the
    // player closer to the solution's intercept point than it is now: false
    // only when the present position, within the reach radius (the catch
    // radius for a goalkeeper whose ball is in our penalty area), is the
    // closest it gets before the reach cycle.
    bool isDashUseful(const InterceptSolution& solution) const;

    // Advances the ball and the body five cycles without sight, the body
    // first dashing once forward at power 100 when dashFirst.
    static void simulateFiveCycles(Body& body, Ball& ball, bool dashFirst);

    // For tests: forgets the cycle in which the neck last went to the
    // opponent goalkeeper.
    static void reset();

private:
    // Search steps (NewInterceptSearch.cpp).
    struct Search;
    int fastestOpponentReachCycle() const;
    void chooseBest();

    // Where our goalkeeper may catch: x -52.5 to -36, |y| up to 20, borders
    // inside; and the goalkeeper's reach there.
    static constexpr float CATCH_AREA_MIN_X = -52.5f;
    static constexpr float CATCH_AREA_MAX_X = -36;
    static constexpr float CATCH_AREA_HALF_WIDTH = 20;
    static bool isInOwnCatchArea(const Vector& position);
    static float catchRadius(const Player& player);

    // The side dash runs at a quarter of the safe power for 400.
    static constexpr float SIDE_DASH_POWER = 400;
    static constexpr float SIDE_DASH_SHARE = 0.25f;

    // Execution steps.
    float safeDashPower(float power) const;
    void applyNeckRule(DecideCommonTypes& form, TurnNeckMode lookMode) const;

    const WorldModel* worldModel;
    std::unique_ptr<Command> command;
    Ball ball;
    Body body;
    std::vector<InterceptSolution> solutions;
    InterceptSolution bestSolution;
    unsigned int delay;
    bool avoidOffside;
    bool tackleMode;
    const Movements* movements;

    // The current cycle in which an execute last turned the neck to the
    // opponent goalkeeper; process-wide.
    static int lastGoalieLookCycle;
};

#endif
