#pragma once
// The main window: network settings on the left, the status indicator and
// the encoder table on the right, the command buttons along the bottom.

#include "link/PollTiming.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DialogWindow.h"
#include "process/WindowLink.h"

#include <QIcon>
#include <QPointer>

class CCountsPlotWnd;
class CLinkStatisticsWnd;
class GridCtrl;
class IpAddressCtrl;
class QLineEdit;
class ShadeButton;

// The window's poll timer, which runs every POLL_PERIOD_MS.
constexpr int POLL_TIMER_ID = 100;

class CZAVK_Encoder_ConfigDlg : public DialogWindow, private PollDisplay {
    Q_OBJECT
public:
    explicit CZAVK_Encoder_ConfigDlg(QWidget* parent = nullptr);
    ~CZAVK_Encoder_ConfigDlg() override;

    // Command handlers.
    void OnClickedIgnored();
    void OnClickedCancel();
    void OnClickedSendConfig();
    void OnClickedResetEncoders();
    void OnClickedExitAndSave();
    void OnClickedExit();
    void OnClickEncoderTable(int row, int column);

    // Encoder table.
    void BuildEncoderTable();
    void RefreshCurrentValues() override;

    // Shaded buttons and the status indicator.
    void StyleShadedButtons();
    void UpdateStatusIndicator(const char* text, COLORREF colour);
    // The indicator's text and colour for the connection the tick shows.
    void ShowConnection(bool connected, float firmwareVersion) override;

    QIcon OnQueryDragIcon() const;

    // The window menu's entries after About: one non-modal window each,
    // raised when it is open already.
    void OnLinkStatistics();
    void OnPlotCounts();

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnSysCommand(unsigned id, long lParam) override;
    void OnPaint() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeclareMessageMap();
    void FillControlsFromSettings();
    void ReadNetworkControls();
    // The first two steps of every way out: UdpClose, then the end of the poll timer.
    void CloseLinkAndTimer();

    QIcon m_hIcon;
    GridCtrl* m_grid = nullptr;
    QLineEdit* m_boardIdEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    IpAddressCtrl* m_ipAddressCtrl = nullptr;
    IpAddressCtrl* m_netMaskCtrl = nullptr;
    IpAddressCtrl* m_gatewayCtrl = nullptr;
    IpAddressCtrl* m_hostIpCtrl = nullptr;
    ShadeButton* m_sendConfigButton = nullptr;
    ShadeButton* m_cancelButton = nullptr;
    ShadeButton* m_statusButton = nullptr;
    ShadeButton* m_okButton = nullptr;
    ShadeButton* m_resetButton = nullptr;
    ShadeButton* m_exitAndSaveButton = nullptr;
    ShadeButton* m_exitButton = nullptr;
    QLineEdit* m_sendTimeEdit = nullptr;
    QLineEdit* m_receiveTimeEdit = nullptr;
    QPointer<CLinkStatisticsWnd> m_statisticsWnd;
    QPointer<CCountsPlotWnd> m_plotWnd;
};
