#include "foundation/Angle.h"

#include <cmath>

namespace {

constexpr float FULL_TURN = 360;

// Removes whole turns from an angle outside [low, high] so that the stepping
// loops of the callers run at most twice, whatever the magnitude. fmod is
// exact, so for every angle the stepping alone would handle the result is
// the same bit for bit; a zero remainder is made +0, which is what stepping
// by 360 gives.
float removeWholeTurns(float angle, float low, float high)
{
    if (angle >= low && angle <= high)
        return angle;
    float rest = std::fmod(angle, FULL_TURN);
    if (rest == 0)
        rest = 0;
    return rest;
}

}

float normalizeAngle(float angle)
{
    angle = removeWholeTurns(angle, -180, 180);
    while (angle < -180)
        angle += FULL_TURN;
    while (angle > 180)
        angle -= FULL_TURN;
    return angle;
}

float normalizeAngle360(float angle)
{
    angle = removeWholeTurns(angle, 0, FULL_TURN);
    while (angle < 0)
        angle += FULL_TURN;
    while (angle >= FULL_TURN)
        angle -= FULL_TURN;
    return angle;
}

float angleDifference(float a, float b)
{
    return normalizeAngle(normalizeAngle360(a) - normalizeAngle360(b));
}

bool isAngleBetween(float start, float end, float angle)
{
    start = normalizeAngle360(start);
    end = normalizeAngle360(end);
    angle = normalizeAngle360(angle);
    if (start == end)
        return angle == start;
    if (start < end)
        return start <= angle && angle <= end;
    return angle >= start || angle <= end;
}

float sinDeg(float angle)
{
    return static_cast<float>(std::sin(angle * RADIANS_PER_DEGREE));
}

float cosDeg(float angle)
{
    return static_cast<float>(std::cos(angle * RADIANS_PER_DEGREE));
}

float tanDeg(float angle)
{
    return static_cast<float>(std::tan(angle * RADIANS_PER_DEGREE));
}

float cotDeg(float angle)
{
    return static_cast<float>(1 / std::tan(angle * RADIANS_PER_DEGREE));
}

float atan2Deg(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * DEGREES_PER_RADIAN);
}

float atanDeg(float x)
{
    return static_cast<float>(std::atan(static_cast<double>(x)) * DEGREES_PER_RADIAN);
}

float acotDeg(float x)
{
    return static_cast<float>(std::atan(1 / static_cast<double>(x)) * DEGREES_PER_RADIAN);
}

float asinDeg(float x)
{
    return static_cast<float>(std::asin(static_cast<double>(x)) * DEGREES_PER_RADIAN);
}

float acosDeg(float x)
{
    return static_cast<float>(std::acos(static_cast<double>(x)) * DEGREES_PER_RADIAN);
}
