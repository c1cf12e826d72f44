#ifndef WORLDMODEL_FIELDMARKER_H
#define WORLDMODEL_FIELDMARKER_H

#include "foundation/Point.h"
#include "worldmodel/Object.h"

class SExpression;

// What the fixed markers of the field (FieldFlag, FieldGoal, FieldLine) share:
// the marker's id in FieldData's tables, the reading of its see entry and its
// placement after a see. A marker's values are rewritten by each see that
// names it and otherwise keep the last sighting. Its relPos and bodyRelPos
// are not maintained; the body's self-localisation reads headRelPos.
class FieldMarker : public Object {
public:
    ~FieldMarker() override = default;

    // Object::parse of the entry, then id := id (the id FieldData gives for
    // the entry's name). A bad entry throws MessageError and changes nothing.
    void parse(int id, const SExpression& entry, unsigned int time);

    int getId() const { return id; }

protected:
    // Id 0 and Object's starting values.
    FieldMarker() = default;

    // After a see that named the marker: pos := the marker's fixed position,
    // headRelPos := the seen distance in the seen direction, posDeviation and
    // posDeviation2 := seenDist / 20.
    void placeBySee(const Point& position);

    int id = 0;
};

#endif
