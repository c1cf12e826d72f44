#ifndef FOUNDATION_LOGSTREAM_H
#define FOUNDATION_LOGSTREAM_H

#include <ostream>

class Timer;

// One named log of the program (see Logger). Every line it writes reads
//
//     two blanks, the milliseconds since the current cycle began zero-filled to
//     at least four digits (more when needed), ". ", then the items
//
// and a line ends only with std::endl, which also flushes; a line feed inside a
// written text does not start a new prefixed line. Numbers are written in fixed
// notation with two decimals (2.5 as 2.50, -0.001 as -0.00).
//
// A stream without an output (LogNull) writes nothing and formats nothing: every
// insertion returns at once. A stream does not own its output or its clock
// (LogFile owns its file); the clock may be null, which reads as 0 ms, cycle 0.
// Streams have no locking.
class LogStream {
public:
    virtual ~LogStream();

    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;

    // Writes a value the output stream accepts (texts, numbers, Point, the
    // enumerations with printers, manipulator objects such as std::setprecision),
    // after the line prefix when it is the first item of a line.
    template <typename T>
    LogStream& operator<<(const T& value)
    {
        if (out == nullptr)
            return *this;
        if (atLineStart)
            writeLinePrefix();
        *out << value;
        return *this;
    }

    // Applies std::endl, std::flush and the like to the output; writes no
    // prefix. After std::endl the next item starts a new line.
    LogStream& operator<<(std::ostream& (*manipulator)(std::ostream&));

    // Applies std::fixed and the like to the output; writes no prefix.
    LogStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&));

    // False for a stream that writes nothing.
    bool isActive() const;

    // Writes the header that opens a cycle: an empty line, then the clock's
    // cycle in square brackets zero-filled to four digits ("[0042]"), each line
    // ended with std::endl. Call it at the start of a line.
    void printCycleHeader();

protected:
    // A null `out` makes a stream that writes nothing.
    LogStream(std::ostream* out, const Timer* timer);

    // Makes `out` the output and sets its number format (fixed, two decimals),
    // for subclasses whose output exists only after the base is built.
    void attach(std::ostream* out);

private:
    void writeLinePrefix();

    std::ostream* out;
    const Timer* timer;
    bool atLineStart;
};

// Writes nothing; what every name resolves to until it is registered.
class LogNull : public LogStream {
public:
    LogNull();
};

// Writes to standard output. This sets the number format of std::cout itself.
class LogStdOut : public LogStream {
public:
    explicit LogStdOut(const Timer* timer);
};

// Writes to standard error. This sets the number format of std::cerr itself.
class LogStdErr : public LogStream {
public:
    explicit LogStdErr(const Timer* timer);
};

#endif
