#include "platform/ui/MessageBox.h"

#include "platform/ui/WindowStyles.h"

#include <QCoreApplication>
#include <QMessageBox>

int ShowMessageBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}
