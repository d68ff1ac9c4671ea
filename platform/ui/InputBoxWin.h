#pragma once
// The prompt window of the encoder table on Windows, built in code as a frame
// window: a prompt, a one-line entry field with a default answer, OK and
// Cancel. ShowModal disables the owner, centres the box on it and waits in a
// loop of its own that dispatches every message of the thread (timers go on);
// Enter anywhere is OK, Esc and the close box are Cancel. It returns IDOK or
// IDCANCEL; DestroyWindow then frees the object.

#include "platform/ui/WinApi.h"

#include <string>

// Posted by the box to itself to end the wait.
constexpr UINT WM_INPUTBOX_END = WM_USER + 1;

class InputBoxWin {
public:
    explicit InputBoxWin(HWND owner) : m_owner(owner) {}

    int ShowModal(const std::string& prompt, const std::string& title,
                  const std::string& defaultText);
    // Destroys the window, and with it this object.
    void DestroyWindow();
    HWND Handle() const { return m_window; }

    int m_nResult = IDCANCEL;
    std::string m_strResult; // the entry's text at OK or Enter; empty otherwise

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCreate();
    void OnOK();
    void OnCancel();
    void Wait();

    HWND m_owner;
    HWND m_window = nullptr;
    HWND m_entry = nullptr;
    std::string m_prompt;
    std::string m_default;
};
