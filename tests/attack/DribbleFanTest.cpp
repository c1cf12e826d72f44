#include "attack/DribbleFan.h"

#include "support/DecisionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

double angleTerm(double a)
{
    return 1.6 * (180 - std::fabs(a)) / 30 * 0.15;
}

class DribbleFanTest : public DecisionFixture {};

TEST_F(DribbleFanTest, AnOpponentAheadOfTheOriginTurnsTheFanWhetherHisNumberIsKnownOrNot)
{
    // Origin (10, 0), ball (10.5, 0): the first target (52.5, 0), straight
    // along x. An opponent 6 m ahead of the origin and 2 m aside costs the
    // first direction 8 x (2 - 6) x 2 / (12 x 0.25); -10 degrees leaves him
    // outside the strip and wins (no bonus for directions near the body).
    for (bool halfKnown : {false, true}) {
        useBody(10, 0, 0, 0);
        ball(10.5f, 0);
        if (halfKnown)
            build->halfPlayer(TID_OPPONENT, 0, 16, 2);
        else
            opponent(4, 16, 2);
        at(100);
        DribbleFan fan(*model);
        fan.initDefaults();
        fan.setOrigin(10, 0);
        EXPECT_NEAR(fan.getValue(0), 8 * (2 - 6) * (2.0 / 3) + angleTerm(0), 1e-3) << halfKnown;
        EXPECT_FLOAT_EQ(fan.getBestDirection(), -10) << halfKnown;
        EXPECT_NEAR(fan.getTarget().x, 10 + 10 * std::cos(10 * PI / 180), 1e-3);
        EXPECT_NEAR(fan.getTarget().y, -10 * std::sin(10 * PI / 180), 1e-3);
    }
}

TEST_F(DribbleFanTest, TheSideLinesAreTestedOnTheOriginAndTheGoalLineOnTheBall)
{
    struct Case {
        float originX, originY, ballX, ballY;
        bool positiveExcluded, forwardExcluded;
    };
    const Case cases[] = {
        {10, 31.5f, 10, 0, true, false},
        {10, 0, 10, 31.5f, false, false},
        {10, 0, 50.5f, 0, false, true},
        {50.5f, 0, 10, 0, false, false},
    };
    for (const Case& c : cases) {
        useBody(10, 0, 0, 0);
        ball(c.ballX, c.ballY);
        at(100);
        DribbleFan fan(*model);
        fan.initDefaults();
        fan.setOrigin(c.originX, c.originY);
        fan.chooseBest();
        for (int i = 0; i < DribbleFan::MAX_COUNT; ++i) {
            const float d = fan.getDirection(i);
            const bool excluded = (c.positiveExcluded && d > 0) || (c.forwardExcluded && std::fabs(d) < 90);
            EXPECT_EQ(fan.getStoredValue(i) < -500, excluded) << c.originX << " " << c.originY << " " << d;
        }
    }

    // A bigger count than the fan holds is cut to it.
    useBody(10, 0, 0, 0);
    ball(0.5f, 0);
    DribbleFan fan(*model);
    fan.init(100, 12, 1.6f, 8, 0.25f);
    fan.setOrigin(0, 0);
    EXPECT_NEAR(fan.getBestValue(), angleTerm(0), 1e-4);
}

} // namespace
