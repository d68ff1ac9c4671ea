#include "tools/vexo-quad/Conversation.h"

#include "link/EndpointText.h"
#include "wire/DatagramText.h"

#include <cstdio>
#include <cstdlib>

PollEnd PollUntil(BoardLink& link, Ticker& ticker, LinkClock::duration timeout,
                  const std::function<bool(Answer)>& done, FirstTick firstTick) {
    NoDisplay display;
    const uint64_t sentBefore = link.Statistics().Sent();
    std::optional<LinkTime> first;
    for (;;) {
        const std::optional<LinkTime> now = ticker.Next();
        if (!now)
            return PollEnd::Stopped;
        const bool firstOne = !first;
        if (!first)
            first = now;
        const Answer answer = link.Tick(display, *now);
        const bool noneSent = link.Statistics().Sent() == sentBefore;
        if (firstOne && firstTick == FirstTick::CarriesOrder && noneSent)
            return PollEnd::NotSent;
        if (done(answer))
            return PollEnd::Done;
        if (*now - *first >= timeout)
            return noneSent ? PollEnd::NotSent : PollEnd::TimedOut;
    }
}

PollEnd AwaitAnswer(BoardLink& link, Ticker& ticker, LinkClock::duration timeout) {
    return PollUntil(link, ticker, timeout, [](Answer answer) { return answer == Answer::Valid; });
}

PollEnd ResetAndConfirm(BoardLink& link, Ticker& ticker, LinkClock::duration timeout,
                        const std::array<bool, ENCODER_COUNT>& encoders, int32_t value) {
    LinkState& state = link.State();
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        state.command.resetFlags[n] = encoders[n] ? 1 : 0;
        state.command.resetValues[n] = encoders[n] ? value : 0;
    }
    state.pendingClear = true;
    StatusDatagram before = state.lastStatus;
    const auto taken = [&state, &before, &encoders, value](Answer answer) {
        if (answer != Answer::Valid)
            return false;
        const bool shown =
            ShowsReset(before.encoderValue, state.lastStatus.encoderValue, encoders, value);
        before = state.lastStatus;
        return shown;
    };
    return PollUntil(link, ticker, timeout, taken, FirstTick::CarriesOrder);
}

bool ShowsReset(const int32_t (&before)[ENCODER_COUNT], const int32_t (&after)[ENCODER_COUNT],
                const std::array<bool, ENCODER_COUNT>& encoders, int32_t value) {
    for (int n = 0; n < ENCODER_COUNT; ++n) {
        if (!encoders[n])
            continue;
        const int64_t fromValue = std::llabs(int64_t{after[n]} - value);
        const int64_t fromBefore = std::llabs(int64_t{after[n]} - before[n]);
        if (fromValue != 0 && fromValue >= fromBefore)
            return false;
    }
    return true;
}

PollEnd SendAndConfirm(BoardLink& link, Ticker& ticker, LinkClock::duration timeout,
                       const CommandDatagram& configuration) {
    // The tick stamps board number and markers.
    CommandDatagram& command = link.State().command;
    command = configuration;
    command.commandCode = COMMAND_SEND_CONFIG;
    link.State().pendingClear = true;
    // The tick that sends it may take in an answer to an earlier poll.
    bool sent = false;
    return PollUntil(
        link, ticker, timeout,
        [&sent](Answer answer) {
            const bool after = sent;
            sent = true;
            return after && answer == Answer::Valid;
        },
        FirstTick::CarriesOrder);
}

std::string CannotSendText(Ipv4Endpoint peer, const std::string& reason) {
    return "cannot send to " + EndpointText(peer) + ": " +
           (reason.empty() ? "the system refused the datagram" : reason);
}

std::string SilenceText(const BoardLink& link, LinkClock::duration timeout) {
    char text[160];
    std::snprintf(text, sizeof text, "did not answer within %g s",
                  std::chrono::duration<double>(timeout).count());
    const LinkStatistics& statistics = link.Statistics();
    std::string silence = text;
    if (statistics.Answers(Answer::OtherBoard) > 0)
        silence += "; answers came with another board number (scan lists boards)";
    else if (statistics.InvalidAnswers() > 0)
        silence += "; " + std::to_string(statistics.InvalidAnswers()) +
                   " datagrams came that were no valid answer";
    return silence;
}
