#ifndef DEFENCE_BLOCKDECISION_H
#define DEFENCE_BLOCKDECISION_H

#include <memory>

class Command;
class DecideCommonTypes;
class Player;
class WorldModel;

// The blocking decision: whether this player blocks the opponent with the
// ball, and how.
//
// Until the blocking decision is built this stand-in never blocks.
class BlockDecision {
public:
    explicit BlockDecision(const WorldModel& worldModel);
    ~BlockDecision();

    // True when this player blocks; engaged, the mark target (or null), the
    // area number and the regular blocker come from the marking decision.
    bool execute(DecideCommonTypes& form, bool engaged, const Player* markTarget, int areaNumber, int blocker);
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
};

#endif
