#include "agent/PointToDecision.h"

#include "foundation/Angle.h"
#include "foundation/Command.h"
#include "foundation/Interpolation.h"
#include "foundation/Logger.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModel.h"

namespace {

// Stamina at and below which the player points, by play mode.
const float PLAY_ON_THRESHOLD = 6000;
const float OTHER_THRESHOLD = 7000;
// Stamina shown as direction 0.
const float LOWEST_STAMINA = 2400;
// Direction (degrees) of the lowest and of the threshold stamina.
const float LOWEST_DIRECTION = 0;
const float HIGHEST_DIRECTION = 270;
// Metres to the pointed-at spot.
const float POINT_DISTANCE = 1000;

} // namespace

PointToDecision::PointToDecision(WorldModel* worldModel) : worldModel(worldModel) {}

PointToDecision::~PointToDecision() = default;

std::unique_ptr<Command> PointToDecision::getCommand()
{
    return std::move(command);
}

void PointToDecision::decide()
{
    logger["MainLog"] << "PointToDecision::decide" << std::endl;
    const float threshold = worldModel->getPlayMode() == PM_PLAY_ON ? PLAY_ON_THRESHOLD : OTHER_THRESHOLD;
    const Body& body = *worldModel->getBody();

    if (body.getArmMovable() != 0) {
        command.reset(new EmptyCommand());
        return;
    }
    const float stamina = body.getStamina();
    if (stamina > threshold) {
        if (body.getArmExpires() != 0)
            command.reset(new PointToCommand(false));
        else
            command.reset(new EmptyCommand());
        return;
    }
    const float staminaDirection =
        linearInterpolate(stamina, LOWEST_STAMINA, threshold, LOWEST_DIRECTION, HIGHEST_DIRECTION);
    command.reset(new PointToCommand(POINT_DISTANCE, angleDifference(staminaDirection, body.getHeadDir())));
}
