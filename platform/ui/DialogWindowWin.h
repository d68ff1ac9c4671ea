#pragma once
// A dialog of the system's dialog manager, built from a template in dialog
// units (DialogTemplateWin.h), with the members the Qt DialogWindow offers
// the window logic: controls by id with UTF-8 texts, address controls' 32-bit
// values, commands and grid clicks delivered to bound handlers, timers by id
// (they keep firing under modal loops, which the system's loops do by
// themselves), the window menu, message boxes, and the minimised window's
// icon. Alt+Space and a right click on the background open the window menu.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WinApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class DialogWindowWin {
public:
    DialogWindowWin(const DialogTemplate& dialogTemplate, HWND owner = nullptr);
    virtual ~DialogWindowWin();
    DialogWindowWin(const DialogWindowWin&) = delete;
    DialogWindowWin& operator=(const DialogWindowWin&) = delete;

    // Runs the dialog modally until EndDialog and returns its result.
    int DoModal();
    // Builds the dialog without waiting; it shows when the template says visible.
    bool Create();
    void EndDialog(int result);
    HWND Handle() const { return m_window; }

    HWND GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void SetWindowText(const std::string& text);
    void SetAddress(int id, uint32_t address);
    uint32_t GetAddress(int id) const;

    void SetTimer(int timerId, int periodMs);
    void KillTimer(int timerId);

    int AfxMessageBox(const std::string& text);
    // The window menu's entries after Move, Size, Close and the rest.
    void AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    bool IsIconic() const;
    // Measured by the dialog manager from the template's font.
    DialogBaseUnits BaseUnits() const;
    void SetIcon(HICON icon);

    void SendCommand(int id);

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnTimer(int) {}
    // Unless the handler calls DefaultSysCommand, the system does nothing more.
    virtual void OnSysCommand(unsigned id, long) { DefaultSysCommand(id); }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    void DefaultSysCommand(unsigned) { m_systemHandlesCommand = true; }
    // The minimised window shows the icon, centred.
    void PaintIcon();

    // Message map entries.
    void OnCommand(int id, std::function<void()> handler);
    void OnGridClick(int id, std::function<void(int row, int column)> handler);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowSystemMenu(LPARAM screenPoint);
    void FitLabels();

    std::vector<uint16_t> m_template;
    HWND m_owner;
    HWND m_window = nullptr;
    HICON m_icon = nullptr;
    bool m_systemHandlesCommand = false;
    std::map<int, std::function<void()>> m_commands;
    std::map<int, std::function<void(int, int)>> m_gridClicks;
};

// What every dialog of the program needs registered: the common controls
// (address control among them) and the grid's window class.
void InitialiseDialogControls();
