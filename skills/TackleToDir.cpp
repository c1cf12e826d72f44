/*
 * Tackles towards a direction by handing the job to TackleToPoint and taking over its result.
 */
#include "skills/TackleToDir.h"

#include "skills/TackleToPoint.h"
#include "worldmodel/Ball.h"
#include "worldmodel/WorldModel.h"

TackleToDir::TackleToDir(const WorldModel* worldModel, float direction, const Body& body, bool flag)
{
    Vector along;
    // The distance only places a point on the ray; TackleToPoint reads just the direction from the
    // ball to it.
    along.setByPolar(TARGET_DISTANCE, direction);
    TackleToPoint tackle(worldModel, (worldModel->getBall()->getPos() + along).asPoint(), body, flag);
    takeOver(tackle);
}
