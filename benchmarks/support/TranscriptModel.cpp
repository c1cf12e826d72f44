/*
 * Holds a world model for player 10 of an offline "Alpha" player and replays the shared transcript
 * into it until a caller's predicate accepts the model after a see. When the source root cannot be
 * reached the model stays null and replayUntil returns false. The destructor drops the model and
 * then resets the process-wide set-up.
 */
#include "benchmarks/support/TranscriptModel.h"

#include "benchmarks/support/BenchmarkInput.h"
#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <string>
#include <unistd.h>

TranscriptModel::TranscriptModel()
{
    BenchmarkInput::configureOfflinePlayer();

    char previous[PATH_MAX];
    // When the folder cannot be saved or changed, the model stays null.
    if (getcwd(previous, sizeof previous) == nullptr || chdir(BenchmarkInput::sourceRoot().c_str()) != 0)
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
    // Each call starts again at the first message; only parameter, sense_body and see messages are
    // applied, so init and hear are skipped, and the predicate is checked only after a see.
    for (const BenchmarkInput::Message& message : BenchmarkInput::playerTranscript()) {
        const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message.text);
        const std::string& head = msg->atomAt(0).asString();
        if (head == "server_param") {
            model->initServerParam(*msg);
        } else if (head == "player_param") {
            model->initPlayerParam(*msg);
        } else if (head == "player_type") {
            model->initPlayerType(*msg);
        } else if (head == "sense_body") {
            BenchmarkInput::applySenseBody(*model, *msg);
        } else if (head == "see") {
            model->updateBySee(*msg);
            if (situation(*model))
                return true;
        }
    }
    // Reached when no see satisfied the predicate, including when the transcript is empty.
    return false;
}
