/*
 * Tests LogFile, a log stream that writes the log's millisecond-prefixed lines and cycle headers
 * to a named file, timed by a VirtualTimer the test sets. Opening the file empties it. A path that
 * cannot be opened leaves the stream inactive after one message on std::cerr. Temporary paths
 * carry the process id, so concurrent test processes do not share files.
 */
#include "foundation/LogFile.h"

#include "foundation/VirtualTimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string temporaryPath(const std::string& name)
{
    return testing::TempDir() + "LogFileTest-" + std::to_string(getpid()) + "-" + name;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sends std::cerr into a string while it lives.
class StandardErrorCapture {
public:
    // captured is declared before saved, so it is already constructed when its buffer is swapped
    // into std::cerr here.
    StandardErrorCapture()
        : saved(std::cerr.rdbuf(captured.rdbuf()))
    {
    }
    ~StandardErrorCapture() { std::cerr.rdbuf(saved); }
    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* saved;
};

}

// The file is emptied at opening, each std::endl reaches it at once, and it
// keeps the log's line format.
TEST(LogFile, TruncatesAndWritesFlushedLines)
{
    const std::string path = temporaryPath("main.log");
    std::ofstream(path) << "old content of an earlier game\n";

    VirtualTimer timer;
    {
        LogFile log(path, &timer);
        EXPECT_TRUE(log.isActive());
        EXPECT_EQ(log.getFileName(), path);
        EXPECT_EQ(readFile(path), "");

        timer.reset(42);
        log.printCycleHeader();
        timer.setElapsedMs(37);
        log << "RecStr: " << 0.5f << std::endl;
        // The header starts with an empty line and pads the cycle to four digits, and the float
        // comes out with two decimals.
        EXPECT_EQ(readFile(path), "\n[0042]\n  0037. RecStr: 0.50\n");
        log << "unfinished";
    }
    // Text without std::endl reaches the file only when the LogFile is destroyed at the end of the
    // block.
    EXPECT_EQ(readFile(path), "\n[0042]\n  0037. RecStr: 0.50\n  0037. unfinished");
    std::remove(path.c_str());
}

TEST(LogFile, UnopenableFileIsReportedOnceAndWritesNothing)
{
    const std::string path = temporaryPath("no-such-folder/main.log");
    StandardErrorCapture standardError;
    VirtualTimer timer;
    LogFile log(path, &timer);
    log << "lost" << 1.5 << std::endl;
    log.printCycleHeader();

    EXPECT_FALSE(log.isActive());
    EXPECT_EQ(standardError.text(), "Cannot open log file " + path + "\n");
    std::ifstream probe(path);
    EXPECT_FALSE(probe.is_open());
}
