#ifndef FOUNDATION_MESSAGEERROR_H
#define FOUNDATION_MESSAGEERROR_H

#include <stdexcept>
#include <string>

// A message from the server that cannot be read: its text is not a well-formed
// S-expression, or a reader asked it for something it does not hold (a missing
// element or child list, an atom that is not a number, ...). what() says what
// was wrong. The message loop catches it around parsing and reading one
// message, logs the raw text and drops the message; server input never ends
// the process.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(const std::string& what) : std::runtime_error(what) {}
};

#endif
