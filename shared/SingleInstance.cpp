/*
 * Decides whether this process is the first instance and, when it is not, finds and raises the one
 * already running. ClaimFirstInstance keeps the named mutex owned for as long as the first
 * instance holds it. FindRunningInstance first looks for a window by its exact title. Failing
 * that, it goes through the top-level dialogs whose caption matches and whose process was started
 * from an executable with the same file name, skipping this process.
 */
#include "shared/SingleInstance.h"

#include <cwchar>
#include <string>
#include <vector>

fw::OwnedMutex ClaimFirstInstance(const wchar_t* mutexName) {
    HANDLE created = ::CreateMutexW(nullptr, TRUE, mutexName);
    // The error is read at once, before any other call can overwrite it.
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) {
        // Opening an existing mutex gives no ownership: only the handle goes.
        const fw::KernelHandle notOwned(created);
        return {};
    }
    return fw::OwnedMutex(created);
}

namespace {

// The file name (without its folder) of a process's executable; empty when unknown.
std::wstring ExecutableName(HANDLE process) {
    // The buffer starts at MAX_PATH and doubles each time the call reports it too small: 260, 520
    // and so on up to 33280. If that size still falls short, the name comes back empty.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD length = static_cast<DWORD>(path.size());
        if (::QueryFullProcessImageNameW(process, 0, path.data(), &length)) {
            std::wstring full(path.data(), length);
            const size_t slash = full.find_last_of(L"\\/");
            return slash == std::wstring::npos ? full : full.substr(slash + 1);
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring ExecutableNameOfProcess(DWORD processId) {
    const fw::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    return ExecutableName(process.Get());
}

bool SameFileName(const std::wstring& a, const std::wstring& b) {
    // The compare is ordinal and ignores case; an empty first name never matches, so a process
    // whose name could not be read is never taken for an instance.
    return !a.empty() && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

struct DialogSearch {
    const wchar_t* caption;
    std::wstring ownExecutable;
    DWORD ownProcess;
    HWND found;
};

BOOL CALLBACK MatchMainDialog(HWND wnd, LPARAM lp) {
    auto* search = reinterpret_cast<DialogSearch*>(lp);
    wchar_t className[16] = {};
    if (!::GetClassNameW(wnd, className, 16) || std::wcscmp(className, L"#32770") != 0) return TRUE;
    // The caption of another process's window is read without sending it a message, so a
    // hung instance cannot hang this one.
    wchar_t text[64] = {};
    ::GetWindowTextW(wnd, text, 64);
    if (std::wcscmp(text, search->caption) != 0) return TRUE;
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    // A dialog of this same process with the same caption is not the running instance.
    if (process == search->ownProcess) return TRUE;
    if (!SameFileName(ExecutableNameOfProcess(process), search->ownExecutable)) return TRUE;
    search->found = wnd;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

}  // namespace

HWND FindRunningInstance(const wchar_t* windowTitle, const wchar_t* caption) {
    if (HWND joined = ::FindWindowW(nullptr, windowTitle)) return joined;
    if (!caption) return nullptr;
    DialogSearch search{caption, ExecutableName(::GetCurrentProcess()), ::GetCurrentProcessId(), nullptr};
    if (search.ownExecutable.empty()) return nullptr;
    ::EnumWindows(&MatchMainDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void RaiseRunningInstance(const wchar_t* windowTitle, const wchar_t* caption) {
    HWND running = FindRunningInstance(windowTitle, caption);
    if (!running) return;
    ::SetForegroundWindow(running);
    if (::IsIconic(running)) ::ShowWindow(running, SW_RESTORE);
    ::FlashWindow(running, TRUE);
}
