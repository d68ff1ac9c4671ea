#include "settings/QuotableText.h"

#include <initializer_list>

namespace {

constexpr auto NOT_FOUND = std::string::npos;

// Bracketed markers, upper case: the block and file ends and the sections of
// the settings file.
constexpr const char* BRACKETED_MARKERS[] = {"[END]", "[ENDBLOCK]", "[NETWORK]", "[MINMAX]"};

// Markers the reader replaces by a digit before it looks for an element
// index: the settings file's constants and the switch values.
constexpr const char* DIGIT_MARKERS[] = {
    "<ENCODER_ROLLOVER>",
    "<ENCODER_HARDSTOP>",
    "<ON>",
    "<OFF>",
    "<YES>",
    "<NO>",
    "<TRUE>",
    "<FALSE>",
};

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whether the reader would take the text after a "[" as an element index:
// blanks, a sign, then a digit or a marker that becomes one.
bool StartsAnIndex(const std::string& upper, size_t at) {
    while (at < upper.size() && IsBlank(upper[at]))
        ++at;
    if (at < upper.size() && (upper[at] == '+' || upper[at] == '-'))
        ++at;
    if (at < upper.size() && upper[at] >= '0' && upper[at] <= '9')
        return true;
    for (const char* marker : DIGIT_MARKERS)
        if (upper.compare(at, std::char_traits<char>::length(marker), marker) == 0)
            return true;
    return false;
}

bool RemoveOneMarker(std::string& text) {
    const std::string upper = UpperCase(text);
    for (const char* comment : {"//", "/*", "*/"}) {
        const size_t at = upper.find(comment);
        if (at != NOT_FOUND) {
            text.erase(at + 1, 1);
            return true;
        }
    }
    if (const size_t at = upper.find("<>"); at != NOT_FOUND) {
        text.erase(at, 2);
        return true;
    }
    for (const char* marker : BRACKETED_MARKERS) {
        const size_t at = upper.find(marker);
        if (at != NOT_FOUND) {
            text.erase(at + std::char_traits<char>::length(marker) - 1, 1);
            text.erase(at, 1);
            return true;
        }
    }
    for (size_t open = upper.find('['); open != NOT_FOUND; open = upper.find('[', open + 1)) {
        if (!StartsAnIndex(upper, open + 1))
            continue;
        const size_t close = text.find(']', open + 1);
        if (close != NOT_FOUND)
            text.erase(close, 1);
        text.erase(open, 1);
        return true;
    }
    return false;
}

} // namespace

std::string QuotableText(std::string_view text) {
    std::string result(text);
    while (RemoveOneMarker(result)) {
    }
    return result;
}
