#include "support/SkillFixture.h"

#include "foundation/Command.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelUtilities.h"

void SkillFixture::SetUp()
{
    WorldModelFixture::SetUp();
    model = std::make_unique<WorldModelUtilities>();
    build = std::make_unique<WorldModelBuilder>(*model);
    Body& body = *model->getBody();
    body.setStamina(8000);
    body.setEffort(1);
}

void SkillFixture::TearDown()
{
    build.reset();
    model.reset();
    WorldModelFixture::TearDown();
}

std::string SkillFixture::text(const std::unique_ptr<Command>& command)
{
    return command ? command->toString() : "null";
}
