#pragma once

#include "platform/ui/DialogWindow.h"

// The About box: icon, name and version, a copyright line, OK.
class CAboutDlg : public DialogWindow {
public:
    explicit CAboutDlg(DialogWindow* parent = nullptr);
};
