// The About box: its template says everything it shows.

#include "window/AboutDlg.h"

#include "res/Resources.h"

CAboutDlg::CAboutDlg(DialogWindow* parent) : DialogWindow(AboutDialogTemplate(), parent) {}
