#include "tools/vexo-quad/Watch.h"

#include <algorithm>

bool AnsweredSince(const LinkStatistics& statistics, std::optional<LinkTime> previousTick,
                   Answer answer, LinkTime now) {
    if (answer == Answer::Valid || !previousTick)
        return answer == Answer::Valid;
    const std::optional<Milliseconds> sinceValid = statistics.SinceLastValid(now);
    return sinceValid &&
           now - std::chrono::duration_cast<LinkClock::duration>(*sinceValid) >= *previousTick;
}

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
            const Answer answer = board.link->Tick(display, *now);
            const bool valid =
                AnsweredSince(board.link->Statistics(), board.previousTick, answer, *now);
            board.previousTick = now;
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
