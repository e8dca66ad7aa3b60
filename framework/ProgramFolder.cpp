/*
 * Finds the folder of the running executable and resolves file names against it.
 */
#include "framework/ProgramFolder.h"

#include <vector>

namespace fw {

std::wstring ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // When the buffer is too small, GetModuleFileNameW returns the buffer size with the name
        // cut short, so a shorter length means the name is complete.
        if (length < path.size()) {
            std::wstring full(path.data(), length);
            const size_t slash = full.find_last_of(L'\\');
            return slash == std::wstring::npos ? std::wstring() : full.substr(0, slash);
        }
        // The buffer starts at MAX_PATH and doubles each time, but stops at 32768 characters, the
        // long-path limit.
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramFolderFile(const wchar_t* fileName) {
    const std::wstring name = fileName ? fileName : L"";
    // A drive ("C:"), a rooted name ("\x", "/x") or a UNC name ("\\server") is left as it is.
    const bool absolute = (name.size() >= 2 && name[1] == L':') || (!name.empty() && (name[0] == L'\\' || name[0] == L'/'));
    if (name.empty() || absolute) return name;
    const std::wstring folder = ProgramFolder();
    // When the folder is unknown, the bare name is returned.
    return folder.empty() ? name : folder + L'\\' + name;
}

}  // namespace fw
