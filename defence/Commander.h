#ifndef DEFENCE_COMMANDER_H
#define DEFENCE_COMMANDER_H

class DecideCommonTypes;
class WorldModel;

// Player 11's command of the defence for one cycle: the defenders' areas, the
// marking table, its say requests and attention. It leaves the body command
// alone.
//
// Until the commander is built this stand-in commands nothing.
class Commander {
public:
    explicit Commander(const WorldModel& worldModel);

    // Commands the defence for this cycle through the record's say form.
    void execute(DecideCommonTypes& form);

private:
    const WorldModel& worldModel;
};

#endif
