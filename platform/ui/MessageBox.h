#pragma once
// The program's one kind of message: OK button, exclamation icon, the
// application's name as caption unless one is given, owned by the given
// dialog (none: no owner). Runs modally; timers of the owner keep firing
// underneath.

#include <string>

class DialogWindow;

int ShowMessageBox(DialogWindow* owner, const std::string& text, const std::string& caption = {});
