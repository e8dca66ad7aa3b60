/*
 * Checks raw path text before a rename, folding only ASCII letters for device names.
 * CheckReservedNames splits each path with SplitPathParts. It passes the name without its
 * extension to IsReservedName, and the name with its extension to IsNameStoredAsIs.
 */
#include "renamory/engine/NameChecks.h"
#include <array>
#include <string>
#include "renamory/engine/SplitPath.h"

namespace renamory {

namespace {

// Only a to z are folded, so a name with non-ASCII units never matches a device.
wchar_t ToUpperAscii(wchar_t c) {
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// The second argument must already be uppercase ASCII; only text is folded.
bool EqualsIgnoringAsciiCase(std::wstring_view text, std::wstring_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (ToUpperAscii(text[i]) != upper[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsValidPattern(std::wstring_view pattern) {
    return pattern.find_first_of(L"\\/:*<>|?") == std::wstring_view::npos;
}

bool IsReservedName(std::wstring_view name) {
    // For "lpt3", the stem "lpt" folds to "LPT" and the result is true. "COM0" fails the digit
    // test and then misses the device list.
    if (name.size() == 4 && name[3] >= L'1' && name[3] <= L'9') {
        const std::wstring_view stem = name.substr(0, 3);
        return EqualsIgnoringAsciiCase(stem, L"COM") || EqualsIgnoringAsciiCase(stem, L"LPT");
    }
    constexpr std::array<std::wstring_view, 4> kDevices{L"CON", L"PRN", L"AUX", L"NUL"};
    for (std::wstring_view device : kDevices) {
        if (EqualsIgnoringAsciiCase(name, device)) {
            return true;
        }
    }
    return false;
}

bool IsNameStoredAsIs(std::wstring_view fileName) {
    // "." and ".." end in a dot as well.
    return fileName.empty() || (fileName.back() != L'.' && fileName.back() != L' ');
}

bool StartsWithDriveRoot(std::wstring_view path) {
    // OR-ing with 0x20 lowercases an ASCII letter: 'C' becomes 'c'. An empty path gives zero, so
    // path[0] is never read.
    const wchar_t drive = path.empty() ? L'\0' : static_cast<wchar_t>(path[0] | 0x20);
    return path.size() >= 3 && drive >= L'a' && drive <= L'z' && path[1] == L':' && path[2] == L'\\';
}

bool HasUsableFolder(std::wstring_view path) {
    constexpr std::wstring_view kExtended = L"\\\\?\\";
    constexpr std::wstring_view kExtendedUnc = L"\\\\?\\UNC\\";
    bool share = false;
    // The UNC form is tested first because the plain extended prefix is its own prefix.
    if (path.substr(0, kExtendedUnc.size()) == kExtendedUnc) {
        path.remove_prefix(kExtendedUnc.size());
        share = true;
    } else if (path.substr(0, kExtended.size()) == kExtended) {
        path.remove_prefix(kExtended.size());
    } else if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        path.remove_prefix(2);
        share = true;
    }
    if (!share) return StartsWithDriveRoot(path);
    // server \ share \ : both present, and something may follow.
    const size_t serverEnd = path.find(L'\\');
    // A zero offset means an empty server name, as in "\\\share".
    if (serverEnd == 0 || serverEnd == std::wstring_view::npos) return false;
    const size_t shareEnd = path.find(L'\\', serverEnd + 1);
    // "\\srv\sh\a" gives serverEnd 3 and shareEnd 6, which is true. "\\srv\\x" gives shareEnd 4,
    // which fails. "\\srv\sh" with no trailing backslash gives npos, which also fails.
    return shareEnd != std::wstring_view::npos && shareEnd > serverEnd + 1;
}

bool CheckReservedNames(const PathList& paths) {
    for (std::wstring_view path : paths) {
        const PathSplit split = SplitPathParts(path);
        const std::wstring_view name = path.substr(split.folderLength, split.nameLength);
        if (IsReservedName(name)) {
            return false;
        }
        // The file name is name + extension, and only its end decides.
        const std::wstring_view fileName = path.substr(split.folderLength);
        // The trailing dot and space test is applied only when the split found a backslash.
        if (split.hasBackslash && !IsNameStoredAsIs(fileName)) {
            return false;
        }
    }
    return true;
}

}  // namespace renamory
