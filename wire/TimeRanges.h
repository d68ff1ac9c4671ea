#pragma once
// The board's two times, in seconds: the ranges the window keeps them in when
// it saves, which the companion holds to as well, for its options and for
// what it sends.

struct TimeRange {
    double low;
    double high;
};

constexpr TimeRange SEND_TIME_RANGE{0.01, 0.5};
constexpr TimeRange RECEIVE_TIME_RANGE{0.02, 0.5};

// `time` brought into `range`, as a float the way the record holds it; a
// value that is not a number fails both tests and stays.
constexpr float BoundedTime(float time, TimeRange range) {
    const auto low = static_cast<float>(range.low);
    const auto high = static_cast<float>(range.high);
    return time > high ? high : time < low ? low : time;
}
