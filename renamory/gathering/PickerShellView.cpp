/*
 * Asks the open dialog's frame for its shell browser and, through it, the active view's
 * IFolderView and that view's IShellFolder. Both references are held until destruction. ItemPath
 * uses them to turn a row index into a parsing name.
 */
#include "renamory/gathering/PickerShellView.h"

#include <shlwapi.h>

namespace {

// The open dialog answers this message with its IShellBrowser (the shell's views ask it the
// same way); the pointer carries no reference of its own.
constexpr UINT kGetShellBrowser = WM_USER + 7;

}  // namespace

CPickerShellView::CPickerShellView(HWND frame) {
    if (!frame) return;
    auto* browser = reinterpret_cast<shell::IShellBrowser*>(::SendMessageW(frame, kGetShellBrowser, 0, 0));
    // The browser carries no reference of its own, so it is never released here.
    if (!browser) return;
    IUnknown* view = nullptr;
    if (FAILED(browser->QueryActiveShellView(&view)) || !view) return;
    void* folderView = nullptr;
    if (SUCCEEDED(view->QueryInterface(shell::kIidFolderView, &folderView)) && folderView) {
        m_pFolderView = static_cast<shell::IFolderView*>(folderView);
        void* folder = nullptr;
        if (SUCCEEDED(m_pFolderView->GetFolder(shell::kIidShellFolder, &folder)) && folder)
            m_pFolder = static_cast<shell::IShellFolder*>(folder);
    }
    // The folder view holds its own reference, so the view obtained here is released on every
    // path.
    view->Release();
}

CPickerShellView::~CPickerShellView() {
    if (m_pFolder) m_pFolder->Release();
    if (m_pFolderView) m_pFolderView->Release();
}

std::wstring CPickerShellView::ItemPath(int index) const {
    if (!IsAvailable() || index < 0) return {};
    LPITEMIDLIST child = nullptr;
    if (FAILED(m_pFolderView->Item(index, &child)) || !child) return {};
    std::wstring path;
    STRRET name{};
    // The parsing name arrives as a STRRET. StrRetToStrW turns it into a newly allocated string,
    // which is freed once it has been copied. The child id is freed whether or not a name was
    // found.
    if (SUCCEEDED(m_pFolder->GetDisplayNameOf(child, shell::kNameForParsing, &name))) {
        wchar_t* text = nullptr;
        if (SUCCEEDED(::StrRetToStrW(&name, child, &text)) && text) {
            path = text;
            ::CoTaskMemFree(text);
        }
    }
    ::CoTaskMemFree(child);
    return path;
}
