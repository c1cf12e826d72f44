#ifndef COACH_COACHWORLDMODEL_H
#define COACH_COACHWORLDMODEL_H

#include "foundation/Point.h"
#include "worldmodel/WorldModel.h"

#include <string>

class Player;
class SExpression;

// The online coach's model of the field. It is the player's world model fed
// by the coach's sensor instead of "see": every "see_global" gives the exact
// global position and velocity of the ball, the goals and every player, and
// the coach reads them straight into the model's objects. It adds the names of
// both teams (from the server's team_names reply), its own reading of "hear",
// a compact state dump for the main log and a nearest-opponent query.
//
// Frames: the server's x axis whatever side we play on (the left team's goal
// at x = -52.5), y and directions negated as for the player; metres, degrees.
// Our players are those whose team atom equals Agent / Public / TeamName in
// double quotes; they fill the teammate array at uniform number - 1, all
// others the opponent array. Objects are stamped with the cycle count.
//
// Bad server input never ends the process: an entry of a see_global that
// cannot be read (unknown kind, a number missing, a uniform number outside 1
// to 11, a third goal) is skipped with a main-log line and the rest of the
// message is read; a message whose head or time cannot be read throws
// MessageError and changes nothing.
class CoachWorldModel : public WorldModel {
public:
    // The WorldModel construction, then both team names "NULL".
    CoachWorldModel();
    ~CoachWorldModel() override;

    // (see_global TIME ENTRY ...): each entry by the first letter of its
    // name: g a goal, p a player, b the ball. The goal count must have been
    // zeroed (resetSeeState) before. The time is not read here.
    void parseSeeGlobal(const SExpression& msg);
    // ((g l|r) X Y) into the goal slot of the goals read so far in this
    // message; a third goal throws MessageError.
    void parseGoal(const SExpression& entry) override;
    // ((b) X Y VX VY).
    void parseBall(const SExpression& entry) override;
    // ((p "TEAM" NUMBER [goalie]) X Y VX VY BODY NECK [POINTDIR] [t|k]): the
    // fully known player of that team and number, marked as seen now
    // (sim counter 0) and as shown. A number outside 1 to 11 throws
    // MessageError.
    void parsePlayer(const SExpression& entry) override;
    // (hear TIME referee WORD) sets the play mode as for a player; a
    // player's message (hear TIME (p "TEAM" NUMBER) ...) changes nothing; any
    // other sender is logged and ignored. A time that is not a cycle
    // (SExpAtomic::asCycle) throws MessageError.
    void parseHear(const SExpression& msg) override;
    // The ball, then every valid player of ours and theirs, one main-log
    // line each ("Ball Pos(x,y) Vel(x,y)", "OurF7 Pos.. Vel.. Bod.. Hed.. Nec..
    // Tac0", " G" added for a goalkeeper; "OppF" for the opponents).
    void logState() override;

    const std::string& getLeftTeamName() const { return leftTeamName; }
    const std::string& getRightTeamName() const { return rightTeamName; }
    void setLeftTeamName(const std::string& name) { leftTeamName = name; }
    void setRightTeamName(const std::string& name) { rightTeamName = name; }

    // Whether a see_global has shown the player of that team (TID_TEAMMATE
    // or TID_OPPONENT) and uniform number (1 to 11) since the model was
    // built: he is on the field. Every slot of the model starts fully
    // identified and never updated, which Player::isTracked counts as
    // tracked, standing at (0, 0); only this tells such a slot from a
    // player. False for any other team or number.
    bool isShown(TeamId team, int unum) const;

    // Of the tracked opponents that a see_global has shown and whose number
    // character ('1' to '9', 'A' for 10, 'B' for 11) is not in `except`, the
    // one nearest to the point; ties go to the lower number. Null when none
    // is left. Borrowed from the model.
    Player* getNearestOpponentExcept(const Point& point, const std::string& except);

private:
    std::string leftTeamName;
    std::string rightTeamName;
    // Per team (0 ours, 1 theirs) and uniform number - 1: shown by a
    // see_global.
    bool shown[2][TEAM_SIZE];
};

#endif
