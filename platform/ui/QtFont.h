#pragma once
// A font request (FontSpec) as a Qt font.

#include "platform/ui/FontSpec.h"

#include <QFont>
#include <QStringList>

// `base` gives what the request leaves open: the size for height 0.
QFont ToQFont(const FontSpec& spec, const QFont& base);
