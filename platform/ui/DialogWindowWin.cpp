#include "platform/ui/DialogWindowWin.h"

#include "platform/ui/DialogTemplateWin.h"
#include "platform/ui/GridWin.h"
#include "platform/ui/MessageBoxWin.h"
#include "platform/ui/ShadeButtonWin.h"
#include "platform/ui/Utf16.h"

#include <algorithm>

void InitialiseDialogControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterGridWindowClass();
}

DialogWindowWin::DialogWindowWin(const DialogTemplate& dialogTemplate, HWND owner)
    : m_template(InMemoryTemplate(dialogTemplate)), m_owner(owner) {}

DialogWindowWin::~DialogWindowWin() {
    if (m_window)
        DestroyWindow(m_window);
}

int DialogWindowWin::DoModal() {
    return static_cast<int>(DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(m_template.data()), m_owner,
        DialogProc, reinterpret_cast<LPARAM>(this)));
}

bool DialogWindowWin::Create() {
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                      reinterpret_cast<const DLGTEMPLATE*>(m_template.data()),
                                      m_owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

// A modeless dialog goes with its window; a modal one's loop ends.
void DialogWindowWin::EndDialog(int result) {
    ::EndDialog(m_window, result);
}

HWND DialogWindowWin::GetDlgItem(int id) const {
    return ::GetDlgItem(m_window, id);
}

void DialogWindowWin::SetDlgItemText(int id, const std::string& text) {
    SetDlgItemTextW(m_window, id, Utf16FromUtf8(text).c_str());
}

std::string DialogWindowWin::GetDlgItemText(int id) const {
    HWND control = GetDlgItem(id);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), int(text.size()))));
    return Utf8FromUtf16(text);
}

void DialogWindowWin::SetWindowText(const std::string& text) {
    SetWindowTextW(m_window, Utf16FromUtf8(text).c_str());
}

void DialogWindowWin::SetAddress(int id, uint32_t address) {
    SendDlgItemMessageW(m_window, id, IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}

uint32_t DialogWindowWin::GetAddress(int id) const {
    DWORD address = 0;
    SendDlgItemMessageW(m_window, id, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

void DialogWindowWin::SetTimer(int timerId, int periodMs) {
    ::SetTimer(m_window, static_cast<UINT_PTR>(timerId), static_cast<UINT>(periodMs), nullptr);
}

void DialogWindowWin::KillTimer(int timerId) {
    ::KillTimer(m_window, static_cast<UINT_PTR>(timerId));
}

int DialogWindowWin::AfxMessageBox(const std::string& text) {
    return ShowMessageBox(m_window, text);
}

void DialogWindowWin::AppendMenu(unsigned flags, unsigned id, const std::string& text) {
    if (HMENU menu = GetSystemMenu(m_window, FALSE))
        AppendMenuW(menu, flags, id,
                    (flags & MF_SEPARATOR) ? nullptr : Utf16FromUtf8(text).c_str());
}

bool DialogWindowWin::IsIconic() const {
    return ::IsIconic(m_window);
}

DialogBaseUnits DialogWindowWin::BaseUnits() const {
    RECT units{0, 0, 4, 8};
    MapDialogRect(m_window, &units);
    return {units.right, units.bottom};
}

void DialogWindowWin::SetIcon(HICON icon) {
    m_icon = icon;
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void DialogWindowWin::SendCommand(int id) {
    if (const auto handler = m_commands.find(id); handler != m_commands.end())
        return handler->second();
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void DialogWindowWin::OnCommand(int id, std::function<void()> handler) {
    m_commands[id] = std::move(handler);
}

void DialogWindowWin::OnGridClick(int id, std::function<void(int, int)> handler) {
    m_gridClicks[id] = std::move(handler);
}

void DialogWindowWin::PaintIcon() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    SendMessageW(m_window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(m_window, &client);
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_icon);
    EndPaint(m_window, &paint);
}

// At the pointer for a click, at the window's corner for the keyboard.
void DialogWindowWin::ShowSystemMenu(LPARAM screenPoint) {
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        at = {0, 0};
        ClientToScreen(m_window, &at);
    }
    const UINT command =
        TrackPopupMenu(GetSystemMenu(m_window, FALSE), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                       0, m_window, nullptr);
    if (command)
        PostMessageW(m_window, WM_SYSCOMMAND, command, 0);
}

// Where the template's font is missing (Wine), its substitute runs a little
// wider: a label keeps its whole text on one line where the dialog has room,
// as the Qt front-end does it.
void DialogWindowWin::FitLabels() {
    RECT client{};
    GetClientRect(m_window, &client);
    HDC dc = GetDC(m_window);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(m_window, WM_GETFONT, 0, 0)));
    for (HWND child = GetWindow(m_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16]{};
        GetClassNameW(child, className, 16);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (lstrcmpiW(className, L"Static") != 0 || (style & SS_TYPEMASK) != SS_LEFT)
            continue;
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), int(text.size()))));
        RECT needed{};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | (style & SS_NOPREFIX ? DT_NOPREFIX : 0));
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&place), 2);
        const int width = std::min(std::max<int>(place.right - place.left, needed.right),
                                   static_cast<int>(client.right - place.left));
        SetWindowPos(child, nullptr, 0, 0, width, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_window, dc);
}

INT_PTR CALLBACK DialogWindowWin::DialogProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<DialogWindowWin*>(lParam);
        dialog->m_window = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->FitLabels();
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<DialogWindowWin*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    if (message == WM_NCDESTROY)
        dialog->m_window = nullptr;
    return dialog->Handle(message, wParam, lParam);
}

// TRUE: handled here; FALSE: the dialog manager's own handling follows.
INT_PTR DialogWindowWin::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        SendCommand(LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        const auto handler = m_gridClicks.find(static_cast<int>(header->idFrom));
        if (header->code != static_cast<UINT>(NM_CLICK) || handler == m_gridClicks.end())
            return FALSE;
        const auto* click = reinterpret_cast<const GridClick*>(lParam);
        handler->second(click->row, click->column);
        return TRUE;
    }
    case WM_TIMER:
        OnTimer(static_cast<int>(wParam));
        return TRUE;
    case WM_SYSCOMMAND:
        m_systemHandlesCommand = false;
        OnSysCommand(static_cast<unsigned>(wParam), static_cast<long>(lParam));
        return m_systemHandlesCommand ? FALSE : TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        ShadeButtonWin* button = ShadeButtonWin::Shaded(item->hwndItem);
        if (!button)
            return FALSE;
        button->Draw(*item);
        return TRUE;
    }
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) != m_window)
            return FALSE;
        ShowSystemMenu(lParam);
        return TRUE;
    case WM_PAINT:
        if (!IsIconic() || !m_icon)
            return FALSE;
        PaintIcon();
        return TRUE;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<INT_PTR>(m_icon);
    default:
        return FALSE;
    }
}
