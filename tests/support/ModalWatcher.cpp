#include "tests/support/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

ModalWatcher::ModalWatcher() {
    // Windows already on screen are the test's own, not ones its action opens.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            m_seen << widget;
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

ModalWatcher::~ModalWatcher() = default;

QStringList ModalWatcher::Texts() const {
    QStringList texts;
    for (const Message& m : m_messages)
        texts << m.text;
    return texts;
}

void ModalWatcher::Poll() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Forget windows that closed, so one that opens again is seen again.
    m_seen.erase(
        std::remove_if(m_seen.begin(), m_seen.end(),
                       [&](QWidget* w) { return !windows.contains(w) || !w->isVisible(); }),
        m_seen.end());
    for (QWidget* widget : windows) {
        if (!widget->isVisible() || m_seen.contains(widget))
            continue;
        m_seen << widget;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            m_messages.push_back({box->windowTitle(), box->text()});
            if (m_beforeClosing)
                m_beforeClosing(box);
            box->button(QMessageBox::Ok)->click();
        } else if (m_onWindow) {
            m_onWindow(widget);
        }
    }
}
