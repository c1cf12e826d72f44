#ifndef TESTS_FUZZ_OPENINGSETUP_H
#define TESTS_FUZZ_OPENINGSETUP_H

#include "foundation/Config.h"
#include "foundation/ConfigFile.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/PositioningTable.h"
#include "worldmodel/WorldModelUtilities.h"

// The process-wide set-up a role reads while it handles messages, as its
// opening left it: the configuration "Agent", the four positioning tables,
// the posts (the defaults) and the deciders' state (its start values: the
// opening runs no decision). keep() takes it after the opening, putBack()
// gives it back before an input. The role is built once per process; in the
// test binary another test may have emptied or changed these (Config::reset,
// the fixtures' resets, its own decisions) between two uses of the role.
class OpeningSetUp {
public:
    void keep()
    {
        agentConfig = config["Agent"];
        playOn = WorldModelUtilities::getPlayOnPositioning();
        beforeKickOff = WorldModelUtilities::getBeforeKickOffPositioning();
        nonPlayOn = WorldModelUtilities::getNonPlayOnPositioning();
        offense = WorldModelUtilities::getOffensePositioning();
    }
    void putBack() const
    {
        config.add("Agent");
        config["Agent"] = agentConfig;
        WorldModelUtilities::getPlayOnPositioning() = playOn;
        WorldModelUtilities::getBeforeKickOffPositioning() = beforeKickOff;
        WorldModelUtilities::getNonPlayOnPositioning() = nonPlayOn;
        WorldModelUtilities::getOffensePositioning() = offense;
        WorldModelUtilities::resetPostNums();
        WorldModelUtilities::initPostNums();
        DecisionState::reset();
    }

private:
    ConfigFile agentConfig;
    PositioningTable playOn;
    PositioningTable beforeKickOff;
    PositioningTable nonPlayOn;
    PositioningTable offense;
};

#endif
