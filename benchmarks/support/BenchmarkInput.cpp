/*
 * Reads recorded server transcripts into time-stamped messages and holds the set-up steps the
 * benchmark situations share. playerTranscript reads the fixed transcript once through
 * readTranscript, sourceRoot finds the tree from this file's own path, and applySenseBody is what
 * every replay runs for each sense_body before the see that follows it.
 */
#include "benchmarks/support/BenchmarkInput.h"

#include "foundation/Config.h"
#include "foundation/SExpression.h"
#include "worldmodel/Body.h"
#include "worldmodel/WorldModelBase.h"

#include <cstdlib>
#include <fstream>

const char* const BenchmarkInput::PLAYER_TRANSCRIPT = ZUVEK_FIXTURE_DIR "/server-v13/player-left-10.txt";

const std::vector<BenchmarkInput::Message>& BenchmarkInput::playerTranscript()
{
    // A function-local static: the file is read on the first call only, and later calls get the
    // same vector, even an empty one.
    static const std::vector<Message> messages = readTranscript(PLAYER_TRANSCRIPT);
    return messages;
}

std::vector<BenchmarkInput::Message> BenchmarkInput::readTranscript(const std::string& path)
{
    std::vector<Message> read;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A line without a blank is dropped, and atoi gives 0 for a stamp that is not a number:
        // "12 (see 0 ...)" becomes time 12 and text "(see 0 ...)".
        const std::string::size_type blank = line.find(' ');
        if (blank != std::string::npos)
            read.push_back(Message{std::atoi(line.substr(0, blank).c_str()), line.substr(blank + 1)});
    }
    return read;
}

std::string BenchmarkInput::sourceRoot()
{
    std::string path = __FILE__;
    // Three cuts drop the file name and the support and benchmarks folders:
    // ".../root/benchmarks/support/BenchmarkInput.cpp" becomes ".../root".
    for (int i = 0; i < 3; ++i)
        path = path.substr(0, path.rfind('/'));
    return path;
}

void BenchmarkInput::configureOfflinePlayer(const std::string& teamName)
{
    config.add("Agent");
    config["Agent"].add("Server");
    config["Agent"].add("Public");
    config["Agent"]["Server"].add("Offline", "True");
    config["Agent"]["Public"].add("TeamName", teamName);
}

void BenchmarkInput::applySenseBody(WorldModelBase& model, const SExpression& senseBody)
{
    Body& body = *model.getBody();
    body.parseSenseBody(senseBody, model.getSide());
    model.setCycleCount(model.getCycleCount() + 1);
    body.simulateByDynamics(true);
    body.updateBySenseBody();
    // The copy holds the body after its sense_body update; BS_NONE and the null pointer give the
    // prediction no command.
    const Body bodyBefore = body;
    model.simulateByAction(BS_NONE, bodyBefore, nullptr);
    model.setCurCycle(body.getSenseBodyTime());
    model.incSectorAges();
}
