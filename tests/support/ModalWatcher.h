#pragma once
// Sees the windows that a test's action opens and answers them: it records
// each message box's caption and text and closes it with OK, and hands any
// other new window to a callback.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;
class QWidget;

class ModalWatcher : public QObject {
public:
    ModalWatcher();
    ~ModalWatcher() override;

    struct Message {
        QString caption;
        QString text;
    };
    const QList<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;

    // Called with each window shown after the watcher was made that is not a message box.
    void OnWindow(std::function<void(QWidget*)> handler) { m_onWindow = std::move(handler); }
    // Before a message box is closed; lets a test look at what runs underneath.
    void BeforeClosing(std::function<void(QMessageBox*)> handler) {
        m_beforeClosing = std::move(handler);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer();

    QTimer m_timer;
    QList<Message> m_messages;
    QList<QPointer<QWidget>> m_shown;
    std::function<void(QWidget*)> m_onWindow;
    std::function<void(QMessageBox*)> m_beforeClosing;
};
