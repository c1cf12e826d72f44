/*
 * Keeps one registry shared by every Logger: the first Logger constructed creates it, and all
 * lookups, registrations and removals then go through it.
 */
#include "foundation/Logger.h"

#include "foundation/Assert.h"

#include <utility>

// Constant-initialised (empty) before any constructor runs, so the first Logger
// finds it whatever the order of static initialisation.
std::unique_ptr<Logger::LogStreams> Logger::logStreams;

Logger logger;

Logger::LogStreams::~LogStreams() = default;

Logger::Logger()
{
    // A later Logger finds the registry already there and keeps it, so streams registered through
    // any Logger are seen by all.
    if (!logStreams)
        logStreams = std::make_unique<LogStreams>();
}

Logger::~Logger() = default;

LogStream& Logger::operator[](const std::string& name) const
{
    ASSERT(logStreams);
    const auto found = logStreams->streams.find(name);
    if (found == logStreams->streams.end())
        return logStreams->nullStream;
    return *found->second;
}

bool Logger::add(const std::string& name, std::unique_ptr<LogStream> stream)
{
    ASSERT(logStreams);
    ASSERT(stream);
    // On a duplicate name try_emplace leaves the map as it was, and the offered stream dies with
    // the argument.
    return logStreams->streams.try_emplace(name, std::move(stream)).second;
}

bool Logger::remove(const std::string& name)
{
    ASSERT(logStreams);
    return logStreams->streams.erase(name) == 1;
}

void Logger::reset()
{
    ASSERT(logStreams);
    logStreams->streams.clear();
}
