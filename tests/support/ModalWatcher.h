#pragma once
// Sees the modal windows that a test's action opens and answers them: it
// records each message box's caption and text and closes it with OK, or
// hands any other modal window to a callback.

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;
class QWidget;

class ModalWatcher {
public:
    ModalWatcher();
    ~ModalWatcher();

    struct Message {
        QString caption;
        QString text;
    };
    const QList<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;

    // Called with each newly seen top-level window that is not a message box.
    void OnWindow(std::function<void(QWidget*)> handler) { m_onWindow = std::move(handler); }
    // Before a message box is closed; lets a test look at what runs underneath.
    void BeforeClosing(std::function<void(QMessageBox*)> handler) {
        m_beforeClosing = std::move(handler);
    }

private:
    void Poll();

    QTimer m_timer;
    QList<Message> m_messages;
    QList<QWidget*> m_seen;
    std::function<void(QWidget*)> m_onWindow;
    std::function<void(QMessageBox*)> m_beforeClosing;
};
