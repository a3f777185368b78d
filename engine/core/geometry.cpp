/*
 * Inverts the 2x2 part through its determinant; a transform that flattens the plane gives the
 * identity instead.
 */
#include "engine/core/geometry.h"

namespace eng {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace eng
