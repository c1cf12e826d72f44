#ifndef ATTACK_ADVANCEDACTION_H
#define ATTACK_ADVANCEDACTION_H

#include <memory>

class Command;
class DecideCommonTypes;
class WorldModel;

// The base of the attack skills that are valued first and executed
// afterwards, when their caller has chosen them: getValue, then, only for
// the chosen skill, execute and getCommand.
//
// Ownership: the command execute prepares belongs to the skill until
// getCommand hands it to the caller; a command never handed out dies with
// the skill. The world model is only read and must outlive the skill.
class AdvancedAction {
public:
    explicit AdvancedAction(const WorldModel& worldModel);
    virtual ~AdvancedAction();
    AdvancedAction(const AdvancedAction&) = delete;
    AdvancedAction& operator=(const AdvancedAction&) = delete;

    // Prepares the command of the chosen skill and returns it, still owned
    // by the skill (null when there is none); may write the cycle's
    // requests into the record.
    virtual const Command* execute(DecideCommonTypes& form) = 0;
    // The skill's value for this cycle; builds what execute needs.
    virtual float getValue() = 0;
    // Hands the command execute prepared to the caller; null before execute
    // and after the first call.
    virtual std::unique_ptr<Command> getCommand();

protected:
    std::unique_ptr<Command> command;
    const WorldModel& worldModel;
};

#endif
