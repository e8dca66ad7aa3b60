#pragma once
// A window's drop target: registers itself with OLE for one window and turns the
// IDropTarget calls into overridable handlers with client-area points.
#include "framework/ComObject.h"
#include "framework/Win32.h"

#include <ole2.h>

namespace fw {

// A set of DROPEFFECT_ flags.
using DropEffect = DWORD;

// A COM object whose lifetime follows its reference count: create it with MakeRef (RefPtr.h);
// the creator holds the first reference and the last Release deletes it. OLE keeps one while
// the window is registered, and a drag in progress may keep one after Revoke: handlers may
// then still be called, without a window.
class COleDropTarget : private ComObject<IDropTarget, IID_IDropTarget> {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Accepts drops on `wnd` (RegisterDragDrop; OLE must be initialised on this thread).
    BOOL Register(HWND wnd);
    // Stops accepting drops; also done by the destructor.
    virtual void Revoke();
    HWND GetRegisteredWindow() const { return m_hWnd; }

    // The OLE interface of this target, as RegisterDragDrop sees it (tests call it directly).
    IDropTarget* GetInterface() { return this; }

    // Handlers. Points are in client coordinates of the registered window; `data` is the
    // dragged data object, without an extra reference.
    virtual DropEffect OnDragEnter(HWND wnd, IDataObject* data, DWORD keyState, POINT point);
    virtual DropEffect OnDragOver(HWND wnd, IDataObject* data, DWORD keyState, POINT point);
    // Called for a drop whose effect is not DROPEFFECT_NONE, when OnDropEx declined it.
    // FALSE tells the source that nothing was dropped.
    virtual BOOL OnDrop(HWND wnd, IDataObject* data, DropEffect effect, POINT point);
    // A drop handler that sees the allowed effects too; returning kDropNotHandled leaves the
    // drop to OnDrop or OnDragLeave.
    virtual DropEffect OnDropEx(HWND wnd, IDataObject* data, DropEffect effect,
                                DropEffect allowed, POINT point);
    virtual void OnDragLeave(HWND wnd);

    static constexpr DropEffect kDropNotHandled = static_cast<DropEffect>(-1);

private:
    // IDropTarget.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point,
                                   DWORD* effect) override;

    template <class Body>
    HRESULT Guarded(DWORD* effect, Body&& body);
    POINT ToClient(POINTL screen) const;
    void ForgetData();

    HWND m_hWnd = nullptr;
    // The data object of the drag in progress: DragOver does not pass it again.
    IDataObject* m_pData = nullptr;
};

}  // namespace fw
