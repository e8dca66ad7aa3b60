#pragma once
// The one owner of handles: every kernel, user, GDI and common-controls handle the suite
// keeps is held by a UniqueHandle and closed by it, never by hand.
#include "framework/Win32.h"

#include <utility>

namespace fw {

// Owns a handle and closes it when it goes; move-only. Traits gives the handle type
// (Handle), the value that means "none" (Invalid) and how to close it (Close). Traits that
// declare kConvertsToHandle (the GDI objects) also convert to the raw handle implicitly, so
// that an owned brush or font passes straight into a GDI call.
template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : m_h(h) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : m_h(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return m_h; }
    operator Handle() const
        requires Traits::kConvertsToHandle
    {
        return m_h;
    }
    explicit operator bool() const { return m_h != Traits::Invalid(); }
    // Gives the handle up without closing it.
    Handle Release() { return std::exchange(m_h, Traits::Invalid()); }
    // Closes the handle held, if any, and takes `h`.
    void Reset(Handle h = Traits::Invalid()) {
        Handle old = std::exchange(m_h, h);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

private:
    Handle m_h = Traits::Invalid();
};

// Traits of a handle closed by one function of it, where null means none.
template <class H, auto CloseFunction>
struct NullMeansNone {
    using Handle = H;
    static constexpr bool kConvertsToHandle = false;
    static constexpr H Invalid() { return nullptr; }
    static void Close(H h) { CloseFunction(h); }
};

// The same where INVALID_HANDLE_VALUE means none (CreateFileW, FindFirstFileW).
template <auto CloseFunction>
struct InvalidValueMeansNone {
    using Handle = HANDLE;
    static constexpr bool kConvertsToHandle = false;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseFunction(h); }
};

namespace detail {
// A mutex created or opened with ownership is given back before its handle goes: closing the
// handle alone would leave it abandoned until the thread ends. Releasing one not owned fails
// harmlessly.
inline void ReleaseAndCloseMutex(HANDLE mutex) {
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
}
}  // namespace detail

// Threads, events, processes, mutexes not owned.
using KernelHandle = UniqueHandle<NullMeansNone<HANDLE, &::CloseHandle>>;
using FileHandle = UniqueHandle<InvalidValueMeansNone<&::CloseHandle>>;
using FindHandle = UniqueHandle<InvalidValueMeansNone<&::FindClose>>;
// A mutex this thread owns: released by the thread that holds the object, then closed.
using OwnedMutex = UniqueHandle<NullMeansNone<HANDLE, &detail::ReleaseAndCloseMutex>>;
// Icons made by LoadImage without LR_SHARED, CreateIconIndirect or ExtractIconEx; never a
// shared icon from LoadIcon.
using IconHandle = UniqueHandle<NullMeansNone<HICON, &::DestroyIcon>>;
using ModuleHandle = UniqueHandle<NullMeansNone<HMODULE, &::FreeLibrary>>;
// GlobalAlloc blocks (clipboard and drag-and-drop data).
using GlobalHandle = UniqueHandle<NullMeansNone<HGLOBAL, &::GlobalFree>>;
using ImageListHandle = UniqueHandle<NullMeansNone<HIMAGELIST, &::ImageList_Destroy>>;

// Keeps a global memory block locked while it lives. Get() is null when the lock failed.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : m_block(block), m_p(block ? ::GlobalLock(block) : nullptr) {}
    ~GlobalLockGuard() {
        if (m_p) ::GlobalUnlock(m_block);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* Get() const { return m_p; }

private:
    HGLOBAL m_block;
    void* m_p;
};

}  // namespace fw
