#include "FolderFixtures.h"

#include "framework/Handles.h"
#include "support/Pump.h"

#include <winternl.h>

namespace folder_tests {

namespace {

// True only for an existing entry that is both a directory and a reparse point.
bool IsDirectoryLink(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The Unix path of a Windows path under Wine; empty elsewhere.
std::wstring UnixPathOf(const std::wstring& path) {
    using GetUnixFileName = char*(CDECL*)(const wchar_t*);
    // wine_get_unix_file_name is exported by Wine's kernel32 only, so on Windows the lookup fails
    // and the result is empty.
    auto getUnixFileName = reinterpret_cast<GetUnixFileName>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    if (!getUnixFileName) return {};
    char* unixPath = getUnixFileName(path.c_str());
    if (!unixPath) return {};
    // The returned string lives on the process heap and is freed once it has been copied.
    std::wstring result;
    for (const char* c = unixPath; *c; ++c) result += static_cast<wchar_t>(*c);  // ASCII fixtures
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

// Wine runs a Unix program named by CreateProcessW in a forked process of its own, which
// cannot be waited for through its handle: callers wait for its effect instead.
bool StartUnixTool(const std::wstring& tool, std::wstring commandLine) {
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    // Tools are taken from /bin through Wine's Z: drive, which normally maps the Unix root.
    const std::wstring program = L"Z:\\bin\\" + tool;
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process))
        return false;
    // Wine starts a Unix program without making a process or a thread of it, and the handles
    // it then hands back are not ones to close: closing them closed unrelated handles of this
    // process (its window station among them, after which the clipboard could not be
    // opened). Only real process and thread handles are closed.
    if (process.hProcess && ::GetProcessId(process.hProcess) != 0) ::CloseHandle(process.hProcess);
    if (process.hThread && ::GetThreadId(process.hThread) != 0) ::CloseHandle(process.hThread);
    return true;
}

using NtCreateFileFn = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
                                        PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);

// Opens or creates `name` inside the open folder `parent`, by name below the handle.
HANDLE OpenRelative(HANDLE parent, const std::wstring& name, ACCESS_MASK access, ULONG disposition,
                    ULONG options) {
    // Looked up once, on the first call; ntdll is loaded in every process.
    static const auto ntCreateFile = reinterpret_cast<NtCreateFileFn>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtCreateFile"));
    if (!ntCreateFile) return INVALID_HANDLE_VALUE;
    UNICODE_STRING objectName{};
    objectName.Buffer = const_cast<wchar_t*>(name.c_str());
    // Lengths are counted in bytes and exclude the terminator.
    objectName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    OBJECT_ATTRIBUTES attributes{};
    attributes.Length = sizeof(attributes);
    // The name is resolved below parent, so only the short name, never the full path, is passed.
    attributes.RootDirectory = parent;
    attributes.ObjectName = &objectName;
    attributes.Attributes = 0x40;  // OBJ_CASE_INSENSITIVE
    IO_STATUS_BLOCK ioStatus{};
    HANDLE opened = nullptr;
    // SYNCHRONIZE is added because synchronous I/O on the handle needs it; FILE_ATTRIBUTE_NORMAL
    // applies only to a created file.
    const NTSTATUS status = ntCreateFile(&opened, access | SYNCHRONIZE, &attributes, &ioStatus, nullptr,
                                         FILE_ATTRIBUTE_NORMAL,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         disposition, options | 0x20 /* synchronous */, nullptr, 0);
    // Any failing status yields INVALID_HANDLE_VALUE, the same failure value as CreateFileW,
    // rather than null.
    return status == 0 ? opened : INVALID_HANDLE_VALUE;
}

// kCreate fails when the name already exists, so MakeFolderChain stops on a chain that is already
// there; kDeleteOnClose removes the entry when its last handle closes.
constexpr ULONG kOpen = 1, kCreate = 2, kDirectoryFile = 0x1, kNonDirectoryFile = 0x40,
                kDeleteOnClose = 0x1000;
// DELETE is included so that RemoveFolderChain can mark each level for deletion through the handle
// it opened.
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY |
                                      FILE_TRAVERSE | DELETE;

bool WriteBytes(HANDLE file, size_t size) {
    const std::string bytes(size, 'x');
    DWORD written = 0;
    // Size zero succeeds without a write; otherwise all bytes go in one call, and a short write
    // counts as failure.
    return size == 0 ||
           (::WriteFile(file, bytes.data(), static_cast<DWORD>(size), &written, nullptr) &&
            written == size);
}

}  // namespace

// For example C:\a becomes \\?\C:\a, which the file functions take as it is, without normalising
// it or applying the usual length limit.
std::wstring Literal(const std::wstring& path) { return L"\\\\?\\" + path; }

