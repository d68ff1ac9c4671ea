#pragma once
// A Windows push button with a shaded face, a caption font and colour of its
// own: owner-drawn (BS_OWNERDRAW) once it is shaded, drawn by the dialog's
// WM_DRAWITEM from the same faces and painting as the Qt button. Until then
// it is the system's own push button.

#include "platform/ui/FontChoice.h"
#include "platform/ui/ShadeFace.h"
#include "platform/ui/WinApi.h"

#include <optional>

class ShadeButtonWin {
public:
    // The button's shading; made on first use, freed with the window.
    static ShadeButtonWin& Of(HWND button);
    // The shading of a shaded button, else null.
    static ShadeButtonWin* Shaded(HWND button);

    // As ShadeButton: face cut to 31 characters, height and weight as a
    // Windows font takes them.
    void SetFont(const char* faceName, int height, int weight, bool italic, bool underline);
    void SetTextColor(COLORREF colour);
    void SetShade(int shadeStyle, int granularity, int highlight, int colouring, COLORREF colour);
    COLORREF ShadeColor() const { return m_shade ? m_shade->colour : RGB(0, 0, 0); }

    void Draw(const DRAWITEMSTRUCT& item);

private:
    explicit ShadeButtonWin(HWND button) : m_button(button) {}
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void PointerOver(bool over);

    HWND m_button;
    std::optional<FontChoice> m_font;
    std::optional<COLORREF> m_textColour;
    std::optional<ShadeParameters> m_shade;
    ShadeFaces m_faces;
    bool m_pointerOver = false;
};
