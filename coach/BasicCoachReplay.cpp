// BasicCoach: the offline replay of a recorded coach input log.
//
// The coach's offline log has the player's line format: two blanks, the
// cycle clock's milliseconds, ". ", then
//   "RecStr: " and a received message's text   (each handled message)
//   "EndInf: " and four digits 0 or 1          (each cycle's end)
// and a replay also acts on "EmgSend" records (the alarm hook at the recorded
// time). Replayed, the messages go through the coach's own message loop, so
// that its decisions of a recorded game run again; what it sends goes to the
// VirtualConnection, which drops it.
#include "coach/BasicCoach.h"

#include "agent/BasicAgent.h"
#include "coach/CoachWorldModel.h"
#include "foundation/Assert.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/VirtualConnection.h"
#include "foundation/VirtualTimer.h"

#include <fstream>
#include <iostream>
#include <vector>

namespace {

const char* const RECORD_RECEIVED = "RecStr";
const char* const RECORD_CYCLE_END = "EndInf";
const char* const RECORD_EMERGENCY_SENDING = "EmgSend";

struct OfflineRecord {
    int time;
    std::string kind;
    std::string text;
};

// Whether the message text's head, read from its second character on,
// begins with the word.
bool headStartsWith(const std::string& text, const std::string& word)
{
    return text.compare(1, word.size(), word) == 0;
}

// A player's hear joins the batch of the message before it; a referee's hear
// starts a batch of its own.
bool joinsBatch(const OfflineRecord& record)
{
    return record.kind == RECORD_RECEIVED && headStartsWith(record.text, "hear")
           && record.text.find("referee") == std::string::npos;
}

// Reads the records up to and including the next "EndInf" line into block
// (which grows as needed; the EndInf record itself is not kept) and sets
// endTime to its time. True when the input ended instead.
bool readBlock(std::istream& input, std::vector<OfflineRecord>& block, int& endTime)
{
    block.clear();
    OfflineRecord record;
    for (;;) {
        record.time = BasicCoach::readOfflineLine(input, record.kind, record.text);
        if (record.time < 0)
            return true;
        if (record.kind == RECORD_CYCLE_END) {
            endTime = record.time;
            return false;
        }
        if (!record.kind.empty())
            block.push_back(record);
    }
}

}

std::string BasicCoach::getOfflineInputName()
{
    const ConfigFile& agent = config["Agent"];
    return agent["AgentLog"]["InputLogAddress"].asString() + "/" + agent["Public"]["TeamName"].asString()
           + "C.log.off.in";
}

bool BasicCoach::openOfflineInput(std::ifstream& input)
{
    input.open(getOfflineInputName());
    return input.good();
}

int BasicCoach::readOfflineLine(std::istream& input, std::string& kind, std::string& text)
{
    // The coach's offline log is written in the player's format.
    return BasicAgent::readOfflineLine(input, kind, text);
}

bool BasicCoach::offlinePlayerManager()
{
    ASSERT(dynamic_cast<VirtualConnection*>(connection.get()) != nullptr);
    VirtualConnection& queue = dynamic_cast<VirtualConnection&>(*connection);
    VirtualTimer& clock = dynamic_cast<VirtualTimer&>(*worldModel->getTimer());

    std::ifstream input;
    if (!openOfflineInput(input)) {
        std::cout << "Offline Player Manager : can not open input log file for player "
                  << config["Agent"]["Public"]["UniformNum"].asInt() << std::endl;
        return false;
    }

    int carriedTime = 0;
    std::vector<OfflineRecord> block;
    bool ended = false;
    while (!ended) {
        int endTime = carriedTime;
        ended = readBlock(input, block, endTime);
        for (std::vector<OfflineRecord>::size_type i = 0; i < block.size(); ++i) {
            const OfflineRecord& record = block[i];
            if (record.kind == RECORD_RECEIVED) {
                queue.pushMessage(record.text);
                clock.setElapsedMs(headStartsWith(record.text, "sense_body") ? carriedTime : record.time);
                while (i + 1 < block.size() && joinsBatch(block[i + 1]))
                    queue.pushMessage(block[++i].text);
                onIO();
            } else if (record.kind == RECORD_EMERGENCY_SENDING) {
                clock.setElapsedMs(record.time);
                // A replay runs to the end of its input: a stop request of
                // the alarm hook is not followed.
                onAlarm();
            }
        }
        carriedTime = endTime;
    }
    input.close();
    logger["MainLog"] << "End of input offline log." << std::endl;
    return true;
}
