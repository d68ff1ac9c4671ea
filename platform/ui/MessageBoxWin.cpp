#include "platform/ui/MessageBoxWin.h"

#include "platform/ui/Utf16.h"

int ShowMessageBox(HWND owner, const std::string& text) {
    return MessageBoxW(owner, Utf16FromUtf8(text).c_str(), ApplicationName().c_str(),
                       MB_OK | MB_ICONEXCLAMATION);
}

std::wstring ApplicationName() {
    wchar_t path[MAX_PATH]{};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    return name;
}
