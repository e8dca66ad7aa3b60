/*
 * Starts a program as a child process and finds its dialog window. Start keeps the process handle
 * and ids; WaitForMainWindow pumps messages and enumerates top-level windows until a visible one
 * owned by that process has the dialog class and the given caption, or the process ends.
 * WaitForExit and ExitCode read the kept handle, and the destructor terminates a process still
 * running with exit code 1.
 */
#include "programs/ProgramUnderTest.h"

#include "support/Pump.h"

namespace programs_testing {

namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK MatchMainWindow(HWND wnd, LPARAM param) {
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(wnd, &owner);
    if (owner != search.processId || !::IsWindowVisible(wnd)) return TRUE;
    wchar_t className[16]{};
    wchar_t text[64]{};
    ::GetClassNameW(wnd, className, 16);
    ::GetWindowTextW(wnd, text, 64);
    if (wcscmp(className, L"#32770") == 0 && wcscmp(text, search.caption) == 0) {
        search.found = wnd;
        // FALSE stops EnumWindows at the first match; TRUE keeps it enumerating.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ProgramUnderTest::~ProgramUnderTest() {
    if (m_process && !WaitForExit(0)) {
        ::TerminateProcess(m_process.Get(), 1);
        WaitForExit(5000);
    }
}

bool ProgramUnderTest::Start(const std::wstring& exe, const std::wstring& workingFolder) {
    // Quoting the path keeps a folder name with spaces as one argument.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          workingFolder.c_str(), &startup, &info))
        return false;
    m_process.Reset(info.hProcess);
    // Closes the thread handle on return; only the process handle is kept.
    fw::KernelHandle thread(info.hThread);
    m_processId = info.dwProcessId;
    m_threadId = info.dwThreadId;
    return true;
}

HWND ProgramUnderTest::WaitForMainWindow(const wchar_t* caption, DWORD timeoutMs) {
    WindowSearch search{m_processId, caption, nullptr};
    testing_support::PumpUntil(
        [&] {
            ::EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
            // Also ends the wait once the process has exited, so a program that quits early
            // returns null at once.
            return search.found != nullptr || WaitForExit(0);
        },
        timeoutMs);
    return search.found;
}

bool ProgramUnderTest::WaitForExit(DWORD timeoutMs) const {
    return m_process &&
           ::WaitForSingleObject(m_process.Get(), testing_support::ScaledTimeout(timeoutMs)) == WAIT_OBJECT_0;
}

DWORD ProgramUnderTest::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (m_process) ::GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

std::wstring WindowsPathOfUnixPath(const char* unixPath) {
    std::wstring path = L"Z:";
    // Each byte is widened on its own, so "/tmp/a.exe" becomes "Z:\tmp\a.exe".
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}

}  // namespace programs_testing
