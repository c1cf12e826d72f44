#ifndef DEFENCE_MARKDECISION_H
#define DEFENCE_MARKDECISION_H

#include <memory>

class Command;
class Player;
class Rectangle;
class WorldModel;

// The marking decision: which opponent this player marks or blocks.
//
// Until the marking decision is built this stand-in answers that the
// player has nothing to mark (decide is true, with no target, no mark and no
// block), so that no defender searches for a lost target.
class MarkDecision {
public:
    explicit MarkDecision(const WorldModel& worldModel);
    ~MarkDecision();

    // False only when the player is a marker whose target is lost and must
    // be searched for.
    bool decide(const Rectangle& area, int areaNumber);
    // The mark target (an opponent), or null.
    const Player* getMarkTarget() const { return markTarget; }
    // The player marks its target.
    bool getMarkValue() const { return false; }
    // The player blocks its target.
    bool getBlockMarkValue() const { return false; }
    // The regular blocker's uniform number (2 to 8), 50 for none.
    int getBlocker() const { return NO_BLOCKER; }

    static const int NO_BLOCKER = 50;
    // Hands the chosen command to the caller; null when none was chosen.
    std::unique_ptr<Command> getCommand();

private:
    const WorldModel& worldModel;
    std::unique_ptr<Command> command;
    const Player* markTarget = nullptr;
};

#endif
