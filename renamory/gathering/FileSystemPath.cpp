#include "renamory/gathering/FileSystemPath.h"

#include "renamory/engine/NameChecks.h"

bool IsAbsoluteFileSystemPath(std::wstring_view path) {
    if (renamory::StartsWithDriveRoot(path)) return true;
    if (path.size() < 5 || path[0] != L'\\' || path[1] != L'\\') return false;
    // \\server\share: both parts present; "." and "?" as a server name are the device and
    // verbatim namespaces, not a machine.
    const size_t serverEnd = path.find(L'\\', 2);
    if (serverEnd == std::wstring_view::npos || serverEnd == 2) return false;
    const std::wstring_view server = path.substr(2, serverEnd - 2);
    if (server == L"." || server == L"?") return false;
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    const size_t shareLength = (shareEnd == std::wstring_view::npos ? path.size() : shareEnd) - serverEnd - 1;
    return shareLength > 0;
}
