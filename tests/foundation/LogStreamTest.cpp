#include "foundation/LogStream.h"

#include "foundation/VirtualTimer.h"
#include "support/CapturingLogStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <limits>
#include <string>

namespace {

// A value that counts how often it is formatted.
struct FormatProbe {
    int* formatted;
};

std::ostream& operator<<(std::ostream& out, const FormatProbe& probe)
{
    ++*probe.formatted;
    return out << "probe";
}

// A stream's number format, given back when the object ends.
class KeptFormat {
public:
    explicit KeptFormat(std::ostream& stream) : stream(stream), flags(stream.flags()), precision(stream.precision()) {}
    ~KeptFormat()
    {
        stream.flags(flags);
        stream.precision(precision);
    }

private:
    std::ostream& stream;
    const std::ios_base::fmtflags flags;
    const std::streamsize precision;
};

}

TEST(LogStream, PrefixesEachLineWithTheMillisecondsOfItsFirstItem)
{
    struct Case { int ms; const char* line; };
    const Case cases[] = {
        {0, "  0000. RecStr: (see 0)\n"},
        {7, "  0007. RecStr: (see 0)\n"},
        {37, "  0037. RecStr: (see 0)\n"},
        {9991, "  9991. RecStr: (see 0)\n"},
        {12345, "  12345. RecStr: (see 0)\n"},
    };
    for (const Case& c : cases) {
        VirtualTimer timer;
        CapturingLogStream log(&timer);
        timer.setElapsedMs(c.ms);
        log << "RecStr: " << std::string("(see 0)") << std::endl;
        EXPECT_EQ(log.text(), c.line) << c.ms;
    }
}

// The prefix is taken once per line; a line feed inside a text and std::flush
// do not start a new prefixed line, only std::endl does.
TEST(LogStream, OnlyEndlStartsANewPrefixedLine)
{
    VirtualTimer timer;
    CapturingLogStream log(&timer);
    timer.setElapsedMs(5);
    log << "a";
    timer.setElapsedMs(9);
    log << "b\nc" << std::flush << 'd' << std::endl << "e" << std::endl;
    EXPECT_EQ(log.text(), "  0005. ab\ncd\n  0009. e\n");
}

TEST(LogStream, EndlAtLineStartWritesAnEmptyLineWithoutPrefix)
{
    VirtualTimer timer;
    CapturingLogStream log(&timer);
    timer.setElapsedMs(12);
    log << std::endl << "x" << std::endl << std::endl;
    EXPECT_EQ(log.text(), "\n  0012. x\n\n");
}

TEST(LogStream, WritesNumbersFixedWithTwoDecimals)
{
    CapturingLogStream log;
    log << 3.14159f << ' ' << 2.5 << ' ' << -0.001 << ' ' << 0.0f << ' ' << 1234.567 << ' ' << -7 << ' '
        << 4000000000u << ' ' << std::numeric_limits<std::uint64_t>::max() << std::endl;
    EXPECT_EQ(log.text(), "  0000. 3.14 2.50 -0.00 0.00 1234.57 -7 4000000000 18446744073709551615\n");
}

// A manipulator object is a value: at the start of a line it gets the prefix.
// Manipulator functions (std::flush, std::scientific) write no prefix.
TEST(LogStream, ManipulatorObjectsAreValuesAndManipulatorFunctionsAreNot)
{
    VirtualTimer timer;
    CapturingLogStream log(&timer);
    timer.setElapsedMs(3);
    log << std::setprecision(6) << 1.5 << std::setprecision(2) << ' ' << 1.5 << std::endl;
    log << std::flush << std::scientific;
    timer.setElapsedMs(4);
    log << 1.5 << std::endl;
    EXPECT_EQ(log.text(), "  0003. 1.500000 1.50\n  0004. 1.50e+00\n");
}

// The zero fill of the prefix does not leak into the writer's own widths.
TEST(LogStream, PrefixLeavesWidthAndFillToTheWriter)
{
    CapturingLogStream log;
    log << std::setw(3) << 7 << std::endl;
    log << "n=" << std::setw(4) << 42 << std::endl;
    EXPECT_EQ(log.text(), "  0000.   7\n  0000. n=  42\n");
}

TEST(LogStream, CycleHeaderIsAnEmptyLineAndTheCycleInBrackets)
{
    struct Case { int cycle; const char* text; };
    for (const Case& c : {Case{5, "\n[0005]\n  0000. go\n"}, Case{42, "\n[0042]\n  0000. go\n"},
                          Case{6000, "\n[6000]\n  0000. go\n"}, Case{12345, "\n[12345]\n  0000. go\n"}}) {
        VirtualTimer timer;
        CapturingLogStream log(&timer);
        timer.reset(c.cycle);
        log.printCycleHeader();
        log << "go" << std::endl;
        EXPECT_EQ(log.text(), c.text) << c.cycle;
    }
}

TEST(LogStream, WithoutClockPrefixAndHeaderReadZero)
{
    CapturingLogStream log;
    log << "first" << std::endl;
    log.printCycleHeader();
    EXPECT_EQ(log.text(), "  0000. first\n\n[0000]\n");
}

TEST(LogStream, NullStreamIsInactiveAndFormatsNothing)
{
    int formatted = 0;
    LogNull null;
    EXPECT_FALSE(null.isActive());
    null << FormatProbe{&formatted} << 1.5 << std::endl;
    null.printCycleHeader();
    EXPECT_EQ(formatted, 0);

    CapturingLogStream log;
    EXPECT_TRUE(log.isActive());
    log << FormatProbe{&formatted} << std::endl;
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(log.text(), "  0000. probe\n");
}

// The console streams set the number format of the process's own streams.
TEST(LogStream, ConsoleStreamsSetTheirStreamsNumberFormat)
{
    const KeptFormat keptOut(std::cout), keptErr(std::cerr);
    LogStdOut out(nullptr);
    LogStdErr err(nullptr);
    for (std::ostream* stream : {static_cast<std::ostream*>(&std::cout), static_cast<std::ostream*>(&std::cerr)}) {
        EXPECT_EQ(stream->flags() & std::ios_base::floatfield, std::ios_base::fixed);
        EXPECT_EQ(stream->precision(), 2);
    }
    EXPECT_TRUE(out.isActive());
    EXPECT_TRUE(err.isActive());
}
