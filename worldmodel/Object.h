#ifndef WORLDMODEL_OBJECT_H
#define WORLDMODEL_OBJECT_H

#include "foundation/Point.h"
#include "foundation/Vector.h"

#include <string>

class ConfigGroup;
class SExpression;

// Base of everything the player estimates on the field: the ball, the
// players, the player's own body and the fixed markers (flags, goals, lines).
// It holds the estimate (position, velocity and their uncertainties), the raw
// values of the last "see" entry that named the object, the object's place
// relative to the player's body and head, and the server parameters that
// govern its motion.
//
// Units and frames: metres, metres per cycle, degrees in [-180, 180], all in
// the program's convention (the mirror of the server's: directions read from
// messages are negated). Times are whatever the caller passes; the world
// model passes its count of received cycles, not the server's time.
//
// A plain value without resources; subclasses are copied member by member.
class Object {
public:
    // A direction, distance change or direction change that the last see
    // entry did not carry reads this value.
    static constexpr float NO_VALUE = 65278;
    // A counter of cycles that never started (used by the ball and players).
    static constexpr unsigned int NO_COUNT = 0xffff;
    // Uncertainties that mean nothing is known; simulation raises the
    // deviations up to these caps and no further.
    static constexpr float MAX_POS_DEVIATION = 20;
    static constexpr float MAX_VEL_DEVIATION = 5;

    // Zero vectors and numbers, times 0, not seen, deviations 20, 20 and 5.
    Object();
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    // Forgets the estimate: deviations 20, 20 and 5, both see times 0. The
    // position and velocity keep their values.
    virtual void reset();

    // Reads one entry of a "see" message: (name dist), (name dist dir) or
    // (name dist dir distChange dirChange ...), each optionally ending with
    // the atom "t" or "k" (a tackling or kicking player), which is not read
    // as a number. Sets seenDist, seenDir, the two changes (NO_VALUE where the
    // entry had none), seenTime := time and seen := true; seenChangeTime :=
    // time only when the entry carried the two changes. A distance change of
    // 100 or more is dropped with the main-log line "seeDistChange > 100 !!"
    // (seenDistChange stays NO_VALUE, the direction change is still read).
    // Elements after the fifth are left to the caller (Player reads them).
    //
    // An element that must be read is missing, is a list or is no finite
    // number: throws MessageError and the object is left as it was. An entry
    // whose last element is a list throws too.
    void parse(const SExpression& entry, unsigned int time);

    // Loads maxmoment, minmoment, maxpower, minpower, quantize_step and
    // quantize_step_l from the server's parameters (as readParameter does:
    // a parameter the group lacks keeps its value). The ball and the players
    // call it from their own loading; markers load no parameters.
    //
    // The moment range is kept in the program's convention: the program
    // writes a turn moment, a kick direction and a catch direction negated,
    // so the server's minmoment..maxmoment is the range
    // [-maxmoment, -minmoment] of the numbers the program builds
    // (getMinMoment, getMaxMoment). For the usual symmetric range the two are
    // one.
    void initServerParam(const ConfigGroup& serverParam);

    // Reads a server range min..max (server convention) into the same range
    // in the program's convention, [-max, -min]: low and high hold the
    // program's range on entry and on return; a bound the group lacks or
    // holds as no number keeps its value (readParameter).
    static void readMirroredRange(const ConfigGroup& group, const std::string& minName, const std::string& maxName,
                                  float& low, float& high);

    // Reads the float value of a server or player-type parameter into value.
    // When the group lacks the name, or its value does not begin with a
    // finite number, value is left unchanged, one main-log line names the
    // parameter and the result is false. The server always sends the
    // parameters of its protocol version, so this only guards bad input.
    static bool readParameter(const ConfigGroup& group, const std::string& name, float& value);
    // The same for an integer parameter: a value that does not begin with a
    // finite number or whose number lies outside the int range is refused
    // (value unchanged, one main-log line, false); a fraction is cut off.
    static bool readParameter(const ConfigGroup& group, const std::string& name, int& value);
    // A parameter that may be absent (an older server, or no player_param
    // yet): as readParameter, but a name the group lacks is no main-log line.
    static bool readPresentParameter(const ConfigGroup& group, const std::string& name, float& value);
    static bool readPresentParameter(const ConfigGroup& group, const std::string& name, int& value);

    // Distance from the estimated position to a point or to another object's
    // estimated position (computed in double, returned as float).
    float getDistance(const Point& p) const;
    float getDistance(const Object& other) const;

