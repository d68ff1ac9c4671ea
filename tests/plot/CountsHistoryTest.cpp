// The plot's data: a bounded ring of every tick, runs that a lost link
// breaks and an unanswered tick does not, the spans of a lost link, and the
// thinning that keeps every peak of ten minutes of counts on a few hundred
// pixels.

#include "plot/CountsHistory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void AddTick(CountsHistory& history, double ms, int32_t count) {
    int32_t counts[ENCODER_COUNT] = {count};
    history.AddCounts(ms, counts);
}

TEST(CountsHistory, KeepsEveryTickOfTheNewestTenMinutes) {
    EXPECT_GE(CountsHistory::CAPACITY * 30, 600000u + 30) << "ten minutes of 30 ms ticks";
    CountsHistory history;
    const std::size_t ticks = CountsHistory::CAPACITY + 500;
    for (std::size_t i = 0; i < ticks; ++i) {
        if (i % 3)
            AddTick(history, 30.0 * i, static_cast<int32_t>(i));
        else
            history.AddSilence(30.0 * i, i % 2);
    }
    const TickRing& ring = history.Ticks();
    EXPECT_EQ(ring.Size(), CountsHistory::CAPACITY);
    EXPECT_EQ(ring.At(0).ms, 30.0 * 500);
    EXPECT_EQ(ring.At(0).counts[0], 500);
    EXPECT_EQ(ring.At(1).kind, TickKind::Lost);
    EXPECT_EQ(ring.At(ring.Size() - 1).ms, 30.0 * (ticks - 1));
}

// Two runs of counts around a lost link; ticks without an answer between.
CountsHistory Outage() {
    CountsHistory history;
    for (int i = 0; i < 10; ++i)
        AddTick(history, 100.0 * i, i);
    history.AddSilence(1000, false);
    AddTick(history, 1100, 11);
    history.AddSilence(1200, false);
    history.AddSilence(1300, true);
    history.AddSilence(1400, true);
    history.AddSilence(1500, false); // an invalid answer: connected, but no counts yet
    for (int i = 16; i < 20; ++i)
        AddTick(history, 100.0 * i, i);
    return history;
}

TEST(CountsHistory, RunsBreakWhereTheLinkIsLostAndEnterFromTheLeftEdge) {
    const CountsHistory history = Outage();
    const auto runs = PlotRuns(history.Ticks(), 0, 250, 1900, 1000);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].front().ms, 200) << "the answer before the window";
    EXPECT_EQ(runs[0].back().ms, 1100) << "an unanswered tick does not break the line";
    EXPECT_EQ(runs[1].front().ms, 1600);
    EXPECT_EQ(runs[1].back().ms, 1900);

    const auto fromTheGap = PlotRuns(history.Ticks(), 0, 1450, 1900, 1000);
    ASSERT_EQ(fromTheGap.size(), 1u);
    EXPECT_EQ(fromTheGap[0].front().ms, 1600) << "no line enters across a lost link";
    const auto afterUnanswered = PlotRuns(history.Ticks(), 0, 1250, 1900, 1000);
    EXPECT_EQ(afterUnanswered[0].front().ms, 1100) << "entering over an unanswered tick";
}

// What the next tick adds begins at the newest tick, or back at the newest
// answer while the line runs on over unanswered ticks.
TEST(CountsHistory, OpenFromTheNewestTickOrTheAnswerALineRunsOnFrom) {
    CountsHistory history;
    EXPECT_EQ(history.OpenFromMs(), 0);
    AddTick(history, 100, 1);
    EXPECT_EQ(history.OpenFromMs(), 100);
    history.AddSilence(200, false);
    history.AddSilence(300, false);
    EXPECT_EQ(history.OpenFromMs(), 100) << "unanswered: the line runs on";
    history.AddSilence(400, true);
    EXPECT_EQ(history.OpenFromMs(), 400) << "lost: the line broke, the gap grows";
    AddTick(history, 500, 2);
    history.AddSilence(600, false);
    EXPECT_EQ(history.OpenFromMs(), 500);
}

TEST(CountsHistory, LostSpansRunFromTheFirstLostTickToTheTickAfter) {
    const CountsHistory history = Outage();
    const struct {
        double fromMs, toMs;
        std::vector<std::pair<double, double>> spans;
    } cases[] = {
        {0, 1900, {{1300, 1500}}},
        {1350, 1900, {{1300, 1500}}}, // a loss begun before the window
        {0, 1200, {}},
        {0, 1300, {{1300, 1400}}}, // the tick after the window ends it
    };
    for (const auto& c : cases) {
        std::vector<std::pair<double, double>> spans;
        for (const LostSpan& span : LostSpans(history.Ticks(), c.fromMs, c.toMs))
            spans.emplace_back(span.fromMs, span.toMs);
        EXPECT_EQ(spans, c.spans) << c.fromMs << " to " << c.toMs;
    }

    CountsHistory stillLost;
    for (int i = 0; i < 5; ++i)
        stillLost.AddSilence(30.0 * i, true);
    const auto spans = LostSpans(stillLost.Ticks(), 0, 1000);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].toMs, 120) << "a loss that lasts reaches the newest tick";
}

TEST(CountsHistory, ThinningKeepsEachColumnsExtremesInTimeOrder) {
    CountsHistory history;
    // A saw tooth with one spike: 20000 points onto 100 columns, with ticks
    // left unanswered among them.
    for (int i = 0; i < 20000; ++i) {
        if (i % 7 == 3)
            history.AddSilence(i, false);
        else
            AddTick(history, i, i == 12345 ? 1000000 : i % 50);
    }
    const auto runs = PlotRuns(history.Ticks(), 0, 0, 19999, 100);
    ASSERT_EQ(runs.size(), 1u);
    const CountRun& run = runs[0];
    EXPECT_LE(run.size(), 4u * 101);
    EXPECT_TRUE(
        std::is_sorted(run.begin(), run.end(),
                       [](const CountPoint& a, const CountPoint& b) { return a.ms < b.ms; }));
    const auto highest =
        std::max_element(run.begin(), run.end(), [](const CountPoint& a, const CountPoint& b) {
            return a.count < b.count;
        });
    EXPECT_EQ(highest->count, 1000000);
    EXPECT_EQ(highest->ms, 12345);
    EXPECT_GE(
        std::count_if(run.begin(), run.end(), [](const CountPoint& p) { return p.count == 0; }),
        100)
        << "every column keeps its low";
    EXPECT_TRUE(std::none_of(run.begin(), run.end(), [](const CountPoint& p) {
        return static_cast<int>(p.ms) % 7 == 3;
    })) << "an unanswered tick drawn as a count";
}

} // namespace
