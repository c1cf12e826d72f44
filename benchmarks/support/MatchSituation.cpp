/*
 * Rebuilds one player's world model from a recorded transcript: it configures an offline player of
 * the team named, builds the model in the repository folder, applies every message in order and
 * refreshes the fast intercept table last. A failure puts its reason in error and returns early,
 * leaving the model null or replayed only up to the refused message. The destructor drops the
 * model and then resets the process-wide set-up, so the next situation starts from scratch.
 */
#include "benchmarks/support/MatchSituation.h"

#include "benchmarks/support/BenchmarkInput.h"
#include "foundation/Config.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "sharedstate/DecisionState.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <climits>
#include <unistd.h>

MatchSituation::MatchSituation(const std::string& transcriptFile, const std::string& teamName)
{
    BenchmarkInput::configureOfflinePlayer(teamName);
    const std::string path = BenchmarkInput::sourceRoot() + "/benchmarks/support/" + transcriptFile;
    const std::vector<BenchmarkInput::Message> messages = BenchmarkInput::readTranscript(path);
    if (messages.empty()) {
        error = "cannot read " + path;
        return;
    }

    char previous[PATH_MAX];
    // The folder is saved before the change so it can be restored; when the change fails, the
    // working folder stays as it was and no model is made.
    if (getcwd(previous, sizeof previous) == nullptr || chdir(BenchmarkInput::sourceRoot().c_str()) != 0) {
        error = "cannot reach the repository's Configs/";
        return;
    }
    model = std::make_unique<WorldModel>();
    // Dropping the model when the way back fails means callers see a null model together with the
    // error.
    if (chdir(previous) != 0) {
        model.reset();
        error = "cannot return to the working folder";
        return;
    }

    try {
        for (const BenchmarkInput::Message& message : messages) {
            const std::unique_ptr<SExpression> msg = SExpression::parseMessage(message.text);
            const std::string& head = msg->atomAt(0).asString();
            if (head == "init") {
                // Anything other than "l" is taken as the right side; the number in the third atom
                // becomes both the body's number and its teammate slot.
                model->setSide(msg->atomAt(1).asString() == "l" ? SI_LEFT : SI_RIGHT);
                const int number = msg->atomAt(2).asInt();
                model->getBody()->setUniNum(static_cast<unsigned int>(number));
                model->setBodyAsTeammate(number);
            } else if (head == "server_param") {
                model->initServerParam(*msg);
            } else if (head == "player_param") {
                model->initPlayerParam(*msg);
            } else if (head == "player_type") {
                model->initPlayerType(*msg);
            } else if (head == "change_player_type") {
                model->parseChangePlayerType(*msg);
            } else if (head == "sense_body") {
                BenchmarkInput::applySenseBody(*model, *msg);
                // On top of the shared sense_body step, each cycle also counts down the play mode
                // and updates the heard marks, as the runtime does.
                model->decPlayModeRemainCycle();
                model->updateHeardMarks();
            } else if (head == "see") {
                model->updateBySee(*msg);
            } else if (head == "hear") {
                model->parseHear(*msg);
            }
        }
    } catch (const MessageError& e) {
        error = std::string("a recorded message was refused: ") + e.what();
        return;
    }
    model->updateFastIC();
}

MatchSituation::~MatchSituation()
{
    // The model goes first, before the static set-up it relied on is reset; DecisionState is reset
    // here as well, since a match replay can set it.
    model.reset();
    WorldModel::resetSetUp();
    FastIC::resetTypeTable();
    DecisionState::reset();
    Config::reset();
}
