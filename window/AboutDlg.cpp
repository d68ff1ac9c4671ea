// The About box: its template says everything it shows.

#include "window/AboutDlg.h"

#include "res/Resources.h"

CAboutDlg::CAboutDlg(QWidget* parent) : DialogWindow(AboutDialogTemplate(), parent) {}
