#pragma once
// A small prompt window built in code: a prompt, a one-line entry field with
// a default answer, OK and Cancel. ShowModal blocks the owner's input (the
// owner keeps its look), waits in a loop of its own (Enter anywhere in the
// thread is OK, Esc is Cancel, so is the close box) and returns IDOK or
// IDCANCEL; DestroyWindow then frees the object.

#include <QMargins>
#include <QString>
#include <QWidget>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

// Posted by the box to itself to end the wait.
constexpr int WM_INPUTBOX_END = 0x0400 + 1;

class CInputBox : public QWidget {
    Q_OBJECT
public:
    // owner: the window whose input waits, and to centre on; it also owns the box's window.
    explicit CInputBox(QWidget* owner);

    int ShowModal(QString prompt, QString title, QString defaultText);
    // Destroys the window, and with it this object.
    void DestroyWindow();

    int m_nResult;
    QString m_strResult; // the entry's text at OK or Enter; empty otherwise

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCreate();
    void OnOK();
    void OnCancel();
    void PostEnd();
    void PlaceOnOwner();
    void FitToFrame(const QMargins& frame);
    void Wait();

    QString m_strPrompt;
    QString m_strTitle;
    QString m_strDefault;
    QWidget* m_pOwner;
    QLabel* m_background = nullptr;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_entry = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QEventLoop* m_loop = nullptr;
    QMargins m_frame; // the window frame the box's size allows for
};