    bool isSeen() const { return seen; }
    void setSeen(bool value) { seen = value; }
    float getPosDeviation() const { return posDeviation; }
    void setPosDeviation(float value) { posDeviation = value; }
    float getPosDeviation2() const { return posDeviation2; }
    void setPosDeviation2(float value) { posDeviation2 = value; }
    float getVelDeviation() const { return velDeviation; }
    void setVelDeviation(float value) { velDeviation = value; }
    float getSeenDist() const { return seenDist; }
    void setSeenDist(float value) { seenDist = value; }
    float getSeenDir() const { return seenDir; }
    void setSeenDir(float value) { seenDir = value; }
    float getSeenDistChange() const { return seenDistChange; }
    void setSeenDistChange(float value) { seenDistChange = value; }
    float getSeenDirChange() const { return seenDirChange; }
    void setSeenDirChange(float value) { seenDirChange = value; }
    unsigned int getSeenTime() const { return seenTime; }
    void setSeenTime(unsigned int value) { seenTime = value; }
    unsigned int getSeenChangeTime() const { return seenChangeTime; }
    void setSeenChangeTime(unsigned int value) { seenChangeTime = value; }

    // The vectors; the non-const overloads let the owner change them in place.
    const Vector& getPos() const { return pos; }
    Vector& getPos() { return pos; }
    const Vector& getVel() const { return vel; }
    Vector& getVel() { return vel; }
    const Vector& getRelPos() const { return relPos; }
    Vector& getRelPos() { return relPos; }
    const Vector& getBodyRelPos() const { return bodyRelPos; }
    Vector& getBodyRelPos() { return bodyRelPos; }
    const Vector& getHeadRelPos() const { return headRelPos; }
    Vector& getHeadRelPos() { return headRelPos; }

    float getAccelMax() const { return accelMax; }
    float getDecay() const { return decay; }
    void setDecay(float value) { decay = value; }
    float getRand() const { return rand; }
    float getSize() const { return size; }
    float getSpeedMax() const { return speedMax; }

    // The moment range in the program's convention, [-maxmoment, -minmoment]
    // (initServerParam): every turn moment and every kick and catch direction
    // the program builds lies within it.
    float getMaxMoment() const { return maxMoment; }
    float getMinMoment() const { return minMoment; }
    float getMaxPower() const { return maxPower; }
    float getMinPower() const { return minPower; }
    float getQuantizeStep() const { return quantizeStep; }
    float getQuantizeStepL() const { return quantizeStepL; }

protected:
    // A full-state entry (the coach's global view) carries no relative
    // sighting: marks distance change, direction and direction change as
    // missing, stored as they are (not negated).
    void markNoRelativeSighting();

    // Throws MessageError unless a full-state entry's place lies within 200 m
    // of the field's centre on either axis and its velocity below 100 m per
    // cycle on either axis (nothing of a game is ever near either; values far
    // beyond them would only overflow the computations that read them).
    static void checkFullState(float x, float y, float velX = 0, float velY = 0);

    // relPos := pos - observerPos; bodyRelPos and headRelPos := relPos
    // rotated by minus bodyDir and by minus headDir. The ball and the players
    // place themselves so relative to the agent's body after every change of
    // pos.
    void updateRelVectors(const Vector& observerPos, float bodyDir, float headDir);

    // True when the current see named the object; the world model clears it
    // for the ball and the players before it parses a see.
    bool seen;
    // Radius of uncertainty of pos, metres.
    float posDeviation;
    // A second position uncertainty with its own growth law (the ball's);
    // equal to posDeviation at every sighting of a ball or player.
    float posDeviation2;
    // Uncertainty of vel.
    float velDeviation;
    // Raw values of the last see entry, directions negated into the
    // program's convention.
    float seenDist;
    float seenDir;
    float seenDistChange;
    float seenDirChange;
    // Time of the last see (or full state) that named the object, and of the
    // last see whose entry carried distance and direction changes.
    unsigned int seenTime;
    unsigned int seenChangeTime;
    Vector pos;
    Vector vel;
    // pos minus the body's position, in field orientation.
    Vector relPos;
    // relPos rotated by minus the body's direction, and by minus the head's.
    Vector bodyRelPos;
    Vector headRelPos;
    // Motion parameters (the ball's or the player type's).
    float accelMax;
    float decay;
    float rand;
    float size;
    float speedMax;
    // Server parameters; the moment range in the program's convention.
    float maxMoment;
    float minMoment;
    float maxPower;
    float minPower;
    // quantize_step (moving objects) and quantize_step_l (landmarks).
    float quantizeStep;
    float quantizeStepL;
};

#endif
