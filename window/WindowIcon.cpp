// The main window minimised: its icon painted in its middle, and the icon a
// drag shows.

#include "window/EncoderConfigDlg.h"

#include <QPainter>

namespace {
constexpr int ICON_SIZE = 32; // the window system's standard icon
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
