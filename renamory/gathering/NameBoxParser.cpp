/*
 * Turns the picker's folder and name box into full paths by splitting the box into names, then
 * placing each name after the folder unless it is already absolute.
 */
#include "renamory/gathering/NameBoxParser.h"

#include "renamory/gathering/FileSystemPath.h"

std::wstring FolderPrefix(const std::wstring& currentFolder) {
    // An existing trailing backslash is kept, so "C:\" stays "C:\" and does not become "C:\\".
    if (!currentFolder.empty() && currentFolder.back() == L'\\') return currentFolder;
    return currentFolder + L'\\';
}

std::vector<std::wstring> SplitNameBox(const std::wstring& text) {
    if (text.find(L'"') == std::wstring::npos) return {text};
    std::vector<std::wstring> names;
    std::wstring name;
    bool inQuotes = false;
    bool afterClosingQuote = false;
    for (const wchar_t c : text) {
        if (c == L'"') {
            // Trace of "a b" "c": the closing quote pushes "a b" and marks the next space as the
            // separator. The next quote finds the name empty and pushes nothing; the last closing
            // quote pushes "c".
            if (!name.empty()) names.push_back(name);
            name.clear();
            afterClosingQuote = inQuotes;
            inQuotes = !inQuotes;
            continue;
        }
        // Only the one space right after a closing quote separates; a space right after an
        // opening quote begins the name, and a second separating space is text of its own.
        const bool separator = c == L' ' && afterClosingQuote;
        afterClosingQuote = false;
        if (!separator) name += c;
    }
    // Nothing is pushed after the loop, which is why text after the last quote is dropped.
    return names;
}

std::wstring PathOfPickedName(const std::wstring& currentFolder, const std::wstring& name) {
    if (IsAbsoluteFileSystemPath(name)) return name;
    // The folder is checked only when the name is not absolute.
    if (!IsAbsoluteFileSystemPath(currentFolder)) return {};
    return FolderPrefix(currentFolder) + name;
}

std::vector<std::wstring> ParseNameBox(const std::wstring& currentFolder, const std::wstring& text) {
    std::vector<std::wstring> paths;
    for (const std::wstring& name : SplitNameBox(text)) {
        std::wstring path = PathOfPickedName(currentFolder, name);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    return paths;
}
