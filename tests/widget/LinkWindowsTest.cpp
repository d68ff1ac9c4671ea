// The windows the window menu opens beside the About box: the link's
// statistics and the live plot of the counts, and the indicator's summary.

#include "app/CountsPlotWnd.h"
#include "app/EncoderConfigDlg.h"
#include "app/LinkStatisticsWnd.h"
#include "link/ProcessLink.h"
#include "settings/SettingsLocation.h"
#include "platform/ui/SystemMenu.h"
#include "res/Resources.h"
#include "tests/link/FakeTransport.h"
#include "tests/link/StatusSamples.h"
#include "tests/support/LoopbackSocket.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ModalWatcher.h"
#include "tests/widget/PixelProbe.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

void ChooseFromWindowMenu(CZAVK_Encoder_ConfigDlg& window, unsigned id) {
    SystemMenu* menu = window.GetSystemMenu();
    const QList<unsigned> ids = menu->CommandIds();
    menu->actions().at(ids.indexOf(id))->trigger();
}

template <class Window> QList<Window*> OpenWindowsOf(QWidget& owner) {
    QList<Window*> open;
    for (Window* window : owner.findChildren<Window*>())
        if (window->isVisible())
            open << window;
    return open;
}

// The value shown beside a label of the statistics window.
QString FigureNamed(const QWidget& statistics, const QString& label) {
    for (const QLabel* name : statistics.findChildren<QLabel*>())
        if (name->text() == label + QLatin1Char(':'))
            return static_cast<QLineEdit*>(name->buddy())->text();
    ADD_FAILURE() << "no figure " << label.toStdString();
    return {};
}

// The label of a window that shows `text`, or null.
QLabel* LabelShowing(const QWidget& window, const QString& text) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// Whether a label shows the whole of its text, wrapped as it is.
bool ShowsAllOf(const QLabel& label) {
    const QRect needed = label.fontMetrics().boundingRect(
        label.contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label.text());
    return label.isVisible() && label.contentsRect().contains(needed);
}

class LinkWindows : public MainWindowFixture {};

// The plot this test links, in place of the module's.
CountsPlotWindow* LinkedPlot(const BoardLink& link, QWidget* owner) {
    return new CCountsPlotWnd(link, owner);
}

// The boxes show the DEF_ set, so the statistics say which board the link
// polls, and where the settings file is, however long its path.
TEST_F(LinkWindows, StatisticsSayTheBoardPolledAndTheWholeSettingsPath) {
    const std::string folder = "line-3/" + std::string(60, 'a') + "/" + std::string(60, 'b');
    std::filesystem::create_directories(m_scratch->FilePath(folder));
    WriteSafeSettings("    ALT_BOARDID = 5\n");
    const std::string path = m_scratch->FilePath(folder + "/ZAVK_Quad_Encoder.ini");
    std::filesystem::rename(m_scratch->FilePath("ZAVK_Quad_Encoder.ini"), path);
    UseSettingsFile(path);
    struct Back {
        ~Back() { UseWorkingDirectorySettingsFile(); }
    } back;
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    ChooseFromWindowMenu(window, IDM_LINK_STATISTICS);
    CLinkStatisticsWnd& statistics = *OpenWindowsOf<CLinkStatisticsWnd>(window).value(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statistics));

    const QString board = QStringLiteral("Board 5 at 127.0.0.1:%1").arg(m_port);
    const QString file = "Settings file: " + QString::fromStdString(path);
    for (const QString& line : {board, file}) {
        const QLabel* label = LabelShowing(statistics, line);
        ASSERT_NE(label, nullptr) << line.toStdString();
        EXPECT_TRUE(ShowsAllOf(*label)) << line.toStdString();
        // What a screen reader reads of it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                      ->text(QAccessible::Name),
                  line);
    }
    for (const QLabel* label : statistics.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith("Port "))
            << "a port that opened is no trouble: " << label->text().toStdString();
}

