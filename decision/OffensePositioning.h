#ifndef DECISION_OFFENSEPOSITIONING_H
#define DECISION_OFFENSEPOSITIONING_H

#include "foundation/Point.h"

#include <memory>
#include <string>

class Command;
class WorldModel;

// Where an attacker without the ball stands, and the turn or dash that takes
// him there.
//
// The home position comes from the attacking positioning table (the
// process-wide table of "./Configs/OffensePositioning.conf", read once at
// start-up with the other tables): its row of the uniform number for the
// forwards 9, 10 and 11, of the post for the others, interpolated about the
// point where the ball will be won (the first reach point of the world
// model's fast intercept table, the ball without one). execute then shifts
// it:
// - by the player and the ball: 11 follows the ball's y (and drops 15 m back
//   after 16 cycles of the opponents' ball), 10 and 9 keep to their sides of
//   the field (by the extra distance) and drop 3 m back near the goal,
//   posts 6 and 8 keep 4 m to their sides and move up near the goal, at most
//   to x 33;
// - by the opponents' team name (the factor of 11's y and the others' extra
//   distance, OPPONENT_TEAMS in the .cpp; the name is compared without the
//   double quotes the server writes around it);
// - onside: never beyond the opponents' offside line - 0.75, on the way
//   from the player towards his home, or straight back to it when he is
//   beyond it;
// - back to (-16, -28), (-16, 28) and (-16, 0) for 9, 10 and 11 with the
//   ball behind x -25;
// - across the field about the forward who gets our ball first: the
//   other forwards take lanes 3 m apart on either side of the ball;
// - and, when home lies within 25 degrees of the body direction, 20 m
//   straight ahead instead (the player keeps running).
// The player turns (to direction 0 when we have the ball, else to the ball)
// once within 0.75 m of home (0.25 m when just beyond the offside line);
// otherwise he dashes there, backwards at full power when he is less than
// 3 m beyond the offside line facing forwards while we have the ball.
//
// Frames and units: the program's frame (our goal at x = -52.5), metres,
// degrees. The world model is only read. Built on the caller's stack for one
// decision; keeps nothing across cycles.
class OffensePositioning {
public:
    explicit OffensePositioning(const WorldModel& worldModel);
    ~OffensePositioning();

    // The table's position of row n (uniform number or post) about the
    // point where the ball will be won.
    Point getPlayerPos(int n) const;
    // The formation position of the body: its uniform number's row for 9,
    // 10 and 11, its post's row for the others.
    Point getHomePos() const;
    // The dash power of the way home: 100 (70 for the posts 6 and 8, 40 when
    // they are short of stamina), less 60 when the ball will be won behind x
    // -10 or by the opponents in our half, less 30 when by the opponents in
    // theirs; at least 30. Player 11 uses getBasicDashPower when we do not
    // have the ball or it is behind x -20.
    float getDashPower() const;
    // 75 behind x -6, else 100; 20 less below a stamina of 4000.
    float getBasicDashPower() const;
    // Builds the command towards the shifted home position.
    void execute();
    // Hands the chosen command to the caller; null before execute and after
    // the first call.
    std::unique_ptr<Command> getCommand();
    // The point the last execute went for (the shifted home position, or
    // the point 20 m ahead of a straight run).
    Point getTarget() const { return target; }

    // The opponents' team name as compared with the table of known teams:
    // the model's name without its surrounding double quotes.
    static std::string plainTeamName(const std::string& name);

private:
    // The shifts of execute, in order.
    Point shiftByPlayer(Point home, float yFactor, float extraDistance) const;
    Point keepOnside(Point home) const;
    Point spreadForwards(Point home) const;

    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    Point target;
};

#endif
