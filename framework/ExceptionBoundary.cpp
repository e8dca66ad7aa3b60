/*
 * Turns an exception caught at a boundary into a single message box with the program's caption,
 * choosing the out-of-memory text for std::bad_alloc and the general text otherwise.
 */
#include "framework/ExceptionBoundary.h"

#include "framework/MessageBoxSeam.h"

#include <exception>
#include <iterator>
#include <new>

namespace fw {

namespace {

wchar_t g_caption[128] = L"Error";
bool g_bReporting = false;

}  // namespace

// Longer captions are cut to 127 characters; lstrcpynW always ends the buffer with a null.
void SetFailureCaption(const std::wstring& caption) {
    ::lstrcpynW(g_caption, caption.c_str(), static_cast<int>(std::size(g_caption)));
}

void ReportStoppedOperation(HWND owner) noexcept {
    const wchar_t* text = kUnexpectedErrorText;
    try {
        // Rethrowing the exception being handled is how its type is told; outside a catch block
        // the pointer is null and the general text stays.
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
        text = kOutOfMemoryText;
    } catch (...) {
    }
    // This blocks a second box when another handler fails while the first box's modal loop is
    // running.
    if (g_bReporting) return;
    g_bReporting = true;
    try {
        ShowMessageBox(owner && ::IsWindow(owner) ? owner : nullptr, text, g_caption, MB_ICONEXCLAMATION);
    } catch (...) {
        // Nothing more can be told.
    }
    g_bReporting = false;
}

}  // namespace fw
