// The plot's data: bounded rings, gaps, and the thinning that keeps every
// peak of ten minutes of counts on a few hundred pixels.

#include "app/CountsHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

void AddTick(CountsHistory& history, double ms, int32_t count) {
    int32_t counts[ENCODER_COUNT] = {count};
    history.AddCounts(ms, counts);
}

TEST(CountsHistory, KeepsTheNewestTenMinutesAndOneGapPerLoss) {
    CountsHistory history;
    const std::size_t ticks = CountsHistory::CAPACITY + 500;
    for (std::size_t i = 0; i < ticks; ++i)
        AddTick(history, 30.0 * i, static_cast<int32_t>(i));
    const PointRing& ring = history.Encoder(0);
    EXPECT_EQ(ring.Size(), CountsHistory::CAPACITY);
    EXPECT_EQ(ring.At(0).count, 500);
    EXPECT_EQ(ring.At(ring.Size() - 1).count, static_cast<double>(ticks - 1));

    history.AddGap(1e9);
    history.AddGap(1e9 + 30);
    EXPECT_TRUE(ring.At(ring.Size() - 1).IsGap());
    EXPECT_FALSE(ring.At(ring.Size() - 2).IsGap()) << "a long loss is one gap";
}

TEST(CountsHistory, RunsBreakAtGapsAndEnterFromTheLeftEdge) {
    CountsHistory history;
    for (int i = 0; i < 10; ++i)
        AddTick(history, 100.0 * i, i);
    history.AddGap(1000);
    for (int i = 11; i < 15; ++i)
        AddTick(history, 100.0 * i, i);
    const auto runs = PlotRuns(history.Encoder(0), 250, 1400, 1000);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].front().ms, 200) << "the point before the window";
    EXPECT_EQ(runs[0].back().ms, 900);
    EXPECT_EQ(runs[1].front().ms, 1100);
    EXPECT_EQ(runs[1].back().ms, 1400);
}

TEST(CountsHistory, ThinningKeepsEachColumnsExtremesInTimeOrder) {
    CountsHistory history;
    // A saw tooth with one spike: 20000 points onto 100 columns.
    for (int i = 0; i < 20000; ++i)
        AddTick(history, i, i == 12345 ? 1000000 : i % 50);
    const auto runs = PlotRuns(history.Encoder(0), 0, 19999, 100);
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<PlotPoint>& run = runs[0];
    EXPECT_LE(run.size(), 4u * 101);
    EXPECT_TRUE(std::is_sorted(run.begin(), run.end(),
                               [](const PlotPoint& a, const PlotPoint& b) { return a.ms < b.ms; }));
    const auto highest =
        std::max_element(run.begin(), run.end(),
                         [](const PlotPoint& a, const PlotPoint& b) { return a.count < b.count; });
    EXPECT_EQ(highest->count, 1000000);
    EXPECT_EQ(highest->ms, 12345);
    EXPECT_GE(
        std::count_if(run.begin(), run.end(), [](const PlotPoint& p) { return p.count == 0; }), 100)
        << "every column keeps its low";
}

} // namespace
