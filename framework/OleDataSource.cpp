/*
 * Keeps HGLOBAL blocks, each described by a FORMATETC, and serves them to a drop target through
 * IDataObject. CacheGlobalData fills the list, Find matches a request against it, GetData hands
 * out copies, and EnumFormatEtc lists the descriptions through a heap-allocated enumerator.
 * DoDragDrop first records which mouse buttons are held and waits in WaitForDragStart for the drag
 * to begin. It then runs OLE's drag loop with the caller's drop source, or with a default one on
 * the stack that follows those buttons. Only TYMED_HGLOBAL is served; SetData, GetDataHere and
 * advise connections are refused.
 */
#include "framework/OleDataSource.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace fw {

namespace {

// The drop source OLE's drag loop asks while the mouse moves: drop on release of the
// button that started the drag, cancel on Escape or when the other button joins in.
class DefaultDropSource final : public IDropSource {
public:
    explicit DefaultDropSource(DWORD buttons) : m_buttons(buttons) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of DoDragDrop, which outlasts OLE's use of it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override {
        const DWORD down = keyState & (MK_LBUTTON | MK_RBUTTON);
        // Example: a drag started with the left button has m_buttons = MK_LBUTTON. If the right
        // button also goes down, down & ~m_buttons leaves MK_RBUTTON and the drag is cancelled. If
        // the left button is released, down is 0 and the drop happens. While the left button alone
        // is held, the loop continues.
        if (escape || (down & ~m_buttons)) return DRAGDROP_S_CANCEL;
        if (!(down & m_buttons)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    // Lets OLE show its standard cursors for each effect.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    // The MK_LBUTTON/MK_RBUTTON mask that ButtonsDown reported when the drag began.
    DWORD m_buttons;
};

DWORD ButtonsDown() {
    DWORD buttons = 0;
    // The logical buttons: GetAsyncKeyState reports physical ones, swapped for left-handers.
    const bool swapped = ::GetSystemMetrics(SM_SWAPBUTTON) != 0;
    // A negative result means the high bit is set, so the key is down right now.
    if (::GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON) < 0) buttons |= MK_LBUTTON;
    if (::GetAsyncKeyState(swapped ? VK_LBUTTON : VK_RBUTTON) < 0) buttons |= MK_RBUTTON;
    return buttons;
}

// Waits for the drag to begin in earnest. True: start it; false: the user let go, pressed
// another button or Escape first.
bool WaitForDragStart(const RECT* startRect) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT area{};
    if (startRect) {
        area = *startRect;
    } else {
        const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
        // RECT's right and bottom are exclusive for PtInRect, hence the +1. With cx = 4 and x =
        // 100, the cursor stays inside from 96 to 104, four pixels on each side.
        area = {cursor.x - cx, cursor.y - cy, cursor.x + cx + 1, cursor.y + cy + 1};
    }
    constexpr DWORD kDragDelayMs = 200;
    const ULONGLONG deadline = ::GetTickCount64() + kDragDelayMs;
    for (;;) {
        MSG msg;
        // Removes only key and mouse messages, so other messages stay queued for the normal loop.
        while (::PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
               ::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            switch (msg.message) {
            case WM_KEYDOWN:
                if (msg.wParam == VK_ESCAPE) return false;
                break;
            case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                return false;
            case WM_MOUSEMOVE: {
                POINT at{};
                ::GetCursorPos(&at);
                // Uses the cursor position in screen coordinates, the same space as startRect,
                // rather than the client point in lParam.
                if (!::PtInRect(&area, at)) return true;
                break;
            }
            default:
                break;
            }
        }
        // Once kDragDelayMs passes without the cursor leaving, the drag starts anyway. Otherwise
        // the wait below sleeps until new key or mouse input arrives or the time runs out, so the
        // loop does not spin.
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                    QS_KEY | QS_MOUSE);
    }
}

// The list of offered formats handed to a caller of EnumFormatEtc, which owns it: a heap
// object freed by its last Release. (The shell's SHCreateStdEnumFmtEtc would do, but its
// header does not compile with an MSVC-mode compiler over mingw-w64's headers.)
class FormatEnumerator final : public ComObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    FormatEnumerator(std::vector<FORMATETC> formats, size_t next) : m_formats(std::move(formats)), m_next(next) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
        // COM lets fetched be null only when a single item is asked for.
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG given = 0;
        while (given < count && m_next < m_formats.size()) out[given++] = m_formats[m_next++];
        if (fetched) *fetched = given;
        // S_FALSE covers both a short batch and a call made at the end, which returns 0 items.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Next, Skip and Reset keep m_next no greater than the size, so this cannot wrap below
        // zero.
        const size_t left = m_formats.size() - m_next;
        m_next += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        m_next = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** copy) override {
        if (!copy) return E_POINTER;
        *copy = new (std::nothrow) FormatEnumerator(m_formats, m_next);
        return *copy ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<FORMATETC> m_formats;
    size_t m_next;
};

