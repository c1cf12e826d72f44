/*
 * Tests the global logger, a registry of named log streams that every Logger object shares. A
 * lookup by the exact, case-sensitive name gives the registered stream, and any other name gives
 * one shared inactive stream that discards what is written. add keeps the first stream registered
 * under a name and destroys any stream it refuses. reset destroys every registered stream and lets
 * names be registered again.
 */
#include "foundation/Logger.h"

#include "foundation/VirtualTimer.h"
#include "fuzz/RegisteredLogs.h"
#include "support/CapturingLogStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A stream that tells when it is destroyed.
class WatchedStream : public LogNull {
public:
    // Sets *destroyed when destroyed, so a test can see when the registry lets go of a stream it
    // was given.
    explicit WatchedStream(bool* destroyed)
        : destroyed(destroyed)
    {
    }
    ~WatchedStream() override { *destroyed = true; }

private:
    bool* destroyed;
};

}

TEST(Logger, UnregisteredNamesShareOneInactiveStream)
{
    LogStream& main = logger["MainLog"];
    EXPECT_FALSE(main.isActive());
    EXPECT_EQ(&logger["DrawLog"], &main);
    // Writing to the shared inactive stream is accepted and leaves nothing behind.
    main << "discarded " << 1.5 << std::endl;
}

TEST(Logger, FindsTheRegisteredStreamByItsExactName)
{
    RegisteredLogs restored;
    CapturingLogStream& main = CapturingLogStream::install("MainLog");
    EXPECT_EQ(&logger["MainLog"], &main);
    // Names differing only in case or a trailing blank fall through to the inactive stream.
    EXPECT_FALSE(logger["mainlog"].isActive());
    EXPECT_FALSE(logger["MainLog "].isActive());
    EXPECT_FALSE(logger["OfflineLog"].isActive());

    logger["MainLog"] << "RecStr: " << 2 << std::endl;
    EXPECT_EQ(main.text(), "  0000. RecStr: 2\n");
}

// Every Logger object reads and fills the same registry.
TEST(Logger, AllLoggersShareOneRegistry)
{
    RegisteredLogs restored;
    Logger other;
    VirtualTimer timer;
    EXPECT_TRUE(other.add("DrawLog", std::make_unique<CapturingLogStream>(&timer)));
    EXPECT_TRUE(logger["DrawLog"].isActive());
    EXPECT_EQ(&other["DrawLog"], &logger["DrawLog"]);
}

TEST(Logger, SecondAddUnderARegisteredNameKeepsTheFirst)
{
    RegisteredLogs restored;
    CapturingLogStream& first = CapturingLogStream::install("MainLog");
    bool offeredDestroyed = false;
    // The refused stream is already destroyed when add returns false, and lookups still give the
    // first one.
    EXPECT_FALSE(logger.add("MainLog", std::make_unique<WatchedStream>(&offeredDestroyed)));
    EXPECT_TRUE(offeredDestroyed);
    EXPECT_EQ(&logger["MainLog"], &first);
}

TEST(Logger, ResetEmptiesTheRegistry)
{
    RegisteredLogs restored;
    bool destroyed = false;
    EXPECT_TRUE(logger.add("OfflineLog", std::make_unique<WatchedStream>(&destroyed)));
    CapturingLogStream::install("MainLog");
    // reset destroys the streams it held, so the name falls back to the inactive stream until it
    // is installed again.
    Logger::reset();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(logger["MainLog"].isActive());

    CapturingLogStream& again = CapturingLogStream::install("MainLog");
    EXPECT_EQ(&logger["MainLog"], &again);
}

TEST(LoggerDeathTest, NullStreamCannotBeRegistered)
{
    EXPECT_DEATH(logger.add("MainLog", nullptr), "Assertion `stream' failed");
}
