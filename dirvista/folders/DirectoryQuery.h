#pragma once
// One batch of a directory listing through the native directory query, which returns many
// entries per system call (FindFirstFile/FindNextFile return one entry at a time to the
// caller and re-copy each into a WIN32_FIND_DATA).
#include "framework/Win32.h"

#include <cstddef>
#include <string_view>

namespace dirvista {

// How the walk and the tree open directories: for reading only, and sharing everything, so
// that a viewer never makes another program's saves, renames or deletes fail, and a folder
// another program holds open for writing is still listed.
inline constexpr DWORD kDirectoryShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The size of one batch: the query fills at most this many bytes per call.
inline constexpr ULONG kDirectoryBatchBytes = 16384;

// FILE_DIRECTORY_INFORMATION, the layout of information class 1 (FileDirectoryInformation).
// Declared here because the SDK's winternl.h does not declare it on every compiler.
struct DirectoryEntry {
    ULONG NextEntryOffset;  // 0 for the last entry of a batch
    ULONG FileIndex;
    LARGE_INTEGER CreationTime;
    LARGE_INTEGER LastAccessTime;
    LARGE_INTEGER LastWriteTime;
    LARGE_INTEGER ChangeTime;
    LARGE_INTEGER EndOfFile;  // the logical size
    LARGE_INTEGER AllocationSize;
    ULONG FileAttributes;
    ULONG FileNameLength;  // in bytes, without a terminating zero
    WCHAR FileName[1];

    std::wstring_view Name() const { return {FileName, FileNameLength / sizeof(WCHAR)}; }
    bool IsDirectory() const { return (FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool IsReparsePoint() const { return (FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    // A negative end of file (a broken or hostile file system) counts 0.
    ULONGLONG LogicalSize() const {
        return EndOfFile.QuadPart < 0 ? 0 : static_cast<ULONGLONG>(EndOfFile.QuadPart);
    }
    // "." and ".." name the folder itself and its parent; they are never entries to count.
    bool IsSelfOrParent() const {
        const std::wstring_view name = Name();
        return name == L"." || name == L"..";
    }
};
inline constexpr size_t kDirectoryEntryHeaderBytes = offsetof(DirectoryEntry, FileName);
static_assert(kDirectoryEntryHeaderBytes == 64, "FILE_DIRECTORY_INFORMATION layout");

// Fills `batch` (kDirectoryBatchBytes bytes, 8-byte aligned) with the next entries of the
// open directory and stores in `bytes` how many bytes it filled. Successive calls on one
// handle return successive batches, from the first entry on the first call. False when
// there are no more entries, when the query fails, when it reports success but fills
// nothing (which would otherwise repeat for ever), or when the query function cannot be
// found.
bool QueryDirectory(HANDLE directory, void* batch, ULONG* bytes = nullptr);

// The query the listings use, replaceable so that tests can hand them batches that no
// real file system makes. Returns the one it replaces; null restores QueryDirectory.
using DirectoryQueryFunction = bool (*)(HANDLE directory, void* batch, ULONG* bytes);
DirectoryQueryFunction ReplaceDirectoryQuery(DirectoryQueryFunction query);
DirectoryQueryFunction CurrentDirectoryQuery();

// Opens the subdirectory `name` of an open directory for listing, with the access and
// sharing of a walk (read; others may do anything meanwhile), following a reparse point as a
// path open would. Opening by name below a handle costs the same at any depth and leaves
// the name as listed, where a full path would be parsed again for every level.
// INVALID_HANDLE_VALUE on failure.
HANDLE OpenChildDirectory(HANDLE parent, std::wstring_view name);

}  // namespace dirvista