FORMATETC DefaultDescription(CLIPFORMAT format) {
    // Null ptd means any device; lindex -1 means all of the data.
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

COleDataSource::~COleDataSource() = default;

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, const FORMATETC* description) {
    Entry entry{description ? *description : DefaultDescription(format), GlobalHandle(block)};
    // cfFormat and tymed are forced even when a description is given, so the description can only
    // set ptd, aspect and lindex.
    entry.format.cfFormat = format;
    entry.format.tymed = TYMED_HGLOBAL;
    // A second offer of the same format replaces the first.
    for (Entry& existing : m_entries) {
        // Entries are matched on format and aspect only, so at most one block is kept per format
        // and aspect pair.
        if (existing.format.cfFormat == format && existing.format.dwAspect == entry.format.dwAspect) {
            existing = std::move(entry);
            return;
        }
    }
    m_entries.push_back(std::move(entry));
}

DropEffect COleDataSource::DoDragDrop(DropEffect allowed, const RECT* startRect, IDropSource* source) {
    DWORD buttons = ButtonsDown();
    // With no button down, the drag is treated as a left-button one.
    if (!buttons) buttons = MK_LBUTTON;
    if (!WaitForDragStart(startRect)) return DROPEFFECT_NONE;
    // The object lives on this stack frame, which is why its AddRef and Release do no counting:
    // ::DoDragDrop returns before the frame ends.
    DefaultDropSource defaultSource(buttons);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT hr = ::DoDragDrop(GetInterface(), source ? source : &defaultSource, allowed, &effect);
    // A cancel or any error from the drag loop reports DROPEFFECT_NONE.
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

const COleDataSource::Entry* COleDataSource::Find(const FORMATETC& wanted) const {
    for (const Entry& entry : m_entries) {
        // The request must accept HGLOBAL among its tymed bits, so TYMED_HGLOBAL | TYMED_ISTREAM
        // matches. ptd is not compared, and a request with lindex -1 accepts any entry.
        if (entry.format.cfFormat == wanted.cfFormat && (wanted.tymed & TYMED_HGLOBAL) &&
            entry.format.dwAspect == wanted.dwAspect &&
            (wanted.lindex == -1 || wanted.lindex == entry.format.lindex))
            return &entry;
    }
    return nullptr;
}

HRESULT COleDataSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium) return E_INVALIDARG;
    const Entry* entry = Find(*format);
    if (!entry) return DV_E_FORMATETC;
    // The receiver owns what GetData returns, so it gets a copy; the cached block stays ours.
    const SIZE_T size = ::GlobalSize(entry->block.Get());
    // The copy has the cached block's full GlobalSize.
    GlobalHandle copy(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size));
    if (!copy) return E_OUTOFMEMORY;
    {
        GlobalLockGuard from(entry->block.Get());
        GlobalLockGuard to(copy.Get());
        // The locks are held in a nested scope, so both are undone before the copy's handle is
        // passed out.
        if (!from.Get() || !to.Get()) return E_OUTOFMEMORY;
        std::memcpy(to.Get(), from.Get(), size);
    }
    medium->tymed = TYMED_HGLOBAL;
    // With pUnkForRelease null, the receiver frees the copy itself through ReleaseStgMedium.
    medium->hGlobal = copy.Release();
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT COleDataSource::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT COleDataSource::QueryGetData(FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    return Find(*format) ? S_OK : DV_E_FORMATETC;
}

HRESULT COleDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    // Reports that the requested FORMATETC, with any device, is already canonical.
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT COleDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT COleDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (!formats) return E_POINTER;
    *formats = nullptr;
    // Only formats for reading are listed; writing is not supported because SetData is refused.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // No exception may cross into OLE.
    try {
        std::vector<FORMATETC> list;
        for (const Entry& entry : m_entries) list.push_back(entry.format);
        *formats = new FormatEnumerator(std::move(list), 0);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT COleDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT COleDataSource::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT COleDataSource::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace fw
