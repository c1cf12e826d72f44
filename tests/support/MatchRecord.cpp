/*
 * Reads the server's match record into the true ball and player states of each cycle. Only lines
 * starting with "(show " are parsed; each becomes a Show holding the ball and the players keyed by
 * side and uniform number, appended to its cycle's list so that repeated cycles keep their steps
 * in file order. find checks a cycle and step and maps LAST_STEP to the final show, and the public
 * accessors return a zero state after failing the test. State's methods mirror positions,
 * velocities and directions from the server's frame into the program's.
 */
#include "support/MatchRecord.h"

#include "foundation/Angle.h"
#include "foundation/MessageError.h"
#include "foundation/SExpression.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

const char* const SHOW_PREFIX = "(show ";

int playerKey(Side side, int uniformNumber)
{
    // Keys of the two sides stay apart as long as uniform numbers are below 100.
    return side * 100 + uniformNumber;
}

// Position and velocity: the four numbers from element first on, as in
// ((b) x y vx vy) with first 1.
MatchRecord::State motionState(const SExpression& entry, unsigned int first)
{
    MatchRecord::State state;
    state.x = entry.atomAt(first).asFloat();
    state.y = entry.atomAt(first + 1).asFloat();
    state.velX = entry.atomAt(first + 2).asFloat();
    state.velY = entry.atomAt(first + 3).asFloat();
    return state;
}

// ((l 10) type flags x y vx vy body neck ...)
MatchRecord::State playerState(const SExpression& entry)
{
    // Elements 0 to 2 are the name, type and flags; motion starts at 3, and body and neck follow
    // the four motion numbers.
    MatchRecord::State state = motionState(entry, 3);
    state.bodyDir = entry.atomAt(7).asFloat();
    state.neckAngle = entry.atomAt(8).asFloat();
    return state;
}

// A server direction in the program's frame of a team on side: the left
// team mirrors the y axis, the right team the x axis.
float programDirection(float serverDirection, Side side)
{
    // A server direction of 30 becomes -30 for the left team and 150 for the right, each then
    // normalized.
    return normalizeAngle(side == SI_LEFT ? -serverDirection : 180 - serverDirection);
}

}

Vector MatchRecord::State::position(Side side) const
{
    // A server position (10, 5) becomes (10, -5) on the left and (-10, 5) on the right; velocity
    // below is mirrored the same way.
    return side == SI_LEFT ? Vector(x, -y) : Vector(-x, y);
}

Vector MatchRecord::State::velocity(Side side) const
{
    return side == SI_LEFT ? Vector(velX, -velY) : Vector(-velX, velY);
}

float MatchRecord::State::bodyDirection(Side side) const
{
    return programDirection(bodyDir, side);
}

float MatchRecord::State::headDirection(Side side) const
{
    // The head's direction is the body's plus the neck angle, mirrored like any direction.
    return programDirection(bodyDir + neckAngle, side);
}

MatchRecord::MatchRecord(const std::string& fileName)
{
    std::ifstream in(fixtures::serverV13Path(fileName));
    EXPECT_TRUE(in.good()) << "cannot open fixture " << fileName;
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, std::char_traits<char>::length(SHOW_PREFIX), SHOW_PREFIX) != 0)
            continue;
        try {
            const std::unique_ptr<SExpression> message = SExpression::parseMessage(line);
            Show show;
            // Element 0 is the word show and element 1 the cycle, so the objects start at index 2.
            for (int i = 2; i < message->size(); ++i) {
                const SExpression& entry = message->listAt(static_cast<unsigned int>(i));
                const SExpression& name = entry.listAt(0);
                const std::string& kind = name.atomAt(0).asString();
                if (kind == "b")
                    show.ball = motionState(entry, 1);
                else if (kind == "l" || kind == "r")
                    show.players[playerKey(kind == "l" ? SI_LEFT : SI_RIGHT, name.atomAt(1).asInt())] =
                        playerState(entry);
            }
            // Appending, not replacing, keeps every step of a cycle in which the clock stood
            // still.
            shows[message->atomAt(1).asInt()].push_back(show);
        } catch (const MessageError& error) {
            ADD_FAILURE() << "unreadable show in " << fileName << ": " << error.what();
        }
    }
    EXPECT_FALSE(shows.empty()) << "no show in " << fileName;
}

bool MatchRecord::hasCycle(int cycle) const
{
    return shows.count(cycle) != 0;
}

int MatchRecord::stepCount(int cycle) const
{
    const auto steps = shows.find(cycle);
    return steps == shows.end() ? 0 : static_cast<int>(steps->second.size());
}

const MatchRecord::Show* MatchRecord::find(int cycle, int step) const
{
    const int count = stepCount(cycle);
    // Valid steps run from LAST_STEP to count - 1; with 3 shows, LAST_STEP selects index 2.
    if (count == 0 || step < LAST_STEP || step >= count) {
        ADD_FAILURE() << "no show of cycle " << cycle << " step " << step;
        return nullptr;
    }
    const std::vector<Show>& steps = shows.find(cycle)->second;
    return &steps[step == LAST_STEP ? count - 1 : step];
}

MatchRecord::State MatchRecord::ball(int cycle, int step) const
{
    const Show* show = find(cycle, step);
    // The zero state comes back after find has already failed the test.
    return show != nullptr ? show->ball : State();
}

MatchRecord::State MatchRecord::player(Side side, int uniformNumber, int cycle, int step) const
{
    const Show* show = find(cycle, step);
    if (show == nullptr)
        return State();
    const auto player = show->players.find(playerKey(side, uniformNumber));
    // A player missing from the show fails the test as well.
    if (player == show->players.end()) {
        ADD_FAILURE() << "no player " << uniformNumber << " of side " << side << " in cycle " << cycle;
        return State();
    }
    return player->second;
}
