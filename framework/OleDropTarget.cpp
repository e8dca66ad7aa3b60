#include "framework/OleDropTarget.h"

#include "framework/ExceptionBoundary.h"
#include "framework/RefPtr.h"

namespace fw {

COleDropTarget::~COleDropTarget() {
    Revoke();
    ForgetData();
}

BOOL COleDropTarget::Register(HWND wnd) {
    if (!wnd || m_hWnd) return FALSE;
    if (FAILED(::RegisterDragDrop(wnd, GetInterface()))) return FALSE;
    m_hWnd = wnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    // A window already destroyed has been revoked by OLE itself.
    if (::IsWindow(m_hWnd)) ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DropEffect COleDropTarget::OnDragEnter(HWND, IDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
DropEffect COleDropTarget::OnDragOver(HWND, IDataObject*, DWORD, POINT) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(HWND, IDataObject*, DropEffect, POINT) { return FALSE; }
DropEffect COleDropTarget::OnDropEx(HWND, IDataObject*, DropEffect, DropEffect, POINT) {
    return kDropNotHandled;
}
void COleDropTarget::OnDragLeave(HWND) {}

POINT COleDropTarget::ToClient(POINTL screen) const {
    POINT point{screen.x, screen.y};
    if (m_hWnd) ::ScreenToClient(m_hWnd, &point);
    return point;
}

void COleDropTarget::ForgetData() {
    if (m_pData) m_pData->Release();
    m_pData = nullptr;
}

// Each OLE call holds a reference of its own, so that a handler that lets the owner go (a
// message box during which the window closes) never runs on a deleted object, and catches
// every exception: none may cross into OLE.
template <class Body>
HRESULT COleDropTarget::Guarded(DWORD* effect, Body&& body) {
    const RefPtr<COleDropTarget> self = [this] {
        AddRef();
        return RefPtr<COleDropTarget>::Adopt(this);
    }();
    try {
        body();
        return S_OK;
    } catch (...) {
        if (effect) *effect = DROPEFFECT_NONE;
        ForgetData();
        ReportStoppedOperation(m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr);
        return E_UNEXPECTED;
    }
}

HRESULT COleDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    return Guarded(effect, [&] {
        ForgetData();
        m_pData = data;
        if (m_pData) m_pData->AddRef();
        *effect = OnDragEnter(m_hWnd, data, keyState, ToClient(point));
    });
}

HRESULT COleDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    return Guarded(effect, [&] {
        *effect = m_pData ? OnDragOver(m_hWnd, m_pData, keyState, ToClient(point)) : DROPEFFECT_NONE;
    });
}

HRESULT COleDropTarget::DragLeave() {
    return Guarded(nullptr, [&] {
        OnDragLeave(m_hWnd);
        ForgetData();
    });
}

HRESULT COleDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    return Guarded(effect, [&] {
        const POINT client = ToClient(point);
        const DropEffect allowed = *effect;
        // The effect of the last move decides, limited to what the source allows.
        DropEffect chosen = OnDragOver(m_hWnd, data, keyState, client) & allowed;
        DropEffect result = OnDropEx(m_hWnd, data, chosen, allowed, client);
        if (result == kDropNotHandled) {
            if (chosen != DROPEFFECT_NONE) {
                result = OnDrop(m_hWnd, data, chosen, client) ? chosen : DROPEFFECT_NONE;
            } else {
                OnDragLeave(m_hWnd);
                result = DROPEFFECT_NONE;
            }
        }
        *effect = result;
        ForgetData();
    });
}

}  // namespace fw
