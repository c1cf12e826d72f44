#ifndef WORLDMODEL_PLAYER_H
#define WORLDMODEL_PLAYER_H

#include "foundation/Types.h"
#include "foundation/Vector.h"
#include "worldmodel/Object.h"

#include <ostream>

class Body;
class Command;
class ConfigGroup;
class SExpression;

// The estimate of one player on the field: a teammate, an opponent or a
// player of no identified team. Object holds the position, velocity, relative
// vectors, deviations and see times; Player adds who the player is (team,
// uniform number, goalkeeper, and how much of that is known), its body, head
// and pointing directions, stamina, the tackling and kicking marks, tracking
// counters and the player-type and server parameters that move a player. The
// player's own body (Body) derives from it.
//
// For a player, relPos is its pos minus the agent's pos, bodyRelPos and
// headRelPos that vector rotated by minus the agent's body and head
// directions. Angles are degrees in the program's convention (the mirror of
// the server's: values read from messages are negated); distances metres.
//
// A plain value: it owns nothing on the heap and is copied member by member;
// the world model keeps fixed arrays of players and the deciders copy them.
class Player : public Object {
public:
    // Who a player is, as far as it is known: level 0 neither team nor
    // number, 1 the team only, 2 team and uniform number.
    static constexpr int IDENT_NONE = 0;
    static constexpr int IDENT_TEAM = 1;
    static constexpr int IDENT_FULL = 2;
    // Uniform numbers of a team run from 1 to this.
    static constexpr unsigned int MAX_UNIFORM_NUMBER = 11;

    // Object's starting values and the given identification level; every
    // own number, direction and flag 0 (false), team TID_TEAMMATE, the
    // counters of cycles since seen and since the body direction was known
    // NO_COUNT (never).
    explicit Player(int identLevel);
    Player(const Player&) = default;
    Player& operator=(const Player&) = default;
    ~Player() override = default;

    // Object::reset (deviations 20, 20, 5; see times 0), then simCounter and
    // bodyDirCounter NO_COUNT. Position, velocity, identity and directions
    // keep their values.
    void reset() override;

    // Object's parameters, then player_accel_max, player_decay, player_rand,
    // player_size and player_speed_max into the motion members and the
    // seventeen server parameters of the getters below. A parameter the
    // group lacks, or that is no finite number, keeps its value with a
    // main-log line (Object::readParameter). The neck moment range is kept
    // in the program's convention, [-maxneckmoment, -minneckmoment], as the
    // moment range is (Object::initServerParam).
    virtual void initServerParam(const ConfigGroup& serverParam);

    // playerType := type, then that type's stamina_inc_max, inertia_moment,
    // dash_power_rate, kickable_margin, kick_rand, extra_stamina, effort_max,
    // effort_min, and player_speed_max, player_decay, player_size into
    // speedMax, decay and size; missing parameters as in initServerParam.
    void setPlayerType(int type, const ConfigGroup& playerType);

    // Reads one player entry of a "see", whose name list the caller has
    // turned into team, uniform number and goalie mark:
    //   (name dist dir [distChange dirChange] [bodyDir headDir] [pointDir] [t|k])
    // Object::parse reads distance, direction, changes and see times; then
    // seenBodyDir and headAngle (bodyDirCounter := 0) when the entry has both
    // changes and the two directions, seenPointDir when it has a pointing
    // direction (the values it lacks read NO_VALUE), tackling from a last "t"
    // and kicking from a last "k" when the team is known. All three
    // directions are relative to the observer's head.
    //
    // The identification level follows what is known: 0 for TID_UNKNOWN, 2
    // for a known team and a number in 1..11, 1 for a known team without a
    // number. A number outside 1..11 is stored as 0 (a player whose number
    // was not seen).
    //
    // An element that is read is missing, a list or no finite number:
    // throws MessageError and the player is left exactly as it was.
    void parse(TeamId team, unsigned int uniNum, bool goalie, const SExpression& entry, unsigned int time);

    // Reads one player entry of a "see_global" (or fullstate), exact and in
    // field coordinates:
    //   (name x y vx vy bodyDir headDir [pointDir | t | k] [t | k])
    // pos := (x, -y), vel := (vx, -vy), bodyDir := -bodyDir (bodyDirCounter
    // := 0), headDir := -headDir as given (not added to the body direction),
    // pointDir := minus the pointing direction or 0 when there is none,
    // tackling and kicking from a "t" or "k" in either of the last two
    // places; posDeviation 0, seenTime := time. seenDir and seenDirChange
    // read -NO_VALUE and seenDistChange NO_VALUE (there was no relative
    // sighting). simCounter, posDeviation2, velDeviation, seenChangeTime and
    // the relative vectors are not touched. Identification level and number
    // as in parse (2 for a known team and a number in 1..11).
    //
    // Elements 1 to 6 missing, a list or no finite number, element 7 or 8
    // a list, or element 7 neither a flag nor a number: throws MessageError
    // and the player is left exactly as it was.
    void parseFullState(TeamId team, unsigned int uniNum, bool goalie, const SExpression& entry,
                        unsigned int time);

