/*
 * Places a seen goal at its fixed position, or reads it from the coach's global view.
 */
#include "worldmodel/FieldGoal.h"

#include "foundation/SExpression.h"
#include "worldmodel/FieldData.h"

void FieldGoal::updateBySee(const FieldData& fieldData)
{
    placeBySee(fieldData.getGoalPos(id));
}

void FieldGoal::parseFullState(int goalId, const SExpression& entry, unsigned int time)
{
    const float x = entry.atomAt(1).asFloat();
    const float y = entry.atomAt(2).asFloat();
    checkFullState(x, y);
    markNoRelativeSighting();
    // The server's y axis is flipped into the program's frame.
    pos.setByCartesian(x, -y);
    seenTime = time;
    id = goalId;
}
