// What the live plot costs: one redraw of the chart with ten minutes of
// counts recorded, for each time window; and recording one tick.

#include "plot/CountsPlotDlg.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class SilentTransport final : public DatagramTransport {
public:
    bool Send(const uint8_t*, int) override { return true; }
    Intake Receive(uint8_t*, int) override { return {}; }
};

// A plot on screen with ten minutes of eight moving counts in it.
struct FullPlot {
    SilentTransport transport;
    BoardLink link{transport};
    double ms = 0;
    CCountsPlotDlg plot{link, PolledBoard{1, {0x7F000001, 6100}, true, ""}, nullptr};

    FullPlot() {
        plot.SetClock([this] { return ms; }, std::chrono::system_clock::now());
        for (std::size_t tick = 0; tick < CountsHistory::CAPACITY; ++tick)
            RecordTick();
        plot.ShowOnTop();
        QApplication::processEvents();
    }
    void RecordTick() {
        ms += 30;
        for (int n = 0; n < ENCODER_COUNT; ++n)
            link.State().lastStatus.encoderValue[n] =
                static_cast<int32_t>(1000 * std::sin(ms / (1000.0 * (n + 1))) + n * ms / 100);
        plot.RecordTick(Answer::Valid);
    }
};

void RedrawWithTenMinutesOfData(benchmark::State& state) {
    FullPlot full;
    full.plot.SetWindowSeconds(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        full.RecordTick();
        full.plot.Redraw();
        // On screen the view paints what changed on the next
        // pass of the event loop.
        QApplication::processEvents();
    }
    state.SetLabel(std::to_string(state.range(0)) + " s window");
}
BENCHMARK(RedrawWithTenMinutesOfData)->Arg(10)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

void RecordOneTick(benchmark::State& state) {
    FullPlot full;
    for (auto _ : state)
        full.RecordTick();
}
BENCHMARK(RecordOneTick);

} // namespace
