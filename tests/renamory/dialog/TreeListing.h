#pragma once
// Fixture trees for runs with real files: made from a listing and read back whole, so that a
// file renamed by mistake or a temporary name left behind shows.
#include "framework/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace renamory::test {

inline constexpr char kFolder[] = "<folder>";

inline std::wstring Extended(const std::wstring& path) { return L"\\\\?\\" + path; }

// Every file and folder below a root, as "relative path" -> content (kFolder for a folder),
// sorted.
using Listing = std::vector<std::pair<std::wstring, std::string>>;

// Read in \\?\ form, so names ending in a space or a dot read as they are.
inline void ListInto(const std::wstring& root, const std::wstring& relative, Listing& out) {
    WIN32_FIND_DATAW data;
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    fw::FindHandle find(::FindFirstFileW(Extended(folder + L"\\*").c_str(), &data));
    if (!find) return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out.emplace_back(path, kFolder);
            ListInto(root, path, out);
            continue;
        }
        std::string content;
        fw::KernelHandle file(::CreateFileW(Extended(root + L"\\" + path).c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, 0, nullptr));
        char buffer[256];
        DWORD read = 0;
        if (file && ::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr)) content.assign(buffer, read);
        out.emplace_back(path, content);
    } while (::FindNextFileW(find.Get(), &data));
}

inline Listing TreeListing(const std::wstring& root) {
    Listing out;
    ListInto(root, L"", out);
    std::sort(out.begin(), out.end());
    return out;
}

// Makes the entries below root in the given order, in \\?\ form, so that names ending in a
// space stay as written; kFolder makes a folder.
inline void MakeTree(const std::wstring& root, const Listing& entries) {
    for (const auto& [relative, content] : entries) {
        const std::wstring path = Extended(root + L"\\" + relative);
        if (content == kFolder) {
            ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << ::GetLastError();
            continue;
        }
        fw::KernelHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file) << ::GetLastError();
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr));
    }
}

inline std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wstringstream in(text);
    for (std::wstring line; std::getline(in, line, L'\n');) lines.push_back(line);
    return lines;
}

}  // namespace renamory::test
