#include "renamory/gathering/MyDropTarget.h"

#include "framework/Handles.h"
#include "framework/MessageBoxSeam.h"
#include "framework/RedrawHold.h"
#include "renamory/RenamoryApp.h"
#include "renamory/gathering/DragDropGlobals.h"
#include "renamory/gathering/DropFileList.h"
#include "renamory/gathering/FileListColumns.h"
#include "renamory/gathering/RowPathIndex.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

FORMATETC GlobalFormat(CLIPFORMAT format) {
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The stored medium of one GetData call, released when it goes.
class StorageMedium {
public:
    StorageMedium() = default;
    ~StorageMedium() {
        if (m_bFilled) ::ReleaseStgMedium(&m_medium);
    }
    StorageMedium(const StorageMedium&) = delete;
    StorageMedium& operator=(const StorageMedium&) = delete;

    bool Get(IDataObject* data, CLIPFORMAT format) {
        FORMATETC wanted = GlobalFormat(format);
        m_bFilled = data && SUCCEEDED(data->GetData(&wanted, &m_medium));
        if (m_bFilled && m_medium.tymed != TYMED_HGLOBAL) return false;
        return m_bFilled;
    }
    HGLOBAL Global() const { return m_bFilled ? m_medium.hGlobal : nullptr; }

private:
    STGMEDIUM m_medium{};
    bool m_bFilled = false;
};

bool HasGlobalData(IDataObject* data, CLIPFORMAT format) {
    if (!data) return false;
    FORMATETC wanted = GlobalFormat(format);
    return data->QueryGetData(&wanted) == S_OK;
}

}  // namespace

CMyDropTarget::CMyDropTarget(fw::CListCtrl* list) : m_pList(list) {
    void* helper = nullptr;
    if (SUCCEEDED(::CoCreateInstance(shell::kClsidDragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                     shell::kIidDropTargetHelper, &helper)) && helper) {
        m_pDropHelper = static_cast<shell::IDropTargetHelper*>(helper);
        m_bDropHelper = true;
    }
}

CMyDropTarget::~CMyDropTarget() {
    if (m_pDropHelper) m_pDropHelper->Release();
    m_pDropHelper = nullptr;
}

void CMyDropTarget::Revoke() {
    fw::COleDropTarget::Revoke();
    m_pList = nullptr;
}

fw::DropEffect CMyDropTarget::EffectNow(IDataObject* data) const {
    return m_bAdding ? DROPEFFECT_NONE : AcceptedEffect(data);
}

