#include "link/BoardLink.h"

#include "link/Format200.h"
#include "link/UdpEndpoint.h"

#include <cstring>
#include <limits>

namespace {

Answer AnswerOf(IntakeKind kind) {
    switch (kind) {
    case IntakeKind::Nothing:
        return Answer::Nothing;
    case IntakeKind::Empty:
        return Answer::Empty;
    case IntakeKind::Oversized:
        return Answer::Oversized;
    case IntakeKind::ForeignSender:
        return Answer::ForeignSender;
    case IntakeKind::Datagram:
        break;
    }
    return Answer::Valid;
}

Answer AnswerOf(StatusVerdict verdict) {
    switch (verdict) {
    case StatusVerdict::TooShort:
        return Answer::TooShort;
    case StatusVerdict::WrongMarker:
        return Answer::WrongMarker;
    case StatusVerdict::OtherBoard:
        return Answer::OtherBoard;
    case StatusVerdict::Valid:
        break;
    }
    return Answer::Valid;
}

} // namespace

Answer BoardLink::Tick(PollDisplay& display, LinkTime now) {
    m_statistics.CountTick(now);
    Send(now);

    // The one-shot orders are consumed whether or not anything was sent.
    CommandDatagram& command = m_state.command;
    command.commandCode = COMMAND_POLL;
    if (m_state.pendingClear) {
        std::memset(command.resetFlags, 0, sizeof command.resetFlags);
        std::memset(command.resetValues, 0, sizeof command.resetValues);
        m_state.pendingClear = false;
    }

    const Answer answer = TakeIn();
    m_statistics.CountAnswer(answer);
    // A board silent for two years must not overflow the count.
    if (m_state.ticksSinceValid < std::numeric_limits<int32_t>::max())
        ++m_state.ticksSinceValid;
    int stateToShow;
    if (answer == Answer::Valid) {
        m_state.connected = 1;
        m_state.ticksSinceValid = 0;
        m_state.currentFirmwareVersion = FirmwareVersionOf(m_state.lastStatus);
        stateToShow = 1;
    } else {
        if (m_state.ticksSinceValid > LINK_TIMEOUT_TICKS)
            m_state.connected = 0;
        stateToShow = m_state.connected;
    }
    ShowState(display, stateToShow);
    display.RefreshCurrentValues();
    return answer;
}

void BoardLink::Send(LinkTime now) {
    CommandDatagram& command = m_state.command;
    command.boardId = static_cast<int32_t>(m_boardId);
    command.startMarker = COMMAND_START_MARKER;
    command.endMarker = COMMAND_END_MARKER;
    const CommandBytes snapshot = EncodeCommand(command);
    if (m_transport.Send(snapshot.data(), static_cast<int>(snapshot.size()))) {
        m_statistics.CountSent();
        m_sendBefore = m_lastSend;
        m_lastSend = now;
    }
}

Answer BoardLink::TakeIn() {
    uint8_t buffer[STATUS_BUFFER_SIZE];
    const Intake intake = m_transport.Receive(buffer, STATUS_BUFFER_SIZE);
    if (intake.kind != IntakeKind::Datagram)
        return AnswerOf(intake.kind);
    const Answer answer = AnswerOf(JudgeStatus(buffer, intake.length, m_boardId));
    if (answer != Answer::Valid)
        return answer;
    m_state.lastStatus = DecodeStatus(buffer);
    m_statistics.NoteValidAnswer(intake.arrival);
    // Without sequence numbers an answer is taken for the latest poll sent
    // before it arrived; one older than both polls gives no figure.
    const LinkTime sentAt = intake.arrival >= m_lastSend ? m_lastSend : m_sendBefore;
    if (sentAt != LinkTime{} && intake.arrival >= sentAt)
        m_statistics.CountRoundTrip(intake.arrival - sentAt);
    return answer;
}

void BoardLink::ShowState(PollDisplay& display, int state) {
    if (state == m_state.lastShownState)
        return;
    m_state.lastShownState = state;
    if (state == 1) {
        char text[FORMAT200_SIZE];
        Format200(text, "Connected --> Firmware Version %0.3f",
                  static_cast<double>(m_state.currentFirmwareVersion));
        display.UpdateStatusIndicator(text, STATUS_COLOUR_CONNECTED);
    } else {
        display.UpdateStatusIndicator("Currently Not Connected", STATUS_COLOUR_NOT_CONNECTED);
    }
}

void BoardLink::RestartMonitor() {
    m_state.connected = 0;
    m_state.ticksSinceValid = 0;
    m_state.currentFirmwareVersion = 0.0f;
    m_state.lastShownState = -1;
    m_statistics = {};
    m_lastSend = m_sendBefore = {};
}
