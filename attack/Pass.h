#ifndef ATTACK_PASS_H
#define ATTACK_PASS_H

#include "attack/PassEntry.h"
#include "foundation/Point.h"
#include "foundation/Vector.h"
#include "skills/KickPlanner.h"

#include <cstdint>
#include <memory>
#include <vector>

class Command;
class DecideCommonTypes;
class FastIC;
class Player;
class WorldModel;

// The pass search of the player who has the ball: finds the best pass to
// play in this cycle and, when the caller chooses to pass, plays it and
// announces it to the teammates.
//
// Use: build one on the stack for one decision, optionally setNonPlayOn,
// getValue once, then execute and getCommand only when passing, then let it
// go. A value above PLAYABLE is a pass worth playing; NO_VALUE (-200) means
// none was found.
//
// One search (getValue) runs four stages:
// - generation: the candidates in five families, in this order: passes
//   heard from teammates' virtual-pass messages, the continuation of our
//   own multi-kick pass from the previous cycles, direct passes to the
//   teammates, through passes ahead of the forwards (uniform numbers 9 to
//   11) and passes into space over 36 directions; each with its target,
//   first speed, kick count (1 to 3) and kick point;
// - reach simulation: for each candidate, who of ours and of theirs reaches
//   the ball first and when, through two private fast intercept tables
//   (the world model's own table is only read). A calculation ends at the
//   first opponent who reaches the ball, so a teammate who would reach it
//   only later is not recorded (tmmReachCycle NO_REACH, no receiver): such
//   a pass is lost whichever teammate it is;
// - valuation and selection: a value for each candidate (a margin over the
//   opponents, progress towards the opponents' goal, and rejections), the
//   best playable one kept;
// - a bonus for a pass that sets up a shot near the opponents' goal.
//
// Frames and units: the program's frame (our goal at x = -52.5), metres,
// metres per cycle, degrees in the program's convention, cycles in the world
// model's scale. The world model is only read and must outlive the search.
//
// Process-wide state (kept across cycles, registered with DecisionState so
// that a repeated decision in the same cycle starts from the state the cycle
// began with): the last two- or three-kick pass played, whose remaining
// kicks the next cycles' searches offer again, and the statistics of the
// searches.
//
// Split by job: Pass.cpp holds the search, the selection, the execution and
// the announcement; PassGenerate.cpp the candidate generation;
// PassSimulate.cpp the reach simulation; PassEvaluate.cpp the valuation.
class Pass {
public:
    // Values above this are passes a caller plays.
    static constexpr float PLAYABLE = -100;
    static constexpr float NO_VALUE = PassEntry::NO_VALUE;

    // Builds the search with its default weights and the assumed opponent
    // goalkeeper of the simulation (a copy of the body's player data, as an
    // opponent goalkeeper of number 1 at (42, 0)). Nothing is searched yet.
    explicit Pass(const WorldModel& worldModel);
    virtual ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    // A set play: only one-kick passes are played, the generation keeps to
    // one kick (except in our goal kick) and the valuation allows a pass back
    // by up to 20 m (none in our goal kick).
    void setNonPlayOn(bool value) { nonPlayOn = value; }

    // Runs one search and returns the value of the best pass, NO_VALUE when
    // there is none.
    float getValue();
    // Plays the best pass: builds this cycle's kick (the first kick of a two-
    // or three-kick pass), points the neck along a multi-kick pass (at the
    // receiver of a direct pass, along the way of the others) and keeps it
    // for the next cycles, and announces the pass through the record's say
    // form when it has a receiver (every say request made before in this
    // cycle is dropped): the cycle of its last kick, the receiver, the ball's
    // position and the pass's velocity. Without a pass the command is an
    // EmptyCommand and nothing else changes.
    void execute(DecideCommonTypes& form);
    // The command execute built, handed over once (a command not taken is
    // freed with the search); null before execute and after the first call.
    std::unique_ptr<Command> getCommand();

    // The best pass does not bring the ball more than 3 m towards the middle
    // of the field: |target y| + 3 > |ball y|. Logs "PassBeGooshe" when true,
    // "PassBeVasat" when false.
    bool isWingPass() const;

    // The offside line of the opponents near the horizontal line through p
    // (only p.y is used): getOffsideLine's rule over the opponents whose y
    // lies within 12 m of p.y (strictly), opponents known only by team
    // counting when seen or heard in the last 4 cycles. Never below 0 nor
    // below the ball's x.
    float getOffsideLineNear(Point p) const;

    // The candidates of the last search in generation order, and the pass it
    // chose (value NO_VALUE when none).
    const std::vector<PassEntry>& getCandidates() const { return candidates; }
    const PassEntry& getBestPass() const { return bestPass; }

