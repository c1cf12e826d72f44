#include "benchmarks/support/TranscriptModel.h"

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <fstream>
#include <string>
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

TranscriptModel::TranscriptModel()
{
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "True");
    config["Agent"]["Public"].add("TeamName", "Alpha");

    char previous[PATH_MAX];
    if (getcwd(previous, sizeof previous) == nullptr || chdir(sourceRoot().c_str()) != 0)
        return;
    model = std::make_unique<WorldModel>();
    if (chdir(previous) != 0) {
        model.reset();
        return;
    }
    model->getBody()->setUniNum(10);
    model->setBodyAsTeammate(10);
}

TranscriptModel::~TranscriptModel()
{
    model.reset();
    WorldModel::resetSetUp();
    FastIC::resetTypeTable();
    Config::reset();
}

bool TranscriptModel::replayUntil(const std::function<bool(const WorldModel&)>& situation)
{
    if (!model)
        return false;
    std::ifstream in(std::string(ZUVEK_FIXTURE_DIR) + "/server-v13/player-left-10.txt");
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(line.substr(blank + 1));
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param") {
            model->initServerParam(*msg);
        } else if (head == "player_param") {
            model->initPlayerParam(*msg);
        } else if (head == "player_type") {
            model->initPlayerType(*msg);
        } else if (head == "sense_body") {
            Body& body = *model->getBody();
            body.parseSenseBody(*msg, model->getSide());
            model->setCycleCount(model->getCycleCount() + 1);
            body.simulateByDynamics(true);
            body.updateBySenseBody();
            const Body before = body;
            model->simulateByAction(BS_NONE, before, nullptr);
            model->setCurCycle(body.getSenseBodyTime());
        } else if (head == "see") {
            model->updateBySee(*msg);
            if (situation(*model))
                return true;
        }
    }
    return false;
}
