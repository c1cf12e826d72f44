#ifndef AGENT_POINTTODECISION_H
#define AGENT_POINTTODECISION_H

#include <memory>

class Command;
class WorldModel;

// Shows the player's stamina to its teammates with the pointing arm. At or
// below a threshold (6000 in play on, 7000 in every other play mode) the
// player points 1000 m away in the absolute direction (program convention)
// that maps stamina 2400 and below to 0 degrees and the threshold to 270
// degrees, linearly in between; teammates that see the arm read the stamina
// back from that direction. Above the threshold an arm that still points is
// lowered ("(pointto off)"), otherwise nothing is sent. While the server does
// not let the arm move yet, nothing is sent at all.
//
// The agent owns one for the whole run; it reads the world model's play mode
// and own body.
class PointToDecision {
public:
    explicit PointToDecision(WorldModel* worldModel);
    ~PointToDecision();

    // Builds this cycle's command: a PointToCommand, or an EmptyCommand when
    // nothing is to be sent.
    void decide();
    // The command of the last decide, handed to the caller; null once taken
    // (and before the first decide).
    std::unique_ptr<Command> getCommand();

private:
    WorldModel* worldModel;
    std::unique_ptr<Command> command;
};

#endif