    // The estimate is recent: at most 5 cycles since seen, heard or placed.
    bool isValid() const;
    // Worth following: at identification level 2, never updated (simCounter
    // NO_COUNT) or at most 11 cycles old; at the other levels as isValid.
    bool isTracked() const;

    // Whether the player is the agent itself: the pointer is not null and its
    // dynamic type is Body (the body also stands in its teammate slot).
    static bool isBody(const Player* player);

    // Estimation (PlayerEstimation.cpp). The operations that take the body
    // read only its position, velocity, decay, body and head directions and
    // its collision flag with players. Every operation that sets pos from a
    // see, a hear or a simulated cycle recomputes the three relative vectors
    // from the body. Estimates stay finite: where a step would divide by a
    // decay or distance of 0, the value it would set keeps its old one.

    // Completes a player parsed from this see: pos and posDeviation from the
    // cell grid (posDeviation2 the same), simCounter 0, body and head
    // directions when the entry had them, the velocity from the seen changes
    // (relative to the observer's head, plus the body's velocity), the
    // absolute pointing direction (NO_VALUE without one), the stamina a
    // teammate signals by pointing (decodePointedStamina; stamina_max for
    // everyone else), then the two recoveries; a player that this see showed
    // faster than 0.2 is marked moving for 2 cycles (main log "APMR: started
    // for player ..."). Clears updatedByHear.
    void updateBySee(const Body& body, PlayMode playMode);
    // Velocity from two consecutive close sightings ("APVR"): at level 2,
    // when the see carried no changes, the player is nearer than 7.5, the
    // body reports no collision with a player and the last close sighting
    // was at the previous see time, vel := ((relPos - lastRelPos) + body vel
    // / body decay) * decay and seenChangeTime := seenTime. Then remembers a
    // close sighting (or forgets the memory after a farther one).
    void recoverVel(const Body& body);
    // Body direction from a dash ("APDR"): at level 2, when this see and the
    // previous one both brought a velocity and vel / decay - lastVel is
    // longer than 0.15, bodyDir := its direction and bodyDirCounter := 0.
    // Remembers the velocity of a see that brought one. The body is not read.
    void recoverBodyDir(const Body& body);
    // Takes over another estimate of the same player: the estimate and the
    // last sighting of Object, the directions, stamina, marks and counters;
    // goalie when either is one; number, type and the type's eight
    // parameters when both are at level 2 (not speedMax, decay, size); the
    // team when this level is not 0 and the other's is. seen, identLevel,
    // seenPos, seenVel, seenCounter, the recovery memories, the card and
    // tackle marks, updatedByHear and the other parameters stay this
    // player's. Then the two recoveries.
    void copyFrom(const Player& other, const Body& body);
    // Sets the player from a teammate's say message (values in the program's
    // convention): pos (x, y), vel polar(velMag, velDir), velDeviation 0,
    // posDeviation half the speed, simCounter 0, updatedByHear true. Writes
    // "Player::updateByHear" to the main log. A value that is not finite
    // leaves the estimate unchanged (one more main-log line).
    void updateByHear(float x, float y, float velMag, float velDir, const Body& body);
    // One cycle without information: the counters +1, pos += vel, vel *=
    // decay, posDeviation and posDeviation2 +1 up to 20, velDeviation +0.02
    // up to 5, movingCountdown -1 down to 0, stamina capped at 8000.
    void simulateByDynamics(const Body& body);
    // The effect of a dash (any other command, or none, changes nothing):
    // acceleration power * dash_power_rate along bodyDir, capped at accelMax;
    // speed capped at speedMax; unless noStamina, stamina -= power (+= 2 *
    // power for a backward dash), floored at 0.
    void simulateByAction(const Command* cmd, bool noStamina);
    // pos := the body's pos + relPos; nothing else changes.
    void setPosByRelPos(const Body& body);
    // pos := origin's pos + polar(dist, dir); simCounter 0, posDeviation 1,
    // velDeviation 0.
    void setPosByPolar(float dist, float dir, const Body& body, const Object& origin);
    // Whether this estimate should have been seen by the see just received,
    // with margin m = 0.75 * posDeviation: its distance + m is within
    // visibleDistance, or its head-relative direction widened by atan(m /
    // distance) lies inside the half view angle viewAngle and distance + m
    // is within the recognition limit (20 m at level 2, 40 at level 1,
    // 65535 at level 0). An estimate on the body itself has no direction and
    // is judged by the first test alone. v is not read.
    bool shouldBeSeen(const Vector& v, float viewAngle, float visibleDistance) const;

