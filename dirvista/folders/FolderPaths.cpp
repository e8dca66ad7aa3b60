/*
 * Turns a folder path of the tree into the path that is opened. One trailing separator is trimmed
 * first. A drive path, or a path with a name ending in a dot or space, gets the literal "\\?\"
 * prefix with doubled separators collapsed. Any other path gets the "\\.\" device prefix.
 */
#include "dirvista/folders/FolderPaths.h"

namespace dirvista {

namespace {

std::wstring_view WithoutTrailingSeparator(std::wstring_view path) {
    // Keeps the root separator: "C:\" stays, "X\Y\" becomes "X\Y".
    if (path.size() >= 2 && path.back() == L'\\' && path[path.size() - 2] != L':')
        path.remove_suffix(1);
    return path;
}

// True when a name of the path ends in a dot or a space, which Win32 parsing would drop.
bool HasNameThatParsingAlters(std::wstring_view path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const wchar_t c = path[i];
        // In "a.\b" the dot at index 1 is followed by a separator, so the name "a." ends in a dot
        // and the function returns true.
        const bool nameEnds = i + 1 == path.size() || path[i + 1] == L'\\';
        if (nameEnds && (c == L'.' || c == L' ')) return true;
    }
    return false;
}

}  // namespace

std::wstring MakeDevicePath(std::wstring_view folderPath) {
    std::wstring device = L"\\\\.\\";
    device += WithoutTrailingSeparator(folderPath);
    return device;
}

std::wstring MakeOpenPath(std::wstring_view folderPath) {
    const std::wstring_view path = WithoutTrailingSeparator(folderPath);
    const bool bFromDrive = path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
    if (!bFromDrive && !HasNameThatParsingAlters(path)) return MakeDevicePath(folderPath);
    std::wstring literal = L"\\\\?\\";
    literal.reserve(literal.size() + path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        // The prefix already ends in a backslash, so any backslash that follows another is
        // dropped. "C:\\Windows" becomes "\\?\C:\Windows". The check on i keeps a path that itself
        // starts with a backslash intact.
        if (path[i] == L'\\' && !literal.empty() && literal.back() == L'\\' && i > 0) continue;
        literal += path[i];
    }
    return literal;
}

}  // namespace dirvista
