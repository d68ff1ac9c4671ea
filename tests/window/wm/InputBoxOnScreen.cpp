// An input box over an owner window, on screen until killed, for a check of
// what a window manager makes of it.

#include "window/InputBox.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Input box owner"));
    owner.setGeometry(200, 150, 600, 360);
    owner.show();
    // Asked once the owner is on screen and the event loop runs.
    QTimer::singleShot(500, [&owner] {
        auto* box = new CInputBox(&owner);
        box->ShowModal(QStringLiteral("Enter the Min Value For Encoder #3"),
                       QStringLiteral("<<Min/Max>>"), QStringLiteral("-100"));
        box->DestroyWindow();
        QApplication::quit();
    });
    return application.exec();
}