bool MakeFile(const std::wstring& path, size_t size) {
    fw::FileHandle file(::CreateFileW(Literal(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    // CREATE_ALWAYS truncates an existing file, so on success it holds exactly size bytes.
    return file && WriteBytes(file.Get(), size);
}

bool MakeFolder(const std::wstring& path) {
    return ::CreateDirectoryW(Literal(path).c_str(), nullptr) != FALSE;
}

void EmptyFolderLiterally(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    // A missing or unreadable folder leaves nothing to do.
    fw::FindHandle find(::FindFirstFileW(Literal(folder + L"\\*").c_str(), &data));
    if (!find) return;
    // Entries are collected first and removed after the search ends, so the search does not run
    // over a folder that is changing.
    std::vector<std::pair<std::wstring, DWORD>> entries;
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") entries.emplace_back(folder + L"\\" + name, data.dwFileAttributes);
    } while (::FindNextFileW(find.Get(), &data));
    for (const auto& [path, attributes] : entries) {
        // Reparse points are tested before directories, so a link is removed itself and its
        // target's contents are left alone; plain files are made normal first so that read-only
        // ones can be deleted.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            RemoveDirectoryLink(path);
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The folder is emptied depth first, since RemoveDirectoryW removes only an empty
            // folder.
            EmptyFolderLiterally(path);
            ::RemoveDirectoryW(Literal(path).c_str());
        } else {
            ::SetFileAttributesW(Literal(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(Literal(path).c_str());
        }
    }
}

bool CreateDirectoryLink(const std::wstring& link, const std::wstring& relativeTarget) {
    constexpr DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    ::CreateSymbolicLinkW(link.c_str(), relativeTarget.c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | kAllowUnprivileged);
    // What is on disk decides, not the call's result; if no directory link appeared, the Unix
    // route is tried.
    if (IsDirectoryLink(link)) return true;
    const std::wstring unixLink = UnixPathOf(link);
    std::wstring unixTarget = relativeTarget;
    // The relative target keeps its form with slashes, so ..\b becomes ../b and is resolved from
    // the link's folder.
    for (wchar_t& c : unixTarget)
        if (c == L'\\') c = L'/';
    if (unixLink.empty() || !StartUnixTool(L"ln", L"ln -s " + unixTarget + L" " + unixLink))
        return false;
    // The ln process cannot be waited on, so the link's appearance is polled for up to 10 s.
    return testing_support::PumpUntil([&] { return IsDirectoryLink(link); }, 10000);
}

bool RemoveDirectoryLink(const std::wstring& link) {
    const std::wstring unixLink = UnixPathOf(link);
    // Outside Wine a directory link is removed like an empty folder, and its target is kept.
    if (unixLink.empty()) return ::RemoveDirectoryW(link.c_str()) != FALSE;
    if (!StartUnixTool(L"rm", L"rm -f " + unixLink)) return false;
    // The target still exists, so the link is gone once nothing is found at its path.
    return testing_support::PumpUntil(
        [&] { return ::GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; }, 10000);
}

bool MakeFolderChain(const std::wstring& parent, const std::wstring& name, int levels,
                     size_t (*fileSizeAt)(int level)) {
    fw::FileHandle current(::CreateFileW(Literal(parent).c_str(), kFolderAccess | SYNCHRONIZE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!current) return false;
    // Level n is created inside level n-1, starting from parent; each is opened by name relative
    // to the last, so no path grows with the depth.
    for (int level = 1; level <= levels; ++level) {
        fw::FileHandle next(OpenRelative(current.Get(), name, kFolderAccess, kCreate, kDirectoryFile));
        if (!next) return false;
        // A size of zero from fileSizeAt leaves that level without a file.
        if (const size_t size = fileSizeAt(level)) {
            fw::FileHandle file(OpenRelative(next.Get(), L"f", GENERIC_WRITE, kCreate, kNonDirectoryFile));
            if (!file || !WriteBytes(file.Get(), size)) return false;
        }
        // current now names the new level, so the next pass creates below it.
        current = std::move(next);
    }
    return true;
}

void RemoveFolderChain(const std::wstring& parent, const std::wstring& name) {
    std::vector<fw::FileHandle> chain;
    // Index 0 holds the parent itself, which the loop below never removes.
    chain.emplace_back(::CreateFileW(Literal(parent).c_str(), kFolderAccess | SYNCHRONIZE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    while (chain.back()) chain.emplace_back(OpenRelative(chain.back().Get(), name, kFolderAccess, kOpen, kDirectoryFile));
    chain.pop_back();  // the open that found no further level
    // Deepest level first: its file is deleted on close, then the folder is marked for deletion,
    // which completes when pop_back closes its handle, so each parent is empty by the time it is
    // marked.
    while (chain.size() > 1) {
        fw::FileHandle file(OpenRelative(chain.back().Get(), L"f", DELETE, kOpen,
                                         kNonDirectoryFile | kDeleteOnClose));
        // Closing the delete-on-close handle at once deletes f before its folder is marked; at a
        // level without a file the open simply fails.
        file.Reset();
        // The disposition is set through the chain's own handle, so no path to the deep folder is
        // needed.
        FILE_DISPOSITION_INFO dispose{TRUE};
        ::SetFileInformationByHandle(chain.back().Get(), FileDispositionInfo, &dispose, sizeof(dispose));
        chain.pop_back();
    }
}

}  // namespace folder_tests
