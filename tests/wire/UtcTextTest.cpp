// The wall clock as the logs write it.

#include "wire/UtcText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(UtcText, IsIso8601InUtcWithMilliseconds) {
    const struct {
        system_clock::time_point time;
        const char* text;
    } cases[] = {
        {sys_days{year{1970} / January / 1}, "1970-01-01T00:00:00.000Z"},
        // A leap day's last millisecond; a fraction below it does not round up.
        {sys_days{year{2024} / February / 29} + hours(23) + minutes(59) + seconds(59) +
             microseconds(999999),
         "2024-02-29T23:59:59.999Z"},
        {sys_days{year{2026} / December / 16} + hours(5) + minutes(8) + milliseconds(36440),
         "2026-12-16T05:08:36.440Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoUtcText(c.time), c.text);
}

} // namespace
