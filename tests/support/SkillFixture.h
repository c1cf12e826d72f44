#ifndef TESTS_SUPPORT_SKILLFIXTURE_H
#define TESTS_SUPPORT_SKILLFIXTURE_H

#include "support/WorldModelFixture.h"

#include <memory>
#include <string>

class Ball;
class Body;
class Command;
class WorldModelBuilder;
class WorldModel;

// A test fixture for the basic skills: the world model fixture's
// configuration and captured main log, a world model with the recorded
// server's parameters (maxmoment 180, inertia_moment 5, player_decay 0.4,
// dash_power_rate 0.006, kickable_margin 0.7, player_size 0.3, ball_size
// 0.085, ball_decay 0.94, kick_power_rate 0.027, ball_accel_max 2.7,
// ball_speed_max 3, stamina_inc_max 45) and a builder for the situation. The
// body is teammate 10 at (0, 0) facing 0, at rest, with stamina 8000 and
// effort 1.
class SkillFixture : public WorldModelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The model's body.
    Body& body();
    // The model's ball at (x, y) moving with (vx, vy), valid, its relative
    // vectors from the body.
    Ball& ball(float x, float y, float vx = 0, float vy = 0);
    // The command's text, or "null" when there is none.
    static std::string text(const std::unique_ptr<Command>& command);

    std::unique_ptr<WorldModel> model;
    std::unique_ptr<WorldModelBuilder> build;
};

#endif
