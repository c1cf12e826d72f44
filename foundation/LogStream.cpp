#include "foundation/LogStream.h"

#include "foundation/Timer.h"

#include <cstdio>
#include <iostream>

namespace {

// Decimals of every float and double written to a log.
const int LOG_NUMBER_PRECISION = 2;

// Writes the number zero-filled to at least four digits between the two
// texts. The digits are formatted here, not by the output stream, so that its
// width, fill and adjustment stay as the log's writer set them.
void writeFourDigits(std::ostream& out, const char* before, int number, const char* after)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%s%04u%s", before, static_cast<unsigned>(number), after);
    out.write(text, length);
}

}

LogStream::LogStream(std::ostream* out, const Timer* timer)
    : out(nullptr)
    , timer(timer)
    , atLineStart(true)
{
    attach(out);
}

LogStream::~LogStream() = default;

void LogStream::attach(std::ostream* out)
{
    this->out = out;
    if (out == nullptr)
        return;
    out->setf(std::ios_base::fixed, std::ios_base::floatfield);
    out->precision(LOG_NUMBER_PRECISION);
}

LogStream& LogStream::operator<<(std::ostream& (*manipulator)(std::ostream&))
{
    if (out == nullptr)
        return *this;
    manipulator(*out);
    if (manipulator == static_cast<std::ostream& (*)(std::ostream&)>(std::endl))
        atLineStart = true;
    return *this;
}

LogStream& LogStream::operator<<(std::ios_base& (*manipulator)(std::ios_base&))
{
    if (out != nullptr)
        manipulator(*out);
    return *this;
}

bool LogStream::isActive() const
{
    return out != nullptr;
}

void LogStream::printCycleHeader()
{
    if (out == nullptr)
        return;
    const int cycle = timer != nullptr ? timer->getCycle() : 0;
    *out << std::endl;
    writeFourDigits(*out, "[", cycle, "]");
    *out << std::endl;
}

void LogStream::writeLinePrefix()
{
    atLineStart = false;
    const int ms = timer != nullptr ? timer->getElapsedMs() : 0;
    writeFourDigits(*out, "  ", ms, ". ");
}

LogNull::LogNull()
    : LogStream(nullptr, nullptr)
{
}

LogStdOut::LogStdOut(const Timer* timer)
    : LogStream(&std::cout, timer)
{
}

LogStdErr::LogStdErr(const Timer* timer)
    : LogStream(&std::cerr, timer)
{
}
