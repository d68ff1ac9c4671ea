#pragma once
// A dialog built from a template in dialog units: controls found by id,
// commands delivered to bound handlers, timers by id, the window menu, and
// modal runs under which the dialog's timers keep firing.

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"

#include <QDialog>
#include <QHash>

#include <functional>

class SystemMenu;

class DialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~DialogWindow() override;

    // Builds the controls, runs OnInitDialog and shows the window when the
    // template says visible. DoModal does the same, then waits for EndDialog.
    void Create();
    int DoModal();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void SetWindowText(const QString& text) { setWindowTitle(text); }
    // Re-runs the data exchange and checks every binding still holds.
    bool UpdateData(bool saveAndValidate = true);

    void SetTimer(int timerId, int periodMs);
    void KillTimer(int timerId);
    bool HasTimer(int timerId) const { return m_timers.contains(timerId); }

    int AfxMessageBox(const QString& text);
    SystemMenu* GetSystemMenu();
    bool IsIconic() const { return isMinimized(); }
    DialogBaseUnits BaseUnits() const { return m_baseUnits; }

    // Delivers a control's click command, as the message loop would.
    void SendCommand(int id);
    void SendSysCommand(unsigned id, long lParam = 0);

protected:
    virtual void DoDataExchange(DataExchange& dx);
    virtual bool OnInitDialog();
    virtual void OnTimer(int timerId);
    virtual void OnSysCommand(unsigned id, long lParam);
    virtual void OnPaint();
    virtual void OnOK();
    virtual void OnCancel();

    // Message map entries.
    void OnCommand(int id, std::function<void()> handler);
    void OnGridClick(int id, std::function<void(int row, int column)> handler);

    // The window's own handling of the system command being processed.
    void DefaultSysCommand(unsigned id);

    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void accept() override;

private:
    void BuildControls();
    QWidget* CreateControl(const ControlTemplate& control, const DataExchange& bindings);
    void NameForScreenReaders();
    void ConnectNotifications(int id, QWidget* control);
    void ShowSystemMenu(const QPoint& globalPos);

    const DialogTemplate& m_template;
    DialogBaseUnits m_baseUnits{};
    bool m_created = false;
    bool m_ended = false;
    QHash<int, QWidget*> m_controls;
    QHash<int, std::function<void()>> m_commands;
    QHash<int, std::function<void(int, int)>> m_gridClicks;
    QHash<int, int> m_timers; // our id -> Qt's id
    SystemMenu* m_systemMenu = nullptr;
};
