#ifndef WORLDMODEL_BALL_H
#define WORLDMODEL_BALL_H

#include "foundation/Types.h"
#include "foundation/Vector.h"
#include "worldmodel/Object.h"

class Body;
class Command;
class ConfigGroup;
class SExpression;

// The player's estimate of the ball. Within a cycle the world model drives it
// in this order: after "sense_body", simulateByAction with the command sent
// in the previous cycle and simulateByDynamics with the ball status and the
// world model's cycle counter; after a see that named the ball, Object::parse
// of its entry and updateBySee; after a see without it, while isValid(),
// updateRelPos. updateByHear may come at any point (a teammate's message).
// The deciders copy the ball (member by member) and advance the copies with
// simulateByDynamics(body, 0, BS_NONE, NO_COUNT) to look ahead.
//
// Frames and units as in Object: the program's frame (y and directions
// mirrored from the server's), metres, metres per cycle, degrees. Times named
// "time" are the world model's count of received cycles; currentCycle and
// seenCycle are the server's time.
//
// Every estimate stays finite: where a step would divide by a zero distance
// or by a zero parameter, it keeps the previous value and says so in the main
// log.
class Ball : public Object {
public:
    // isValid() holds while simCounter is at most this.
    static constexpr unsigned int MAX_VALID_SIM_COUNT = 14;
    // Sightings nearer than this (metres) are remembered for recoverVel.
    static constexpr float CLOSE_DISTANCE = 7.5f;

    // Object's starting values; not collided, heard or updated by hear,
    // updated, simCounter NO_COUNT, all other members zero.
    Ball();
    Ball(const Ball&) = default;
    Ball& operator=(const Ball&) = default;
    ~Ball() override = default;

    // Object::reset, then simCounter := NO_COUNT (nothing is known).
    void reset() override;

    // Object::initServerParam, then ball_accel_max, ball_decay, ball_rand,
    // ball_size, ball_speed_max, kick_power_rate, kick_rand_factor_l,
    // kick_rand_factor_r, stopped_ball_vel and tackle_power_rate. A parameter
    // the group lacks, or whose value is no number, keeps its value (one
    // main-log line each). Ends with the main-log line
    // "\t ********** RUVODAV, tacklePowerRate : " and the rate.
    void initServerParam(const ConfigGroup& serverParam);

    // Sets the ball from an exact full-state entry ((b) x y vx vy), given in
    // the server's frame: pos (x, -y), vel (vx, -vy), posDeviation 0,
    // simCounter 0, seenTime := time; the seen direction and changes read
    // NO_VALUE. An entry without four numbers after the name throws
    // MessageError and leaves the ball as it was.
    void parseFullState(const SExpression& entry, unsigned int time);

    // Applies the player's own last command (null: nothing). A KickCommand
    // accelerates the ball by the kick's effective power (which falls with
    // the gap between ball and body and with the ball's angle off the body's
    // direction), capped at ball_accel_max, and the velocity is capped at
    // ball_speed_max; the kick's direction is held to the body's moment range
    // (Object::getMinMoment, getMaxMoment), as the server holds it, with the
    // main-log line "Simulated kick held to the moment range: direction D ->
    // HELD"; a kick with a number that is not finite changes nothing
    // ("Simulated kick not taken, a number is not finite: TEXT").
    // A MoveCommand carries the ball along with its relative place and stops
    // it, but only when heldByBody (our goalkeeper holds it). Every other
    // command leaves the ball alone.
    void simulateByAction(const Body& body, const Command* lastCommand, bool heldByBody);

    // One cycle of motion without sight. With cycle NO_COUNT the ball moves
    // freely; otherwise a ball unseen for more than five cycles whose
    // position is already uncertain (posDeviation >= 3) only slows down, and
    // so does a ball that a teammate or an opponent can kick (status
    // BS_KICKABLE_TMM, BS_KICKABLE_OPP, BS_KICKABLE_TMM_OPP); any other status
    // up to BS_FREE_BALL_BODY_OPP moves it with a slower growth of the
    // deviations; a status beyond those moves nothing and grows nothing.
    // Deviations are capped at MAX_POS_DEVIATION and MAX_VEL_DEVIATION. When
    // checkCollision is non-zero and the body's last sense_body reported a
    // collision with the ball, the ball is put back to touch the body and
    // bounces back at a tenth of its speed ("*** Ball Collision ***").
    void simulateByDynamics(const Body& body, int checkCollision, BallStatus status, unsigned int cycle);

