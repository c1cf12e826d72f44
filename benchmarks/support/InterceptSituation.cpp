#include "benchmarks/support/InterceptSituation.h"

#include "benchmarks/support/BenchmarkInput.h"
#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <unistd.h>

InterceptSituation::InterceptSituation()
{
    BenchmarkInput::configureOfflinePlayer();

    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(BenchmarkInput::sourceRoot().c_str()) != 0) {
        error = "cannot reach the repository's Configs/";
        return;
    }
    model = std::make_unique<WorldModel>();
    if (chdir(previous) != 0) {
        error = "cannot return to the working directory";
        return;
    }
    model->getBody()->setUniNum(10);
    model->setBodyAsTeammate(10);
    if (!replay())
        error = std::string("no situation with a moving ball in ") + BenchmarkInput::PLAYER_TRANSCRIPT;
}

InterceptSituation::~InterceptSituation()
{
    model.reset();
    WorldModel::resetSetUp();
    FastIC::resetTypeTable();
    Config::reset();
}

int InterceptSituation::countValidOpponents() const
{
    int count = 0;
    for (int i = 0; i < WorldModelBase::TEAM_SIZE; ++i)
        if (model->fullPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    for (int i = 0; i < WorldModelBase::HALF_PLAYER_COUNT; ++i)
        if (model->halfPlayer(TID_OPPONENT, i)->isValid())
            ++count;
    return count;
}

bool InterceptSituation::replay()
{
    WorldModel& wm = *model;
    for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message.text);
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param") {
            wm.initServerParam(*msg);
        } else if (head == "player_param") {
            wm.initPlayerParam(*msg);
        } else if (head == "player_type") {
            wm.initPlayerType(*msg);
        } else if (head == "sense_body") {
            BenchmarkInput::applySenseBody(wm, *msg);
        } else if (head == "see") {
            wm.updateBySee(*msg);
            const Ball& ball = *wm.getBall();
            const float distance = ball.getDistance(*wm.getBody());
            if (ball.isSeen() && distance > 5 && distance < 20 && ball.getVel().getMagnitude() > 0.3f
                && countValidOpponents() >= 3)
                return true;
        }
    }
    return false;
}
