/*
 * Turns fuzz bytes into batches of server messages and reads the opening of a fixture transcript.
 * batches makes one pass: a NUL closes the current message and a newline closes the current batch.
 * openingMessages stops at the first cycle message.
 */
#include "fuzz/FuzzInput.h"

#include <fstream>
#include <stdexcept>

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}

std::vector<FuzzInput::Batch> FuzzInput::batches(const uint8_t* data, std::size_t size)
{
    std::vector<Batch> result;
    Batch batch;
    std::string message;
    // Empty messages are dropped. For example, in "(see 0)\0\n" the NUL ends the message, and the
    // newline then finds it empty and adds nothing.
    const auto endMessage = [&]() {
        if (!message.empty())
            batch.push_back(message);
        message.clear();
    };
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            endMessage();
            if (!batch.empty())
                result.push_back(batch);
            batch.clear();
        } else if (c == '\0') {
            endMessage();
        } else {
            message += c;
        }
    }
    // Bytes after the last newline still form a final batch.
    endMessage();
    if (!batch.empty())
        result.push_back(batch);
    return result;
}

std::string FuzzInput::transcriptPath(const std::string& transcript)
{
    return std::string(ZUVEK_FIXTURE_DIR) + "/server-v13/" + transcript;
}

std::vector<std::string> FuzzInput::openingMessages(const std::string& transcript)
{
    std::ifstream in(transcriptPath(transcript));
    if (!in)
        throw std::runtime_error("cannot read the transcript " + transcriptPath(transcript));
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line)) {
        // "MS TEXT": the milliseconds, one blank, the message.
        const std::string::size_type blank = line.find(' ');
        // A line with no blank, or with nothing after it, has no message.
        if (blank == std::string::npos || blank + 1 == line.size())
            continue;
        const std::string text = line.substr(blank + 1);
        if (startsWith(text, "(sense_body ") || startsWith(text, "(see_global "))
            return messages;
        messages.push_back(text);
    }
    // Reaching the end of the file without a sense_body or see_global line counts as a broken
    // transcript.
    throw std::runtime_error("no cycle message in the transcript " + transcriptPath(transcript));
}
