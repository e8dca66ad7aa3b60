/*
 * Turns a path as the list shows it into the shell's form and runs the shell's explore verb on it.
 * A function set through SetExploreFunction replaces the shell call.
 */
#include "dirvista/ShellExplore.h"

#include "framework/Seam.h"

#include <utility>

namespace dirvista {

namespace {
using ExploreSeam = fw::Seam<struct ExploreTag, ExploreFunction>;
}  // namespace

std::wstring ShellFolderPath(const std::wstring& listPath) {
    // The size must exceed 4, so a bare "C:\\" stays as it is, while "C:\\Name" becomes "C:\Name".
    if (listPath.size() > 4 && listPath[1] == L':' && listPath[2] == L'\\' && listPath[3] == L'\\')
        return listPath.substr(0, 3) + listPath.substr(4);
    return listPath;
}

ExploreFunction SetExploreFunction(ExploreFunction explore) {
    return ExploreSeam::Replace(std::move(explore));
}

bool ExploreFolder(HWND owner, const std::wstring& listPath) {
    const std::wstring folder = ShellFolderPath(listPath);
    if (ExploreSeam::StandIn()) return ExploreSeam::StandIn()(owner, folder);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns values above 32 on success; smaller values are error codes.
    return result > 32;
}

}  // namespace dirvista