TEST_F(LinkWindows, StatisticsOpenOnceUpdateWhileTicksGoOnAndClear) {
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    ChooseFromWindowMenu(window, IDM_LINK_STATISTICS);
    ChooseFromWindowMenu(window, IDM_LINK_STATISTICS);
    const QList<CLinkStatisticsWnd*> open = OpenWindowsOf<CLinkStatisticsWnd>(window);
    ASSERT_EQ(open.size(), 1) << "opening twice raises the one window";
    CLinkStatisticsWnd& statistics = *open.first();
    EXPECT_EQ(statistics.windowTitle(), "Link Statistics");

    // The window polls itself to loopback: every command comes back, from
    // the peer's own address, and is refused for its markers.
    const auto polls = [&] { return FigureNamed(statistics, "Polls sent").toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() >= 5; }, 3000));
    EXPECT_GT(FigureNamed(statistics, "Wrong marker").toInt(), 0);
    EXPECT_TRUE(FigureNamed(statistics, "95th percentile").endsWith(" ms"));

    QPushButton* clear = statistics.findChild<QPushButton*>("Clear");
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_LE(polls(), 1);
    EXPECT_EQ(FigureNamed(statistics, "Wrong marker"), "0");

    statistics.close();
    EXPECT_TRUE(OpenWindowsOf<CLinkStatisticsWnd>(window).isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(LinkWindows, PlotOpensOnceRedrawsWhileTicksGoOnAndCloses) {
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    window.UsePlotFactory(LinkedPlot);
    ChooseFromWindowMenu(window, IDM_PLOT_COUNTS);
    ChooseFromWindowMenu(window, IDM_PLOT_COUNTS);
    const QList<CCountsPlotWnd*> open = OpenWindowsOf<CCountsPlotWnd>(window);
    ASSERT_EQ(open.size(), 1);
    QPointer<CCountsPlotWnd> plot = open.first();

    const int before = plot->Redraws();
    EXPECT_TRUE(QTest::qWaitFor([&] { return plot->Redraws() >= before + 3; }, 3000));
    plot->SetPaused(true);
    const int paused = plot->Redraws();
    QTest::qWait(300);
    EXPECT_EQ(plot->Redraws(), paused) << "a paused plot stands still";

    plot->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plot.isNull()) << "a closed plot lets its data go";
    QTest::qWait(100); // ticks go on without it
    EXPECT_TRUE(window.isVisible());
}

// This test program has no plot module beside it.
TEST_F(LinkWindows, PlotWithoutItsModuleSaysWhyAndTicksGoOn) {
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    ModalWatcher watcher;
    ChooseFromWindowMenu(window, IDM_PLOT_COUNTS);
    ASSERT_EQ(watcher.Messages().size(), 1);
    EXPECT_EQ(watcher.Messages()[0].caption, "Plot Counts");
    EXPECT_TRUE(watcher.Messages()[0].text.startsWith("The plot cannot open: "))
        << watcher.Messages()[0].text.toStdString();
    EXPECT_TRUE(OpenWindowsOf<QDialog>(window).isEmpty());

    const auto ticks = ProcessLink().Statistics().Ticks();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessLink().Statistics().Ticks() > ticks; }, 2000));
}

// Asks the indicator for its tooltip, as the pointer resting on it does.
QString IndicatorTooltip(CZAVK_Encoder_ConfigDlg& window) {
    QWidget* indicator = window.GetDlgItem(IDC_STATUS);
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), indicator->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(indicator, &ask);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

TEST_F(LinkWindows, IndicatorTooltipSumsTheLinkUpAndSaysTheBoardPolled) {
    WriteSafeSettings("    ALT_BOARDID = 3\n");
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return ProcessLink().Statistics().Ticks() >= 3; }, 2000));
    const QString tooltip = IndicatorTooltip(window);
    EXPECT_TRUE(tooltip.contains(QRegularExpression(
        QStringLiteral("^valid 0\\.0 % \u00b7 RTT \u2013 ms \u00b7 period \\d+\\.\\d ms\n"
                       "board 3 at 127\\.0\\.0\\.1:%1$")
            .arg(m_port))))
        << tooltip.toStdString();
}

// Another program holds the port: the window stays silent, and the tooltip
// and the statistics say which port and why.
TEST_F(LinkWindows, PortTakenIsToldOnlyWhereAsked) {
    LoopbackSocket otherProgram("0.0.0.0", m_port);
    ASSERT_TRUE(otherProgram.IsBound());
    WriteSafeSettings();
    ModalWatcher watcher;
    CZAVK_Encoder_ConfigDlg& window = OpenWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return ProcessLink().Statistics().Ticks() >= 3; }, 2000));
    EXPECT_TRUE(watcher.Messages().isEmpty());

    QString problem =
        QStringLiteral("port %1 could not be opened: Address already in use").arg(m_port);
    EXPECT_TRUE(IndicatorTooltip(window).endsWith(
        QStringLiteral("\nboard 1 at 127.0.0.1:%1\n").arg(m_port) + problem))
        << IndicatorTooltip(window).toStdString();
    ChooseFromWindowMenu(window, IDM_LINK_STATISTICS);
    CLinkStatisticsWnd& statistics = *OpenWindowsOf<CLinkStatisticsWnd>(window).value(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statistics));
    problem[0] = problem[0].toUpper();
    const QLabel* said = LabelShowing(statistics, problem);
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(ShowsAllOf(*said));
    EXPECT_TRUE(watcher.Messages().isEmpty());
}

// A plot fed by hand: a link over a scripted transport and a scripted clock.
class PlotOfAScriptedRun : public ::testing::Test {
protected:
    void Tick(const Bytes& answer = {}) {
        if (!answer.empty())
            transport.Deliver(answer);
        now += std::chrono::milliseconds(30);
        const Answer answered = link.Tick(none, now);
        ms += 30;
        plot.RecordTick(answered);
    }

    FakeTransport transport;
    BoardLink link{transport};
    NoDisplay none;
    LinkTime now{};
    double ms = 0;
    CCountsPlotWnd plot{link, nullptr};
    ScratchDirectory scratch;
};

