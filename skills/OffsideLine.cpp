#include "skills/OffsideLine.h"

#include "worldmodel/Ball.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModelBase.h"

#include <algorithm>
#include <cmath>

namespace {

// The line before anything is known.
constexpr float NO_LINE = -65535;
// Opponents known by number count up to this many cycles since seen or heard.
constexpr unsigned int MAX_IDENTIFIED_AGE = 9;
// A strip wider than the field: every opponent counts.
constexpr float WHOLE_WIDTH = 1000;

} // namespace

float getOffsideLine(const WorldModelBase* worldModel)
{
    return getOffsideLine(worldModel, 0, WHOLE_WIDTH, Object::NO_COUNT);
}

float getOffsideLine(const WorldModelBase* worldModel, float y, float halfWidth, unsigned int halfKnownMaxAge)
{
    const auto inStrip = [y, halfWidth](const Player& player) {
        return std::fabs(player.getPos().getY() - y) < halfWidth;
    };

    bool goalieKnown = false;
    float line = NO_LINE;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        const Player* opponent = worldModel->fullPlayer(TID_OPPONENT, i);
        if (opponent == nullptr)
            continue;
        if (opponent->isValid() && opponent->isGoalie())
            goalieKnown = true;
        if (opponent->getSimCounter() <= MAX_IDENTIFIED_AGE && !opponent->isGoalie() && inStrip(*opponent))
            line = std::max(line, opponent->getPos().getX());
    }

    // Without a known goalkeeper the deepest opponent known only by team may
    // be the goalkeeper: it is held back, and the others count.
    float deepest = NO_LINE;
    float others = NO_LINE;
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        const Player* opponent = worldModel->halfPlayer(TID_OPPONENT, i);
        if (opponent == nullptr || !opponent->isValid() || opponent->getSimCounter() > halfKnownMaxAge
            || opponent->isGoalie() || !inStrip(*opponent))
            continue;
        const float x = opponent->getPos().getX();
        if (goalieKnown) {
            line = std::max(line, x);
        } else if (x > deepest) {
            others = std::max(others, deepest);
            deepest = x;
        } else {
            others = std::max(others, x);
        }
    }
    line = std::max(line, others);

    line = std::max(line, worldModel->getBall()->getPos().getX());
    return std::max(line, 0.0f);
}
