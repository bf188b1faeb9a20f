#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace bh {

/// Liveness record of an object; outlives the object for as long as a handle holds it.
/// Records are pooled and counted without atomics: objects and their handles belong to
/// the game's thread.
struct Life {
  bool alive = true;
  uint32_t holders = 0;
  Life* nextFree = nullptr;
};

/// Counted hold on a Life; the record goes back to the pool with its last holder.
class LifeHandle {
 public:
  LifeHandle() = default;
  LifeHandle(std::nullptr_t) {}
  /// A fresh record for a new object.
  static LifeHandle create();
  LifeHandle(const LifeHandle& o) : life_(o.life_) { hold(); }
  LifeHandle(LifeHandle&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
  LifeHandle& operator=(const LifeHandle& o) {
    LifeHandle copy(o);
    std::swap(life_, copy.life_);
    return *this;
  }
  LifeHandle& operator=(LifeHandle&& o) noexcept {
    std::swap(life_, o.life_);
    return *this;
  }
  ~LifeHandle() {
    if (life_ && --life_->holders == 0) release(life_);
  }

  explicit operator bool() const { return life_ != nullptr; }
  Life* operator->() const { return life_; }

 private:
  explicit LifeHandle(Life* l) : life_(l) { hold(); }
  void hold() {
    if (life_) ++life_->holders;
  }
  static void release(Life* l);
  Life* life_ = nullptr;
};

/// Base of everything a Ref can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const LifeHandle& life() const { return life_; }
  bool alive() const { return life_->alive; }
  /// Creation order, unique for the run.
  uint64_t id() const { return id_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  LifeHandle life_;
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
  const LifeHandle& lifeHandle() const { return life_; }

 private:
  T* ptr_ = nullptr;
  LifeHandle life_;
};

/// Downcast of a handle; absent when the object is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace bh
