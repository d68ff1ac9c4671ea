#pragma once

#include "platform/ui/DialogWindow.h"

// The About box: icon, name and version, a copyright line, OK.
class CAboutDlg : public DialogWindow {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
