// BasicAgent: the offline replay of a recorded offline input log.
//
// The offline log a player writes holds one line per record, in the layout
// of every log line: two blanks, the cycle clock's milliseconds, ". ", then
//   "RecStr: " and a received message's text   (each handled message)
//   "EndInf: " and four digits 0 or 1          (each cycle's end)
//   "EmgSend"                                  (each early sending of the tick)
// Replayed, the messages go through the same handlers and decisions, with
// the clock showing the recorded times.
#include "agent/BasicAgent.h"

#include "foundation/Assert.h"
#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "foundation/VirtualConnection.h"
#include "foundation/VirtualTimer.h"
#include "worldmodel/WorldModel.h"

#include <iostream>
#include <sstream>

namespace {

const int MIN_UNIFORM_NUMBER = 1;
const int MAX_UNIFORM_NUMBER = 11;

const char* const RECORD_RECEIVED = "RecStr";
const char* const RECORD_CYCLE_END = "EndInf";
const char* const RECORD_EMERGENCY_SENDING = "EmgSend";

// Whether the message text's head, read from its second character on,
// begins with the word.
bool headStartsWith(const std::string& text, const std::string& word)
{
    return text.compare(1, word.size(), word) == 0;
}

// A teammate's or the coach's hear, which joins the batch of the message
// before it; a referee's hear starts a batch of its own.
bool joinsBatch(const std::string& kind, const std::string& text)
{
    return kind == RECORD_RECEIVED && headStartsWith(text, "hear") && text.find("referee") == std::string::npos;
}

void skipLine(const std::string& line)
{
    logger["MainLog"] << "Skipping offline input line: " << line << std::endl;
}

}

std::string BasicAgent::getOfflineInputName()
{
    const ConfigFile& agent = config["Agent"];
    return agent["AgentLog"]["InputLogAddress"].asString() + "/" + agent["Public"]["TeamName"].asString()
           + getUniformNumberChar(agent["Public"]["UniformNum"].asInt()) + ".log.off.in";
}

bool BasicAgent::openOfflineInput(std::ifstream& input)
{
    input.open(getOfflineInputName());
    return input.is_open();
}

int BasicAgent::readOfflineLine(std::istream& input, std::string& kind, std::string& text)
{
    std::string line;
    if (!std::getline(input, line))
        return -1;
    kind.clear();
    text.clear();
    const std::string::size_type colon = line.find(':');
    std::istringstream head(line.substr(0, colon));
    int time = 0;
    std::string dot;
    if (!(head >> time >> dot >> kind) || time < 0) {
        skipLine(line);
        kind.clear();
        return 0;
    }
    // The text starts after the colon and its blank.
    if (colon != std::string::npos && colon + 2 <= line.size())
        text = line.substr(colon + 2);
    if (kind == RECORD_RECEIVED && (colon == std::string::npos || text.empty() || text[0] != '(')) {
        skipLine(line);
        kind.clear();
        text.clear();
        return 0;
    }
    return time;
}

bool BasicAgent::offlinePlayerManager()
{
    ASSERT(dynamic_cast<VirtualConnection*>(connection.get()) != nullptr);
    ASSERT(dynamic_cast<VirtualTimer*>(worldModel->getTimer()) != nullptr);

    const int number = config["Agent"]["Public"]["UniformNum"].asInt();
    if (number < MIN_UNIFORM_NUMBER || number > MAX_UNIFORM_NUMBER) {
        std::cout << "Offline Player Manager : you must specify player number." << std::endl
                  << "Type \"--number pnum\" after command." << std::endl;
        return false;
    }
    std::ifstream input;
    if (!openOfflineInput(input)) {
        std::cout << "Offline Player Manager : can not open input log file for player " << number << std::endl;
        return false;
    }

    int previousEndTime = 0;
    std::vector<OfflineRecord> block;
    bool ended = false;
    while (!ended) {
        int endTime = previousEndTime;
        ended = readOfflineBlock(input, block, endTime);
        replayOfflineBlock(block, previousEndTime);
        previousEndTime = endTime;
    }
    input.close();
    logger["MainLog"] << "End of input offline log." << std::endl;
    return true;
}

bool BasicAgent::readOfflineBlock(std::istream& input, std::vector<OfflineRecord>& block, int& endTime)
{
    block.clear();
    OfflineRecord record;
    for (;;) {
        record.time = readOfflineLine(input, record.kind, record.text);
        if (record.time < 0) {
            bodyDecisionAllowed = bodySendAllowed = headDecisionAllowed = headSendAllowed = true;
            return true;
        }
        if (record.kind == RECORD_CYCLE_END)
            break;
        if (!record.kind.empty())
            block.push_back(record);
    }
    // Each digit allows its step unless it is '0'; a missing digit allows it.
    const std::string& digits = record.text;
    bool* const flags[] = {&bodyDecisionAllowed, &bodySendAllowed, &headDecisionAllowed, &headSendAllowed};
    for (std::string::size_type i = 0; i < sizeof flags / sizeof flags[0]; ++i)
        *flags[i] = i >= digits.size() || digits[i] != '0';
    endTime = record.time;
    return false;
}

void BasicAgent::replayOfflineBlock(const std::vector<OfflineRecord>& block, int previousEndTime)
{
    VirtualConnection& input = dynamic_cast<VirtualConnection&>(*connection);
    VirtualTimer& clock = dynamic_cast<VirtualTimer&>(*worldModel->getTimer());
    for (std::vector<OfflineRecord>::size_type i = 0; i < block.size(); ++i) {
        const OfflineRecord& record = block[i];
        if (record.kind == RECORD_RECEIVED) {
            input.pushMessage(record.text);
            // A sense_body is replayed at the moment the cycle before it was
            // closed, so that endCycle writes that time again.
            clock.setElapsedMs(headStartsWith(record.text, "sense_body") ? previousEndTime : record.time);
            while (i + 1 < block.size() && joinsBatch(block[i + 1].kind, block[i + 1].text))
                input.pushMessage(block[++i].text);
            onIO();
        } else if (record.kind == RECORD_EMERGENCY_SENDING) {
            clock.setElapsedMs(record.time);
            // A replay runs to the end of its input: the tick's stop request
            // is not followed.
            onAlarm();
        }
    }
}
