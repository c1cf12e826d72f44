#ifndef DEFENCE_PHYSICALMARK_H
#define DEFENCE_PHYSICALMARK_H

#include "foundation/Point.h"
#include "foundation/Vector.h"

#include <memory>

class Command;
class Player;
class WorldModel;

// Keeps a defender close to one opponent, its mark target.
//
// In play_on it follows the target's motion: it smooths the target's
// velocity over cycles (lastVel keeps its direction until the target turns
// by more than 10 degrees or nearly stops), predicts where the target runs
// and heads for a point ahead of it on its path, or on the line through the
// player parallel to that path; a standing target gets a mark point in
// front of it on our goal's side (dashNow, dashNowWithWall). At set plays
// it goes to a mark point in front of the target, around the 10 m circle
// about the ball when the ball is near the way.
//
// Mark points: getMedianPoint (on the way from the target to our goal
// mouth), getTargetPoint1 (in front of the target toward our goal line,
// nudged toward the ball's side), getTargetPoint2 (on the way from the
// target to where the ball will be). The ball's reference point is the
// reach point of the fast intercept table's first result, or the ball when
// the table is empty.
//
// Process-wide state: lastVel (the smoothed target velocity, shared by
// every target) and wall (the depth threshold of dashNowWithWall, -37 or
// -30), class statics in the decision state.
//
// Use: build on the stack with the world model and the target, ask
// isTargetClose, decide once, take the command. The command builders store
// what they build as the object's command and return it (borrowed; it
// stays the object's until getCommand). Positions in the program's frame
// (our goal line at x = -52.5), metres; directions in degrees of the
// program's convention; a dash direction is written as the server reads it
// (body direction minus the direction to the point). A null target is
// never close and gets an EmptyCommand.
class PhysicalMark {
public:
    // Nearer than this the target is close (metres).
    static constexpr float CLOSE_DISTANCE = 6;
    // wall's two values.
    static constexpr float DEEP_WALL = -37;
    static constexpr float SHALLOW_WALL = -30;

    PhysicalMark(const WorldModel& worldModel, const Player* target);
    ~PhysicalMark();
    PhysicalMark(const PhysicalMark&) = delete;
    PhysicalMark& operator=(const PhysicalMark&) = delete;

    // The target is nearer than CLOSE_DISTANCE to the player.
    bool isTargetClose() const;
    // Builds the command: the open-play follow in play_on, the set-play
    // mark point in any other play mode.
    void decide();
    // Hands the command to the caller; null before decide and after the
    // first call.
    std::unique_ptr<Command> getCommand();

    // The mark points, at distance dist from the target.
    Vector getMedianPoint(float dist) const;
    Point getTargetPoint1(float dist) const;
    Vector getTargetPoint2(float dist) const;
    // The dash power toward the mark point, a whole number that the
    // player's stamina allows.
    int getDashPower(Point markPoint) const;

    // The command builders.
    // A dash toward p in any direction relative to the body, without turning.
    const Command* sideDash(Point p);
    // A turn that keeps the ball's reference point in front when it lies
    // behind the player (more than 110 degrees off the body), else sideDash.
    const Command* turnOrSideDash(const Vector& p);
    // Toward the mark point in front of (or goal-side of) a standing target.
    const Command* dashNow();
    // As dashNow, with the point 2 in front of a target that came deeper
    // than the wall.
    const Command* dashNowWithWall();

    // The process-wide state (read for tests and logs).
    static const Vector& getLastVel() { return lastVel; }
    static float getWall() { return wall; }

private:
    void decidePlayOn();
    void decideSetPlay();
    // The chase point of a moving target; vel is the working velocity, which
    // it may scale.
    Point chasePoint(Point oppPos, Point myPos, float dist, Vector& vel) const;
    // The ball's reference point.
    Point ballReferencePoint() const;
    // dashNow from its check of the deep corners on, with the point q.
    const Command* dashToward(Point q);
    const Command* keep(std::unique_ptr<Command> built);

    static Vector lastVel;
    // lastVel holds a target's velocity (set on the first open-play call).
    static bool lastVelKnown;
    static float wall;
    // Registers the three in the decision state.
    static const bool stateRegistered;

    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    const Player* markTarget;
};

#endif
