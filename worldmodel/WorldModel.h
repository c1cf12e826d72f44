#ifndef WORLDMODEL_WORLDMODEL_H
#define WORLDMODEL_WORLDMODEL_H

#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModelHear.h"

// The player's world model, the top of the chain (the coach's model derives
// from it): it adds the global fast intercept table, refreshed once per
// decision, and the expiry of heard marks after each "sense_body".
//
// The first WorldModel of the process loads the four process-wide
// positioning tables from "./Configs/" (relative to the working directory;
// a table missing or without data ends start-up with a message and status
// 1), logs "PEXUN: " with the goalkeeper's before-kick-off place for a ball
// at (100, 100), and writes the default post numbers. Later models reuse the
// tables and leave the posts as they are.
class WorldModel : public WorldModelHear {
public:
    WorldModel();
    ~WorldModel() override;

    // The whole state of another model (WorldModelBase's assignment and the
    // hearing layer's members). The global table, which points into its own
    // model, is not copied: this model's table is built afresh at its next
    // updateFastIC.
    WorldModel& operator=(const WorldModel& other);

    // The global table: who reaches the ball first this cycle (valid after
    // updateFastIC).
    FastIC& getFastIC() { return fastIC; }
    const FastIC& getFastIC() const { return fastIC; }

    // Refills the global table with every player of this model and the
    // model's ball and calculates it (60 cycles at most, counting limits
    // ignored until the body reaches). The table itself is built at the first
    // call, which needs the server parameters and player types. Each step is
    // written to the main log.
    void updateFastIC();

    // After each "sense_body": forgets the heard marks unless a teammate's
    // say message arrived this cycle (WorldModelHear::expireHeardMarks).
    virtual void updateHeardMarks();

    // For tests: the process back to "no world model built yet", so that the
    // next construction loads the tables and the posts again.
    static void resetSetUp();

private:
    // Loads the positioning tables and the post defaults once per process.
    static void setUpProcess();

    FastIC fastIC;
    bool fastICBuilt;
};

#endif
