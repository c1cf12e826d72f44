/*
 * Swaps the ends first when reversed, then clamps: x = 2 over [0, 10] onto [0, 100] gives 20, and
 * 80 when reversed.
 */
#include "foundation/Interpolation.h"

float linearInterpolate(float x, float x1, float x2, float y1, float y2, bool reversed)
{
    if (x1 == x2)
        return y1;
    if (reversed) {
        float swap = y1;
        y1 = y2;
        y2 = swap;
    }
    if (x < x1)
        return y1;
    if (x > x2)
        return y2;
    return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}
