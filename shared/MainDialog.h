#pragma once
// What both programs' main windows have in common: the program icon (big, small, and drawn
// in the middle of the minimised window), white control backgrounds, the About item of the
// system menu with the About box behind it, and F1 opening the user guide.
//
//   class CMyDlg : public CMainDialog<fw::CDialog> { ... };
//
// Its routes run before those of `Base`; a derived dialog dispatches its own routes first and
// then calls CMainDialog::OnWndMsg, so it sees every message (a WM_SYSCOMMAND it declines
// still reaches the About item).
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/MessageMap.h"
#include "shared/HelpLauncher.h"
#include "shared/res/ResourceIds.h"

// Where the two main dialogs differ in what they share.
struct MainDialogLook {
    // The system menu's About item.
    const wchar_t* aboutItemText;
    // WM_CTLCOLOR* also sets the text background of the control to white, not only its brush.
    bool whiteTextBackground;
};

// The part of CMainDialog that does not depend on its base class.
class MainDialogParts {
public:
    // Loads the suite's skin, the program icon and the white brush.
    explicit MainDialogParts(const MainDialogLook& look);

    // Adds a separator and the About item (command IDM_ABOUTBOX) to the system menu, when the
    // program has a non-empty IDS_ABOUTBOX string, and gives the window the program icon.
    void Init(HWND dialog) const;
    // The About command of the system menu (masked with 0xFFF0) runs the About box modally.
    bool OnSysCommand(HWND dialog, WPARAM command) const;
    // Paints the icon when the window is minimised; false (default painting) otherwise.
    bool PaintIfIconic(HWND dialog) const;
    HICON Icon() const { return m_hIcon; }
    HBRUSH OnCtlColor(HDC dc) const;

private:
    MainDialogLook m_look;
    HICON m_hIcon = nullptr;
    fw::CBrush m_brBackground;
};

template <class Base>
class CMainDialog : public Base {
public:
    explicit CMainDialog(const MainDialogLook& look, UINT templateId = IDD_MAIN)
        : Base(templateId), m_parts(look) {}

    BOOL OnInitDialog() override {
        Base::OnInitDialog();
        m_parts.Init(this->m_hWnd);
        return TRUE;
    }

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        static constexpr fw::Route routes[] = {
            fw::OnMessage<&CMainDialog::OnSysCommand>(WM_SYSCOMMAND),
            fw::OnMessage<&CMainDialog::OnPaint>(WM_PAINT),
            fw::OnMessage<&CMainDialog::OnQueryDragIcon>(WM_QUERYDRAGICON),
            fw::OnCtlColor<&CMainDialog::OnCtlColor>(),
            fw::OnMessage<&CMainDialog::OnHelpInfo>(WM_HELP),
        };
        return fw::Dispatch(*this, routes, msg, wp, lp, result) || Base::OnWndMsg(msg, wp, lp, result);
    }

private:
    bool OnSysCommand(WPARAM wp, LPARAM, LRESULT& result) {
        result = 0;
        return m_parts.OnSysCommand(this->m_hWnd, wp);
    }
    bool OnPaint(WPARAM, LPARAM, LRESULT& result) {
        if (!m_parts.PaintIfIconic(this->m_hWnd)) return false;
        result = 0;
        return true;
    }
    LRESULT OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_parts.Icon()); }
    HBRUSH OnCtlColor(HDC dc, HWND) { return m_parts.OnCtlColor(dc); }
    LRESULT OnHelpInfo(WPARAM, LPARAM) { return LaunchUserGuide(); }

    MainDialogParts m_parts;
};

// Runs the About box modally: `owner` is disabled while it shows and it has no taskbar
// button of its own.
void ShowAboutBox(HWND owner);
