/*
 * Builds a hand-placed situation on a real model. The constructor replays the shared transcript
 * only up to its first see, so the server parameters and player types are real. place then
 * overwrites the body, all 22 numbered players and the ball. It switches off the players known
 * only by team and the unknown ones, and refreshes the fast intercept table last, so the table is
 * built on the placed positions. place dereferences the model without a check, so it needs a
 * construction without error.
 */
#include "benchmarks/support/DefenceSituation.h"

#include "benchmarks/support/BenchmarkInput.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

namespace {

struct Spot {
    float x, y;
};

// The opponents 1 to 11 attacking our goal: their goalkeeper far away, a
// forward line at our penalty area, midfielders behind it.
const Spot OPPONENTS[WorldModelBase::TEAM_SIZE] = {
    {48, 0},   {-5, -20}, {-8, 18},   {-12, 0}, {-20, -25}, {-22, 12},
    {-26, -4}, {-30, 20}, {-35, -12}, {-37, 3}, {-33, -22},
};
// Our goalkeeper and defenders 2 to 8 in front of our goal; 9 to 11 up the
// field.
const Spot TEAMMATES[WorldModelBase::TEAM_SIZE] = {
    {-50, 0}, {-40, -18}, {-41, -7}, {-41, 7}, {-40, 18}, {-30, -8},
    {-42, 0}, {-30, 8},   {-10, -5}, {-8, 6},  {-15, 0},
};

// Every placed player gets player type 0, stands still and has a sim counter of 0, the same value
// place gives the body and the ball.
void placePlayer(const WorldModel& model, Player& player, Spot spot, bool goalie)
{
    player.setPlayerType(0, model.getPlayerTypeParam(0));
    player.getPos().setByCartesian(spot.x, spot.y);
    player.getVel().setByCartesian(0, 0);
    player.setGoalie(goalie);
    player.setSimCounter(0);
}

}

DefenceSituation::DefenceSituation()
{
    if (transcript.get() == nullptr) {
        error = "cannot reach the repository's Configs/";
        return;
    }
    // The predicate accepts any model, so the replay stops at the first see; false means the
    // transcript has no see at all, including when it could not be read.
    if (!transcript.replayUntil([](const WorldModel&) { return true; }))
        error = std::string("no see in ") + BenchmarkInput::PLAYER_TRANSCRIPT;
    else if (transcript.get()->getPlayerTypeCount() == 0)
        error = std::string("no player types in ") + BenchmarkInput::PLAYER_TRANSCRIPT;
}

void DefenceSituation::place(unsigned int unum, float x, float y, float bodyDir, float ballX, float ballY)
{
    WorldModel& model = *transcript.get();
    Body& body = *model.getBody();
    body.setUniNum(unum);
    // The body takes the teammate slot of unum here, before the loop; the loop then recognises
    // that slot by its address and skips it, so the body's own placement is kept.
    model.setBodyAsTeammate(static_cast<int>(unum));
    body.getPos().setByCartesian(x, y);
    body.getVel().setByCartesian(0, 0);
    body.setBodyDir(bodyDir);
    body.setHeadDir(bodyDir);
    body.setGoalie(unum == 1);
    body.setStamina(8000);
    body.setEffort(1);
    body.setSimCounter(0);

    // Opponent 0 and teammate 0 are made goalkeepers, matching the first entries of OPPONENTS and
    // TEAMMATES.
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i) {
        placePlayer(model, *model.fullPlayer(TID_OPPONENT, i), OPPONENTS[i], i == 0);
        model.fullPlayer(TID_OPPONENT, i)->setTeamId(TID_OPPONENT);
        Player& teammate = *model.fullPlayer(TID_TEAMMATE, i);
        if (&teammate != &body) {
            placePlayer(model, teammate, TEAMMATES[i], i == 0);
            teammate.setTeamId(TID_TEAMMATE);
        }
    }
    // Players from the replayed see that are known only by team, and unknown ones, get
    // Object::NO_COUNT instead of the placed players' 0.
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i) {
        model.halfPlayer(TID_TEAMMATE, i)->setSimCounter(Object::NO_COUNT);
        model.halfPlayer(TID_OPPONENT, i)->setSimCounter(Object::NO_COUNT);
    }
    for (int i = 0; i < WorldModelBase::UNKNOWN_PLAYER_COUNT; ++i)
        model.unknownPlayer(i)->setSimCounter(Object::NO_COUNT);

    Ball& ball = *model.getBall();
    ball.getPos().setByCartesian(ballX, ballY);
    ball.getVel().setByCartesian(0, 0);
    ball.setSimCounter(0);
    // The offset is taken in field axes and then turned by -bodyDir into body axes; the head axes
    // get the same offset because the head faces bodyDir too. Body at (-30, 0) facing 0 with the
    // ball at (-29.4, 0.2): the offset stays (0.6, 0.2).
    Vector rel = ball.getPos() - body.getPos();
    ball.getRelPos() = rel;
    rel.rotate(-bodyDir);
    ball.getBodyRelPos() = rel;
    ball.getHeadRelPos() = rel;

    // Last, so the table is built on the final positions of the players and the ball.
    model.updateFastIC();
}
