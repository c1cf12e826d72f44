#ifndef WORLDMODEL_WORLDMODELUTILITIES_H
#define WORLDMODEL_WORLDMODELUTILITIES_H

#include "foundation/Point.h"
#include "worldmodel/PositioningTable.h"
#include "worldmodel/WorldModelBase.h"

#include <cstdint>
#include <string>

class Ball;
class Object;
class Player;

// The process-wide positioning tables: where each post stands in play on,
// before kick-off and in the other stopped play modes, and where the
// attackers stand in play on (by post, the forwards 9, 10 and 11 by uniform
// number). They are constructed
// empty before main and live until the process exits; the player's world
// model loads them from their files once per process at its first
// construction (PositioningTable::readRequired). WorldModelUtilities hands
// them out; resetPositioningTables empties them for tests.
extern PositioningTable playOnPositioning;
extern PositioningTable beforeKickOffPositioning;
extern PositioningTable nonPlayOnPositioning;
extern PositioningTable offensePositioning;

// The query layer of the player's world model: the questions deciders ask
// about the current estimate of the field (is the ball kickable or
// catchable, how likely a tackle succeeds, who the goalkeepers are, where
// the offside lines lie, how many opponents stand up to a line, who is
// nearest to a point), and the team's post numbers. It adds no state and no
// virtual operations to WorldModelBase; every query is read-only.
//
// Frames and units: the program's frame (our goal line at x = -52.5, the
// opponents' at 52.5), metres, degrees in [-180, 180] in the program's
// convention. Server parameters named below are read by name from the
// model's server parameters; a parameter not (yet) received reads as 0, with
// a main-log line naming it.
//
// Players: a player counts only when Player::isValid (seen or heard within
// the last 5 cycles). Unless an operation says otherwise, a query walks the
// fully known players of a side by ascending uniform number, then the
// half-known ones by ascending slot, and on equal values keeps the first
// player found. Player pointers returned are borrowed from the model and
// stay valid as long as it; null means that no player qualifies. Queries
// never index outside the model's arrays and their numbers are always
// finite.
//
// Split by job: WorldModelUtilities.cpp holds the queries and the
// positioning tables, WorldModelUtilitiesPosts.cpp the post numbers.
class WorldModelUtilities : public WorldModelBase {
public:
    WorldModelUtilities() = default;
    ~WorldModelUtilities() override;

    // ------------------------------------------------------ post numbers
    // Every uniform number of our team, 0 to 11, has a post (its role in the
    // formation). The table is process-wide: one per process, shared by
    // every world model, zero at program start. The value NO_POST means that
    // no post is assigned. A uniform number outside 0 to 11 is the calling
    // code's error and fails an assertion.
    static constexpr int POST_TABLE_SIZE = 12;
    static constexpr int NO_POST = 99;
    // The result of getUnumOfPost when no teammate holds the post.
    static constexpr int NO_UNUM = 12;

    // Writes the default posts of uniform numbers 2 to 11 (5, 4, 3, 2, 8, 7,
    // 6, 10, 9, 11); entries 0 and 1 stay as they are (the goalkeeper keeps
    // post 0 unless a writer sets one). The world model calls it once per
    // process.
    static void initPostNums();
    static void setPostNum(int unum, int post);
    // The post of a uniform number. An entry holding NO_POST writes
    // "postnumof <unum> == 99 !!" to the main log and gives the fallback post
    // of that number (2 to 11: 5, 4, 7, 3, 2, 8, 6, 10, 9, 11), NO_POST for 0
    // and 1.
    static int getPostNum(int unum);
    // The lowest uniform number of 2 to 11 holding the post; NO_UNUM when
    // none does.
    static int getUnumOfPost(int post);
    // For tests: the table back to its state at program start (all zero).
    static void resetPostNums();

    // ----------------------------------- positioning tables and referee
    static PositioningTable& getPlayOnPositioning() { return playOnPositioning; }
    static PositioningTable& getBeforeKickOffPositioning() { return beforeKickOffPositioning; }
    static PositioningTable& getNonPlayOnPositioning() { return nonPlayOnPositioning; }
    static PositioningTable& getOffensePositioning() { return offensePositioning; }
    // For tests: empties the four process-wide tables.
    static void resetPositioningTables();
    // 1 while the virtual play mode is VPM_PENALTY_ONFIELD, 2 while it is
    // VPM_PENALTY_ONFIELD_OPP, 0 otherwise.
    int getPenaltyOnfieldSide() const;

