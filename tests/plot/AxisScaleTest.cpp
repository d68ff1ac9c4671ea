// The axes' ticks and labels: nice count ranges as the plot has always had
// them (room above and below, at least four counts, whole-count steps of 1, 2
// or 5 times a power of ten), time ticks that keep to their values, and the
// labels' texts.

#include "plot/AxisScale.h"
#include "plot/AxisLabels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

std::vector<double> Ticks(const AxisScale& scale) {
    std::vector<double> ticks;
    for (int i = 0; i < scale.TickCount(); ++i)
        ticks.push_back(scale.Tick(i));
    return ticks;
}

struct CountCase {
    double lowest;
    double highest;
    double low;
    double high;
    double step;
};

TEST(CountScale, AroundThePointsNiceAndWhole) {
    const CountCase cases[] = {
        {0, 0, -2, 2, 1},                  // no points: four counts around 0
        {5, 5, 3, 7, 1},                   // one value
        {0, 5, -2, 8, 2},                  // steps of 2
        {-3500, 7900, -5000, 10000, 5000}, // steps of 5 times a power of ten
        {-770, 4560, -2000, 6000, 2000},
        {-100, -90, -105, -85, 5},              // below zero
        {1000000, 1000010, 999995, 1000015, 5}, // far from zero, a narrow spread
        {0, 2147483647, -1000000000, 3000000000, 1000000000},
    };
    for (const CountCase& c : cases) {
        const AxisScale scale = CountScaleAround(c.lowest, c.highest);
        SCOPED_TRACE(testing::Message() << c.lowest << " to " << c.highest);
        EXPECT_DOUBLE_EQ(scale.low, c.low);
        EXPECT_DOUBLE_EQ(scale.high, c.high);
        EXPECT_DOUBLE_EQ(scale.step, c.step);
        EXPECT_DOUBLE_EQ(scale.first, c.low) << "a tick on each end";
        EXPECT_EQ(scale.TickCount(), static_cast<int>((c.high - c.low) / c.step) + 1);
        // Room above and below: a line never runs along an end.
        EXPECT_LT(scale.low, c.lowest);
        EXPECT_GT(scale.high, c.highest);
    }
}

TEST(CountScale, WithinAFixedRangeOnWholeCounts) {
    struct {
        double low, high;
        std::vector<double> ticks;
    } const cases[] = {
        {0, 100, {0, 20, 40, 60, 80, 100}},
        {-3, 3, {-2, 0, 2}},
        {0, 2, {0, 1, 2}}, // never half counts
        {7, 7, {7, 8}},    // an empty range is widened
    };
    for (const auto& c : cases) {
        const AxisScale scale = CountScaleWithin(c.low, c.high);
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        EXPECT_DOUBLE_EQ(scale.low, c.low);
        EXPECT_EQ(Ticks(scale), c.ticks);
    }
}

TEST(TimeScale, TicksOnWholeFifthsOfTheWindowFromTheAnchor) {
    struct {
        double fromMs, toMs, anchorMs;
        std::vector<double> ticks;
    } const cases[] = {
        {0, 10000, 0, {0, 2000, 4000, 6000, 8000, 10000}}, // both ends on ticks
        {7600, 17600, 0, {8000, 10000, 12000, 14000, 16000}},
        {7700, 17700, 0, {8000, 10000, 12000, 14000, 16000}}, // scrolled: the same ticks
        {540000, 1140000, 0, {600000, 720000, 840000, 960000, 1080000}},
        {0, 10000, -470, {1530, 3530, 5530, 7530, 9530}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromMs << " to " << c.toMs);
        const std::vector<double> ticks = Ticks(TimeScale(c.fromMs, c.toMs, c.anchorMs));
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-6);
    }
}

TEST(AxisLabels, CountsSecondsAndUtcTimesOfDay) {
    EXPECT_EQ(CountLabel(-5000), "-5000");
    EXPECT_EQ(CountLabel(-0.0), "0");
    EXPECT_EQ(CountLabel(1999.9999999), "2000");

    const auto noon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} +
                      std::chrono::hours{12} + std::chrono::milliseconds{470};
    const auto since = [&](double ms, double stepMs) {
        return TimeLabel(ms, stepMs, TimeLabels::SecondsSinceOpened, noon);
    };
    const auto utc = [&](double ms, double stepMs) {
        return TimeLabel(ms, stepMs, TimeLabels::Utc, noon);
    };
    EXPECT_EQ(since(12000, 2000), "12");
    EXPECT_EQ(since(0, 2000), "0");
    EXPECT_EQ(since(1500, 500), "1.5");
    EXPECT_EQ(since(1250, 250), "1.25");
    EXPECT_EQ(utc(1530, 2000), "12:00:02");
    EXPECT_EQ(utc(1529.9996, 2000), "12:00:02") << "rounded to the second shown";
    EXPECT_EQ(utc(1030, 500), "12:00:01.5");
    EXPECT_EQ(utc(12 * 3600000.0 + 1530, 2000), "00:00:02") << "past midnight";

    // A UTC axis's ticks fall on whole steps of the wall clock.
    const double anchor = TimeAnchorMs(TimeLabels::Utc, noon);
    EXPECT_NEAR(TimeScale(0, 10000, anchor).first, 1530, 1e-3);
    EXPECT_EQ(TimeAnchorMs(TimeLabels::SecondsSinceOpened, noon), 0);
}

} // namespace
