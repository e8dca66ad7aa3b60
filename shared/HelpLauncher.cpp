#include "shared/HelpLauncher.h"

#include "framework/Handles.h"
#include "framework/ProgramFolder.h"

#include <string>
#include <utility>

namespace {
ShellOpenFunction& ShellOpen() {
    static ShellOpenFunction open;
    return open;
}
}  // namespace

ShellOpenFunction SetShellOpenFunction(ShellOpenFunction open) {
    return std::exchange(ShellOpen(), std::move(open));
}

BOOL LaunchUserGuide() {
    const fw::OwnedMutex lock(::CreateMutexW(nullptr, TRUE, kHelpLockName));
    if (!lock) return FALSE;
    // Another launch is under way in this or another program of the suite.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return FALSE;
    // The guide beside the program, never one of that name in the current folder.
    const std::wstring guide = fw::ProgramFolderFile(kHelpFileName);
    if (ShellOpen())
        ShellOpen()(guide.c_str());
    else
        ::ShellExecuteW(nullptr, L"open", guide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return TRUE;
}
