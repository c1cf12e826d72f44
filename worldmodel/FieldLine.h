#ifndef WORLDMODEL_FIELDLINE_H
#define WORLDMODEL_FIELDLINE_H

#include "worldmodel/FieldMarker.h"

class FieldData;

// One of the four boundary lines, as seen in the current or an earlier see;
// the id is FieldData's line id (0..3). The body's self-localisation takes
// its direction from the nearest seen line: headRelPos and prependOrient.
class FieldLine : public FieldMarker {
public:
    FieldLine() = default;
    ~FieldLine() override = default;

    // After a see that named the line: a point of the line from the field
    // data as pos, the seen distance and direction as headRelPos, deviations
    // seenDist / 20, and the line's outward direction as prependOrient.
    void updateBySee(const FieldData& fieldData);

    // The direction in degrees pointing out of the field across the line,
    // from the field data at the last updateBySee (0 before the first).
    float getPrependOrient() const { return prependOrient; }

private:
    float prependOrient = 0;
};

#endif
