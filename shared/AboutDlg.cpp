/*
 * Sets up and runs the About box: OnInitDialog gives the window its own copy of the program icon
 * and writes the product version line, and OnWndMsg sends the control-colour messages to a white
 * brush before the base dialog handles the rest.
 */
#include "shared/AboutDlg.h"

#include "shared/FileVersionInfo.h"
#include "shared/res/ResourceIds.h"

#include <cstring>
#include <string>

CAboutDlg::CAboutDlg(HWND owner)
    : fw::CDialog(IDD_ABOUTBOX, owner), m_brBackground(fw::MakeSolidBrush(RGB(255, 255, 255))) {}

BOOL CAboutDlg::OnInitDialog() {
    fw::CDialog::OnInitDialog();
    CFileVersionInfo info;
    m_icon.Reset(static_cast<HICON>(::LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDR_MAINFRAME),
                                                 IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    // The line reads ProductVersion passed through FormatVersionString, then a space, then
    // SpecialBuild; when the version resource does not load, the control keeps the text from the
    // template.
    if (info.Load(fw::ResourceInstance()) && info.IsValid()) {
        wchar_t buffer[128];
        // The buffer is zeroed before each read, so a value that is not written comes out as an
        // empty string and not as the previous value's text.
        std::memset(buffer, 0, sizeof(buffer));
        info.GetStringValue(L"ProductVersion", buffer);
        std::wstring text = FormatVersionString(buffer);
        std::memset(buffer, 0, sizeof(buffer));
        info.GetStringValue(L"SpecialBuild", buffer);
        text += L" ";
        text += buffer;
        ::SetDlgItemTextW(m_hWnd, IDC_PRODUCT_VERSION, text.c_str());
        info.Reset();
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon.Get()));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon.Get()));
    return TRUE;
}

bool CAboutDlg::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    static constexpr fw::Route routes[] = {
        fw::OnCtlColor<&CAboutDlg::OnCtlColor>(),
    };
    return fw::Dispatch(*this, routes, msg, wp, lp, result) || fw::CDialog::OnWndMsg(msg, wp, lp, result);
}

HBRUSH CAboutDlg::OnCtlColor(HDC, HWND) { return m_brBackground.Get(); }
