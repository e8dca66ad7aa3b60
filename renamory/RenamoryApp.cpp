/*
 * Sets the failure caption and common controls, initializes OLE, runs the main dialog as a single
 * instance, then uninitializes OLE.
 */
#include "renamory/RenamoryApp.h"

#include "framework/ExceptionBoundary.h"
#include "framework/MessageBoxSeam.h"
#include "renamory/OsClass.h"
#include "renamory/RenamoryDlg.h"
#include "shared/RunSingleInstanceDialog.h"

#include <ole2.h>

BOOL CRenamoryApp::InitInstance() {
    fw::SetFailureCaption(kRenamoryCaption);
    InitSuiteCommonControls();
    // OLE must be initialized before the dialog exists; on failure nothing else runs.
    if (FAILED(::OleInitialize(nullptr))) {
        fw::ShowMessageBox(nullptr, L"Unable to initialize OLE.\nTerminating application!",
                           kRenamoryCaption, MB_OK);
        return FALSE;
    }
    fw::CWinApp::InitInstance();
    RunSingleInstanceDialog<CRenamoryDlg>(kRenamoryMutexName, kRenamoryWindowTitle, kRenamoryCaption, [this] {
        if (GetOsClass() == kOsWindowsVista) {
            SHFILEINFOW info{};
            auto list = reinterpret_cast<HIMAGELIST>(
                ::SHGetFileInfoW(L"c:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
            // Attached with false so the system image list is borrowed and never destroyed here.
            m_imlSystemSmall.Attach(list, false);
        }
    });
    ::OleUninitialize();
    return FALSE;
}