    // The stamina signal between teammates: a teammate points in the
    // absolute direction linearInterpolate(stamina, 2400, top, 0, 270), top
    // being pointedStaminaTop of the play mode. decodePointedStamina reads
    // it back from an absolute pointing direction (degrees, any value):
    // directions beyond 270 (up to 360) give the top.
    static constexpr float POINTED_STAMINA_MIN = 2400;
    static constexpr float POINTED_STAMINA_TOP_PLAY_ON = 6000;
    static constexpr float POINTED_STAMINA_TOP_OTHER = 7000;
    static constexpr float POINTED_DIR_TOP = 270;
    static float pointedStaminaTop(PlayMode playMode);
    static float decodePointedStamina(float pointDir, PlayMode playMode);

    // Same team and uniform number.
    bool operator==(const Player& other) const;
    bool operator!=(const Player& other) const;

    Vector getSeenPos() const { return seenPos; }
    Vector getSeenVel() const { return seenVel; }
    int getSeenCounter() const { return seenCounter; }

    bool isGoalie() const { return goalie; }
    void setGoalie(bool value) { goalie = value; }
    bool isTackling() const { return tackling; }
    void setTackling(bool value) { tackling = value; }
    bool isKicking() const { return kicking; }
    void setKicking(bool value) { kicking = value; }

    float getStamina() const { return stamina; }
    void setStamina(float value) { stamina = value; }

    float getBodyDir() const { return bodyDir; }
    void setBodyDir(float value) { bodyDir = value; }
    float getHeadDir() const { return headDir; }
    void setHeadDir(float value) { headDir = value; }
    float getPointDir() const { return pointDir; }
    void setPointDir(float value) { pointDir = value; }
    float getSeenBodyDir() const { return seenBodyDir; }
    void setSeenBodyDir(float value) { seenBodyDir = value; }
    float getHeadAngle() const { return headAngle; }
    void setHeadAngle(float value) { headAngle = value; }
    float getSeenPointDir() const { return seenPointDir; }
    void setSeenPointDir(float value) { seenPointDir = value; }

    int getPlayerType() const { return playerType; }
    // The type id alone; setPlayerType also loads the type's parameters.
    void setPlayerTypeId(int value) { playerType = value; }

    unsigned int getUniNum() const { return uniNum; }
    void setUniNum(unsigned int value) { uniNum = value; }
    TeamId getTeamId() const { return teamId; }
    void setTeamId(TeamId value) { teamId = value; }
    int getIdentLevel() const { return identLevel; }
    void setIdentLevel(int value) { identLevel = value; }

    int getCardMark() const { return cardMark; }
    void setCardMark(int value) { cardMark = value; }
    int getLastNoTackleCycle() const { return lastNoTackleCycle; }
    void setLastNoTackleCycle(int value) { lastNoTackleCycle = value; }
    int getTackleRemainCycle() const { return tackleRemainCycle; }
    void setTackleRemainCycle(int value) { tackleRemainCycle = value; }

    unsigned int getSimCounter() const { return simCounter; }
    void setSimCounter(unsigned int value) { simCounter = value; }
    unsigned int getBodyDirCounter() const { return bodyDirCounter; }
    void setBodyDirCounter(unsigned int value) { bodyDirCounter = value; }

    int getMovingCountdown() const { return movingCountdown; }
    bool isUpdatedByHear() const { return updatedByHear; }

    // Player-type parameters.
    float getStaminaIncMax() const { return staminaIncMax; }
    float getInertiaMoment() const { return inertiaMoment; }
    float getDashPowerRate() const { return dashPowerRate; }
    float getKickableMargin() const { return kickableMargin; }
    float getKickRand() const { return kickRand; }
    float getExtraStamina() const { return extraStamina; }
    float getEffortMax() const { return effortMax; }
    float getEffortMin() const { return effortMin; }

