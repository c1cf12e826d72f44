#include "defence/DefendersArea.h"

#include "support/PlayerModelFixture.h"
#include "support/WorldModelBuilder.h"
#include "worldmodel/Ball.h"
#include "worldmodel/Body.h"
#include "worldmodel/FastIC.h"
#include "worldmodel/WorldModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float TOLERANCE = 1e-3f;

void expectPoint(Point actual, float x, float y, const char* what)
{
    EXPECT_NEAR(actual.x, x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, y, TOLERANCE) << what;
}

// A world model with the body (teammate 10) far out of play, so that the
// fast intercept table's first result is whoever the test puts at the ball;
// without updateFastIC the table is empty and the ball's position counts.
class DefendersAreaTest : public PlayerModelFixture {
protected:
    void SetUp() override
    {
        PlayerModelFixture::SetUp();
        model = std::make_unique<WorldModel>();
        build = std::make_unique<WorldModelBuilder>(*model);
        build->body(-50, 33);
    }
    void TearDown() override
    {
        build.reset();
        model.reset();
        PlayerModelFixture::TearDown();
    }
    DefendersArea calculated()
    {
        DefendersArea areas(*model, DefendersArea::AREA_COUNT);
        areas.calculate();
        return areas;
    }

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
};

TEST_F(DefendersAreaTest, TheSevenAreasOfABallAtTheCentre)
{
    // Line (0 + 52.5) x 2/3 - 52.5 = -17.5, centre 0, span 16.5625 to each
    // side, strips 6.625 wide, depth 82.5 / 7, midfield half width 4 + 104 / 15.
    build->ball(0, 0);
    const DefendersArea areas = calculated();
    EXPECT_FLOAT_EQ(areas.getDefenseLine(), -17.5f);
    EXPECT_FLOAT_EQ(areas.getCenterY(), 0);
    EXPECT_NEAR(areas.getDepth(), 11.785714, 1e-5);
    EXPECT_NEAR(areas.getMidfieldHalfWidth(), 10.933333, 1e-5);

    const Rectangle area0 = *areas.getArea(0);
    expectPoint(area0.getTopLeft(), -17.5f, -16.5625f, "area 0 top left");
    expectPoint(area0.getBottomRight(), -5.7143f, -9.9375f, "area 0 bottom right");
    const Rectangle area5 = *areas.getArea(5);
    expectPoint(area5.getTopLeft(), -5.7143f, -10.9333f, "area 5 top left");
    expectPoint(area5.getBottomRight(), 11.9643f, 0, "area 5 bottom right");
    const Rectangle area6 = *areas.getArea(6);
    expectPoint(area6.getTopLeft(), -5.7143f, 0, "area 6 top left");
    expectPoint(area6.getBottomRight(), 11.9643f, 10.9333f, "area 6 bottom right");

    // The five strips tile the span from -16.5625 to 16.5625 without gaps.
    for (int i = 0; i < 5; ++i) {
        const Rectangle strip = *areas.getArea(i);
        expectPoint(strip.getTopLeft(), -17.5f, -16.5625f + 6.625f * static_cast<float>(i), "strip top left");
        expectPoint(strip.getBottomRight(), -5.7143f, -16.5625f + 6.625f * static_cast<float>(i + 1),
                    "strip bottom right");
    }
    EXPECT_NEAR(areas.getMidfieldLine(), -5.7143f, TOLERANCE);
}

TEST_F(DefendersAreaTest, AnIndexOutsideTheSevenAreasHasNoArea)
{
    build->ball(0, 0);
    const DefendersArea areas = calculated();
    for (int index : {-1, 7, 10, 99})
        EXPECT_FALSE(areas.getArea(index).has_value()) << index;
    for (int index = 0; index < 7; ++index)
        EXPECT_TRUE(areas.getArea(index).has_value()) << index;
}

TEST_F(DefendersAreaTest, UniformNumbersToAreas)
{
    struct Case {
        int unum;
        int area;
    };
    for (const Case& c : {Case{2, 0}, Case{3, 1}, Case{7, 2}, Case{4, 3}, Case{5, 4}, Case{6, 5}, Case{8, 6},
                          Case{1, 10}, Case{9, 10}, Case{10, 10}, Case{11, 10}, Case{0, 10}, Case{12, 10}})
        EXPECT_EQ(DefendersArea::getAreaOfUniformNumber(c.unum), c.area) << c.unum;
}

