#pragma once
// The About box both programs show: two pictures, the product version, a copyright line.
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/Handles.h"

class CAboutDlg : public fw::CDialog {
public:
    // `owner` is the window the box is modal to (see fw::ModalOwner when it is null).
    explicit CAboutDlg(HWND owner = nullptr);

    BOOL OnInitDialog() override;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    HBRUSH OnCtlColor(HDC dc, HWND control);

    // A copy of its own: LoadIconW hands out the one shared icon that the main window shows
    // too, which must not be destroyed with the box.
    fw::IconHandle m_icon;
    fw::CBrush m_brBackground;
};
