#ifndef TESTS_SUPPORT_WORLDMODELBUILDER_H
#define TESTS_SUPPORT_WORLDMODELBUILDER_H

#include "foundation/Types.h"

class Ball;
class Body;
class Player;
class WorldModelBase;

// Builds small hand-made situations in a world model for tests of the
// queries, through the model's own accessors:
//
//     WorldModelDriver::configure("Alpha");
//     WorldModelUtilities model;
//     WorldModelBuilder build(model);            // body is teammate 10 at (0, 0)
//     build.ball(0.5f, 0);
//     build.player(TID_OPPONENT, 3, 1, 0);
//     EXPECT_TRUE(model.isBallKickableForOpponent());
//
// The constructor places the body among the teammates and loads the server
// parameters, the player parameters and the player types of the recorded
// transcript player-left-10.txt (protocol 13), giving every player object
// player type 0. Every object it places is valid (just seen) and every
// object starts invalid; positions are in the program's frame, metres.
class WorldModelBuilder {
public:
    explicit WorldModelBuilder(WorldModelBase& model, unsigned int bodyUnum = 10);

    // The body at (x, y) facing bodyDir degrees (head the same), valid; the
    // ball's relative vectors follow it.
    Body& body(float x, float y, float bodyDir = 0);
    // The ball at (x, y), valid, with its relative vectors from the body.
    Ball& ball(float x, float y);
    // A fully known player (uniform number 1 to 11) of the team, valid, at (x, y).
    Player& player(TeamId team, unsigned int unum, float x, float y, bool goalie = false);
    // A half-known player (slot 0 to 19), valid, at (x, y).
    Player& halfPlayer(TeamId team, int slot, float x, float y, bool goalie = false);
    // Makes a player invalid again (not seen for a long time).
    static void forget(Player& player);

private:
    static void place(Player& player, float x, float y, bool goalie);
    void updateBallRelPos();

    WorldModelBase& model;
};

#endif
