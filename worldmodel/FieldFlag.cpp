/*
 * Puts a seen flag at its fixed, side-mirrored field position.
 */
#include "worldmodel/FieldFlag.h"

#include "worldmodel/FieldData.h"

void FieldFlag::updateBySee(const FieldData& fieldData)
{
    placeBySee(fieldData.getFlagPos(id));
}
