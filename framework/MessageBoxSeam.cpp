/*
 * Shows message boxes through a replaceable handler, and falls back to MessageBoxW when no handler
 * is set.
 */
#include "framework/MessageBoxSeam.h"

#include "framework/Seam.h"

#include <utility>

namespace fw {
namespace {
using MessageBoxSeam = fw::Seam<struct MessageBoxTag, MessageBoxHandler>;
}  // namespace

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT style) {
    // A handler gets empty strings in place of a null text or caption; MessageBoxW gets them
    // unchanged.
    if (auto& handler = MessageBoxSeam::StandIn())
        return handler(owner, text ? text : L"", caption ? caption : L"", style);
    return ::MessageBoxW(owner, text, caption, style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return MessageBoxSeam::Replace(std::move(handler));
}

}  // namespace fw
