#pragma once
// No C++ exception may leave a window procedure, a dialog procedure or a COM method: it would
// cross code that knows nothing of it (user32, OLE, another program) and end the process.
// Those boundaries catch everything and call ReportStoppedOperation, which tells the user that
// the one operation was stopped; the program goes on.
#include <windows.h>

#include <string>

namespace fw {

// The caption of that message (each program sets its own; "Error" until then).
void SetFailureCaption(const std::wstring& caption);

// To be called inside a catch block: shows, through ShowMessageBox, that the operation was
// stopped, saying so plainly when memory ran out (std::bad_alloc). A failure while such a
// message is already shown is not reported again. Never throws.
void ReportStoppedOperation(HWND owner) noexcept;

inline constexpr wchar_t kOutOfMemoryText[] =
    L"There is not enough memory to finish this operation. It was stopped; nothing else was changed.";
inline constexpr wchar_t kUnexpectedErrorText[] =
    L"An unexpected error stopped this operation. Nothing else was changed.";

}  // namespace fw
