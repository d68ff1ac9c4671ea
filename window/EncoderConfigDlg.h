#pragma once
// The main window: network settings on the left, the status indicator and
// the encoder table on the right, the command buttons along the bottom.

#include "link/PollTiming.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/DialogWindow.h"
#include "plot/CountsPlotWindow.h"
#include "process/WindowLink.h"

#include <memory>

class Grid;
class LinkStatisticsWindow;

// The window's poll timer, which runs every POLL_PERIOD_MS.
constexpr int POLL_TIMER_ID = 100;

class CZAVK_Encoder_ConfigDlg : public DialogWindow, private PollDisplay {
public:
    explicit CZAVK_Encoder_ConfigDlg(DialogWindow* parent = nullptr);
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
    // The indicator's tooltip: the link's summary and the board polled.
    std::string StatusToolTip() const;

    // The window menu's entries after About: one non-modal window each,
    // raised when it is open already.
    void OnLinkStatistics();
    void OnPlotCounts();

protected:
    void DoDataExchange(DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    void OnSysCommand(unsigned id, long lParam) override;

private:
    void DeclareMessageMap();
    void FillControlsFromSettings();
    void ReadNetworkControls();
    // The first two steps of every way out: UdpClose, then the end of the poll timer.
    void CloseLinkAndTimer();

    Grid* m_grid = nullptr;
    EditBox m_boardIdEdit;
    EditBox m_portEdit;
    AddressControl m_ipAddressCtrl;
    AddressControl m_netMaskCtrl;
    AddressControl m_gatewayCtrl;
    AddressControl m_hostIpCtrl;
    ShadedButton m_sendConfigButton;
    ShadedButton m_cancelButton;
    ShadedButton m_statusButton;
    ShadedButton m_okButton;
    ShadedButton m_resetButton;
    ShadedButton m_exitAndSaveButton;
    ShadedButton m_exitButton;
    EditBox m_sendTimeEdit;
    EditBox m_receiveTimeEdit;
    std::unique_ptr<LinkStatisticsWindow> m_statisticsWnd;
    CountsPlotWindow* m_plotWnd = nullptr; // deletes itself when closed
};
