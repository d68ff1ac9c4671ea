#include "tools/vexo-quad/Watch.h"

#include <algorithm>

WatchEnd WatchBoards(std::vector<WatchedBoard>& boards, Ticker& ticker, const WatchLimits& limits,
                     CsvLog* csv,
                     const std::function<void(LinkClock::duration elapsed, bool last)>& show) {
    NoDisplay display;
    WatchEnd end;
    std::optional<LinkTime> first;
    LinkClock::duration elapsed{};
    while (!limits.count || end.ticks < *limits.count) {
        const std::optional<LinkTime> now = ticker.Next();
        if (!now)
            break;
        if (!first)
            first = now;
        elapsed = *now - *first;
        if (limits.duration && elapsed >= *limits.duration)
            break;
        const auto wallTime = std::chrono::system_clock::now();
        for (WatchedBoard& board : boards) {
            const bool valid = board.link->Tick(display, *now) == Answer::Valid;
            board.everAnswered = board.everAnswered || valid;
            if (!csv)
                continue;
            CsvRow row{wallTime,
                       std::chrono::duration<double, std::milli>(elapsed).count(),
                       board.target.boardId,
                       board.target.peer,
                       valid,
                       {}};
            const auto& counts = board.link->State().lastStatus.encoderValue;
            std::copy(std::begin(counts), std::end(counts), row.counts.begin());
            csv->Add(row);
        }
        ++end.ticks;
        if (csv && !csv->Flush(end.error))
            break;
        show(elapsed, false);
    }
    show(elapsed, true);
    return end;
}
