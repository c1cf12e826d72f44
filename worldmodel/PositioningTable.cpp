#include "worldmodel/PositioningTable.h"

#include "foundation/Assert.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <utility>

namespace {

const char COMMENT_START = '#';
const char FIELD_SEPARATOR = '\t';
// A line holding nothing but these is skipped like an empty line.
const char* const WHITE_SPACE = " \t\r";

// Reads the numbers of one data line field by field. A field runs from the
// current position up to the next tab after it, so every field but the first
// starts with the tab that precedes it (strtod skips it as white space) and a
// tab in the first column belongs to the first field.
class DataLineReader {
public:
    explicit DataLineReader(const std::string& line) : line(line) {}

    // The next number; 0 for a field without a number and past the line's end.
    float next()
    {
        if (position >= line.size())
            return 0;
        std::string::size_type end = line.find(FIELD_SEPARATOR, position + 1);
        if (end == std::string::npos)
            end = line.size();
        const std::string field = line.substr(position, end - position);
        position = end;
        return static_cast<float>(std::strtod(field.c_str(), nullptr));
    }

    Point nextPoint()
    {
        const float x = next();
        const float y = next();
        return Point(x, y);
    }

private:
    const std::string& line;
    std::string::size_type position = 0;
};

bool isSkippedLine(const std::string& line)
{
    return line.empty() || line[0] == COMMENT_START || line.find_first_not_of(WHITE_SPACE) == std::string::npos;
}

// Tables required at start-up: without them the team cannot position, so
// the process ends with a one-line message.
[[noreturn]] void failStartup(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(EXIT_FAILURE);
}

// A candidate of the weighted lookup.
struct WeightedSample {
    float distance = PositioningTable::FAR_DISTANCE;
    Point playerPos;
};

}

PositioningTable::PositioningTable(const std::string& fileName)
{
    if (!fileName.empty())
        read(fileName);
}

PositioningTable PositioningTable::readRequired(const std::string& fileName)
{
    PositioningTable table;
    const bool readable = table.read(fileName);
    const int error = errno;
    if (!readable) {
        std::string message = "Cannot read positioning table \"" + fileName + "\"";
        if (error != 0)
            message += std::string(": ") + std::strerror(error);
        failStartup(message);
    }
    if (table.isEmpty())
        failStartup("Positioning table \"" + fileName + "\" holds no data line");
    return table;
}

bool PositioningTable::read(const std::string& fileName)
{
    clear();
    errno = 0;
    std::ifstream in(fileName);
    if (!in)
        return false;

    std::string line;
    while (std::getline(in, line)) {
        if (!isSkippedLine(line))
            addDataLine(line);
    }
    if (in.bad()) {
        // Whatever was read before the error is not a table to play with.
        clear();
        return false;
    }
    return true;
}

void PositioningTable::addDataLine(const std::string& line)
{
    DataLineReader reader(line);
    const Point ballPos = reader.nextPoint();
    for (int unum = 1; unum <= PLAYER_COUNT; ++unum)
        entries[unum].push_back(PositioningEntry{ballPos, reader.nextPoint()});
}

void PositioningTable::clear()
{
    for (std::vector<PositioningEntry>& list : entries)
        list.clear();
}

bool PositioningTable::isEmpty() const
{
    // Every data line adds one entry to each player's list.
    return entries[1].empty();
}

const std::vector<PositioningEntry>& PositioningTable::getEntries(int unum) const
{
    ASSERT(unum >= 0 && unum <= PLAYER_COUNT);
    return entries[unum];
}

Point PositioningTable::getNearestPos(int unum, Point ballPos) const
{
    Point result;
    float best = FAR_DISTANCE;
    for (const PositioningEntry& entry : getEntries(unum)) {
        const float distance = entry.ballPos.getDistance(ballPos);
        if (distance < best) {
            result = entry.playerPos;
            best = distance;
        }
    }
    return result;
}

Point PositioningTable::getWeightedPos(int unum, Point ballPos, float power) const
{
    // Kept in ascending order of distance; the last one is the first to go.
    std::array<WeightedSample, WEIGHTED_SAMPLE_COUNT> nearest;
    for (const PositioningEntry& entry : getEntries(unum)) {
        const float distance = entry.ballPos.getDistance(ballPos);
        if (!(distance < nearest.back().distance && distance > SAME_BALL_DISTANCE))
            continue;
        nearest.back() = WeightedSample{distance, entry.playerPos};
        for (int i = WEIGHTED_SAMPLE_COUNT - 1; i > 0 && nearest[i - 1].distance > nearest[i].distance; --i)
            std::swap(nearest[i - 1], nearest[i]);
    }

    float weightSum = 0;
    float x = 0;
    float y = 0;
    for (const WeightedSample& sample : nearest) {
        const float weight = 1 / std::pow(sample.distance, power);
        weightSum += weight;
        x += weight * sample.playerPos.x;
        y += weight * sample.playerPos.y;
    }
    return Point(x / weightSum, y / weightSum);
}
