// Logical and device pixels of the face.
// SPDX-License-Identifier: MIT
#include "face/DevicePixels.h"

#include <cmath>

namespace {

// rect with its edges scaled by factor, the left and top ones rounded by low, the right and
// bottom ones (just past the last pixel) by high.
template <typename TRound, typename TRoundUp>
QRect ScaledEdges(const QRect& rect, qreal factor, TRound low, TRoundUp high) {
    if (factor == 1 || rect.isEmpty())
        return rect;
    const auto at = [factor](int edge, auto round) {
        return static_cast<int>(round(edge * factor));
    };
    return QRect(QPoint(at(rect.left(), low), at(rect.top(), low)),
                 QPoint(at(rect.right() + 1, high) - 1, at(rect.bottom() + 1, high) - 1));
}

} // namespace

QRect DeviceRect(const QRect& logical, qreal ratio) {
    return ScaledEdges(
        logical, ratio, [](double edge) { return RoundHalfEven(edge); },
        [](double edge) { return RoundHalfEven(edge); });
}

QRect InnerDeviceRect(const QRect& logical, qreal ratio) {
    return ScaledEdges(
        logical, ratio, [](double edge) { return std::ceil(edge); },
        [](double edge) { return std::floor(edge); });
}

QRect LogicalRect(const QRect& device, qreal ratio) {
    return ScaledEdges(
        device, 1 / ratio, [](double edge) { return std::floor(edge); },
        [](double edge) { return std::ceil(edge); });
}
