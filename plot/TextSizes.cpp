#include "plot/TextSizes.h"

namespace {

// The time labels of a long session are many, each seen for one window.
constexpr std::size_t MOST_KEPT = 512;

} // namespace

Size TextSizes::Of(Canvas& canvas, std::string_view text) {
    const auto known = m_sizes.find(text);
    if (known != m_sizes.end())
        return known->second;
    if (m_sizes.size() >= MOST_KEPT)
        m_sizes.clear();
    canvas.SetFont(m_font);
    const Size size = canvas.MeasureText(text);
    m_sizes.emplace(text, size);
    return size;
}
