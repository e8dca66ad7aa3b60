/*
 * Runs template dialogs either modelessly (Create, CreateIndirect) or modally through DoModal's
 * own message loop, and routes each dialog-manager message to the C++ object. Creation passes
 * `this` as the init parameter. DialogProc attaches the object at WM_INITDIALOG, finds it by
 * handle after that, and detaches it at WM_NCDESTROY. DoModal builds on Create: it disables the
 * owner, pumps messages until EndDialog sets m_bEnded, then enables the owner again and destroys
 * the window. Exceptions thrown by handlers are caught in DialogProc and reported there, so none
 * reaches user32.
 */
#include "framework/Dialog.h"

#include "framework/App.h"
#include "framework/ExceptionBoundary.h"

namespace fw {

HINSTANCE ResourceInstance() { return ::GetModuleHandleW(nullptr); }

HWND ModalOwner(HWND explicitParent) {
    HWND owner = explicitParent;
    if (!owner) owner = ::GetActiveWindow();
    if (!owner) {
        if (CWinApp* app = CWinApp::Current(); app && app->m_pMainWnd)
            owner = app->m_pMainWnd->GetSafeHwnd();
    }
    if (!owner || !::IsWindow(owner)) return nullptr;
    // Walking to the root means a child window given as parent still yields its top-level window,
    // and that top-level window is the one DoModal disables.
    HWND root = ::GetAncestor(owner, GA_ROOT);
    return root ? root : owner;
}

CDialog::~CDialog() {
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool CDialog::Create(HWND parent) {
    // Both flags are reset, so an object whose earlier run ended can be created again; DoModal
    // sets m_bModal only after this returns.
    m_bModal = false;
    m_bEnded = false;
    HWND wnd = ::CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(m_templateId),
                                    parent ? parent : m_hParent, &CDialog::DialogProc,
                                    reinterpret_cast<LPARAM>(this));
    return wnd != nullptr;
}

bool CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, HWND parent) {
    m_bModal = false;
    m_bEnded = false;
    HWND wnd = ::CreateDialogIndirectParamW(ResourceInstance(), dialogTemplate,
                                            parent ? parent : m_hParent, &CDialog::DialogProc,
                                            reinterpret_cast<LPARAM>(this));
    return wnd != nullptr;
}

INT_PTR CDialog::DoModal() {
    HWND owner = ModalOwner(m_hParent);
    if (!Create(owner)) return -1;
    m_bModal = true;
    // Only an owner that was enabled gets disabled and later re-enabled, so an owner that was
    // already disabled stays that way.
    const bool ownerEnabled = owner && ::IsWindowEnabled(owner);
    if (ownerEnabled) ::EnableWindow(owner, FALSE);
    // OnInitDialog runs during Create and may already have called EndDialog; the window is then
    // never shown and the loop is skipped.
    if (!m_bEnded) ::ShowWindow(m_hWnd, SW_SHOW);

    MSG msg;
    while (!m_bEnded) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT: leave it for the outer loop
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A return of -1 means GetMessageW failed; the loop stops as if the dialog had ended.
        if (got < 0) break;
        if (!PreTranslate(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before DestroyWindow so that the system can hand activation back to it
    // when the dialog window goes.
    if (ownerEnabled) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (m_hWnd) ::DestroyWindow(m_hWnd);
    m_bModal = false;
    // After WM_QUIT or a failure, this is the result last stored by EndDialog, or 0 if EndDialog
    // was never called.
    return m_nResult;
}

void CDialog::EndDialog(INT_PTR result) {
    m_nResult = result;
    m_bEnded = true;
    // GetMessageW blocks until a message arrives; the posted WM_NULL makes sure one does, so the
    // loop checks m_bEnded without waiting for input.
    if (m_bModal && m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wake the loop
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Only a top-level dialog does the dialog keyboard (Tab, Enter, Escape).
    if (!m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnInitDialog() {
    // Controls are bound before TRUE is returned, and TRUE lets the dialog manager put focus on
    // the first control.
    DoDataExchange();
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_INITDIALOG) {
        result = OnInitDialog();
        return true;
    }
    // A command with lParam 0 comes from a menu or accelerator; from a control only a click
    // counts, so a control's other notifications fall through to CWnd.
    if (msg == WM_COMMAND && (lp == 0 || HIWORD(wp) == BN_CLICKED)) {
        if (LOWORD(wp) == IDOK) {
            OnOK();
            result = 0;
            return true;
        }
        if (LOWORD(wp) == IDCANCEL) {
            OnCancel();
            result = 0;
            return true;
        }
    }
    return CWnd::OnWndMsg(msg, wp, lp, result);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* self = nullptr;
    if (msg == WM_INITDIALOG) {
        // For WM_INITDIALOG, lParam is the `this` that Create or CreateIndirect passed.
        self = reinterpret_cast<CDialog*>(lp);
        static_cast<CDialog*>(self)->AttachObject(wnd);
    } else {
        self = FromHandle(wnd);
    }
    // Messages before WM_INITDIALOG (WM_SETFONT, WM_GETMINMAXINFO...) find no object.
    if (!self) return FALSE;

    LRESULT result = 0;
    bool handled = false;
    try {
        handled = self->HandleMessage(msg, wp, lp, result);
    } catch (...) {
        // The handler's operation ends here; the dialog goes on.
        ReportStoppedOperation(wnd);
        handled = false;
    }
    // WM_NCDESTROY is the last message, so the object is detached here even if the handler threw;
    // nothing touches it after PostNcDestroy.
    if (msg == WM_NCDESTROY) {
        auto* dialog = static_cast<CDialog*>(self);
        dialog->DetachObject();
        try {
            dialog->PostNcDestroy();
        } catch (...) {
            // The window is already gone, so the report has no owner.
            ReportStoppedOperation(nullptr);
        }
        return FALSE;
    }
    if (!handled) return FALSE;
    switch (msg) {
    // These return their value directly, not through DWLP_MSGRESULT.
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: case WM_INITDIALOG: case WM_QUERYDRAGICON:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM:
        return static_cast<INT_PTR>(result);
    // Any other handled message returns TRUE and leaves its result in DWLP_MSGRESULT; for example,
    // a WM_NOTIFY handled with result 1 stores 1 there.
    default:
        ::SetWindowLongPtrW(wnd, DWLP_MSGRESULT, static_cast<LONG_PTR>(result));
        return TRUE;
    }
}

}  // namespace fw
