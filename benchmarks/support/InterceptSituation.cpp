#include "benchmarks/support/InterceptSituation.h"

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/Player.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <fstream>
#include <unistd.h>

namespace {

std::string sourceRoot()
{
    std::string path = __FILE__;
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.rfind('/'));
    return path;
}

} // namespace

InterceptSituation::InterceptSituation()
{
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "True");
    config["Agent"]["Public"].add("TeamName", "Alpha");

    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(sourceRoot().c_str()) != 0) {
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
        error = "no situation with a moving ball in " ZUVEK_FIXTURE_DIR "/server-v13/player-left-10.txt";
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
    std::ifstream in(std::string(ZUVEK_FIXTURE_DIR) + "/server-v13/player-left-10.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(line.substr(blank + 1));
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param") {
            wm.initServerParam(*msg);
        } else if (head == "player_param") {
            wm.initPlayerParam(*msg);
        } else if (head == "player_type") {
            wm.initPlayerType(*msg);
        } else if (head == "sense_body") {
            Body& body = *wm.getBody();
            body.parseSenseBody(*msg, wm.getSide());
            wm.setCycleCount(wm.getCycleCount() + 1);
            body.simulateByDynamics(true);
            body.updateBySenseBody();
            const Body before = body;
            wm.simulateByAction(BS_NONE, before, nullptr);
            wm.setCurCycle(body.getSenseBodyTime());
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
