// Replays the recorded transcripts of a real server through the world model
// and compares its estimates with the server's own record of the match.

#include "worldmodel/WorldModelBase.h"

#include "foundation/Config.h"
#include "foundation/Logger.h"
#include "support/Fixtures.h"
#include "support/MatchRecord.h"
#include "support/WorldModelDriver.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The server reports a distance d only to within about 5 % of d (it
// quantises ln d in steps of 0.1), so no estimate of a ball seen from farther
// away can promise an error under the targets: the ball is held to them up
// to this distance, and its error over every sighting is reported beside.
constexpr float BALL_TARGET_RANGE = 40;
constexpr float MEDIAN_TARGET = 0.5f;
constexpr float LARGEST_TARGET = 3.0f;

struct Transcript {
    const char* file;
    const char* team;
    const char* client;
    Side side;
    int number;
    bool goalie;
};

void PrintTo(const Transcript& transcript, std::ostream* out)
{
    *out << transcript.file;
}

// Distances between estimated and true positions over a replay.
class Errors {
public:
    void add(float error) { values.push_back(error); }
    std::size_t count() const { return values.size(); }
    float median() const
    {
        std::vector<float> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    float largest() const { return *std::max_element(values.begin(), values.end()); }
    // "<what> over <n> sees: median <m> m, largest <l> m"
    std::string summary(const std::string& what) const
    {
        char text[160];
        std::snprintf(text, sizeof text, "%s over %zu sees: median %.3f m, largest %.3f m", what.c_str(), count(),
                      median(), largest());
        return text;
    }

private:
    std::vector<float> values;
};

// Whether the client sent a move that the server received in that step.
bool movedDuring(const std::vector<WorldModelDriver::ClientCommand>& commands, int cycle, int step)
{
    for (const WorldModelDriver::ClientCommand& command : commands)
        if (command.time == cycle && command.stoppedTime == step && command.text.compare(0, 6, "(move ") == 0)
            return true;
    return false;
}

class WorldModelBaseReplayTest : public ::testing::TestWithParam<Transcript> {
protected:
    void TearDown() override
    {
        Logger::reset();
        Config::reset();
    }
};

// Every message of the transcript is read (none dropped); after each applied
// see, the body's estimated position is compared with its true position in
// the same step, and the ball's too when the see showed it.
TEST_P(WorldModelBaseReplayTest, EstimatesFollowTheTruePositions)
{
    const Transcript& t = GetParam();
    WorldModelDriver::configure(t.team);
    WorldModelBase model;
    const std::vector<WorldModelDriver::ClientCommand> commands = WorldModelDriver::loadCommands(t.client);
    WorldModelDriver driver(model, t.goalie, commands);
    const MatchRecord record("match.rcg");
    Errors body;
    Errors ball;
    Errors nearBall;
    for (const fixtures::TranscriptLine& line : fixtures::loadTranscript(t.file)) {
        if (driver.feed(line.text) != WorldModelDriver::Result::HANDLED || line.text.compare(0, 5, "(see ") != 0)
            continue;
        // A see belongs to the step of the sense_body before it: the step-th
        // show of its cycle. While the clock stands still the server carries
        // out a move at once, so a see after a move received in the same step
        // shows the next step's place. No show is recorded before kick-off
        // nor at half time.
        if (model.getBody()->getViewQuality() != VQ_HIGH || model.getSeeTime() != model.getCurCycle())
            continue;
        const int cycle = model.getCurCycle();
        const int step = driver.getStepOccurrence() + (movedDuring(commands, cycle, driver.getStepOccurrence()) ? 1 : 0);
        if (step >= record.stepCount(cycle))
            continue;
        const Vector trueBody = record.player(t.side, t.number, cycle, step).position(t.side);
        body.add(model.getBody()->getPos().getDistance(trueBody.asPoint()));
        const Ball& seenBall = *model.getBall();
        if (seenBall.isSeen()) {
            const float error = seenBall.getPos().getDistance(record.ball(cycle, step).position(t.side).asPoint());
            ball.add(error);
            if (seenBall.getSeenDist() < BALL_TARGET_RANGE)
                nearBall.add(error);
        }
    }

    EXPECT_TRUE(driver.getDropped().empty()) << driver.getDropped().front();
    ASSERT_GT(body.count(), 200u);
    ASSERT_GT(nearBall.count(), 50u);
    RecordProperty("body_sees", static_cast<int>(body.count()));
    RecordProperty("body_median_error_mm", static_cast<int>(1000 * body.median()));
    RecordProperty("body_largest_error_mm", static_cast<int>(1000 * body.largest()));
    RecordProperty("ball_sees", static_cast<int>(ball.count()));
    RecordProperty("ball_median_error_mm", static_cast<int>(1000 * ball.median()));
    RecordProperty("ball_largest_error_mm", static_cast<int>(1000 * ball.largest()));
    RecordProperty("ball_within_40_m_sees", static_cast<int>(nearBall.count()));
    RecordProperty("ball_within_40_m_median_error_mm", static_cast<int>(1000 * nearBall.median()));
    RecordProperty("ball_within_40_m_largest_error_mm", static_cast<int>(1000 * nearBall.largest()));
    std::printf("%s: %s; %s; %s; commands used %d, passed over %d\n", t.file, body.summary("body").c_str(),
                ball.summary("ball").c_str(), nearBall.summary("ball within 40 m").c_str(),
                driver.getMatchedCommandCount(), driver.getUnmatchedCommandCount());
    EXPECT_LT(body.median(), MEDIAN_TARGET);
    EXPECT_LT(body.largest(), LARGEST_TARGET);
    EXPECT_LT(nearBall.median(), MEDIAN_TARGET);
    EXPECT_LT(nearBall.largest(), LARGEST_TARGET);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, WorldModelBaseReplayTest,
                         ::testing::Values(Transcript{"player-left-10.txt", "Alpha", "Alpha_10", SI_LEFT, 10, false},
                                           Transcript{"goalie-right-1.txt", "Beta", "Beta_1", SI_RIGHT, 1, true}),
                         [](const ::testing::TestParamInfo<Transcript>& info) {
                             return std::string(info.param.goalie ? "Goalie" : "FieldPlayer");
                         });

}
