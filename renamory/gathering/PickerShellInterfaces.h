#pragma once
// The shell interfaces the picker asks for the real paths of its items: the open dialog's
// IShellBrowser, its view's IFolderView and the folder's IShellFolder.
//
// Declared here instead of taken from <shobjidl.h>, for the reason given in
// DragImageHelper.h (mingw-w64's copy breaks the suite's MSVC compile check). Only the
// methods up to the last one called are declared; their order is the shell's own.
#include "framework/Win32.h"

#include <ole2.h>
#include <shtypes.h>

namespace shell {

struct IShellBrowser : public IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE InsertMenusSB(HMENU, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMenuSB(HMENU, HOLEMENU, HWND) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMenusSB(HMENU) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStatusTextSB(LPCWSTR) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableModelessSB(BOOL) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAcceleratorSB(MSG*, WORD) = 0;
    virtual HRESULT STDMETHODCALLTYPE BrowseObject(LPCITEMIDLIST, UINT) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetViewStateStream(DWORD, IStream**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetControlWindow(UINT, HWND*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendControlMsg(UINT, UINT, WPARAM, LPARAM, LRESULT*) = 0;
    // The view is any IUnknown here; it is asked for IFolderView.
    virtual HRESULT STDMETHODCALLTYPE QueryActiveShellView(IUnknown** view) = 0;
};

struct IFolderView : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCurrentViewMode(UINT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentViewMode(UINT) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFolder(REFIID iid, void** folder) = 0;
    // The item in row `index` of the view, as a child item id the caller frees (CoTaskMemFree).
    virtual HRESULT STDMETHODCALLTYPE Item(int index, LPITEMIDLIST* child) = 0;
};

struct IShellFolder : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, LPITEMIDLIST*, ULONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(HWND, DWORD, IUnknown**) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST*, ULONG*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST child, DWORD flags, STRRET* name) = 0;
};

// IID_IFolderView {CDE725B0-CCC9-4519-917E-325D72FAB4CE}
inline constexpr IID kIidFolderView = {0xCDE725B0, 0xCCC9, 0x4519, {0x91, 0x7E, 0x32, 0x5D, 0x72, 0xFA, 0xB4, 0xCE}};
// IID_IShellFolder {000214E6-0000-0000-C000-000000000046}
inline constexpr IID kIidShellFolder = {0x000214E6, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// SHGDN_FORPARSING: the name that parses back to the item, for a file its full path.
inline constexpr DWORD kNameForParsing = 0x8000;

}  // namespace shell
