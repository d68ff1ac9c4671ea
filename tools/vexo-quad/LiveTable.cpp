#include "tools/vexo-quad/LiveTable.h"

#include "link/EndpointText.h"
#include "wire/DatagramText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Room for "encoder 8 [Port H]" and a gap.
constexpr int LABEL_WIDTH = 20;
// Room for "255.255.255.255:65535" and a gap.
constexpr int BOARD_WIDTH = 23;

std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

std::string Decimal(std::optional<double> value, const char* unit) {
    if (!value)
        return "\u2013";
    char text[40];
    std::snprintf(text, sizeof text, "%.1f %s", *value, unit);
    return text;
}

std::optional<double> MeanOf(const SampleFigures& figures) {
    return figures.count > 0 ? std::optional(figures.mean) : std::nullopt;
}

std::string StateText(const BoardView& board) {
    if (board.cannotSend)
        return "CANNOT SEND";
    return board.shownState == 1 ? "connected" : board.shownState == 0 ? "NOT CONNECTED" : "\u2013";
}

// One row: its label, then each board's cell.
using Cell = std::string (*)(const BoardView&, int encoder);

struct Row {
    std::string label;
    Cell cell;
    int encoder = 0;
};

std::vector<Row> TableRows() {
    std::vector<Row> rows = {
        {"", [](const BoardView& b, int) { return b.title; }},
        {"", [](const BoardView& b, int) { return b.address; }},
        {"link", [](const BoardView& b, int) { return StateText(b); }},
        {"firmware",
         [](const BoardView& b, int) {
             char text[32];
             std::snprintf(text, sizeof text, "%.3f", static_cast<double>(b.firmware));
             return b.shownState == -1 ? std::string("\u2013") : std::string(text);
         }},
    };
    for (int n = 0; n < ENCODER_COUNT; ++n)
        rows.push_back({"encoder " + std::to_string(n + 1) + " " + EncoderPortName(n),
                        [](const BoardView& b, int e) { return std::to_string(b.counts[e]); }, n});
    rows.push_back({"valid", [](const BoardView& b, int) {
                        const auto share = b.statistics.ValidShare();
                        return Decimal(share ? std::optional(*share * 100) : std::nullopt, "%");
                    }});
    rows.push_back({"round trip", [](const BoardView& b, int) {
                        return Decimal(MeanOf(b.statistics.RoundTrip()), "ms");
                    }});
    rows.push_back({"period", [](const BoardView& b, int) {
                        return Decimal(MeanOf(b.statistics.Period()), "ms");
                    }});
    return rows;
}

// Cuts to `columns` characters on the screen; the dash is three bytes, one column.
std::string FittedTo(const std::string& line, int columns) {
    std::string fitted;
    int shown = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte & 0xC0) != 0x80 && shown++ == columns)
            break;
        fitted += line[i];
    }
    while (!fitted.empty() && fitted.back() == ' ')
        fitted.pop_back();
    return fitted;
}

// Pads by characters on the screen, not bytes.
std::string CellText(const std::string& text) {
    const auto shown = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return text + std::string(shown < BOARD_WIDTH ? BOARD_WIDTH - shown : 1, ' ');
}

} // namespace

BoardView ViewOf(const WatchedBoard& board) {
    const LinkState& state = board.link->State();
    BoardView view;
    view.title = "board " + std::to_string(board.target.boardId);
    view.address = EndpointText(board.target.peer);
    view.shownState = state.lastShownState;
    view.cannotSend = board.latestUnsent;
    view.unsent = UnsentText(board);
    view.firmware = state.currentFirmwareVersion;
    std::copy(std::begin(state.lastStatus.encoderValue), std::end(state.lastStatus.encoderValue),
              view.counts.begin());
    view.statistics = board.link->Statistics();
    return view;
}

std::vector<std::string> LiveTableLines(const std::string& heading,
                                        const std::vector<BoardView>& boards, int columns,
                                        int rows) {
    std::vector<std::string> lines = {FittedTo(heading, columns)};
    const std::size_t perBlock =
        static_cast<std::size_t>(std::max(1, (columns - LABEL_WIDTH) / BOARD_WIDTH));
    const std::vector<Row> tableRows = TableRows();
    for (std::size_t first = 0; first < boards.size(); first += perBlock) {
        const std::size_t last = std::min(boards.size(), first + perBlock);
        lines.emplace_back();
        for (const Row& row : tableRows) {
            std::string line = Padded(row.label, LABEL_WIDTH);
            for (std::size_t b = first; b < last; ++b)
                line += CellText(row.cell(boards[b], row.encoder));
            lines.push_back(FittedTo(line, columns));
        }
    }
    bool noteShown = false;
    for (const BoardView& board : boards) {
        if (board.unsent.empty())
            continue;
        if (!std::exchange(noteShown, true))
            lines.emplace_back();
        lines.push_back(
            FittedTo(board.title + " at " + board.address + ": " + board.unsent, columns));
    }
    // A table taller than the screen could not be drawn over itself.
    const auto room = static_cast<std::size_t>(std::max(rows, 3));
    if (lines.size() > room) {
        lines.resize(room - 1);
        lines.push_back(FittedTo("… more below: a larger terminal shows every board", columns));
    }
    return lines;
}

void LiveTable::Draw(const std::vector<std::string>& lines) {
    std::string frame;
    if (m_linesDrawn == 0)
        frame += "\x1b[?25l"; // no cursor blinking across the table
    else
        frame += "\r\x1b[" + std::to_string(m_linesDrawn) + "A";
    for (const std::string& line : lines)
        frame += line + "\x1b[K\n";
    frame += "\x1b[J";
    std::fwrite(frame.data(), 1, frame.size(), m_terminal);
    std::fflush(m_terminal);
    m_linesDrawn = lines.size();
}

void LiveTable::Finish() {
    std::fputs("\x1b[?25h", m_terminal);
    std::fflush(m_terminal);
}
