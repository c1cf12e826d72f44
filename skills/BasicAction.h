#ifndef SKILLS_BASICACTION_H
#define SKILLS_BASICACTION_H

#include "foundation/Command.h"

#include <memory>

// A basic action turns one target (an angle, a point, a kick goal, a place to
// run to) into exactly one server command. All work is done in the
// constructor, which builds the command; getCommand hands it to the caller.
// Besides the command an action keeps what it computed, for the caller to
// read through the accessors of its class.
//
// Actions are short-lived: a caller builds one as a local object, takes the
// command, reads the accessors and lets the action go in the same call. An
// action that needs another one builds the inner action, takes its command
// and copies its computed fields.
//
// Ownership: the action owns its command until the caller takes it; a
// command that nobody takes is freed with the action.
class BasicAction {
public:
    BasicAction() = default;
    BasicAction(const BasicAction&) = delete;
    BasicAction& operator=(const BasicAction&) = delete;
    virtual ~BasicAction();

    // Hands the built command over to the caller. Null when the action built
    // none (only the actions that say so) and on every call after the first.
    virtual std::unique_ptr<Command> getCommand();

protected:
    std::unique_ptr<Command> command;
};

#endif
