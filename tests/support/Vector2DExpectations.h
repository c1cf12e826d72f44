#ifndef TESTS_SUPPORT_VECTOR2DEXPECTATIONS_H
#define TESTS_SUPPORT_VECTOR2DEXPECTATIONS_H

#include "foundation/Vector2D.h"

// Expects actual within tolerance of expected in both coordinates. An expected
// INVALID_VECTOR2D ("no result") must come back exactly. Failures name both
// points; add a SCOPED_TRACE to say which case they belong to.
void expectVector2DNear(const Vector2D& actual, const Vector2D& expected, double tolerance = 1e-9);

#endif
