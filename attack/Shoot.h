#ifndef ATTACK_SHOOT_H
#define ATTACK_SHOOT_H

#include "foundation/Point.h"

#include <memory>
#include <vector>

class Command;
class DecideCommonTypes;
class FastIC;
class WorldModel;

// One tested shot: a kick direction (degrees, program's convention), the
// ball speed wanted after the last kick (metres per cycle; 0 when invalid)
// and the number of kicks. value is 0 for a valid and -200 for an invalid
// shot when recorded; the selection writes its score into it.
struct ShotCandidate {
    bool valid;
    float value;
    float direction;
    float speed;
    int kickCount;
};

// Whether the ball holder can score from where he stands, and with which
// shot.
//
// The scan: the opponents' goal mouth between y = -6.5 and y = 6.5 on x =
// 52.5, one direction per degree or so (n + 1 directions from the one
// towards (52.5, -6.5) to the one towards (52.5, 6.5), n the mouth's angle
// + 0.3 truncated; with n = 0 the single direction towards (52.5, -6.5)).
// A direction is blocked when an opponent reaches a ball of speed 2.9 along
// it short of x 52.7; otherwise its shot is valid with one kick when no
// opponent reaches a ball of one kick's greatest speed short of x 52.7,
// else with two kicks or three when their greater speed passes the same
// probe from where the last kick is made. The opponents are the valid ones
// known by team, in a private fast intercept table: each a cycle late,
// reach 1.2 times his own for a goalkeeper and 0.9 for the others (1.1
// times more in the penalty modes for an opponent beyond 3 m), at most 60
// cycles.
//
// The choice: among the valid shots of one kick count, the one deepest
// inside a run of valid directions: 50 minus an edge penalty (the two end
// directions never count, the next ones lose 10 and 3) and a gap penalty by
// the distance to the nearest invalid direction (1 loses 25, 2: 18, 3: 15,
// 4: 10, 5: 8, 6: 7, 7: 5, then falling to 1 at 23 and 0 at 33). A shot that
// does not count is marked invalid at once and weighs on the later ones.
// One-kick shots first; two-kick shots only when none counts, the fastest
// opponent of the world model's table needs more than 2 cycles and the safe
// mode is off; three-kick shots likewise with more than 3 cycles. In safe
// mode a shot right beside an invalid direction does not count either; it
// keeps its place in its vector unmarked (value -200), so that it does not
// refuse its neighbour in turn.
//
// The scan runs only when the opponents' goalkeeper was seen or heard in
// the last 4 cycles, or when none was seen for 500 sees and the player is
// within 25 m of (52.5, 0).
//
// The world model is only read and must outlive the shot. Two- and
// three-kick plans are worked out only when their kick count comes to be
// chosen from.
class Shoot {
public:
    explicit Shoot(const WorldModel& worldModel);
    ~Shoot();
    Shoot(const Shoot&) = delete;
    Shoot& operator=(const Shoot&) = delete;

    void setSafeMode(bool value) { safeMode = value; }

    // Scans the goal mouth and chooses; true when a shot was found (it
    // stays as the best shot). May run again (for example after the safe
    // mode was switched off): every run starts afresh.
    bool getValue();
    // Builds this cycle's kick of the best shot with the multi-kick planner
    // (the first kick of a two- or three-kick shot). The record is not
    // written.
    void execute(DecideCommonTypes& form);
    // Hands the command execute built to the caller; null before execute and
    // after the first call.
    std::unique_ptr<Command> getCommand();

    // The fastest opponent of the world model's table needs more than 2
    // cycles and the ball is beyond x 34.
    bool isShootSituation() const;

    // The last run's best shot (invalid, value -200, direction 0, one kick
    // when none) and its one-kick candidates, in scan order.
    const ShotCandidate& getBestShot() const { return bestShot; }
    const std::vector<ShotCandidate>& getOneKickShots() const { return oneKickShots; }

    // The choice among the valid shots of one kick count (in scan order):
    // scores them, marks the two ends invalid, refuses in safe mode those
    // beside an invalid one, and replaces best by a counting shot of greater
    // value (or by any counting shot while best is invalid).
    static void selectBest(std::vector<ShotCandidate>& shots, bool safeMode, ShotCandidate& best);

private:
    // What the scan found in one direction, for the later kick counts. The
    // validity of its one- and two-kick shots is kept as the scan found it:
    // the choice later marks end directions invalid in the vectors, but a
    // direction with a shot of fewer kicks still has no shot of more.
    struct Direction {
        float direction;
        bool blocked;
        float oneKickSpeed;
        float twoKickSpeed;
        bool oneKickValid;
        bool twoKickValid;
    };

    bool passesGate() const;
    void buildOpponentFastIC();
    // The first reach point of an opponent of a ball leaving from position
    // with speed along direction; (1000, 1000) when none reaches it.
    Point probe(Point position, float speed, float direction);
    void scanOneKick(std::vector<Direction>& scan);
    void scanTwoKicks(std::vector<Direction>& scan);
    void scanThreeKicks(const std::vector<Direction>& scan);

    std::vector<ShotCandidate> oneKickShots;
    std::vector<ShotCandidate> twoKickShots;
    std::vector<ShotCandidate> threeKickShots;
    ShotCandidate bestShot;
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
    std::unique_ptr<FastIC> opponentFastIC;
    bool safeMode;
};

#endif
