#include "renamory/rename/ExtendedPath.h"

#include "renamory/engine/NameChecks.h"

namespace renamory {

namespace {

constexpr std::wstring_view kExtendedPrefix = L"\\\\?\\";

// True when every name after the first `rootLength` units is a real name: not empty, not
// "." or "..", and no "/" anywhere.
bool NamesAreLiteral(std::wstring_view path, size_t rootLength) {
    if (path.find(L'/') != std::wstring_view::npos) return false;
    size_t start = rootLength;
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos) end = path.size();
        const std::wstring_view name = path.substr(start, end - start);
        // A trailing backslash leaves an empty last name, which the system accepts.
        if (name.empty() && end != path.size()) return false;
        if (name == L"." || name == L"..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::wstring ToExtendedPath(std::wstring_view path) {
    std::wstring out;
    ToExtendedPath(path, out);
    return out;
}

void ToExtendedPath(std::wstring_view path, std::wstring& out) {
    if (path.substr(0, kExtendedPrefix.size()) != kExtendedPrefix) {
        if (StartsWithDriveRoot(path) && NamesAreLiteral(path, 3)) {
            out.assign(kExtendedPrefix).append(path);
            return;
        }
        if (path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'.' && path[2] != L'?' &&
            NamesAreLiteral(path, 2)) {
            out.assign(L"\\\\?\\UNC\\").append(path.substr(2));
            return;
        }
    }
    out.assign(path);
}

}  // namespace renamory
