/*
 * Prints an interception candidate as the name of its kind only; its reach cycle, intercept point,
 * margin, radius and value are not written.
 */
#include "skills/InterceptSolution.h"

std::ostream& operator<<(std::ostream& out, const InterceptSolution& solution)
{
    switch (solution.kind) {
    case InterceptKind::DASH_PLUS:
        return out << "DASH_PLUS";
    case InterceptKind::CORRIDOR_PLUS:
        return out << "CORRIDOR_PLUS";
    case InterceptKind::DASH_MINUS:
        return out << "DASH_MINUS";
    case InterceptKind::CORRIDOR_MINUS:
        return out << "CORRIDOR_MINUS";
    case InterceptKind::ONE_TURN:
        return out << "ONE_TURN";
    case InterceptKind::TWO_TURN:
        return out << "TWO_TURN";
    case InterceptKind::THREE_TURN:
        return out << "THREE_TURN";
    // The stream is still returned unchanged, so a chained output goes on after an unnamed kind.
    default:
        return out;
    }
}
