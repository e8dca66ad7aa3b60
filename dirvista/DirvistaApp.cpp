/*
 * Sets up the common controls, then runs the main dialog as a single instance.
 */
#include "dirvista/DirvistaApp.h"

#include "dirvista/DirvistaDlg.h"
#include "shared/RunSingleInstanceDialog.h"

BOOL CDirvistaApp::InitInstance() {
    InitSuiteCommonControls();
    fw::CWinApp::InitInstance();
    RunSingleInstanceDialog<CDirvistaDlg>(kDirvistaMutexName, kDirvistaWindowTitle, kDirvistaCaption);
    return FALSE;
}