fw::DropEffect CMyDropTarget::AcceptedEffect(IDataObject* data) {
    if (HasGlobalData(data, CF_HDROP) && !HasGlobalData(data, g_cfInternalDrag)) return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

fw::DropEffect CMyDropTarget::OnDragEnter(HWND wnd, IDataObject* data, DWORD, POINT point) {
    const fw::DropEffect effect = EffectNow(data);
    if (m_bDropHelper) m_pDropHelper->DragEnter(wnd, data, &point, effect);
    return effect;
}

fw::DropEffect CMyDropTarget::OnDragOver(HWND, IDataObject* data, DWORD, POINT point) {
    const fw::DropEffect effect = EffectNow(data);
    if (m_bDropHelper) m_pDropHelper->DragOver(&point, effect);
    return effect;
}

BOOL CMyDropTarget::OnDrop(HWND, IDataObject* data, fw::DropEffect effect, POINT point) {
    // The program the files came from waits for this call to return: what the drop left out
    // is told once it has.
    m_bTellLater = true;
    const BOOL added = AddDroppedFiles(data);
    m_bTellLater = false;
    if (m_bDropHelper) m_pDropHelper->Drop(data, &point, effect);
    return added;
}

void CMyDropTarget::OnDragLeave(HWND) {
    if (m_bDropHelper) m_pDropHelper->DragLeave();
}

BOOL CMyDropTarget::AddDroppedFiles(IDataObject* data) {
    // One drop at a time: another one cannot arrive while this one lets messages through.
    if (!m_pList || !m_pList->m_hWnd || m_bAdding) return FALSE;
    m_bAdding = true;
    DropReport report;
    BOOL added = FALSE;
    try {
        added = InsertDroppedFiles(data, report);
    } catch (const std::bad_alloc&) {
        // The rows already in stay; this drop ends here, the program goes on.
        report.outOfMemory = true;
        added = TRUE;
    }
    m_bAdding = false;
    if (!report.stoppedByClosing) TellUser(report);
    return added;
}

namespace {

// The window whose closing stops a drop, and whether it was asked to close while the drop
// let messages through. Closing is seen as it is asked for: the framework's modal dialog only
// leaves its loop, and destroys its window, once the drop has returned.
HWND g_hClosingWatch = nullptr;
bool g_bCloseAsked = false;

bool AsksToClose(HWND target, UINT msg, WPARAM wp) {
    if (!g_hClosingWatch || (target != g_hClosingWatch && ::GetAncestor(target, GA_ROOT) != g_hClosingWatch))
        return false;
    return msg == WM_CLOSE || (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) ||
           (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL);
}

LRESULT CALLBACK WatchForClosing(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && lp) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (AsksToClose(call->hwnd, call->message, call->wParam)) g_bCloseAsked = true;
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

bool CMyDropTarget::PumpFrameMessages() {
    if (!m_pList || !::IsWindow(m_pList->m_hWnd)) return false;
    // Paints and what the window frame takes (title bar and close box, the system menu,
    // Alt+F4, a close request) go through; clicks and keys meant for the dialog's controls
    // wait until the drop is done.
    struct Range {
        UINT first, last;
    };
    static constexpr Range kFrameMessages[] = {
        {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}, {WM_SYSKEYDOWN, WM_SYSDEADCHAR}, {WM_SYSCOMMAND, WM_SYSCOMMAND},
        {WM_CLOSE, WM_CLOSE}, {WM_PAINT, WM_PAINT}};
    g_hClosingWatch = ::GetAncestor(m_pList->m_hWnd, GA_ROOT);
    g_bCloseAsked = false;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &WatchForClosing, nullptr, ::GetCurrentThreadId());
    MSG msg;
    for (bool any = true; any && !g_bCloseAsked;) {
        any = false;
        for (const Range& range : kFrameMessages) {
            while (!g_bCloseAsked && ::PeekMessageW(&msg, nullptr, range.first, range.last, PM_REMOVE)) {
                any = true;
                if (AsksToClose(msg.hwnd, msg.message, msg.wParam)) g_bCloseAsked = true;
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }
    if (hook) ::UnhookWindowsHookEx(hook);
    g_hClosingWatch = nullptr;
    // Going on only while the list is still there and nobody asked to close its dialog.
    return !g_bCloseAsked && m_pList && ::IsWindow(m_pList->m_hWnd);
}

BOOL CMyDropTarget::InsertDroppedFiles(IDataObject* data, DropReport& report) {
    int next = m_pList->GetItemCount();
    StorageMedium medium;
    if (!medium.Get(data, CF_HDROP)) return FALSE;
    fw::GlobalLockGuard lock(medium.Global());
    if (!lock.Get()) return FALSE;
    DroppedPaths dropped = ReadDropFileList(lock.Get(), ::GlobalSize(medium.Global()), m_nMaxPaths);
    report.tooLong = dropped.tooLong;
    report.stoppedAtLimit = dropped.stoppedAtLimit;

    // One pass over the rows builds the index; each dropped path is then a lookup, where a
    // search of the list per path made a large drop quadratic.
    CRowPathIndex listed(*m_pList, CRowPathIndex::Comparison::IgnoreCase);
    CShellFileInfoCache shell(m_pfnGetFileInfo);
    // Wine's list view repaints on every insertion while redrawing is on, which alone makes
    // thousands of insertions quadratic; the rows on screen are repainted once at the end.
    // Redrawing comes back on however the insertions end (a closing dialog, an exception).
    fw::RedrawHold hold(m_pList->m_hWnd, 0);
    ULONGLONG lastPump = ::GetTickCount64();
    size_t sinceCheck = 0;
    for (const std::wstring& path : dropped.paths) {
        // A large drop takes a while: the window is moved, repainted and closed meanwhile.
        if (++sinceCheck >= kRowsBetweenPumps) {
            sinceCheck = 0;
            if (::GetTickCount64() - lastPump >= m_nPumpIntervalMs) {
                if (!PumpFrameMessages()) {
                    report.stoppedByClosing = true;
                    return TRUE;
                }
                lastPump = ::GetTickCount64();
            }
        }
        if (listed.Contains(path)) continue;

        const CShellFileInfoCache::Facts info = shell.Get(path);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = next;
        item.pszText = const_cast<wchar_t*>(path.c_str());
        item.iImage = info.icon;
        if (info.attributes & shell::kItemGhosted) {
            item.mask |= LVIF_STATE;
            item.state = LVIS_CUT;
            item.stateMask = LVIS_CUT;
        }
        if (m_pList->NativeInsertItem(item) < 0) continue;
        listed.Add(path);
        ++next;
    }
    hold.Release();

    SizeColumnsToContent(*m_pList);
    m_pList->EnsureVisible(next - 1, FALSE);
    // Only the rows on screen need repainting; the others are painted when scrolled to. (Wine
    // invalidates row by row, each a server call, so all 20,000 rows would take seconds.)
    const int top = static_cast<int>(m_pList->SendMessage(LVM_GETTOPINDEX));
    const int perPage = static_cast<int>(m_pList->SendMessage(LVM_GETCOUNTPERPAGE));
    const int last = std::min(top + perPage, m_pList->GetItemCount() - 1);
    if (last >= top) m_pList->SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(top), last);
    return TRUE;
}

std::wstring CMyDropTarget::DropReport::Text(size_t maxPaths) const {
    std::wstring text;
    auto line = [&text](const std::wstring& sentence) {
        if (!text.empty()) text += L"\n";
        text += sentence;
    };
    if (outOfMemory) line(L"Not enough memory to add all the dropped files. The files added so far stay in the list.");
    if (stoppedAtLimit)
        line(L"A drop can add at most " + std::to_wstring(maxPaths) + L" files. The files after those were not added.");
    if (tooLong == 1)
        line(L"1 dropped file was not added: its path is longer than 259 characters.");
    else if (tooLong > 1)
        line(std::to_wstring(tooLong) + L" dropped files were not added: their paths are longer than 259 characters.");
    return text;
}

namespace {

// A message kept for when the drop call has returned (a zero-delay thread timer shows it).
struct LaterMessage {
    HWND owner = nullptr;
    std::wstring text;
};
LaterMessage g_laterMessage;

void CALLBACK ShowLaterMessage(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    const LaterMessage message = std::exchange(g_laterMessage, LaterMessage{});
    if (message.text.empty()) return;
    fw::ShowMessageBox(::IsWindow(message.owner) ? message.owner : nullptr, message.text.c_str(), kRenamoryCaption,
                       MB_ICONEXCLAMATION);
}

}  // namespace

void CMyDropTarget::TellUser(const DropReport& report) const {
    const std::wstring text = report.Text(m_nMaxPaths);
    if (text.empty()) return;
    const HWND owner = m_pList && m_pList->m_hWnd ? ::GetAncestor(m_pList->m_hWnd, GA_ROOT) : nullptr;
    if (m_bTellLater && ::SetTimer(nullptr, 0, 0, &ShowLaterMessage)) {
        g_laterMessage = LaterMessage{owner, text};
        return;
    }
    fw::ShowMessageBox(owner, text.c_str(), kRenamoryCaption, MB_ICONEXCLAMATION);
}
