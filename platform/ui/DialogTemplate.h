#pragma once
// A dialog described as data, in dialog units, the way resource templates
// describe it. DialogWindow turns it into widgets.

#include <cstdint>
#include <span>

enum class ControlKind {
    Edit,       // one-line edit box
    IpAddress,  // four-part address control
    Custom,     // a control of a registered window class (windowClass)
    PushButton, // a button; BS_DEFPUSHBUTTON marks the default one
    Label,      // static text
    Icon,       // static icon; text names the icon
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;
    uint32_t style;
    const char* windowClass = nullptr;
};

struct DialogTemplate {
    int id;
    int cx, cy;
    const char* caption;
    const char* fontFace;
    int pointSize;
    uint32_t style;
    uint32_t exStyle;
    std::span<const ControlTemplate> controls;
};
