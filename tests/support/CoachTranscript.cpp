/*
 * Loads the recorded coach transcript once and picks out its parameter messages and first
 * see_global for tests.
 */
#include "support/CoachTranscript.h"

#include "support/Fixtures.h"

namespace {

const std::size_t TYPE_COUNT = 18;

}

std::vector<std::string> CoachTranscript::parameters(std::size_t typeCount) const
{
    std::vector<std::string> batch = {serverParam, playerParam};
    // typeCount must not exceed the number of player types loaded, at most 18.
    batch.insert(batch.end(), playerTypes.begin(), playerTypes.begin() + static_cast<std::ptrdiff_t>(typeCount));
    return batch;
}

const CoachTranscript& coachTranscript()
{
    static CoachTranscript loaded;
    // An empty seeGlobal marks the transcript as not loaded yet, so a transcript without a
    // see_global is read again on each call.
    if (loaded.seeGlobal.empty()) {
        for (const fixtures::TranscriptLine& line : fixtures::loadTranscript("coach-left.txt")) {
            // The 13- and 12-character counts are the lengths of the prefixes being matched.
            if (line.text.compare(0, 13, "(server_param") == 0)
                loaded.serverParam = line.text;
            else if (line.text.compare(0, 13, "(player_param") == 0)
                loaded.playerParam = line.text;
            else if (line.text.compare(0, 12, "(player_type") == 0 && loaded.playerTypes.size() < TYPE_COUNT)
                loaded.playerTypes.push_back(line.text);
            else if (line.text.compare(0, 12, "(see_global ") == 0 && loaded.seeGlobal.empty())
                loaded.seeGlobal = line.text;
        }
    }
    return loaded;
}
