// The real window under a flood: ten thousand datagrams a second for five
// seconds, from the board's address and from a foreign one, of every kind
// the link refuses and some valid answers among them.

#include "link/PollTiming.h"
#include "process/UdpCalls.h"
#include "process/WindowLink.h"
#include "res/Resources.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/wire/StatusSamples.h"
#include "window/EncoderConfigDlg.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int FLOOD_SECONDS = 5;
constexpr int DATAGRAMS_PER_MS = 10;

// Resident memory of this process in kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Sends the flood from a thread of its own until told to stop.
class Flood {
public:
    explicit Flood(uint16_t port) : m_port(port) {
        m_thread = std::thread([this] { Run(); });
    }
    ~Flood() { Stop(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    long Sent() const { return m_sent; }
    bool ForeignBound() const { return m_foreign.IsBound(); }

private:
    void Run() {
        const Bytes valid = StatusFrom(1, 1234, {42});
        const Bytes kinds[] = {
            valid,
            Resized(valid, 40),                  // too short
            Bytes(RECEIVE_BUFFER_SIZE + 500, 7), // oversized
            Bytes{},                             // empty
            WithByteAt(valid, 0, 0x11),          // wrong start marker
            WithByteAt(valid, 87, 0x22),         // wrong end marker
            StatusFrom(9, 1234, {-1}),           // another board
        };
        const auto start = std::chrono::steady_clock::now();
        for (long ms = 0; !m_stop; ++ms) {
            for (int i = 0; i < DATAGRAMS_PER_MS; ++i, ++m_sent) {
                // Every eighth from a stranger, with an answer that would be valid.
                if (m_sent % 8 == 7)
                    m_foreign.SendNow(m_port, valid);
                else
                    m_board.SendNow(m_port, kinds[m_sent % std::size(kinds)]);
            }
            std::this_thread::sleep_until(start + std::chrono::milliseconds(ms + 1));
        }
    }

    uint16_t m_port;
    LoopbackSocket m_board{"127.0.0.1"};
    LoopbackSocket m_foreign{"127.0.0.2"};
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_sent{0};
    std::thread m_thread;
};

class LinkFlood : public MainWindowFixture {};

TEST_F(LinkFlood, TheWindowStaysResponsiveKeepsItsCadenceAndShowsTheTruth) {
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    Flood flood(m_port);
    ASSERT_TRUE(flood.ForeignBound());

    // The event loop's answer time: a zero timer posted every 50 ms.
    std::vector<qint64> answerMs;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto posted = std::make_shared<QElapsedTimer>();
        posted->start();
        QTimer::singleShot(0, [&answerMs, posted] { answerMs.push_back(posted->elapsed()); });
    });
    probe.start(50);

    QTest::qWait(1000);
    const long settledKb = ResidentKb();
    std::vector<int> shownStates;
    for (int second = 1; second < FLOOD_SECONDS; ++second) {
        QTest::qWait(1000);
        shownStates.push_back(lastShownState);
    }
    const long floodedKb = ResidentKb();
    flood.Stop();
    probe.stop();

    const LinkStatistics& statistics = WindowLink().Statistics();
    const SampleFigures period = statistics.Period();
    std::sort(answerMs.begin(), answerMs.end());
    RecordProperty("datagrams_sent", static_cast<int>(flood.Sent()));
    RecordProperty("tick_period_median_ms", std::to_string(period.median));
    RecordProperty("tick_period_p95_ms", std::to_string(period.p95));
    RecordProperty("event_loop_answer_max_ms", std::to_string(answerMs.back()));
    RecordProperty("rss_growth_kb", static_cast<int>(floodedKb - settledKb));

    EXPECT_GE(flood.Sent(), 5 * 1000 * FLOOD_SECONDS / 2)
        << "the flood ran at half its rate at least";
    EXPECT_EQ(shownStates, std::vector<int>(FLOOD_SECONDS - 1, 1))
        << "valid answers keep coming from the board: green all along";
    EXPECT_TRUE(window.GetDlgItemText(IDC_STATUS).starts_with("Connected --> Firmware Version"));
    EXPECT_EQ(lastStatus.encoderValue[0], 42) << "no refused datagram reached the table";
    EXPECT_GT(statistics.Answers(Answer::ForeignSender), 0u);
    EXPECT_GT(statistics.Answers(Answer::Oversized), 0u);
    EXPECT_GT(statistics.Answers(Answer::Empty), 0u);
    EXPECT_GT(statistics.Answers(Answer::TooShort), 0u);
    EXPECT_GT(statistics.Answers(Answer::WrongMarker), 0u);
    EXPECT_GT(statistics.Answers(Answer::OtherBoard), 0u);
    // Loose bounds: they catch a stalled loop or a growing queue, not a slow machine.
    EXPECT_NEAR(period.median, POLL_PERIOD_MS, 10);
    EXPECT_LT(answerMs.back(), 500) << "the window stopped answering";
    EXPECT_LT(floodedKb - settledKb, 8 * 1024) << "memory grows under the flood";
}

} // namespace
