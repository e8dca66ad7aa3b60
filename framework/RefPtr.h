#pragma once
// One counted reference to a framework COM object (a drop target, a data source). These
// objects live on the heap and delete themselves on their last Release, so OLE, another
// program's drop target or a drag loop still running can keep one after its owner has let go.
#include <utility>

namespace fw {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes over the reference the object was created with.
    static RefPtr Adopt(T* object) {
        RefPtr ptr;
        ptr.m_p = object;
        return ptr;
    }
    RefPtr(const RefPtr& other) : m_p(other.m_p) {
        if (m_p) m_p->GetInterface()->AddRef();
    }
    RefPtr(RefPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~RefPtr() { Reset(); }

    void Reset() {
        if (T* p = std::exchange(m_p, nullptr)) p->GetInterface()->Release();
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// A new object of T on the heap, held by the returned reference.
template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
}

}  // namespace fw