    // ------------------------------------------- kick, catch and tackle
    // The body can kick the object: its distance from the body (the object's
    // relative vector) is at most the object's size + the body's kickable
    // margin + the body's size - KICKABLE_SAFETY_MARGIN.
    static constexpr float KICKABLE_SAFETY_MARGIN = 0.055f;
    bool isBallKickable() const;
    bool isKickable(const Object& object) const;
    // Some valid opponent (teammate other than the body) has the object
    // within his kickable margin + the object's size + the body's player
    // size; no safety margin.
    bool isBallKickableForOpponent() const;
    bool isKickableForOpponent(const Object& object) const;
    bool isBallKickableForTeammate() const;
    bool isKickableForTeammate(const Object& object) const;
    // The object is strictly nearer to the body than the corner of the
    // catchable area: sqrt((catchable_area_w / 2)^2 + catchable_area_l^2).
    bool isBallCatchable() const;
    bool isCatchable(const Object& object) const;
    // The probability, 0 to 1, that the tackler's tackle reaches the target,
    // from tackle_dist (target ahead of the tackler's body), tackle_back_dist
    // (beside or behind), tackle_width and tackle_exponent; 0 outside the
    // tackle area. The tackler's body direction is read when it is a Player;
    // any other object counts as facing direction 0.
    float getTackleProbability(const Object& target, const Object& tackler) const;
    // getTackleProbability(ball, body).
    float getSelfTackleProbability() const;
    // The ball's acceleration by a tackle towards an absolute direction:
    // tackle_power_rate x 100, less the more the direction and the ball lie
    // off the body's direction.
    float getTackleAccel(float direction) const;

    // ---------------------------------------- goalkeepers, lines, counts
    // The first valid player of the side flagged as goalkeeper; null when
    // none.
    const Player* getOppGoalie() const;
    Player* getOppGoalie() { return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getOppGoalie()); }
    const Player* getOurGoalie() const;
    Player* getOurGoalie() { return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getOurGoalie()); }
    // The opponents' offside line: the largest x of their valid players who
    // are not flagged goalkeeper, with withBall the ball's x when larger;
    // never below 0. Half-known opponents enter as well; while no fully
    // known goalkeeper is valid, each half-known one beyond the line keeps
    // the line one step behind (the half-known players are taken as
    // possibly being the goalkeeper). Each step of the line is written to
    // the main log.
    float getOffsideLine(bool withBall) const;
    // Our own offside line: the smallest x of our valid players who are not
    // flagged goalkeeper (the body among them), with withBall the ball's x
    // when smaller; never above 0.
    float getOurOffsideLine(bool withBall) const;
    // The largest x of valid non-goalkeeper opponents within 10 m of the
    // ball's y and 20 m of its x, with withBall the ball's x when larger;
    // never below 0.
    float getOppLineNearBall(bool withBall) const;
    // The smallest x of our valid fully known players 1, 2, 3, 4, 5 and 8;
    // -52.5 when none of them is valid.
    float getOurDefendersMinX() const;
    // Valid opponents (fully and half-known) at x <= limit.
    int countOpponentsUpToX(float limit) const;
    // countOpponentsUpToX(limit2) - countOpponentsUpToX(limit1).
    int countOpponentsBetweenX(float limit1, float limit2) const;

    // ------------------------------------------------- nearest players
    // Nearest valid opponent to a point (fully known, then half-known); a
    // later player wins only when strictly nearer.
    const Player* getNearestOpponent(const Point& point) const;
    Player* getNearestOpponent(const Point& point)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestOpponent(point));
    }
    const Player* getNearestOpponentToBall() const;
    Player* getNearestOpponentToBall()
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestOpponentToBall());
    }
    // The same over teammates; among the fully known ones the body's own
    // uniform number is skipped unless withSelf.
    const Player* getNearestTeammate(const Point& point, bool withSelf) const;
    Player* getNearestTeammate(const Point& point, bool withSelf)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestTeammate(point, withSelf));
    }
    // getNearestTeammate(ball position, true).
    const Player* getNearestTeammateToBall() const;
    Player* getNearestTeammateToBall()
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestTeammateToBall());
    }
    // Fully known players only, by role strings of uniform numbers ("9AB"):
    // the nearest valid teammate not in teammatesExcept or opponent not in
    // opponentsExcept, teammates first, nearer than NEAREST_EXCEPT_LIMIT; a
    // later player wins only when strictly nearer.
    static constexpr float NEAREST_EXCEPT_LIMIT = 999;
    const Player* getNearestPlayerExcept(const Point& point, const std::string& teammatesExcept,
                                         const std::string& opponentsExcept) const;
    Player* getNearestPlayerExcept(const Point& point, const std::string& teammatesExcept,
                                   const std::string& opponentsExcept)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestPlayerExcept(
            point, teammatesExcept, opponentsExcept));
    }
    // The nearest valid fully known teammate (opponent) not in except; the
    // nearest valid fully known teammate in list.
    const Player* getNearestTeammateExcept(const Point& point, const std::string& except) const;
    Player* getNearestTeammateExcept(const Point& point, const std::string& except)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestTeammateExcept(point, except));
    }
    const Player* getNearestOpponentExcept(const Point& point, const std::string& except) const;
    Player* getNearestOpponentExcept(const Point& point, const std::string& except)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestOpponentExcept(point, except));
    }
    const Player* getNearestTeammateIn(const Point& point, const std::string& list) const;
    Player* getNearestTeammateIn(const Point& point, const std::string& list)
    {
        return mutablePlayer(static_cast<const WorldModelUtilities*>(this)->getNearestTeammateIn(point, list));
    }

    // --------------------------------------------------- position tests
    // Strictly inside -53 < x < 53, -34.5 < y < 34.5.
    static bool isInField(const Object& object);
    bool isBallInField() const;
    // x > 0, and x <= 0.
    static bool isInOppHalf(const Object& object);
    static bool isInOurHalf(const Object& object);
    // How far a point lies outside the field lines (x beyond +-52.5, y
    // beyond +-34); 0 inside.
    static float getDistanceOutOfField(const Point& point);

    // --------------------------------------------------- further queries
    // Where a ball heading towards our goal crosses our goal line, when that
    // point lies within [yMin - 1, yMax + 1] and a copy of the ball, left to
    // roll until it is slower than 0.4 (at most MAX_ROLL_CYCLES cycles), ends
    // behind x = -51.5 (-52.5 for a ball already behind -51.5): out = the
    // crossing on the goal line and the result true. Otherwise false and out
    // untouched; a ball without x velocity gives false.
    static constexpr int MAX_ROLL_CYCLES = 200;
    bool getGoalEntryPoint(const Ball& ball, float yMax, float yMin, Point& out) const;
    // The same test for the goal mouth |y| <= 8.5 with the limit -51 (-52.5
    // for a ball already behind -51).
    bool isBallEnteringOurGoal(const Ball& ball) const;
    // A measure, in radians, of the smallest angular gap between the
    // direction from `from` to target and the valid opponents not farther
    // from `from` than target (1 m more for the fully known, 4 m for the
    // half-known), gaps on one side weighted by weight; 100000 when there is
    // no such opponent.
    float getOpponentAngleGap(const Object& from, Point target, float weight) const;
    // A measure of how close the valid opponents stand to p, on an ellipse of
    // axes a and b; 0 when p is not valid, 100000 when no opponent is valid.
    float getOpponentSpreadMeasure(const Player& p, float a, float b) const;