TEST_F(PlotOfAScriptedRun, CsvHoldsExactlyTheCountsFed) {
    plot.SetClock([this] { return ms; });
    QString expected = "ms,Port A,Port B,Port C,Port D,Port E,Port F,Port G,Port H\n";
    const auto fed = [&](int32_t base) {
        const Counts counts = {base, -base, base * 2, 0, 7, -1, 2147483647, -2147483647 - 1};
        Tick(StatusFrom(1, 1000, counts));
        QString line = QString::number(ms, 'f', 1);
        for (int32_t count : counts)
            line += QLatin1Char(',') + QString::number(count);
        expected += line + QLatin1Char('\n');
    };
    for (int i = 1; i <= 5; ++i)
        fed(i * 100);
    Tick(); // connected still: no line
    for (int i = 0; i <= LINK_TIMEOUT_TICKS; ++i)
        Tick(); // the link is lost: a gap, no lines
    fed(-42);
    Tick(StatusFrom(2)); // another board: no line

    ASSERT_TRUE(plot.SaveCsv(QString::fromStdString(scratch.FilePath("counts.csv"))));
    EXPECT_EQ(QString::fromStdString(scratch.Read("counts.csv")), expected);
}

TEST_F(PlotOfAScriptedRun, CsvHoldsOnlyTheTimeWindowShown) {
    plot.SetClock([this] { return ms; });
    plot.SetWindowSeconds(10);
    for (int i = 0; i < 500; ++i) // 15 s of ticks
        Tick(StatusFrom(1, 1000, {i}));
    ASSERT_TRUE(plot.SaveCsv(QString::fromStdString(scratch.FilePath("counts.csv"))));
    const QStringList lines =
        QString::fromStdString(scratch.Read("counts.csv")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 334) << "the header and 10 s of ticks, both ends included";
    EXPECT_TRUE(lines[1].startsWith("5010.0,166,"));
    EXPECT_TRUE(lines.last().startsWith("15000.0,499,"));
}

// The count axis ends on whole steps around every count shown, and is given
// a new range only when the counts leave the one it has.
TEST_F(PlotOfAScriptedRun, CountAxisIsNiceAndMovesOnlyWhenTheCountsLeaveIt) {
    plot.SetClock([this] { return ms; });
    auto* axis = qobject_cast<QValueAxis*>(
        plot.findChild<QChartView*>()->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    int rangeChanges = 0;
    QObject::connect(axis, &QValueAxis::rangeChanged, [&] { ++rangeChanges; });
    const auto feed = [&](int32_t low, int32_t high) {
        for (int32_t count = low; count <= high; count += (high - low) / 10 + 1)
            Tick(StatusFrom(1, 1000, {count, -count / 2}));
        plot.Redraw();
    };

    feed(0, 1234);
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    EXPECT_LE(axis->min(), -617);
    EXPECT_GE(axis->max(), 1234);
    EXPECT_DOUBLE_EQ(std::remainder(axis->min(), step), 0.0);
    EXPECT_DOUBLE_EQ(std::remainder(axis->max(), step), 0.0);
    EXPECT_GT(rangeChanges, 0);

    rangeChanges = 0;
    feed(10, 1000);
    EXPECT_EQ(rangeChanges, 0) << "counts inside the range leave the axis as it is";
    feed(-5000, 90000);
    EXPECT_GT(rangeChanges, 0);
    EXPECT_LE(axis->min(), -45000);
    EXPECT_GE(axis->max(), 90000);
}

// A redraw repaints the plot area and what the axes change; the screen
// must show what a repaint of the whole chart shows.
TEST_F(PlotOfAScriptedRun, RedrawsLeaveThePixelsOfAWholeRepaint) {
    plot.SetClock([this] { return ms; });
    plot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    plot.SetPaused(true); // only the test's redraws
    QWidget* chart = plot.findChild<QChartView*>()->viewport();
    int32_t count = 0;
    const auto ticks = [&](int n, int32_t step) {
        for (int i = 0; i < n; ++i, count += step)
            Tick(StatusFrom(1, 1000, {count, -count, count / 3, 7}));
    };
    const struct {
        const char* step;
        std::function<void()> make;
    } steps[] = {
        {"the lines move on", [&] { ticks(40, 3); }},
        {"the counts outgrow the axis", [&] { ticks(10, 50000); }},
        {"the link is lost", [&] { ticks(LINK_TIMEOUT_TICKS + 5, 0); }},
        {"a line is hidden", [&] { plot.findChildren<QCheckBox*>().value(1)->click(); }},
        {"a wider window", [&] { plot.SetWindowSeconds(60); }},
    };
    for (const auto& [step, make] : steps) {
        SCOPED_TRACE(step);
        make();
        plot.Redraw();
        QTest::qWait(20); // the chart lays out, then paints
        const QImage redrawn = ScreenImage(plot);
        chart->repaint();
        EXPECT_EQ(DifferentPixels(redrawn, ScreenImage(plot)), 0);
    }
}

} // namespace
