// A slot in a model record for state that a higher room defines and makes on first use.
#pragma once

#include <utility>

namespace zentable {

// Owns at most one T. T may be incomplete everywhere but where it is made, so the model needs no header of the room
// that owns T. The state belongs to one record: a copy of the record starts with an empty slot.
template <class T>
class Held {
public:
    Held() = default;
    Held(const Held&) {}
    Held(Held&& other) noexcept { swap(other); }
    Held& operator=(Held other) noexcept {
        swap(other);
        return *this;
    }
    ~Held() { reset(); }

    // The state, made now if there is none.
    T& get() { return value_ ? *value_ : emplace(); }
    T* operator->() { return &get(); }

    // The state, or null if it was never made.
    T* find() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

    template <class... Args>
    T& emplace(Args&&... args) {
        T* made = new T(std::forward<Args>(args)...);
        reset();
        value_ = made;
        destroy_ = [](T* value) { delete value; };
        return *made;
    }

    void reset() {
        if (T* old = std::exchange(value_, nullptr)) destroy_(old);
    }

    void swap(Held& other) noexcept {
        std::swap(value_, other.value_);
        std::swap(destroy_, other.destroy_);
    }

private:
    T* value_ = nullptr;
    void (*destroy_)(T*) = nullptr;
};

}  // namespace zentable
