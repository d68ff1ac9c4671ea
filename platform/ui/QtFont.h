#pragma once
// A font request (FontSpec) as a Qt font.

#include "platform/ui/FontSpec.h"

#include <QFont>
#include <QStringList>

// A Windows font weight (1..1000, 0 normal) as Qt's.
QFont::Weight QtFontWeight(int weight);

// `base` gives what the request leaves open: the size for height 0.
QFont ToQFont(const FontSpec& spec, const QFont& base);
