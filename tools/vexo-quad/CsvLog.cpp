#include "tools/vexo-quad/CsvLog.h"

#include "link/DatagramText.h"

#include <cerrno>
#include <cstring>

std::string IsoUtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto milliseconds = floor<std::chrono::milliseconds>(time);
    const auto day = floor<days>(milliseconds);
    const year_month_day date{day};
    const hh_mm_ss clock{milliseconds - day};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string CsvHeader() {
    std::string header = "time,elapsed_ms,board,address,valid";
    for (int n = 1; n <= ENCODER_COUNT; ++n)
        header += ",count" + std::to_string(n);
    return header + "\n";
}

std::string CsvLine(const CsvRow& row) {
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.3f", row.elapsedMs);
    std::string line = IsoUtcText(row.wallTime) + "," + elapsed + "," +
                       std::to_string(row.boardId) + "," + EndpointText(row.peer) + "," +
                       (row.valid ? "1" : "0");
    for (const int32_t count : row.counts)
        line += row.valid ? "," + std::to_string(count) : ",";
    return line + "\n";
}

CsvLog::~CsvLog() {
    std::string ignored;
    Close(ignored);
}

bool CsvLog::Open(const std::string& path, std::string& error) {
    m_path = path == "-" ? "standard output" : path;
    m_file = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!m_file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    m_pending = CsvHeader();
    return Flush(error);
}

bool CsvLog::Flush(std::string& error) {
    if (!m_file)
        return true;
    const bool written =
        std::fwrite(m_pending.data(), 1, m_pending.size(), m_file) == m_pending.size() &&
        std::fflush(m_file) == 0;
    m_pending.clear();
    if (!written)
        error = "cannot write " + m_path + ": " + std::strerror(errno);
    return written;
}

bool CsvLog::Close(std::string& error) {
    if (!m_file)
        return true;
    bool closed = Flush(error);
    if (m_file != stdout && std::fclose(m_file) != 0 && closed) {
        error = "cannot write " + m_path + ": " + std::strerror(errno);
        closed = false;
    }
    m_file = nullptr;
    return closed;
}
