#ifndef TESTS_FUZZ_MUTEDSTANDARDOUTPUT_H
#define TESTS_FUZZ_MUTEDSTANDARDOUTPUT_H

#include <iostream>
#include <streambuf>

// While the object lives, what the code writes to std::cout (a role's
// "Player 10 connected." at every init reply) goes nowhere; the fuzzer's own
// reports go to standard error and stay.
class MutedStandardOutput {
public:
    MutedStandardOutput() : previous(std::cout.rdbuf(&nowhere)) {}
    ~MutedStandardOutput() { std::cout.rdbuf(previous); }

    MutedStandardOutput(const MutedStandardOutput&) = delete;
    MutedStandardOutput& operator=(const MutedStandardOutput&) = delete;

private:
    // A buffer that takes every character and keeps none.
    class Nowhere : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char_type*, std::streamsize count) override { return count; }
    };

    Nowhere nowhere;
    std::streambuf* previous;
};

#endif
