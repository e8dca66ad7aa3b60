#include "shared/HelpLauncher.h"

#include "framework/Handles.h"
#include "framework/ProgramFolder.h"
#include "framework/Seam.h"

#include <string>
#include <utility>

namespace {
using ShellOpenSeam = fw::Seam<struct ShellOpenTag, ShellOpenFunction>;
}  // namespace

ShellOpenFunction SetShellOpenFunction(ShellOpenFunction open) {
    return ShellOpenSeam::Replace(std::move(open));
}

BOOL LaunchUserGuide() {
    const fw::OwnedMutex lock(::CreateMutexW(nullptr, TRUE, kHelpLockName));
    if (!lock) return FALSE;
    // Another launch is under way in this or another program of the suite.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return FALSE;
    // The guide beside the program, never one of that name in the current folder.
    const std::wstring guide = fw::ProgramFolderFile(kHelpFileName);
    if (ShellOpenSeam::StandIn())
        ShellOpenSeam::StandIn()(guide.c_str());
    else
        ::ShellExecuteW(nullptr, L"open", guide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return TRUE;
}
