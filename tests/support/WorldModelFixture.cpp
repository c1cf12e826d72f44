/*
 * Gives each world model test the Alpha configuration and a capturing main log in SetUp. TearDown
 * resets the logger and the configuration, so no test sees another's settings or log text.
 */
#include "support/WorldModelFixture.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/SExpression.h"
#include "support/CapturingLogStream.h"
#include "support/WorldModelDriver.h"

void WorldModelFixture::SetUp()
{
    WorldModelDriver::configure("Alpha");
    mainLog = &CapturingLogStream::install("MainLog");
}

void WorldModelFixture::TearDown()
{
    Logger::reset();
    Config::reset();
}

std::unique_ptr<SExpression> WorldModelFixture::parse(const std::string& text)
{
    return SExpression::parseMessage(text);
}

bool WorldModelFixture::logged(const std::string& text) const
{
    return mainLog->text().find(text) != std::string::npos;
}
