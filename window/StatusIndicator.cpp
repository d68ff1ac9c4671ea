// The five visible buttons' looks, and the status indicator.

#include "window/EncoderConfigDlg.h"

#include "link/BoardLink.h"
#include "link/LinkStatistics.h"
#include "process/UdpCalls.h"
#include "process/WindowLink.h"
#include "wire/Format200.h"

namespace {

constexpr const char* BUTTON_FONT_FACE = "Arial";
constexpr int BUTTON_FONT_HEIGHT = 20;
constexpr int BUTTON_FONT_WEIGHT = 800;
constexpr int SHADE_STYLE = 4;
constexpr int SHADE_GRANULARITY = 5;
constexpr int SHADE_HIGHLIGHT = 50;
constexpr int SHADE_COLOURING = 50;
constexpr COLORREF START_COLOUR = RGB(0, 128, 128);
constexpr COLORREF CAPTION_COLOUR = RGB(0, 0, 0);
constexpr COLORREF STATUS_COLOUR_CONNECTED = RGB(0, 255, 0);
constexpr COLORREF STATUS_COLOUR_NOT_CONNECTED = RGB(255, 0, 0);

void Shade(ShadedButton& button, COLORREF colour) {
    button.SetShade(SHADE_STYLE, SHADE_GRANULARITY, SHADE_HIGHLIGHT, SHADE_COLOURING, colour);
}

} // namespace

void CZAVK_Encoder_ConfigDlg::StyleShadedButtons() {
    for (ShadedButton* button : {&m_exitButton, &m_exitAndSaveButton, &m_sendConfigButton,
                                 &m_statusButton, &m_resetButton}) {
        button->SetFont(BUTTON_FONT_FACE, BUTTON_FONT_HEIGHT, BUTTON_FONT_WEIGHT, false, false);
        button->SetTextColor(CAPTION_COLOUR);
        Shade(*button, START_COLOUR);
    }
}

// A new caption reaches screen readers as a name change of the button.
void CZAVK_Encoder_ConfigDlg::UpdateStatusIndicator(const char* text, COLORREF colour) {
    m_statusButton.SetWindowText(text);
    m_statusButton.SetTextColor(CAPTION_COLOUR);
    Shade(m_statusButton, colour);
    m_statusButton.Invalidate();
}

void CZAVK_Encoder_ConfigDlg::ShowConnection(bool connected, float firmwareVersion) {
    if (!connected)
        return UpdateStatusIndicator("Currently Not Connected", STATUS_COLOUR_NOT_CONNECTED);
    char text[FORMAT200_SIZE];
    Format200(text, "Connected --> Firmware Version %0.3f", static_cast<double>(firmwareVersion));
    UpdateStatusIndicator(text, STATUS_COLOUR_CONNECTED);
}

// The summary and the board polled: the boxes show the other set of
// settings. Made when the tooltip is asked for, so ticks pay nothing for it.
std::string CZAVK_Encoder_ConfigDlg::StatusToolTip() const {
    const PolledBoard board = UdpPolledBoard();
    std::string text = SummaryLine(WindowLink().Statistics()) + "\n" + PolledBoardText(board);
    if (const std::string problem = PortProblemText(board); !problem.empty())
        text += "\n" + problem;
    return text;
}
