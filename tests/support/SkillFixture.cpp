/*
 * Builds a WorldModel for skill tests while the source tree is the working directory, then returns
 * to the previous directory. It adds a WorldModelBuilder over the model and gives the body stamina
 * 8000 and effort 1. TearDown releases the builder before the model and then clears the
 * process-wide tables and shared state.
 */
#include "support/SkillFixture.h"

#include "foundation/Command.h"
#include "sharedstate/Share.h"
#include "skills/NewIntercept.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

// The repository's folder, which holds the positioning tables under Configs/.
std::string sourceRoot()
{
    std::string path = __FILE__;
    // Three cuts drop the file name, support and tests. For example,
    // "/src/tests/support/SkillFixture.cpp" becomes "/src".
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.rfind('/'));
    return path;
}

} // namespace

void SkillFixture::SetUp()
{
    WorldModelFixture::SetUp();
    // The first world model of the process reads ./Configs/.
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(sourceRoot().c_str()), 0);
    model = std::make_unique<WorldModel>();
    // Returning at once lets the test itself run in the directory it started in.
    ASSERT_EQ(chdir(previous), 0);
    build = std::make_unique<WorldModelBuilder>(*model);
    Body& body = *model->getBody();
    body.setStamina(8000);
    body.setEffort(1);
}

void SkillFixture::TearDown()
{
    // The builder was made over the model, so it goes first.
    build.reset();
    model.reset();
    WorldModel::resetSetUp();
    FastIC::resetTypeTable();
    NewIntercept::reset();
    Share::reset();
    WorldModelFixture::TearDown();
}

Body& SkillFixture::body()
{
    return *model->getBody();
}

Ball& SkillFixture::ball(float x, float y, float vx, float vy)
{
    Ball& b = build->ball(x, y);
    // The builder places the ball; the velocity is set on it afterwards.
    b.getVel().setByCartesian(vx, vy);
    return b;
}

std::string SkillFixture::text(const std::unique_ptr<Command>& command)
{
    return command ? command->toString() : "null";
}
