#ifndef FOUNDATION_ANGLE_H
#define FOUNDATION_ANGLE_H

// Angles in degrees and trigonometry that takes and returns degrees.
//
// Every angle of the system is a float in degrees in the program's mirrored
// convention (the mirror of the server's). Normalised angles lie in
// [-180, 180]: both ends are admitted. Functions that need a full turn use
// [0, 360).
//
// The trigonometric functions widen their float argument to double, call the
// double-precision library function and narrow the result back to float.
// Arguments outside a function's domain go to the library unchanged (asinDeg
// of 2 is NaN). All functions are pure.

// Conversion factors between degrees and radians.
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

// The angle moved into [-180, 180] by whole turns. An angle already in the
// range is returned unchanged (-180 stays -180, 180 stays 180, -0 stays -0).
// An angle below -180 ends in [-180, 180), an angle above 180 in (-180, 180]:
// 540 gives 180, -540 gives -180, -190 gives 170. Terminates for every input;
// an infinite or NaN angle gives NaN.
float normalizeAngle(float angle);

// The angle moved into [0, 360) by whole turns: 360 and -360 give 0. An
// infinite or NaN angle gives NaN.
float normalizeAngle360(float angle);

// The signed difference a - b in [-180, 180]; a and b are first moved into
// [0, 360). angleDifference(10, 350) is 20, angleDifference(350, 10) is -20.
float angleDifference(float a, float b);

// Whether angle lies on the arc that runs counter-clockwise (increasing
// angle) from start to end, ends included. All three are first moved into
// [0, 360). When start equals end the arc is that single direction.
bool isAngleBetween(float start, float end, float angle);

float sinDeg(float angle);
float cosDeg(float angle);
float tanDeg(float angle);
// 1 / tan; infinite at 0.
float cotDeg(float angle);

// atan2 of y and x in degrees, in [-180, 180]; (0, 0) gives 0.
float atan2Deg(float y, float x);
float atanDeg(float x);
// atan(1 / x) in degrees; 0 gives 90.
float acotDeg(float x);
float asinDeg(float x);
float acosDeg(float x);

#endif
