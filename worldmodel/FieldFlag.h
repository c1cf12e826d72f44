#ifndef WORLDMODEL_FIELDFLAG_H
#define WORLDMODEL_FIELDFLAG_H

#include "worldmodel/FieldMarker.h"

class FieldData;

// One of the 53 flags of the field, as seen in the current or an earlier see;
// the id is FieldData's flag id (0..52). The world model owns one per slot
// and fills them in the order a see lists them.
class FieldFlag : public FieldMarker {
public:
    FieldFlag() = default;
    ~FieldFlag() override = default;

    // After a see that named the flag: its position from the field data, the
    // seen distance and direction as headRelPos, deviations seenDist / 20.
    void updateBySee(const FieldData& fieldData);
};

#endif
