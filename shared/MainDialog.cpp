/*
 * Implements the half of CMainDialog that does not depend on its base class. The constructor loads
 * the skin, the program icon and the white brush. Init, called from OnInitDialog, sets up the
 * system menu and the window icons. The template's message handlers pass system commands, painting
 * and control colours on to the methods here.
 */
#include "shared/MainDialog.h"

#include "shared/AboutDlg.h"
#include "skin/SkinManager.h"

namespace {

void AppendAboutMenuItem(HWND dialog, const wchar_t* itemText) {
    HMENU menu = ::GetSystemMenu(dialog, FALSE);
    if (!menu) return;
    wchar_t text[256] = {};
    // The loaded string only decides whether the item appears; the menu shows itemText from the
    // look, not this string.
    if (::LoadStringW(fw::ResourceInstance(), IDS_ABOUTBOX, text, 256) <= 0 || !text[0]) return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, itemText);
}

}  // namespace

MainDialogParts::MainDialogParts(const MainDialogLook& look)
    : m_look(look),
      m_hIcon(::LoadIconW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_brBackground(fw::MakeSolidBrush(RGB(255, 255, 255))) {
    CSkinManager::Instance().LoadSkin(L"trelk.dat", nullptr);
}

void MainDialogParts::Init(HWND dialog) const {
    AppendAboutMenuItem(dialog, m_look.aboutItemText);
    ::SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
}

bool MainDialogParts::OnSysCommand(HWND dialog, WPARAM command) const {
    // The system uses the low four bits of a WM_SYSCOMMAND code, so they are masked off before the
    // compare.
    if ((command & 0xFFF0) != IDM_ABOUTBOX) return false;
    ShowAboutBox(dialog);
    return true;
}

bool MainDialogParts::PaintIfIconic(HWND dialog) const {
    if (!::IsIconic(dialog)) return false;
    fw::CPaintDC dc(dialog);
    ::SendMessageW(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client{};
    ::GetClientRect(dialog, &client);
    // This centres the icon, with a half pixel rounded up: a client 37 pixels wide and an icon 32
    // wide give (37 - 32 + 1) / 2 = 3.
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    return true;
}

HBRUSH MainDialogParts::OnCtlColor(HDC dc) const {
    if (m_look.whiteTextBackground) ::SetBkColor(dc, RGB(255, 255, 255));
    return m_brBackground.Get();
}

void ShowAboutBox(HWND owner) {
    CAboutDlg about(owner);
    about.DoModal();
}
