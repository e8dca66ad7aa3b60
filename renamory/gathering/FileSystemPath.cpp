#include "renamory/gathering/FileSystemPath.h"

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

bool IsAbsoluteFileSystemPath(std::wstring_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') return true;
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
