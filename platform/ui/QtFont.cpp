#include "platform/ui/QtFont.h"

#include "platform/ui/FontHeight.h"

#include <algorithm>

namespace {
constexpr int MAX_WEIGHT = 1000;
}

QFont::Weight QtFontWeight(int weight) {
    return weight <= 0 ? QFont::Normal : QFont::Weight(std::min(weight, MAX_WEIGHT));
}

QFont ToQFont(const FontSpec& spec, const QFont& base) {
    QFont font = base;
    font.setFamilies(QStringList{QString::fromStdString(spec.face)});
    // A positive height is the character cell, a negative one the em size.
    if (spec.height > 0)
        font = WithCellHeight(font, spec.height);
    else if (spec.height < 0)
        font.setPixelSize(-spec.height);
    font.setWeight(QtFontWeight(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}
