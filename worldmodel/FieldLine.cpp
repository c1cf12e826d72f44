/*
 * Places a seen line and records its side-mirrored outward direction.
 */
#include "worldmodel/FieldLine.h"

#include "worldmodel/FieldData.h"

void FieldLine::updateBySee(const FieldData& fieldData)
{
    placeBySee(fieldData.getLinePos(id));
    prependOrient = fieldData.getPrependOrient(id);
}
