#pragma once
// The start-up both programs share: one instance per session, whose main dialog runs modally
// as the program's main window; a second start raises the first one instead.
#include "framework/App.h"
#include "framework/Handles.h"
#include "shared/SingleInstance.h"

#include <functional>

// Every common-control class the programs' dialogs use, and more: the list and tree views,
// the bars, tabs, up-down, progress, hot-key and animation controls.
inline constexpr INITCOMMONCONTROLSEX kSuiteCommonControls{
    sizeof(INITCOMMONCONTROLSEX),
    ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS |
        ICC_PROGRESS_CLASS | ICC_HOTKEY_CLASS | ICC_ANIMATE_CLASS};
static_assert(kSuiteCommonControls.dwICC == 0xFF);

inline void InitSuiteCommonControls() { ::InitCommonControlsEx(&kSuiteCommonControls); }

// Claims the program's mutex `mutexName`; when this is the first instance, records the
// settings key, calls `beforeDialog` (if any), then runs a TDialog modally as the
// application's main window, and releases the mutex when it has closed. Otherwise raises the
// running instance (see RaiseRunningInstance for `windowTitle` and `caption`).
template <class TDialog>
void RunSingleInstanceDialog(const wchar_t* mutexName, const wchar_t* windowTitle, const wchar_t* caption,
                             const std::function<void()>& beforeDialog = {}) {
    const fw::OwnedMutex mutex = ClaimFirstInstance(mutexName);
    if (!mutex) {
        RaiseRunningInstance(windowTitle, caption);
        return;
    }
    fw::CWinApp* app = fw::CWinApp::Current();
    if (app) app->SetRegistryKey(L"Local AppWizard-Generated Applications");
    if (beforeDialog) beforeDialog();
    TDialog dialog;
    if (app) app->m_pMainWnd = &dialog;
    dialog.DoModal();
    if (app) app->m_pMainWnd = nullptr;
}
