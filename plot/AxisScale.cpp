#include "plot/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int COUNT_TICKS = 5;
constexpr double COUNT_ROOM = 0.05;
constexpr double LEAST_COUNT_ROOM = 2; // four counts in all: whole-count steps
constexpr int TIME_STEPS_PER_WINDOW = 5;
// How far past a whole step a value may lie, in steps, and still take it:
// sums of steps are not exact.
constexpr double STEP_TOLERANCE = 1e-9;

// 1, 2, 5 or 10 times the power of ten at or below `x`: rounded up to hold
// `x`, or to the nearest such value.
double NiceNumber(double x, bool roundUp) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fraction = x / power;
    double nice = 10;
    if (roundUp)
        nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    else
        nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    return nice * power;
}

double FirstMultipleAtOrAfter(double value, double step, double anchor) {
    return anchor + std::ceil((value - anchor) / step - STEP_TOLERANCE) * step;
}

} // namespace

int AxisScale::TickCount() const {
    if (!(step > 0) || first > high + step * STEP_TOLERANCE)
        return 0;
    return static_cast<int>(std::floor((high - first) / step + STEP_TOLERANCE)) + 1;
}

AxisScale NiceScale(double low, double high, int ticks) {
    if (!(high > low))
        high = low + 1;
    const double range = NiceNumber(high - low, true);
    const double step = NiceNumber(range / std::max(ticks - 1, 1), false);
    const double niceLow = std::floor(low / step) * step;
    return {niceLow, std::ceil(high / step) * step, niceLow, step};
}

AxisScale CountScaleAround(double lowest, double highest) {
    const double room = std::max(LEAST_COUNT_ROOM, (highest - lowest) * COUNT_ROOM);
    return NiceScale(lowest - room, highest + room, COUNT_TICKS);
}

AxisScale CountScaleWithin(double low, double high) {
    if (!(high > low))
        high = low + 1;
    const double step = std::max(1.0, NiceNumber((high - low) / (COUNT_TICKS - 1), false));
    return {low, high, FirstMultipleAtOrAfter(low, step, 0), step};
}

AxisScale TimeScale(double fromMs, double toMs, double anchorMs) {
    if (!(toMs > fromMs))
        toMs = fromMs + 1;
    const double step = (toMs - fromMs) / TIME_STEPS_PER_WINDOW;
    return {fromMs, toMs, FirstMultipleAtOrAfter(fromMs, step, anchorMs), step};
}
