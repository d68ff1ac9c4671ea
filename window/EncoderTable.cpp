// The encoder table: labels, live counts, limits and limit behaviours of the
// eight encoders. It holds no data of its own: it shows liveCommand and
// lastStatus and edits liveCommand.

#include "process/WindowLink.h"
#include "window/EncoderConfigDlg.h"
#include "window/TextScan.h"

#include "platform/ui/Grid.h"
#include "platform/ui/WindowStyles.h"
#include "window/InputBox.h"
#include "wire/Datagrams.h"
#include "wire/Format200.h"

namespace {

constexpr int TABLE_ROWS = ENCODER_COUNT + 1;
constexpr int TABLE_COLUMNS = 5;
constexpr int COLUMN_LABEL = 0;
constexpr int COLUMN_CURRENT = 1;
constexpr int COLUMN_MIN = 2;
constexpr int COLUMN_MAX = 3;
constexpr int COLUMN_TYPE = 4;
constexpr unsigned CELL_FORMAT = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;

constexpr COLORREF NORMAL_BACKGROUND = RGB(100, 100, 200);
constexpr COLORREF NORMAL_TEXT = RGB(0, 0, 64);
constexpr COLORREF CURRENT_BACKGROUND = RGB(0, 64, 0);
constexpr COLORREF CURRENT_TEXT = RGB(255, 255, 255);

const char* const HEADERS[TABLE_COLUMNS] = {"Item", "Current Val", "Min", "Max", "Type"};

// Bold Arial of the Swiss family, 16 pixels from the top of the tallest
// accent to the bottom of the lowest descender (a positive height is the
// character cell).
const FontChoice CELL_FONT{"Arial", 16, FONT_WEIGHT_BOLD, false, false, FONT_FAMILY_SWISS};

template <class Value>
void SetCell(Grid* grid, int row, int column, const char* format, Value value) {
    char text[FORMAT200_SIZE];
    Format200(text, format, value);
    grid->SetItem(row, column, text, CELL_FORMAT);
}

} // namespace

void CZAVK_Encoder_ConfigDlg::BuildEncoderTable() {
    m_grid->DeleteAllItems();
    m_grid->SetFont(CELL_FONT);
    m_grid->SetTextBkColor(NORMAL_BACKGROUND);
    m_grid->SetTextColor(NORMAL_TEXT);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    // The grid has no cell editor, whole-row selection, sorting or drag and
    // drop to switch off; what is left is the selection and the label clicks.
    m_grid->ResetSelectedRange();
    m_grid->SetFixedColumnSelection(false);
    m_grid->SetColumnCount(TABLE_COLUMNS);
    m_grid->SetRowCount(TABLE_ROWS);
    for (int column = 0; column < TABLE_COLUMNS; ++column)
        m_grid->SetItem(0, column, HEADERS[column], CELL_FORMAT);
    m_grid->ExpandColumnsToFit();
    m_grid->ExpandRowsToFit();
    for (int row = 1; row < TABLE_ROWS; ++row) {
        const int n = row - 1;
        char label[] = "Port A";
        label[5] = static_cast<char>('A' + n);
        SetCell(m_grid, row, COLUMN_LABEL, "[%s]", label);
        SetCell(m_grid, row, COLUMN_MIN, "%d", liveCommand.encoderMin[n]);
        SetCell(m_grid, row, COLUMN_MAX, "%d", liveCommand.encoderMax[n]);
        SetCell(m_grid, row, COLUMN_TYPE, "%s",
                liveCommand.encoderType[n] ? "HARD STOP" : "ROLL OVER");
    }
    m_grid->Redraw();
}

// The grid repaints the cells whose text or colours change, and only them:
// the table looks as if it were repainted whole, at a fraction of the work.
void CZAVK_Encoder_ConfigDlg::RefreshCurrentValues() {
    for (int row = 1; row < TABLE_ROWS; ++row) {
        SetCell(m_grid, row, COLUMN_CURRENT, "%d", lastStatus.encoderValue[row - 1]);
        m_grid->SetItemBkColour(row, COLUMN_CURRENT, CURRENT_BACKGROUND);
        m_grid->SetItemFgColour(row, COLUMN_CURRENT, CURRENT_TEXT);
    }
}

void CZAVK_Encoder_ConfigDlg::OnClickEncoderTable(int row, int column) {
    if (row < 1 || column < COLUMN_MIN)
        return;
    const int n = row - 1;
    if (column == COLUMN_MIN || column == COLUMN_MAX) {
        const bool isMin = column == COLUMN_MIN;
        int32_t& limit = isMin ? liveCommand.encoderMin[n] : liveCommand.encoderMax[n];
        auto* box = new CInputBox(*this);
        char answer[FORMAT200_SIZE];
        Format200(answer, "%d", limit);
        char prompt[FORMAT200_SIZE];
        Format200(prompt, "Enter the %s Value For Encoder #%d", isMin ? "Min" : "Max", row);
        if (box->ShowModal(prompt, "<<Min/Max>>", answer) == IDOK) {
            // Format200 keeps at most the first 199 characters of the answer.
            Format200(answer, "%s", box->m_strResult.c_str());
            ScanDecimal(answer, limit);
        }
        box->DestroyWindow();
    }
    if (column == COLUMN_TYPE)
        liveCommand.encoderType[n] =
            liveCommand.encoderType[n] == 0 ? ENCODER_HARDSTOP : ENCODER_ROLLOVER;
    BuildEncoderTable();
}
