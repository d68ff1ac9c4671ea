#pragma once
// Where an axis's ticks fall: the count axis on "nice" values (steps of 1, 2
// or 5 times a power of ten, whole counts), the time axis on whole multiples
// of a fifth of the window, so that its ticks keep to their values while the
// data scrolls under them.

struct AxisScale {
    double low = 0; // the axis's ends
    double high = 1;
    double first = 0; // the first tick, then one every `step` up to `high`
    double step = 1;

    int TickCount() const;
    double Tick(int index) const { return first + index * step; }
    bool operator==(const AxisScale&) const = default;
};

// The axis that holds `low` to `high`, widened to whole steps of a nice size
// that gives about `ticks` ticks; ticks on both ends.
AxisScale NiceScale(double low, double high, int ticks);

// The count axis around points from `lowest` to `highest`: 5 % room above
// and below, at least four counts in all, so that about five nice ticks fall
// on whole counts.
AxisScale CountScaleAround(double lowest, double highest);
// Nice ticks on whole counts within a range that stays as given.
AxisScale CountScaleWithin(double low, double high);

// The time axis from `fromMs` to `toMs`, ticks a fifth of the window apart
// on whole multiples of that step counted from `anchorMs`.
AxisScale TimeScale(double fromMs, double toMs, double anchorMs);
