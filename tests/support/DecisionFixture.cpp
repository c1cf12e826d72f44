/*
 * Sets up and drives the deciders' tests: it builds a fresh decision world model with a builder
 * over it, places the body, ball and players, sets the cycle and play mode, and runs one body
 * decision whose command it returns as text.
 */
#include "support/DecisionFixture.h"

#include "decision/BodyDecision.h"
#include "foundation/Command.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"

#include <algorithm>

void DecisionFixture::SetUp()
{
    // The base fixture's setup runs first; the model is built on top of it.
    PlayerModelFixture::SetUp();
    useBody(10);
    at(1);
}

void DecisionFixture::TearDown()
{
    // The builder holds a reference to the model, so it is destroyed before the model.
    build.reset();
    model.reset();
    PlayerModelFixture::TearDown();
}

Body& DecisionFixture::useBody(unsigned int unum, float x, float y, float bodyDir)
{
    // The old builder goes first because it refers to the model about to be replaced.
    build.reset();
    model = std::make_unique<DecisionWorldModel>();
    build = std::make_unique<WorldModelBuilder>(*model, unum);
    Body& self = *model->getBody();
    // Only uniform number 1 is the goalkeeper.
    self.setGoalie(unum == 1);
    self.setStamina(8000);
    self.setEffort(1);
    build->body(x, y, bodyDir);
    loseBall();
    return self;
}

Body& DecisionFixture::body()
{
    return *model->getBody();
}

Ball& DecisionFixture::ball(float x, float y, float vx, float vy)
{
    Ball& b = build->ball(x, y);
    b.getVel().setByCartesian(vx, vy);
    return b;
}

void DecisionFixture::loseBall()
{
    // NO_COUNT marks the ball as not seen or heard, so the deciders treat its position as unknown.
    model->getBall()->setSimCounter(Object::NO_COUNT);
}

Player& DecisionFixture::teammate(unsigned int unum, float x, float y)
{
    return build->player(TID_TEAMMATE, unum, x, y, unum == 1);
}

Player& DecisionFixture::opponent(unsigned int unum, float x, float y, bool goalie)
{
    return build->player(TID_OPPONENT, unum, x, y, goalie);
}

void DecisionFixture::at(int cycle, PlayMode mode)
{
    model->setCurCycle(cycle);
    model->setPlayMode(mode);
}

void DecisionFixture::refreshFastIC()
{
    model->updateFastIC();
}

std::string DecisionFixture::decideBody()
{
    // The decision reads the fast intercept table, so it is refilled from the current situation
    // first.
    refreshFastIC();
    BodyDecision decision;
    decision.decide(*model, form);
    return text(decision.getCommand());
}

std::string DecisionFixture::text(const std::unique_ptr<Command>& command)
{
    // Without a command the decision issued nothing, written as "null".
    return command ? command->toString() : "null";
}

bool DecisionFixture::says(int code) const
{
    const auto& codes = form.sayForm.sayTypes;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