    // The smallest advance along x a pass must give the ball in play on, for
    // the ball's x: 5 behind x = -42, -20 beyond x = 20, and linear between.
    static float getMinAdvance(float ballX);

    // The last two- or three-kick pass played, with the kicks still to come
    // (its kick count lowered by one at each kick).
    static PassEntry lastPass;
    // The searches run and the sum of their candidate counts.
    static int searchCount;
    static uint64_t candidateTotal;

protected:
    // The stages of a search, each over the whole candidate list.
    void generate();
    void simulate();
    void select();
    // The value of one simulated candidate; NO_VALUE when rejected.
    float evaluate(const PassEntry& candidate) const;
    // The goal plan: a best pass other than a through pass that sets up a
    // shot (the ball beyond x 34, the target beyond x 36 and in front of the
    // goal mouth or nearer to it than the ball) is worth 2 x value + 60.
    void applyGoalPlan();

    // The first speed for an arrival speed after distance metres of rolling.
    float getFirstSpeed(float arrivalSpeed, float distance) const;
    // The first speed for the arrival speed, within min(ball_speed_max - 0.1,
    // maxSpeed): when too fast and adjust is set, the arrival speed (the
    // caller's too) is lowered in steps of 0.05 down to minArrival; -1 when
    // no arrival speed fits.
    float fitFirstSpeed(float& arrivalSpeed, float minArrival, float distance, float maxSpeed, bool adjust) const;
    // The direction was in view in the last 3 cycles and its range of 25
    // degrees has a mean age of at most 4.
    bool isDirectionFresh(float direction) const;

    // The reach tables and the delays of one candidate.
    void buildPlayerFastIC();
    void buildOpponentFastIC();
    void setOpponentDelays();
    void setPlayerDelays(const PassEntry& candidate);
    // Moves the ball until it leaves the kicker's reach, at most two cycles;
    // the cycles it took (1 or 2), or 0 when it is still within reach after
    // two (position and velocity then stay two cycles ahead).
    int simulateRelease(Point& position, Point& velocity) const;

    // The pass announcement of execute.
    void say(DecideCommonTypes& form) const;

    std::vector<PassEntry> candidates;
    PassEntry bestPass;
    std::unique_ptr<FastIC> playerFastIC;
    std::unique_ptr<FastIC> opponentFastIC;
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    std::unique_ptr<Player> virtualGoalie;
    bool nonPlayOn;
    // The reach-difference term of the valuation: weight x the difference
    // cut to [min, max].
    float reachWeight;
    float reachMin;
    float reachMax;
    bool useReachTerm;
    // The advance term: weight x the advance cut to [min, max].
    float advanceWeight;
    float advanceMin;
    float advanceMax;
    bool useAdvanceTerm;

private:
    // The generation's families, appended in this order.
    void generateHeardPasses(int oppReach);
    void generateContinuation(int oppReach);
    void generateDirectPasses(int oppReach);
    void generateThroughPasses(const Player& teammate, int oppReach);
    void generateIndirectPasses(int oppReach);
    // Our own set play other than a goal kick.
    bool isSetPlay() const;
    // A pass that sets up a shot: the ball beyond x 34, the target beyond
    // x 36 and either within 7 m of the middle or nearer than the ball to the
    // goal mouth. It keeps to one kick, and the goal plan values it.
    static bool isShotSetUp(const Vector& ball, Point target);
    // A pass one kick could give is worth a second kick, whose cycle is
    // spent looking along the pass: the opponents need more than four cycles
    // to the ball, the direction was last seen more than a cycle ago, it is
    // play_on and no goal kick, and the pass does not set up a shot.
    bool isLookKickWorthIt(float direction, int oppReach, const Vector& ball, Point target) const;
    // The largest first speed a kick limit allows: the greater of the one-
    // and two-kick speeds the limit admits, raised to 2.9 when three kicks
    // are allowed (three kicks are taken to give it).
    static float maxAllowedSpeed(float speed1, float speed2, int kickLimit, bool allowThree);

    // The greatest ball speeds one, two and three kicks can give towards a
    // direction from the model's ball and body now; the two-kick one also
    // where its first kick sends the ball. The ring of two-kick plans is
    // built at its first use and shared by the whole search.
    float getOneKickSpeed(float direction) const;
    float getTwoKickSpeed(float direction, Point* kickPoint);
    float getThreeKickSpeed(float direction) const;

    float oneKickAccel;
    std::unique_ptr<KickPlanner::TwoKickRing> twoKickRing;
    // The body's positions one and two cycles ahead without action.
    Point bodyAhead[2];
};

#endif