    // Server parameters.
    float getStaminaMax() const { return staminaMax; }
    float getEffortDecThr() const { return effortDecThr; }
    float getRecoverDecThr() const { return recoverDecThr; }
    float getMaxNeckAng() const { return maxNeckAng; }
    float getMinNeckAng() const { return minNeckAng; }
    // The neck moment range in the program's convention,
    // [-maxneckmoment, -minneckmoment]: every turn_neck angle the program
    // sends lies within it.
    float getMaxNeckMoment() const { return maxNeckMoment; }
    float getMinNeckMoment() const { return minNeckMoment; }
    float getCatchableAreaL() const { return catchableAreaL; }
    float getCatchableAreaW() const { return catchableAreaW; }
    float getBackDashRate() const { return backDashRate; }
    float getDashAngleStep() const { return dashAngleStep; }
    float getMaxDashAngle() const { return maxDashAngle; }
    float getMinDashAngle() const { return minDashAngle; }
    float getMaxDashPower() const { return maxDashPower; }
    float getMinDashPower() const { return minDashPower; }
    float getSideDashRate() const { return sideDashRate; }
    float getStaminaCapacity() const { return staminaCapacity; }

protected:
    // Position and velocity at the last see that carried a distance change,
    // and the cycles since it (+1 per simulated cycle).
    Vector seenPos;
    Vector seenVel;
    int seenCounter;
    bool goalie;
    // What the last see (or full state) showed: the trailing "t" or "k".
    bool tackling;
    bool kicking;
    float stamina;
    // Absolute directions.
    float bodyDir;
    float headDir;
    // NO_VALUE after a see that showed no pointing.
    float pointDir;
    // From the last see entry, relative to the observer's head; NO_VALUE
    // when the entry had none. For the Body headAngle is the neck angle.
    float seenBodyDir;
    float headAngle;
    float seenPointDir;
    int playerType;
    // 0 when the number was not seen.
    unsigned int uniNum;
    TeamId teamId;
    int identLevel;
    // Where the referee's card announcements may be recorded; read by nothing.
    int cardMark;
    // See time at which the player was last seen not tackling, and the cycles
    // it is still bound by a tackle (both written by the world model).
    int lastNoTackleCycle;
    int tackleRemainCycle;
    // Cycles since last seen, heard or placed; NO_COUNT means never.
    unsigned int simCounter;
    // Memories of the velocity and body-direction recovery: see time of
    // lastRelPos and of lastVel, 0 when there is none.
    int lastRelPosTime;
    int lastVelTime;
    Vector lastRelPos;
    Vector lastVel;
    // Cycles since the body direction was last known; NO_COUNT means never.
    unsigned int bodyDirCounter;
    // 2 after a see that showed the player moving, -1 per simulated cycle.
    int movingCountdown;
    // Player-type parameters.
    float staminaIncMax;
    float inertiaMoment;
    float dashPowerRate;
    float kickableMargin;
    float kickRand;
    float extraStamina;
    float effortMax;
    float effortMin;
    // Server parameters.
    float staminaMax;
    float effortDecThr;
    float recoverDecThr;
    float maxNeckAng;
    float minNeckAng;
    float maxNeckMoment;
    float minNeckMoment;
    float catchableAreaL;
    float catchableAreaW;
    float backDashRate;
    float dashAngleStep;
    float maxDashAngle;
    float minDashAngle;
    float maxDashPower;
    float minDashPower;
    float sideDashRate;
    float staminaCapacity;
    // The estimate was last set from a teammate's say message.
    bool updatedByHear;

    // A dash's effect, shared with the body's own dash: vel +=
    // polar(accelMagnitude, accelDirection) with the acceleration's stored
    // magnitude capped at accelMax, then the speed capped at speedMax; and
    // its cost, stamina -= power (+= 2 * power backwards), floored at 0.
    void accelerateByDash(float accelMagnitude, float accelDirection);
    void spendDashStamina(float power);

private:
    // pos minus the body's pos, and that rotated by minus the body's and the
    // head's direction.
    void updateRelVectors(const Body& body);
    // The see that named the player last carried (or gave) a velocity.
    bool broughtVelocity() const;
    // A recovery memory stamped memoryTime is from the see before the last
    // one (0 is an empty memory).
    bool isFromPreviousSee(int memoryTime) const;
    // what, then the team, a blank, the number and "." to the main log.
    void logRecovery(const char* what) const;

    // The stored number and identification level for what a see or full
    // state named: a number outside 1..11 counts as no number.
    static unsigned int checkedUniNum(unsigned int uniNum);
    static int identLevelOf(TeamId team, unsigned int checkedUniNum);
};

// "Player Number: <uniform number> Team: <TeamId name>", no line end.
std::ostream& operator<<(std::ostream& out, const Player& player);

#endif
