/*
 * Replays the shared transcript until a see shows a moving ball at a middle distance with at least
 * three opponents known, and counts the valid opponents both for that test and for the benchmarks.
 */
#include "benchmarks/support/InterceptSituation.h"

#include "benchmarks/support/BenchmarkInput.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

InterceptSituation::InterceptSituation()
{
    if (transcript.get() == nullptr) {
        error = "cannot reach the repository's Configs/";
        return;
    }
    const bool reached = transcript.replayUntil([](const WorldModel& model) {
        const Ball& ball = *model.getBall();
        const float distance = ball.getDistance(*model.getBody());
        // Both bounds are strict: a ball exactly 5 or 20 m away, or moving at exactly 0.3, does
        // not stop the replay.
        return ball.isSeen() && distance > 5 && distance < 20 && ball.getVel().getMagnitude() > 0.3f
               && countValidOpponents(model) >= 3;
    });
    if (!reached)
        error = std::string("no situation with a moving ball in ") + BenchmarkInput::PLAYER_TRANSCRIPT;
}

int InterceptSituation::countValidOpponents(const WorldModel& model)
{
    int count = 0;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
        if (model.fullPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    // Opponents known only by team count as well, so the three may include players without a
    // number.
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model.halfPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    return count;
}
