// The About box, the main window's system command and the windows its menu
// opens, paint and drag icon.

#include "app/AboutDlg.h"
#include "app/CountsPlotLoader.h"
#include "app/EncoderConfigDlg.h"
#include "app/LinkStatisticsWnd.h"
#include "process/SettingsCalls.h"
#include "process/UdpCalls.h"
#include "process/WindowLink.h"

#include "res/Resources.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>

namespace {
constexpr int ICON_SIZE = 32; // the window system's standard icon
}

CAboutDlg::CAboutDlg(QWidget* parent) : DialogWindow(AboutDialogTemplate(), parent) {}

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
        QString error;
        if (!m_plotFactory)
            m_plotFactory = LoadCountsPlotModule(CountsPlotModuleFolders(), error);
        if (!m_plotFactory) {
            QMessageBox::warning(this, tr("Plot Counts"),
                                 tr("The plot cannot open: %1").arg(error));
            return;
        }
        m_plotWnd = m_plotFactory(WindowLink(), UdpPolledBoard(), this);
        // Its ten minutes of counts go with it.
        m_plotWnd->setAttribute(Qt::WA_DeleteOnClose);
    }
    ShowOnTop(m_plotWnd);
}

void CZAVK_Encoder_ConfigDlg::OnPaint() {
    if (!IsIconic())
        return DialogWindow::OnPaint();
    QPainter painter(this);
    const QRect client = rect();
    const int x = (client.width() - ICON_SIZE + 1) / 2;
    const int y = (client.height() - ICON_SIZE + 1) / 2;
    painter.drawPixmap(x, y, m_hIcon.pixmap(ICON_SIZE, ICON_SIZE));
}

QIcon CZAVK_Encoder_ConfigDlg::OnQueryDragIcon() const {
    return m_hIcon;
}
