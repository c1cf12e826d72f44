#ifndef WORLDMODEL_FIELDGOAL_H
#define WORLDMODEL_FIELDGOAL_H

#include "worldmodel/FieldMarker.h"

class FieldData;
class SExpression;

// One of the two goals (the centre of its goal line), as seen in the current
// or an earlier see; the id is FieldData's goal id (0..1).
class FieldGoal : public FieldMarker {
public:
    FieldGoal() = default;
    ~FieldGoal() override = default;

    // After a see that named the goal: its position from the field data, the
    // seen distance and direction as headRelPos, deviations seenDist / 20.
    void updateBySee(const FieldData& fieldData);

    // Reads a goal entry of the coach's global view, (name x y) in the
    // server's frame: pos := (x, -y), seenTime := time, id := id, the seen
    // direction and both changes the missing-value marker (seenDir and
    // seenDirChange -NO_VALUE, seenDistChange NO_VALUE). A missing element or
    // one that is no finite number throws MessageError and changes nothing.
    void parseFullState(int id, const SExpression& entry, unsigned int time);
};

#endif
