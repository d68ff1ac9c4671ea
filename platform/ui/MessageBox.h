#pragma once
// The program's one kind of message: OK button, exclamation icon, the
// application's name as caption, owned by the given window. Runs modally;
// timers of the owner keep firing underneath.

#include <QString>

class QWidget;

int ShowMessageBox(QWidget* owner, const QString& text);
