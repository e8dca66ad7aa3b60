#include "renamory/gathering/SelectDialog.h"

#include "framework/Controls.h"
#include "framework/Dialog.h"
#include "framework/ExceptionBoundary.h"
#include "renamory/gathering/FileSystemPath.h"
#include "renamory/gathering/NameBoxParser.h"
#include "renamory/gathering/PickerShellView.h"

#include <dlgs.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

std::vector<std::wstring> CSelectDialog::m_arrChosenItems;
std::wstring CSelectDialog::m_strCurrentFolder;
WNDPROC CSelectDialog::m_pfnOldFrameProc = nullptr;

namespace {

constexpr wchar_t kObjectProperty[] = L"Orvana.CSelectDialog";
constexpr wchar_t kFilter[] = L"All file types(*.*)\0*.*\0";
constexpr DWORD kPickerFlags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_HIDEREADONLY;

void DefaultBeep(UINT type) { ::MessageBeep(type); }
CSelectDialog::BeepFunction g_beep = &DefaultBeep;

CSelectDialog* ObjectOfFrame(HWND frame) {
    return static_cast<CSelectDialog*>(::GetPropW(frame, kObjectProperty));
}

// The item view's list: the shell view (lst2) holds a list view with the id 1.
HWND ItemList(HWND view) { return view ? ::GetDlgItem(view, 1) : nullptr; }

int SelectedCount(HWND list) {
    return list ? static_cast<int>(::SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

// A child's rectangle in the frame's client coordinates.
bool ChildRect(HWND frame, HWND child, RECT& rect) {
    if (!child || !::GetWindowRect(child, &rect)) return false;
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

void Place(HWND child, int x, int y, int width, int height) {
    ::SetWindowPos(child, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

CSelectDialog::CSelectDialog() {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFilter = kFilter;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_szFileBuffer;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFileBuffer));
    m_ofn.Flags = kPickerFlags;
    m_ofn.lpfnHook = &CSelectDialog::HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

CSelectDialog::~CSelectDialog() = default;

CSelectDialog::BeepFunction CSelectDialog::SetBeepFunction(BeepFunction beep) {
    BeepFunction previous = g_beep;
    g_beep = beep ? beep : &DefaultBeep;
    return previous;
}

INT_PTR CSelectDialog::DoModal() {
    std::fill(std::begin(m_szFileBuffer), std::end(m_szFileBuffer), L'\0');
    m_ofn.lpstrFile = m_szFileBuffer;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    // No parent given: the dialog belongs to the window it is shown over.
    if (!m_ofn.hwndOwner) m_ofn.hwndOwner = fw::ModalOwner();
    const BOOL accepted = ::GetOpenFileNameW(&m_ofn);
    m_hHook = nullptr;
    return accepted ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK CSelectDialog::HookProc(HWND hook, UINT msg, WPARAM wp, LPARAM lp) {
    // No exception may leave a dialog procedure.
    try {
        return HandleHookMessage(hook, msg, wp, lp);
    } catch (...) {
        fw::ReportStoppedOperation(::GetParent(hook));
        // A failed acceptance keeps the dialog open, with nothing chosen.
        if (msg == WM_NOTIFY && lp && reinterpret_cast<const NMHDR*>(lp)->code == CDN_FILEOK) {
            m_arrChosenItems.clear();
            ::SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
            return TRUE;
        }
        return FALSE;
    }
}

UINT_PTR CSelectDialog::HandleHookMessage(HWND hook, UINT msg, WPARAM, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lp);
        auto* self = ofn ? reinterpret_cast<CSelectDialog*>(ofn->lCustData) : nullptr;
        if (self) {
            self->m_hHook = hook;
            ::SetPropW(hook, kObjectProperty, self);
        }
        return TRUE;
    }
    if (msg == WM_DESTROY) {
        ::RemovePropW(hook, kObjectProperty);
        return FALSE;
    }
    if (msg != WM_NOTIFY || !lp) return FALSE;
    auto* self = static_cast<CSelectDialog*>(::GetPropW(hook, kObjectProperty));
    if (!self) return FALSE;
    switch (reinterpret_cast<const NMHDR*>(lp)->code) {
    case CDN_INITDONE:
        self->OnInitDone();
        return FALSE;
    case CDN_FOLDERCHANGE:
        self->OnFolderChange();
        return FALSE;
    case CDN_FILEOK: {
        // Non-zero in DWLP_MSGRESULT keeps the dialog open.
        const BOOL keepOpen = self->OnFileNameOK();
        ::SetWindowLongPtrW(hook, DWLP_MSGRESULT, keepOpen ? 1 : 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

HWND CSelectDialog::GetFrame() const { return m_hHook ? ::GetParent(m_hHook) : nullptr; }

std::wstring CSelectDialog::GetFolderPath() const {
    const HWND frame = GetFrame();
    if (!frame) return {};
    const LRESULT needed = ::SendMessageW(frame, CDM_GETFOLDERPATH, 0, 0);
    if (needed <= 0) return {};
    std::wstring path(static_cast<size_t>(needed) + 1, L'\0');
    ::SendMessageW(frame, CDM_GETFOLDERPATH, static_cast<WPARAM>(path.size()),
                   reinterpret_cast<LPARAM>(path.data()));
    path.resize(wcslen(path.c_str()));
    return path;
}

std::wstring CSelectDialog::GetNameBoxText() const {
    const HWND frame = GetFrame();
    if (!frame) return {};
    // A multi-selection writes every selected name into the box, quoted, so the text can be
    // far longer than a path: ask for the length it needs (terminator included) and read it
    // all. The text may grow between the two calls; then ask again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const LRESULT needed = ::SendMessageW(frame, CDM_GETSPEC, 0, 0);
        if (needed <= 1) return {};
        std::wstring text(static_cast<size_t>(needed), L'\0');
        const LRESULT got = ::SendMessageW(frame, CDM_GETSPEC, static_cast<WPARAM>(text.size()),
                                           reinterpret_cast<LPARAM>(text.data()));
        if (got < 0) return {};
        if (got <= needed) {
            text.resize(wcslen(text.c_str()));
            return text;
        }
    }
    return {};
}

void CSelectDialog::HideControl(int id) const {
    if (const HWND frame = GetFrame()) ::SendMessageW(frame, CDM_HIDECONTROL, static_cast<WPARAM>(id), 0);
}

void CSelectDialog::SetControlText(int id, const wchar_t* text) const {
    if (const HWND frame = GetFrame())
        ::SendMessageW(frame, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text));
}

void CSelectDialog::OnInitDone() {
    m_strCurrentFolder = GetFolderPath();
    const HWND frame = GetFrame();
    if (!frame) return;
    HideControl(edt1);
    HideControl(cmb1);
    HideControl(stc2);
    ArrangeControls(frame);
    SetControlText(stc3, L"Item name:");
    SetControlText(IDOK, L"Select");
    ::SetPropW(frame, kObjectProperty, this);
    m_pfnOldFrameProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CSelectDialog::FrameWindowProc)));
    CenterFrame(frame);
}

// Select goes 5 pixels left of Cancel on its row, the item view ends 5 pixels above that
// row, and "Item name:" with the name box go on the row to the left of Select. The fixed
// offsets fit the layout of Windows' own dialog; a dialog laid out otherwise (Wine's, whose
// name box is wider and whose label sits further right) gets the same arrangement fitted
// to its own sizes.
void CSelectDialog::ArrangeControls(HWND frame) const {
    RECT cancel{}, ok{}, list{}, label{}, names{};
    if (!ChildRect(frame, ::GetDlgItem(frame, IDCANCEL), cancel)) return;
    const int L = cancel.left, T = cancel.top;
    const HWND okButton = ::GetDlgItem(frame, IDOK);
    const HWND placeholder = ::GetDlgItem(frame, lst1);
    const HWND labelWnd = ::GetDlgItem(frame, stc3);
    const HWND namesWnd = ::GetDlgItem(frame, cmb13);

    if (ChildRect(frame, okButton, ok)) {
        Place(okButton, L - Width(ok) - 5, T, Width(ok), Height(ok));
        ChildRect(frame, okButton, ok);
    }
    if (ChildRect(frame, placeholder, list)) {
        Place(placeholder, list.left, list.top, Width(list), std::abs(list.top + 5 - T));
        ChildRect(frame, placeholder, list);
    }
    const bool haveLabel = ChildRect(frame, labelWnd, label);
    const bool haveNames = ChildRect(frame, namesWnd, names);
    RECT newLabel{L - 375, T + 5, L - 375 + Width(label), T + 5 + Height(label)};
    RECT newNames{L - 320, T, L - 320 + Width(names) - 15, T + Height(names)};
    const int rowEnd = okButton ? ok.left : L;
    const bool fits = newLabel.left >= 0 && (!haveLabel || !haveNames || newLabel.right <= newNames.left) &&
                      newNames.left >= 0 && newNames.right <= rowEnd;
    if (!fits) {
        const int left = placeholder ? list.left : 5;
        newLabel = {left, T + std::max(0, (Height(cancel) - Height(label)) / 2), 0, 0};
        newLabel.right = newLabel.left + Width(label);
        newLabel.bottom = newLabel.top + Height(label);
        newNames.left = (haveLabel ? newLabel.right : left) + 5;
        newNames.right = std::max<LONG>(newNames.left + 20, rowEnd - 5);
    }
    if (haveLabel) Place(labelWnd, newLabel.left, newLabel.top, Width(newLabel), Height(newLabel));
    if (haveNames) Place(namesWnd, newNames.left, newNames.top, Width(newNames), Height(names));

    // The item view was laid out over the placeholder before this ran; keep it above the row.
    RECT view{};
    const HWND viewWnd = ::GetDlgItem(frame, lst2);
    if (placeholder && ChildRect(frame, viewWnd, view) && view.bottom > list.bottom)
        Place(viewWnd, view.left, view.top, Width(view), std::max<int>(0, list.bottom - view.top));
}

void CSelectDialog::CenterFrame(HWND frame) const {
    RECT area{};
    const HWND owner = ::GetWindow(frame, GW_OWNER);
    if (!owner || !::IsWindowVisible(owner) || ::IsIconic(owner) || !::GetWindowRect(owner, &area)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (!::GetMonitorInfoW(::MonitorFromWindow(frame, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
        area = monitor.rcWork;
    }
    RECT self{};
    ::GetWindowRect(frame, &self);
    const int x = area.left + (Width(area) - Width(self)) / 2;
    const int y = area.top + (Height(area) - Height(self)) / 2;
    ::SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSelectDialog::OnFolderChange() { m_strCurrentFolder = GetFolderPath(); }

LRESULT CALLBACK CSelectDialog::FrameWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // No exception may leave a window procedure: the Select click ends with a message and the
    // dialog stays open.
    try {
        return HandleFrameMessage(wnd, msg, wp, lp);
    } catch (...) {
        m_arrChosenItems.clear();
        fw::ReportStoppedOperation(wnd);
        return 0;
    }
}

LRESULT CSelectDialog::HandleFrameMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    const bool selectClick = msg == WM_COMMAND && HIWORD(wp) == 0 && LOWORD(wp) == IDOK;
    if (!selectClick || !ObjectOfFrame(wnd)) {
        if (msg == WM_NCDESTROY) ::RemovePropW(wnd, kObjectProperty);
        return ::CallWindowProcW(m_pfnOldFrameProc, wnd, msg, wp, lp);
    }
    m_arrChosenItems.clear();
    const HWND view = ::GetDlgItem(wnd, lst2);
    if (!view) return 0;
    const HWND list = ItemList(view);
    const int selected = SelectedCount(list);
    if (selected == 0) return 0;

    CSelectDialog* self = ObjectOfFrame(wnd);
    // The folder as the dialog shows it now: a view changed without a folder-change
    // notification (Wine sends none when the shell browser is told to browse) is still right.
    m_strCurrentFolder = self->GetFolderPath();
    const std::wstring nameBox = self->GetNameBoxText();
    const bool inFileSystemFolder = IsAbsoluteFileSystemPath(m_strCurrentFolder);
    const CPickerShellView shellView(wnd);
    const fw::CListCtrl items(list);  // the shell view's list, read through a view of it

    // Folder pass: the real path of each selected item, from its shell item (the row shows a
    // display name, which may differ from the file name). Without the shell's view, the row
    // text after the folder prefix, and only in a file-system folder.
    std::vector<std::wstring> selectedFiles;
    int index = -1;
    for (int i = 0; i < selected; ++i) {
        index = items.GetNextItem(index, LVNI_SELECTED);
        if (index < 0) break;
        std::wstring path = shellView.IsAvailable() ? shellView.ItemPath(index)
                            : inFileSystemFolder   ? FolderPrefix(m_strCurrentFolder) + items.GetItemText(index, 0)
                                                   : std::wstring();
        if (!IsAbsoluteFileSystemPath(path)) continue;
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            m_arrChosenItems.push_back(std::move(path));
        else
            selectedFiles.push_back(std::move(path));
    }
    // Some selected item was not a folder: the files come from the name box, as it stands
    // (typed names included). Outside the file system the box holds names without a folder,
    // so the selected items' own paths are taken, and of the box only the absolute paths.
    if (static_cast<size_t>(SelectedCount(list)) > m_arrChosenItems.size()) {
        if (inFileSystemFolder) {
            for (std::wstring& path : ParseNameBox(m_strCurrentFolder, nameBox))
                m_arrChosenItems.push_back(std::move(path));
        } else {
            for (std::wstring& path : selectedFiles) m_arrChosenItems.push_back(std::move(path));
            for (std::wstring& path : ParseNameBox(std::wstring(), nameBox)) {
                if (std::find(m_arrChosenItems.begin(), m_arrChosenItems.end(), path) == m_arrChosenItems.end())
                    m_arrChosenItems.push_back(std::move(path));
            }
        }
    }
    ::EndDialog(wnd, IDOK);
    return 0;
}

BOOL CSelectDialog::OnFileNameOK() {
    const HWND frame = GetFrame();
    if (!frame) {
        g_beep(MB_ICONQUESTION);
        return TRUE;
    }
    const HWND view = ::GetDlgItem(frame, lst2);
    if (!view) return FALSE;
    m_arrChosenItems.clear();
    const int selected = SelectedCount(ItemList(view));
    if (selected == 0) return FALSE;
    m_strCurrentFolder = GetFolderPath();
    const std::wstring nameBox = GetNameBoxText();
    if (selected == 1 && !nameBox.empty()) {
        std::wstring path = PathOfPickedName(m_strCurrentFolder, nameBox);
        if (path.empty()) {
            // No file-system folder to put the name in: the item's own path, if it has one.
            const CPickerShellView shellView(frame);
            const HWND list = ItemList(view);
            const int index = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                              MAKELPARAM(LVNI_SELECTED, 0)));
            path = shellView.ItemPath(index);
            if (!IsAbsoluteFileSystemPath(path)) path.clear();
        }
        if (!path.empty()) {
            m_arrChosenItems.push_back(std::move(path));
            return FALSE;
        }
    }
    g_beep(MB_ICONQUESTION);
    return TRUE;
}
