#pragma once
// A handle to an object that someone else owns. It knows when the object has
// been removed from the display tree, so a late callback can never reach it.

#include <memory>

namespace tam::engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(const std::shared_ptr<T>& object) : ref_(object) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : ref_(other.weak()) {}  // NOLINT(google-explicit-constructor)

    // The object, or null once it has been removed or destroyed.
    [[nodiscard]] T* get() const
    {
        auto locked = ref_.lock();
        if (!locked || locked->isRemoved()) {
            return nullptr;
        }
        return locked.get();
    }
    [[nodiscard]] std::shared_ptr<T> lock() const
    {
        auto locked = ref_.lock();
        return locked && !locked->isRemoved() ? locked : nullptr;
    }
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ref_.reset(); }

    [[nodiscard]] const std::weak_ptr<T>& weak() const { return ref_; }
    // Two handles name the same object (also after it has gone).
    [[nodiscard]] bool sameAs(const Handle& other) const
    {
        return !ref_.owner_before(other.ref_) && !other.ref_.owner_before(ref_);
    }
    [[nodiscard]] bool is(const T* object) const { return object != nullptr && get() == object; }

private:
    std::weak_ptr<T> ref_;
};

}  // namespace tam::engine