TEST_F(DefendersAreaTest, TheDefenceLineFollowsTheFirstReachPoint)
{
    struct Case {
        const char* what;
        float ballX;
        // 0: nobody in the table; 1: an opponent at the ball; 2: a teammate.
        int reacher;
        float line;
    };
    const Case cases[] = {
        {"opponent reaching at x 10 counts 7 m nearer", 10, 1, -15.5f},
        {"teammate reaching at x 10", 10, 2, -10.833333f},
        {"opponent at x 25: no correction", 25, 1, -0.833333f},
        {"reach point far forward: never above 0", 45, 0, 0},
        {"ball at x -50: one metre in front, not behind -49", -50, 0, -49},
        {"ball at x -48: one metre in front", -48, 0, -47},
        {"ball at x -47 exactly: the formula's -48.83, clamped", -47, 0, -46},
    };
    for (const Case& c : cases) {
        build->ball(c.ballX, 0);
        Player& opponent = build->player(TID_OPPONENT, 5, c.ballX + 0.3f, 0);
        Player& teammate = build->player(TID_TEAMMATE, 7, c.ballX + 0.3f, 0);
        if (c.reacher != 1)
            WorldModelBuilder::forget(opponent);
        if (c.reacher != 2)
            WorldModelBuilder::forget(teammate);
        if (c.reacher != 0) {
            model->updateFastIC();
            ASSERT_FALSE(model->getFastIC().getResults().empty()) << c.what;
            EXPECT_EQ(model->getFastIC().getResults().front().teammate, c.reacher == 2) << c.what;
        } else {
            model->getFastIC().getResults().clear();
        }
        EXPECT_NEAR(calculated().getDefenseLine(), c.line, 1e-4) << c.what;
    }
}

TEST_F(DefendersAreaTest, TheBackLineSpanStaysWithinThirtyMetres)
{
    // Ball at the opponents' goal line with y 34: centre 8.5, the span
    // -14.625..31.625 is moved down to -16.25..30.
    build->ball(52.5f, 34);
    const DefendersArea areas = calculated();
    EXPECT_FLOAT_EQ(areas.getCenterY(), 8.5f);
    EXPECT_NEAR(areas.getArea(0)->getTopLeft().y, -16.25f, TOLERANCE);
    EXPECT_NEAR(areas.getArea(4)->getBottomRight().y, 30, TOLERANCE);

    // The mirror: centre -8.5, moved up to -30..16.25.
    build->ball(52.5f, -34);
    const DefendersArea mirrored = calculated();
    EXPECT_NEAR(mirrored.getArea(0)->getTopLeft().y, -30, TOLERANCE);
    EXPECT_NEAR(mirrored.getArea(4)->getBottomRight().y, 16.25f, TOLERANCE);
}

TEST_F(DefendersAreaTest, TheAreasLeanTowardsAWideBall)
{
    // A quarter of the ball's y: the whole back line moves towards it.
    build->ball(0, 20);
    const DefendersArea areas = calculated();
    EXPECT_FLOAT_EQ(areas.getCenterY(), 5);
    EXPECT_NEAR(areas.getArea(0)->getTopLeft().y, 5 - 16.5625f, TOLERANCE);
    EXPECT_NEAR(areas.getArea(4)->getBottomRight().y, 5 + 16.5625f, TOLERANCE);
    EXPECT_NEAR(areas.getArea(5)->getBottomRight().y, 5, TOLERANCE);
}

TEST_F(DefendersAreaTest, ReferencePointsAndPlayerAreas)
{
    // Ball at the centre: back points at y -16.5625 + k x 11.0417 on the
    // line -17.5, the centre point, the midfield points at y -+10.9333.
    build->ball(0, 0);
    const DefendersArea areas = calculated();
    ASSERT_EQ(areas.getReferencePoints().size(), 7u);
    struct Case {
        int unum;
        float x, y;
    };
    for (const Case& c : {Case{2, -17.5f, -16.5625f}, Case{3, -17.5f, -5.5208f}, Case{4, -17.5f, 5.5208f},
                          Case{5, -17.5f, 16.5625f}, Case{7, -17.5f, 0}, Case{6, -5.7143f, -10.9333f},
                          Case{8, -5.7143f, 10.9333f}, Case{9, 0, 0}})
        expectPoint(areas.getReferencePoint(c.unum), c.x, c.y, std::to_string(c.unum).c_str());

    // Number 2: from our goal line to 5 m in front of its point, half the
    // gap to point 1 on the inner side, that plus 10 m on the outer side.
    const Rectangle area2 = areas.getPlayerArea(2);
    expectPoint(area2.getTopLeft(), -52.5f, -16.5625f + 5.5208f, "area of 2");
    expectPoint(area2.getBottomRight(), -12.5f, -16.5625f - 15.5208f, "area of 2");
    // The midfield pair: from 5 m behind point 6.
    const Rectangle area8 = areas.getPlayerArea(8);
    expectPoint(area8.getTopLeft(), -10.7143f, 10.9333f + 10.9333f, "area of 8");
    expectPoint(area8.getBottomRight(), -0.7143f, 0, "area of 8");
}

TEST_F(DefendersAreaTest, ReferencePointsLeanTowardsABallInTheDangerField)
{
    // Ball at (-40, 10): line 12.5 x 2/3 - 52.5, centre 2.5, span 11.5625 to
    // each side; point 0 of number 2 at y -9.0625, moved by 10 / 10 + 1.
    build->ball(-40, 10);
    const DefendersArea areas = calculated();
    expectPoint(areas.getReferencePoint(2), -44.166667f, -7.0625f, "ball above the axis");
    build->ball(-40, -10);
    const DefendersArea mirrored = calculated();
    // Centre -2.5, point 0 at -14.0625, moved by -10 / 10 - 1.
    expectPoint(mirrored.getReferencePoint(2), -44.166667f, -16.0625f, "ball below the axis");
}

} // namespace
