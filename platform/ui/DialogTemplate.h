#pragma once
// A dialog described as data, in dialog units, the way resource templates
// describe it. DialogWindow turns it into the window system's controls.

#include <cstdint>
#include <span>

enum class ControlKind {
    Edit,       // one-line edit box
    IpAddress,  // four-part address control
    Custom,     // a control of a registered window class (windowClass)
    PushButton, // a button; BS_DEFPUSHBUTTON marks the default one
    Label,      // static text
    Icon,       // static icon; text names the icon
    CheckBox,   // a check box with its text to the right
    ComboBox,   // a drop-down list; cy includes the list's height
    GroupBox,   // a titled frame around other controls
};

// The window classes of custom controls that every front-end knows.
constexpr const char* GRID_CLASS = "MFCGridCtrl";
constexpr const char* CANVAS_CLASS = "ZavkCanvas"; // drawn by the program (CanvasControl)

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
