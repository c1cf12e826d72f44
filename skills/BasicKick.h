#ifndef SKILLS_BASICKICK_H
#define SKILLS_BASICKICK_H

#include "foundation/Vector.h"
#include "skills/BasicAction.h"

class Ball;
class Body;
class Player;

// The kick family: actions that give the ball a wanted velocity with one
// KickCommand, and the rule by which a kick's effect falls with the ball's
// place relative to the kicker.
//
// Kick effectiveness: with d the gap between the surfaces of kicker and ball
// (distance - player_size - ball_size) and a the ball's angle off the body
// direction, e = 1 - 0.25 x d / kickable_margin - 0.25 x |a| / 180; a kick of
// power P changes the ball's velocity by P x kick_power_rate x e in the
// kick's direction. The world model's kick simulation (Ball::simulateByAction)
// applies the same rule. A ball outside the kickable area (e <= 0) gives
// meaningless powers; callers kick only kickable balls.
//
// Angles are degrees in the program's convention (KickCommand writes its
// direction negated); speeds in metres per cycle, powers in server units.
class BasicKick : public BasicAction {
public:
    // The kick as a vector relative to the body: magnitude the power,
    // direction the kick direction. Set by KickToDirectionVelocity and the
    // point kicks; zero for the fast kicks.
    const Vector& getKickVector() const { return kickVector; }
    // Whether the kick reaches its goal within the power limit (100 + the
    // power margin). Always false for the fast kicks, which do not judge.
    bool isPossible() const { return possible; }

    // The kick effectiveness of the ball's stored body-relative place.
    static float getKickEffectiveness(const Body& body, const Ball& ball);
    // acceleration / effectiveness: what a kick must give before the
    // effectiveness takes its share.
    static float compensateEffectiveness(float acceleration, const Body& body, const Ball& ball);
    // The kick direction (relative to the body, normalised) in which a kick
    // of the given power cancels the ball's velocity across the absolute
    // direction, so that the ball moves exactly along it.
    static float getKickDirection(float direction, const Body& body, const Ball& ball, float power);

    // A kick direction relative to the body, normalised and held within the
    // kicker's moment range (minmoment..maxmoment), the only directions the
    // server and the world model's kick simulation take.
    static float withinMomentRange(float direction, const Player& kicker);

protected:
    BasicKick() = default;
    // Takes over the inner kick's command and its computed fields.
    void takeOver(BasicKick& inner);

    Vector kickVector;
    bool possible = false;
};

// The greatest ball speed one kick gives along the absolute direction, at
// most ball_speed_max; 0 when no kick sends the ball that way. The reachable
// velocities form a disc of radius min(kick_power_rate x e x maxpower,
// ball_accel_max) around the ball's velocity; e is computed afresh from the
// positions of ball and body. Any player can be the kicker (an opponent
// standing in for the body: his kickable margin and body direction).
float maxOneKickSpeed(float direction, const Player& kicker, const Ball& ball);
// The two steps of maxOneKickSpeed, for searches that ask many directions of
// one ball and body: the disc's radius, and the speed along the direction
// for that radius, the ball's velocity and ball_speed_max.
float maxOneKickAccel(const Player& kicker, const Ball& ball);
float maxOneKickSpeed(float direction, float maxAccel, const Vector& ballVel, float ballSpeedMax);

#endif
