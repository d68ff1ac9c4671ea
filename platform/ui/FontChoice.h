#pragma once
// A font as the operators' window system asks for one. A positive height is
// the character cell in pixels (ascent plus descent), a negative one the em,
// 0 the system's default size; weight 1..1000 (400 normal, 700 bold, 800
// extra bold), 0 normal.

#include <string>

struct FontChoice {
    std::string face;
    int height = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    int pitchAndFamily = 0; // FONT_FAMILY_SWISS: a sans-serif face stands in for a missing one
    bool operator==(const FontChoice&) const = default;
};

constexpr int FONT_WEIGHT_NORMAL = 400;
constexpr int FONT_WEIGHT_BOLD = 700;
constexpr int FONT_FAMILY_SWISS = 0x20;
