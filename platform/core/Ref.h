#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace bh {

/// Shared liveness flag of an object; outlives the object so handles can test it.
struct Life {
  bool alive = true;
};

/// Base of everything a Ref can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const std::shared_ptr<Life>& life() const { return life_; }
  bool alive() const { return life_->alive; }
  /// Creation order, unique for the run.
  uint64_t id() const { return id_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<Life> life_;
  uint64_t id_;
};

/// Weak handle: tests false once the object it names has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.lifeHandle()) {}

  explicit operator bool() const { return ptr_ && life_ && life_->alive; }
  /// The object, or nullptr when it is gone.
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferencing an absent object");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  T* raw() const { return ptr_; }
  const std::shared_ptr<Life>& lifeHandle() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

/// Downcast of a handle; absent when the object is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace bh
