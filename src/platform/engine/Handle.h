// Handles to scene objects and components that read empty once their target is removed.
#pragma once

#include <memory>

namespace astro {

/// The token every GameObject and Component owns; handles watch it.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> watch() const { return token_; }
  void end() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

/// A non-owning reference that becomes empty when its object or component is removed at the end
/// of a frame. Removal marked during a frame keeps the target reachable until then.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      ptr_ = target;
      life_ = target->lifetime().watch();
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : ptr_(other.get()), life_(other.life_) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  template <class U>
  friend class Handle;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace astro
