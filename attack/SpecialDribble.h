#ifndef ATTACK_SPECIALDRIBBLE_H
#define ATTACK_SPECIALDRIBBLE_H

#include "foundation/Point.h"

#include <memory>

class Body;
class Command;
class Object;
class Player;
class WorldModel;

// Carrying the ball past the nearest opponents towards a target point, for
// the player who has the ball: one body command per call of execute.
//
// It ranks the two fastest opponents of the world model's fast intercept
// table by danger (the nearer one outright when he is very close, else the
// one whose bearing is nearer the reference direction). With the more
// dangerous one within 5.5 m (and the player away from the side lines and
// our goal line) it turns the dash target away from him, by 40 degrees, or
// by 100 degrees around a pair of opponents; with him within 3 m on the
// ball's side it first moves the ball to the other side of the body. It
// then predicts the next cycle: a dash that keeps the ball close enough is
// sent (replaced by a one-cycle kick aside when it would run the body into
// the ball), otherwise a dribble kick is planned (doKick); a ball out of
// reach is run to. Near the opponents' goal (x >= 46) it dribbles towards
// the goal's centre.
//
// The queries it rests on are public: zones (quadrants) of the ball, of a
// point or of the dangerous opponent in the frame whose +x axis points from
// the body to the target (1 ahead on the positive side, 2 behind on the
// positive side, 3 behind on the negative side, 4 ahead on the negative
// side; a point on an axis counts as ahead and as positive), the border
// tests, the danger ranking and what follows from it.
//
// Opponents: the ranked opponents are named by uniform number and read from
// the table of fully known opponents; one whose number is not known (0, a
// half-known or unknown player) is read from his fast intercept result. The
// ranking needs a fastest opponent in the table; without one every
// opponent query answers as if nobody stood anywhere (number 0, false,
// zone 1, getVecsDegree 0, no turn away from an opponent) and the planner
// skips the opponent steps.
//
// Frames and units: the program's frame, metres, degrees in [-180, 180].
// The world model is only read (its fast intercept table must be filled);
// every prediction runs on copies of its ball and body.
//
// Process-wide state: firstDribbleBodyDir, the body direction the first
// time a call dribbles an opponent; every later such step ranks the
// opponents against that direction. Registered with the decision state.
//
// Use: build on the stack, execute once, getCommand.
class SpecialDribble {
public:
    explicit SpecialDribble(const WorldModel& worldModel);
    ~SpecialDribble();
    SpecialDribble(const SpecialDribble&) = delete;
    SpecialDribble& operator=(const SpecialDribble&) = delete;

    // Decides this cycle's body command for carrying the ball towards the
    // target: a dash or a turn, a kick, or an EmptyCommand.
    void execute(Point target);
    // The command of the last execute (null before it and after the first
    // call); the caller owns it.
    std::unique_ptr<Command> getCommand();

    // ------------------------------------------------------------ queries
    int showZoneBall(Point target) const;
    int showZonePoint(Point target, Point p) const;
    // The zone of the opponent bestOppNumReturner(direction, 1) names, in
    // the frame from the body towards p.
    int showZoneOpp(Point p, float direction) const;
    // The body is near the opponents' goal line: x >= 46.
    static bool isNearOut(const Body& body);
    // The body is near a side line or our goal line: |y| >= 31 or x <= -46.
    static bool isSpecialNearOut(const Body& body);
    // The uniform number (0 when not known) of the more dangerous (mode 1)
    // or the other (mode 2) of the two fastest opponents, against the
    // reference direction (degrees, absolute). 0 without a fastest opponent.
    int bestOppNumReturner(float direction, int mode) const;
    // normalizeAngle(|a + b|) of the bearings a, b of the two ranked
    // opponents from the body (the sum, not the difference).
    float getVecsDegree(float direction) const;
    // The two ranked opponents form a pair to dribble around: two players
    // (one opponent named by both modes is none) at most 8 m apart, the line
    // through them at least 3 m from the body, and getVecsDegree at most 95.
    bool shspecialdribbles(float direction) const;
    // The ball and the more dangerous opponent lie on the same side of the
    // line from the body to the target (ties are not the same side).
    bool checkSame(Point target, float direction) const;
    // Where the ball is moved beside the body: of two spots by the ball's
    // zone, the one farther from the target.
    Point changeBall(Point target) const;
    // The dash target turned away from the dangerous opponent: by -100 or
    // +100 around a pair, else by the angle (away from his side); turned
    // along the side line instead when the body is beyond |y| 31.
    Point changeTarget(Point target, float angle, float direction) const;
    // The go-to-point command of every dash of the dribble: a dash towards
    // (x, y), or a turn when it lies off the body by more than the angle of
    // a disc of 0.36 x its distance about it. The body may be a copy.
    static std::unique_ptr<Command> doDash(const Body& body, float x, float y);
    // The distance from the ball to the line through the body and p (to the
    // body when p is the body's position).
    float ballToLineDistance(Point p) const;
    // With a, b the directions from a and from b to p: the one of larger
    // absolute value minus the other (not normalised).
    static float directionDifference(const Object& a, const Object& b, Point p);
    // The fastest opponent lies ahead of the object on its way to the
    // target. False without a fastest opponent.
    bool isFastestOppAhead(const Object& object, Point target) const;
    // The dangerous opponent lies within 1 m of the object's way to the
    // target, ahead of the object and short of the target's x.
    bool isDangerOppInCorridor(const Object& object, Point target, float direction) const;

    // -------------------------------------------------------- kick planner
    // Plans the dribble kick towards the target into the command (the ball
    // must be kickable): the largest number of cycles n for which a kick
    // puts the ball at a fixed offset from the body dashing towards the
    // target n cycles later, the ball staying within 0.8 m of the body all
    // along; a short (n of 1 or 2) or impossible plan, or one whose kick
    // would hit the body, becomes a one-cycle kick beside the body.
    void doKick(Point target);
    // The cycle count of the plan at which the last doKick stopped.
    int getKickCycles() const { return kickCycles; }

    // Process-wide: the body direction of the first dribble-the-opponent
    // step, NO_DIRECTION until then.
    static constexpr float NO_DIRECTION = 9999;
    static float firstDribbleBodyDir;

    // Bounds of the kick planner's search: plans, and simulated cycles over
    // all plans; reaching either keeps the last plan accepted.
    static constexpr int MAX_PLANS = 20000;
    static constexpr int MAX_SIMULATED_CYCLES = 2000;

private:
    // A ranked opponent: his number (0 when not known) and his record.
    struct RankedOpponent {
        int unum;
        const Player* player;
    };
    RankedOpponent bestOpponent(float direction, int mode) const;
    // The fast intercept result of the fastest opponent, and of the second
    // result not flagged teammate; null when there is none.
    const Player* resultPlayer(int unum, const Player* fromResult) const;
    int zoneOf(Point target, Point p) const;
    void replaceCommand(std::unique_ptr<Command> replacement);
    void collisionKick(Point target);

    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    int kickCycles;
    bool kickPermission;
    bool dashPermission;
};

#endif
