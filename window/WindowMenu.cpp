// The main window's system command: the About box, and the windows its menu
// opens beside it.

#include "window/EncoderConfigDlg.h"

#include "plot/CountsPlotWnd.h"
#include "process/SettingsCalls.h"
#include "process/UdpCalls.h"
#include "process/WindowLink.h"
#include "res/Resources.h"
#include "statistics/LinkStatisticsWnd.h"
#include "window/AboutDlg.h"

#include <QDir>

void CZAVK_Encoder_ConfigDlg::OnSysCommand(unsigned id, long lParam) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
        return;
    }
    if (id == IDM_LINK_STATISTICS)
        return OnLinkStatistics();
    if (id == IDM_PLOT_COUNTS)
        return OnPlotCounts();
    DialogWindow::OnSysCommand(id, lParam);
}

namespace {
void ShowOnTop(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void CZAVK_Encoder_ConfigDlg::OnLinkStatistics() {
    if (!m_statisticsWnd)
        m_statisticsWnd = new CLinkStatisticsWnd(
            WindowLink(), UdpPolledBoard,
            QDir::current().absoluteFilePath(QString::fromLocal8Bit(SettingsFilePath().c_str())),
            this);
    ShowOnTop(m_statisticsWnd);
}

void CZAVK_Encoder_ConfigDlg::OnPlotCounts() {
    if (!m_plotWnd) {
        m_plotWnd = new CCountsPlotWnd(WindowLink(), UdpPolledBoard(), this);
        // Its ten minutes of counts go with it.
        m_plotWnd->setAttribute(Qt::WA_DeleteOnClose);
    }
    ShowOnTop(m_plotWnd);
}
