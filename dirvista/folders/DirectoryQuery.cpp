/*
 * Resolves NtQueryDirectoryFile and NtOpenFile from ntdll once, at static initialization, and
 * wraps them. QueryDirectory fills one batch of FILE_DIRECTORY_INFORMATION entries from the
 * handle's current position. OpenChildDirectory opens a subdirectory by name relative to an
 * already open handle. Listings reach the query through CurrentDirectoryQuery, which returns the
 * function installed by ReplaceDirectoryQuery and otherwise QueryDirectory. That slot is an atomic
 * pointer, so swapping it needs no lock.
 */
#include "dirvista/folders/DirectoryQuery.h"

#include <algorithm>
#include <atomic>

namespace dirvista {

namespace {

// Mirrors IO_STATUS_BLOCK; after a query, Information holds the number of bytes written to the
// buffer.
struct IoStatusBlock {
    union {
        LONG Status;
        PVOID Pointer;
    };
    ULONG_PTR Information;
};

using NtQueryDirectoryFileFn = LONG(NTAPI*)(HANDLE file, HANDLE event, PVOID apcRoutine,
                                            PVOID apcContext, IoStatusBlock* ioStatus,
                                            PVOID buffer, ULONG length, int informationClass,
                                            BOOLEAN returnSingleEntry, PVOID fileName,
                                            BOOLEAN restartScan);

struct CountedString {  // UNICODE_STRING
    // Length and MaximumLength count bytes, not characters, and include no terminator.
    USHORT Length;
    USHORT MaximumLength;
    PWSTR Buffer;
};

struct ObjectAttributes {  // OBJECT_ATTRIBUTES
    ULONG Length;
    HANDLE RootDirectory;
    CountedString* ObjectName;
    ULONG Attributes;
    PVOID SecurityDescriptor;
    PVOID SecurityQualityOfService;
};

using NtOpenFileFn = LONG(NTAPI*)(HANDLE* file, ACCESS_MASK access, ObjectAttributes* attributes,
                                  IoStatusBlock* ioStatus, ULONG shareAccess, ULONG openOptions);

constexpr int kFileDirectoryInformation = 1;
constexpr ULONG kObjCaseInsensitive = 0x40;
constexpr ULONG kFileDirectoryFile = 0x1;
constexpr ULONG kFileSynchronousIoNonalert = 0x20;
constexpr ULONG kFileOpenForBackupIntent = 0x4000;

// Resolved once and kept: ntdll is never unloaded, and loading a library on a thread that
// has turned WoW64 file-system redirection off (as the walks do) is documented to fail.
struct NativeFunctions {
    NtQueryDirectoryFileFn queryDirectory = nullptr;
    NtOpenFileFn openFile = nullptr;
};

NativeFunctions Resolve() {
    NativeFunctions functions;
    // An export that is not found stays null, and both wrappers check for that before calling.
    if (HMODULE ntdll = ::LoadLibraryW(L"ntdll.dll")) {
        functions.queryDirectory =
            reinterpret_cast<NtQueryDirectoryFileFn>(::GetProcAddress(ntdll, "NtQueryDirectoryFile"));
        functions.openFile = reinterpret_cast<NtOpenFileFn>(::GetProcAddress(ntdll, "NtOpenFile"));
    }
    return functions;
}

const NativeFunctions& Native() {
    // A function-local static is initialized exactly once, even when first reached from several
    // threads.
    static const NativeFunctions functions = Resolve();
    return functions;
}

// Resolve before any walk can turn redirection off on its thread.
[[maybe_unused]] const NativeFunctions& g_resolvedAtStart = Native();

}  // namespace

bool QueryDirectory(HANDLE directory, void* batch, ULONG* bytes) {
    // Zeroed first, so every failure path reports 0 bytes.
    if (bytes) *bytes = 0;
    const NtQueryDirectoryFileFn query = Native().queryDirectory;
    if (!query) return false;
    IoStatusBlock ioStatus{};
    // returnSingleEntry FALSE packs as many entries as fit; restartScan FALSE continues where the
    // previous call on this handle stopped; a null name applies no filter.
    const LONG status = query(directory, nullptr, nullptr, nullptr, &ioStatus, batch,
                              kDirectoryBatchBytes, kFileDirectoryInformation, FALSE, nullptr, FALSE);
    // Any nonzero status ends the listing, STATUS_NO_MORE_FILES and warnings included.
    if (status != 0 || ioStatus.Information == 0) return false;
    if (bytes) *bytes = static_cast<ULONG>(std::min<ULONG_PTR>(ioStatus.Information, kDirectoryBatchBytes));
    return true;
}

namespace {
// Null means no replacement is installed.
std::atomic<DirectoryQueryFunction> g_query{nullptr};
}  // namespace

DirectoryQueryFunction ReplaceDirectoryQuery(DirectoryQueryFunction query) {
    return g_query.exchange(query);
}

DirectoryQueryFunction CurrentDirectoryQuery() {
    const DirectoryQueryFunction query = g_query.load();
    return query ? query : &QueryDirectory;
}

HANDLE OpenChildDirectory(HANDLE parent, std::wstring_view name) {
    const NtOpenFileFn openFile = Native().openFile;
    // A counted string holds at most 0xFFFE bytes, i.e. 32767 characters; a 40000-character name
    // (80000 bytes) is refused here rather than truncated by the USHORT casts below.
    if (!openFile || name.empty() || name.size() * sizeof(WCHAR) > 0xFFFE) return INVALID_HANDLE_VALUE;
    CountedString objectName{static_cast<USHORT>(name.size() * sizeof(WCHAR)),
                             static_cast<USHORT>(name.size() * sizeof(WCHAR)),
                             const_cast<PWSTR>(name.data())};
    // Setting RootDirectory to the parent handle makes the name relative to it, so no full path is
    // parsed.
    ObjectAttributes attributes{sizeof(ObjectAttributes), parent, &objectName, kObjCaseInsensitive,
                                nullptr, nullptr};
    IoStatusBlock ioStatus{};
    HANDLE child = nullptr;
    // FILE_SYNCHRONOUS_IO_NONALERT requires SYNCHRONIZE access. It makes the handle keep a
    // position, which lets QueryDirectory pass no event and continue batch after batch.
    const LONG status = openFile(&child, GENERIC_READ | SYNCHRONIZE, &attributes, &ioStatus,
                                 kDirectoryShareMode,
                                 kFileDirectoryFile | kFileSynchronousIoNonalert | kFileOpenForBackupIntent);
    // Failures map to INVALID_HANDLE_VALUE, the same result a failed CreateFileW gives.
    return status == 0 && child ? child : INVALID_HANDLE_VALUE;
}

}  // namespace dirvista
