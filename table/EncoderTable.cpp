// The encoder table: labels, live counts, limits and limit behaviours of the
// eight encoders. It holds no data of its own: it shows liveCommand and
// lastStatus and edits liveCommand.

#include "app/EncoderConfigDlg.h"
#include "app/TextScan.h"

#include "link/Datagrams.h"
#include "link/Format200.h"
#include "platform/ui/GridCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "table/InputBox.h"

namespace {

constexpr int TABLE_ROWS = ENCODER_COUNT + 1;
constexpr int TABLE_COLUMNS = 5;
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

QFont CellFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void SetCell(GridCtrl* grid, int row, int column, const char* format, auto value) {
    char text[FORMAT200_SIZE];
    Format200(text, format, value);
    grid->SetItem(row, column, QString::fromLatin1(text), CELL_FORMAT);
}

} // namespace

void CZAVK_Encoder_ConfigDlg::BuildEncoderTable() {
    m_grid->DeleteAllItems();
    m_grid->setFont(CellFont());
    m_grid->SetTextBkColor(NORMAL_BACKGROUND);
    m_grid->SetTextColor(NORMAL_TEXT);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(1);
    m_grid->SetEditable(false);
    m_grid->SetSingleRowSelection(false);
    m_grid->ResetSelectedRange();
    m_grid->SetSortColumn(-1);
    m_grid->SetListMode(false);
    m_grid->SetFixedColumnSelection(false);
    m_grid->EnableDragAndDrop(false);
    m_grid->SetColumnCount(TABLE_COLUMNS);
    m_grid->SetRowCount(TABLE_ROWS);
    for (int column = 0; column < TABLE_COLUMNS; ++column)
        m_grid->SetItem(0, column, QString::fromLatin1(HEADERS[column]), CELL_FORMAT);
    m_grid->ExpandColumnsToFit();
    m_grid->ExpandRowsToFit();
    for (int row = 1; row < TABLE_ROWS; ++row) {
        const int n = row - 1;
        char label[] = "Port A";
        label[5] = static_cast<char>('A' + n);
        SetCell(m_grid, row, 0, "[%s]", label);
        SetCell(m_grid, row, COLUMN_MIN, "%d", liveCommand.encoderMin[n]);
        SetCell(m_grid, row, COLUMN_MAX, "%d", liveCommand.encoderMax[n]);
        SetCell(m_grid, row, COLUMN_TYPE, "%s",
                liveCommand.encoderType[n] ? "HARD STOP" : "ROLL OVER");
    }
    m_grid->update();
}

void CZAVK_Encoder_ConfigDlg::RefreshCurrentValues() {
    for (int row = 1; row < TABLE_ROWS; ++row) {
        SetCell(m_grid, row, COLUMN_CURRENT, "%d", lastStatus.encoderValue[row - 1]);
        m_grid->SetItemBkColour(row, COLUMN_CURRENT, CURRENT_BACKGROUND);
        m_grid->SetItemFgColour(row, COLUMN_CURRENT, CURRENT_TEXT);
    }
    m_grid->update();
}

void CZAVK_Encoder_ConfigDlg::OnClickEncoderTable(int row, int column) {
    if (row < 1 || column < COLUMN_MIN)
        return;
    const int n = row - 1;
    if (column == COLUMN_MIN || column == COLUMN_MAX) {
        int32_t& limit =
            column == COLUMN_MIN ? liveCommand.encoderMin[n] : liveCommand.encoderMax[n];
        auto* box = new CInputBox(this);
        char answer[FORMAT200_SIZE];
        Format200(answer, "%d", limit);
        char prompt[FORMAT200_SIZE];
        Format200(prompt, "Enter the %s Value For Encoder #%d",
                  column == COLUMN_MIN ? "Min" : "Max", row);
        if (box->ShowModal(QString::fromLatin1(prompt), QStringLiteral("<<Min/Max>>"),
                           QString::fromLatin1(answer)) == IDOK) {
            Format200(answer, "%s",
                      box->m_strResult.left(FORMAT200_SIZE - 1).toLatin1().constData());
            ScanDecimal(answer, limit);
        }
        box->DestroyWindow();
    }
    if (column == COLUMN_TYPE)
        liveCommand.encoderType[n] =
            liveCommand.encoderType[n] == 0 ? ENCODER_HARDSTOP : ENCODER_ROLLOVER;
    BuildEncoderTable();
}
