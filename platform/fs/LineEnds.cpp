#include "platform/fs/LineEnds.h"

std::string WithSystemLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            result += SYSTEM_LINE_END;
        else
            result += c;
    }
    return result;
}
