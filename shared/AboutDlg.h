#pragma once
// The About box both programs show: two pictures, the product version, a copyright line.
#include "framework/Dialog.h"
#include "framework/Gdi.h"

class CAboutDlg : public fw::CDialog {
public:
    // `owner` is the window the box is modal to (see fw::ModalOwner when it is null).
    explicit CAboutDlg(HWND owner = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;

protected:
    bool OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    LRESULT OnCtlColor(WPARAM wp, LPARAM lp);

    HICON m_hIcon = nullptr;
    fw::CBrush m_brBackground;
};
