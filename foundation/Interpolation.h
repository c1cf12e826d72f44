#ifndef FOUNDATION_INTERPOLATION_H
#define FOUNDATION_INTERPOLATION_H

// Maps x from [x1, x2] linearly onto [y1, y2] (onto [y2, y1] when reversed),
// clamped: below x1 it gives the value at x1, above x2 the value at x2. When
// x1 equals x2 the result is y1 whatever the other arguments. Meant for
// x1 < x2; with x1 > x2 the first of the tests (x < x1, x > x2) that holds
// decides.
float linearInterpolate(float x, float x1, float x2, float y1, float y2, bool reversed = false);

#endif