private:
    // The players of the model are the model's own; the non-const queries
    // hand out what the const ones found.
    static Player* mutablePlayer(const Player* player) { return const_cast<Player*>(player); }
    // Whether player is the body standing in its teammate slot.
    bool isSelf(const Player* player) const;
    // A server parameter by name; 0 (with a main-log line) when missing.
    float serverParameter(const char* name) const;
    // Whether some valid player of the team (the body left out) has the
    // object within his reach.
    bool isKickableForTeam(TeamId team, const Object& object) const;
    // The nearest valid fully known player of the team whose uniform number
    // is (or, when inList is false, is not) in list and nearer than limit.
    const Player* nearestFullPlayer(TeamId team, const Point& point, const std::string& list, bool inList,
                                    float& limit) const;
    // The nearest valid player of the team, fully known then half-known,
    // skipping fully known uniform number skipUnum (0 skips none).
    const Player* nearestPlayer(TeamId team, const Point& point, unsigned int skipUnum) const;
    // The first valid player of the team flagged as goalkeeper.
    const Player* firstGoalie(TeamId team) const;
    // Rolls a copy of the ball until it is slower than 0.4 (at most
    // MAX_ROLL_CYCLES cycles) and tells whether it ends behind limit: the
    // goal line for a ball already behind limit, else limit itself.
    bool rollsBehind(const Ball& ball, float limit) const;

    // The process-wide post table and the fixed fallback posts of uniform
    // numbers 2 to 11 (index = uniform number - 2).
    static int32_t postNumTable[POST_TABLE_SIZE];
    static const int32_t fallbackPostTable[POST_TABLE_SIZE - 2];
};

#endif
