/*
 * Sets up a world model for query tests. The constructor registers the body as a teammate, loads
 * the transcript's parameters and player types, and gives every player object type 0. The placing
 * methods then write positions, zero velocities and sim counter 0 straight into the model's
 * objects. After each move of the body or the ball, updateBallRelPos recomputes the ball's three
 * relative vectors.
 */
#include "support/WorldModelBuilder.h"

#include "foundation/SExpression.h"
#include "support/Fixtures.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const TRANSCRIPT = "player-left-10.txt";

void feedParameters(WorldModelBase& model)
{
    model.initServerParam(*SExpression::parseMessage(fixtures::firstMessage(TRANSCRIPT, "(server_param ")));
    model.initPlayerParam(*SExpression::parseMessage(fixtures::firstMessage(TRANSCRIPT, "(player_param ")));
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(TRANSCRIPT))
        if (line.text.rfind("(player_type ", 0) == 0)
            model.initPlayerType(*SExpression::parseMessage(line.text));
    // An ASSERT in a void helper returns only from feedParameters, so the constructor still goes
    // on to body(0, 0).
    ASSERT_GT(model.getPlayerTypeCount(), 0);
    const ConfigGroup& type0 = model.getPlayerTypeParam(0);
    for (TeamId team : {TID_TEAMMATE, TID_OPPONENT}) {
        // The full, half-known and unknown tables all get type 0, so any slot a test places has
        // type parameters.
        for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
            model.fullPlayer(team, i)->setPlayerType(0, type0);
        for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
            model.halfPlayer(team, i)->setPlayerType(0, type0);
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i)
        model.unknownPlayer(i)->setPlayerType(0, type0);
}

} // namespace

WorldModelBuilder::WorldModelBuilder(WorldModelBase& model, unsigned int bodyUnum) : model(model)
{
    model.getBody()->setUniNum(bodyUnum);
    model.setBodyAsTeammate(static_cast<int>(bodyUnum));
    feedParameters(model);
    // Placing the body at the origin also computes the ball's relative vectors from the ball's
    // current position.
    body(0, 0);
}

Body& WorldModelBuilder::body(float x, float y, float bodyDir)
{
    Body& body = *model.getBody();
    place(body, x, y, body.isGoalie());
    body.setBodyDir(bodyDir);
    body.setHeadDir(bodyDir);
    updateBallRelPos();
    return body;
}

Ball& WorldModelBuilder::ball(float x, float y)
{
    Ball& ball = *model.getBall();
    ball.getPos().setByCartesian(x, y);
    ball.getVel().setByCartesian(0, 0);
    ball.setSimCounter(0);
    updateBallRelPos();
    return ball;
}

Player& WorldModelBuilder::player(TeamId team, unsigned int unum, float x, float y, bool goalie)
{
    // Uniform number 10 is index 9 of the full-player table.
    Player& player = *model.fullPlayer(team, static_cast<int>(unum) - 1);
    player.setTeamId(team);
    place(player, x, y, goalie);
    return player;
}

Player& WorldModelBuilder::halfPlayer(TeamId team, int slot, float x, float y, bool goalie)
{
    Player& player = *model.halfPlayer(team, slot);
    player.setTeamId(team);
    place(player, x, y, goalie);
    return player;
}

void WorldModelBuilder::forget(Player& player)
{
    player.setSimCounter(Object::NO_COUNT);
}

void WorldModelBuilder::place(Player& player, float x, float y, bool goalie)
{
    player.getPos().setByCartesian(x, y);
    player.getVel().setByCartesian(0, 0);
    player.setGoalie(goalie);
    // Sim counter 0 is what makes the object count as just seen; forget sets NO_COUNT instead.
    player.setSimCounter(0);
}

void WorldModelBuilder::updateBallRelPos()
{
    const Ball& ball = *model.getBall();
    const Body& body = *model.getBody();
    Vector rel = ball.getPos() - body.getPos();
    model.getBall()->getRelPos() = rel;
    // rotate(-dir) turns the field-relative vector into the body's frame: a ball 1 m along +x from
    // a body facing 90 degrees comes out at direction -90.
    rel.rotate(-body.getBodyDir());
    model.getBall()->getBodyRelPos() = rel;
    // rel was rotated in place, so it is recomputed before it is rotated by the head direction.
    rel = ball.getPos() - body.getPos();
    rel.rotate(-body.getHeadDir());
    model.getBall()->getHeadRelPos() = rel;
}
