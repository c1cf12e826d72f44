/*
 * Tests StraightBlock's decision for one player against an opponent heading to a route point on x
 * -52. The fixture's decide places body 4, builds the block, runs its decide on the model and
 * reports both the returned flag and whether the acceptance line appeared in the main log since
 * the call began. One table lists situations that must be refused, each with the log line naming
 * the reason where there is one; the other lists accepted situations with the exact dash or turn
 * command expected.
 */
#include "defence/StraightBlock.h"

#include "foundation/Command.h"
#include "support/CapturingLogStream.h"
#include "support/DecisionFixture.h"
#include "worldmodel/Body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Situation {
    // The opponent's position and the y of his route point.
    float oppX, oppY, routeY;
    // The player's position and body direction in degrees.
    float meX, meY, bodyDir;
    float stamina;
};

class StraightBlockTest : public DecisionFixture {
protected:
    // Decides for the situation; the command's text, "null" without one.
    std::string decide(const Situation& s, bool& blocks)
    {
        useBody(4, s.meX, s.meY, s.bodyDir).setStamina(s.stamina);
        // The route point's x is fixed at -52, so only its y varies by case.
        StraightBlock block(s.oppX, s.oppY, -52, s.routeY);
        // Only log text written after this offset counts, so an earlier case in the same test
        // can't set accepted.
        const size_t from = mainLog->text().size();
        blocks = block.decide(*model);
        accepted = mainLog->text().find("StraightBlock value is true", from) != std::string::npos;
        return text(block.getCommand());
    }
    bool accepted = false;
};

TEST_F(StraightBlockTest, RefusesUnlessThePlayerStandsOnTheOpponentsLineInFrontOfHim)
{
    struct Case {
        Situation s;
        const char* log;
    };
    // Each case crosses one limit: x 25.01 lies past the border x 25 that is still accepted below,
    // routeY 10.5 is 10.5 above the opponent's y, and stamina 3499 is one below the accepted 3500.
    const Case cases[] = {
        {{25.01f, 0, 0, 20, 0.5f, 0, 8000}, "fastestOpp isn't in thisRect"},
        {{5, 0, 10.5f, 0, 0.5f, 0, 8000}, "(oppRoutePoint.y - fastestOppPos.y) > 10"},
        {{5, 0, 0, 0, 2.5f, 0, 8000}, "I'm not in oppRouteLine"},
        // 1.5 off his line and 1.8 from him.
        {{5, 0, 0, 4, 1.5f, 0, 8000}, "I'm not in oppRouteLine"},
        {{5, 0, 0, 0, 0.5f, 0, 3499}, "stamina is less than 3500"},
        {{5, 0, 0, 4.5f, 0.2f, 0, 8000}, "kheili nazdikam, khatarie!!"},
        {{5, 0, 0, 6, 0.5f, 0, 8000}, "myPos.x > fastestOppPos.x"},
        // 2.06 from him, the body 104 degrees off the line to him.
        {{5, 0, 0, 3, 0.5f, 90, 8000}, "badbakht dare sidedash mikone toopo begire"},
        // |dy| / |dx| = 1.5 / 2 and 1 / 0: too steep, refused without a line.
        {{5, 0, 0, 3, 1.5f, 0, 8000}, nullptr},
        {{5, 0, 0, 5, 1, -90, 8000}, nullptr},
    };
    for (const Case& c : cases) {
        // Starting true shows that decide really wrote false.
        bool blocks = true;
        // Without a trace, the player's position identifies the failing case.
        EXPECT_EQ(decide(c.s, blocks), "null") << c.s.meX << " " << c.s.meY;
        EXPECT_FALSE(blocks);
        EXPECT_FALSE(accepted);
        // Cases without a log line are refused with no reason checked.
        if (c.log != nullptr) {
            EXPECT_TRUE(logged(c.log)) << c.log;
        }
    }
}

TEST_F(StraightBlockTest, SideDashesOntoTheLineOrDashesAlongIt)
{
    struct Case {
        const char* what;
        Situation s;
        const char* command;
    };
    const Case cases[] = {
        {"above his line: toward smaller y", {5, 0, 0, 0, 0.5f, 0, 8000}, "(dash 90.00 90.00)"},
        {"below his line", {5, 0, 0, 0, -0.5f, 0, 8000}, "(dash 90.00 -90.00)"},
        {"on the rectangle's border x 25", {25, 0, 0, 20, 0.5f, 0, 8000}, "(dash 90.00 90.00)"},
        {"on the rectangle's border y 15", {5, 15, 10, 0, 15.5f, 0, 8000}, "(dash 90.00 90.00)"},
        {"stamina exactly 3500", {5, 0, 0, 0, 0.5f, 0, 3500}, "(dash 90.00 90.00)"},
        {"1.5 off his line, 3 m away", {5, 0, 0, 2.4f, 1.5f, 0, 8000}, "(dash 90.00 90.00)"},
        {"the body 30 degrees off +x: turned first", {5, 0, 0, 0, 0.5f, 30, 8000}, "(turn 30.00)"},
        {"0.3 off the line: a dash ahead", {5, 0, 0, 0, 0.3f, 0, 8000}, "(dash 100.00)"},
        {"20 m or more away: a dash ahead", {5, 0, 0, -15, 1, 0, 8000}, "(dash 100.00)"},
        {"the body 8 degrees off +x: turned to +x", {5, 0, 0, 0, 0.2f, 8, 8000}, "(turn 8.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting false shows that decide wrote true.
        bool blocks = false;
        EXPECT_EQ(decide(c.s, blocks), c.command);
        EXPECT_TRUE(blocks);
        EXPECT_TRUE(accepted);
    }
}

}
