#pragma once
// Option values read strictly, with messages that say what is wrong with
// them. The command-line programs share these rules.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

// A value that does not fit its option; the message quotes the value.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "1.5", "-3", "4294967295": the shortest text that gives the number back.
std::string NumberText(double number);

template <class Number> Number NumberFrom(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range)
        throw BadValue("'" + text + "' is out of range");
    if (text.empty() || error != std::errc() || stop != end)
        throw BadValue("'" + text + "' is not a number");
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            throw BadValue("'" + text + "' is not a finite number");
    return value;
}

// Read wide, so that a number just past a narrow type's range is called outside it.
template <class Number> Number NumberIn(const std::string& text, Number low, Number high) {
    using Wide = std::conditional_t<
        std::is_floating_point_v<Number>, double,
        std::conditional_t<std::is_signed_v<Number>, long long, unsigned long long>>;
    const Wide value = NumberFrom<Wide>(text);
    if (value < static_cast<Wide>(low) || value > static_cast<Wide>(high))
        throw BadValue("'" + text + "' is outside " + NumberText(static_cast<double>(low)) + ".." +
                       NumberText(static_cast<double>(high)));
    return static_cast<Number>(value);
}

// "a.b.c.d", four decimal numbers from 0 to 255; the address in host order.
uint32_t DottedQuad(const std::string& text);
