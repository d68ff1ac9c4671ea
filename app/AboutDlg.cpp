// The About box, and the main window's system command, paint and drag icon.

#include "app/AboutDlg.h"
#include "app/EncoderConfigDlg.h"

#include "res/Resources.h"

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
    DialogWindow::OnSysCommand(id, lParam);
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