    // After a see that named the ball (its entry already parsed): the
    // position from the cell grid, the velocity from the entry's distance and
    // direction changes when it carried them and they give a speed of at most
    // 1.5 x ball_speed_max, and, when recover is true,
    // recoverVel. currentCycle is the server's time, kept in seenCycle.
    void updateBySee(const Body& body, bool recover, unsigned int currentCycle);

    // When the see carried no velocity, the ball is nearer than 7.5 m and
    // was so at the previous cycle's see too, and no collision disturbs the
    // motion: the velocity from the two relative positions and the body's
    // previous velocity ("ABVR: executed for the ball."). Then remembers this
    // sighting when it is close, or forgets the last one.
    void recoverVel(const Body& body);

    // After a see that did not name a valid ball: a heard ball keeps its
    // position (the relative vectors follow the body); otherwise the ball
    // keeps its place relative to the body, whose position the see has just
    // corrected.
    void updateRelPos(const Body& body);

    // Sets the ball from a teammate's say message, in the program's frame:
    // position, velocity by magnitude and direction; posDeviation 0.5,
    // velDeviation 0, simCounter 0, heard and updatedByHear set. seenTime
    // and seenCounter keep their values.
    void updateByHear(float x, float y, float velMagnitude, float velDirection, const Body& body);

    // Seen, heard or set within the last MAX_VALID_SIM_COUNT simulated cycles.
    bool isValid() const { return simCounter <= MAX_VALID_SIM_COUNT; }

    const Vector& getSeenPos() const { return seenPos; }
    const Vector& getSeenVel() const { return seenVel; }
    unsigned int getSeenCounter() const { return seenCounter; }
    bool isCollided() const { return collided; }
    void setCollided(bool value) { collided = value; }
    bool isHeard() const { return heard; }
    void setHeard(bool value) { heard = value; }
    bool isUpdated() const { return updated; }
    void setUpdated(bool value) { updated = value; }
    bool isUpdatedByHear() const { return updatedByHear; }
    unsigned int getSeenCycle() const { return seenCycle; }
    const Vector& getVelAtSee() const { return velAtSee; }
    unsigned int getSimCounter() const { return simCounter; }
    void setSimCounter(unsigned int value) { simCounter = value; }
    unsigned int getLastCloseSeenTime() const { return lastCloseSeenTime; }
    const Vector& getLastCloseRelPos() const { return lastCloseRelPos; }
    float getKickPowerRate() const { return kickPowerRate; }
    float getKickRandFactorL() const { return kickRandFactorL; }
    float getKickRandFactorR() const { return kickRandFactorR; }
    float getStoppedBallVel() const { return stoppedBallVel; }
    float getTacklePowerRate() const { return tacklePowerRate; }

private:
    // The relative vectors from the body: relPos := pos - the body's
    // position, bodyRelPos and headRelPos := relPos rotated by minus the
    // body's and minus the head's direction.
    void updateRelVectors(const Body& body);
    // Takes a velocity measured from a see's changes (with seenPos, seenVel,
    // velAtSee and seenCounter), unless it is not finite or faster than
    // 1.5 x ball_speed_max: then the velocity stays as simulated (one
    // main-log line).
    void takeSeenVel(const Vector& measured);
    // The effect of a kick of the given power and direction (relative to the
    // body) on the velocity.
    void accelerateByKick(const Body& body, float power, float direction);

    // Position estimated at the last see with distance and direction
    // changes, the velocity measured then, and the cycles simulated since.
    Vector seenPos;
    Vector seenVel;
    unsigned int seenCounter;
    // The last simulated cycle found the ball colliding with the body.
    bool collided;
    // The estimate was last set from a teammate's say message (cleared by a
    // see).
    bool heard;
    // Set by the player agent after every sense_body; read by nothing.
    bool updated;
    // Set by updateByHear, cleared by updateBySee.
    bool updatedByHear;
    // Server time of the last see that named the ball.
    unsigned int seenCycle;
    // The velocity measured at the last see with changes, decayed once per
    // simulated cycle since.
    Vector velAtSee;
    // Cycles since the ball was last seen, heard or set from a full state;
    // NO_COUNT before any of these.
    unsigned int simCounter;
    // seenTime of the last sighting nearer than CLOSE_DISTANCE (0 after a
    // farther one), and relPos then.
    unsigned int lastCloseSeenTime;
    Vector lastCloseRelPos;
    // Server parameters.
    float kickPowerRate;
    float kickRandFactorL;
    float kickRandFactorR;
    float stoppedBallVel;
    float tacklePowerRate;
};

#endif
