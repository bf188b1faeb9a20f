#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace bh {

namespace {
uint64_t nextObjectId = 1;

// Records come in blocks so a board of hundreds of objects costs a few allocations, not
// one per object. Blocks stay for the run; freed records are reused.
struct LifePool {
  static constexpr size_t kBlock = 512;
  std::vector<std::unique_ptr<Life[]>> blocks;
  Life* free = nullptr;

  Life* take() {
    if (!free) {
      blocks.push_back(std::make_unique<Life[]>(kBlock));
      Life* block = blocks.back().get();
      for (size_t i = 0; i < kBlock; ++i) block[i].nextFree = i + 1 < kBlock ? &block[i + 1] : nullptr;
      free = block;
    }
    Life* l = free;
    free = l->nextFree;
    *l = Life{};
    return l;
  }
  void give(Life* l) {
    l->nextFree = free;
    free = l;
  }
};

// Never torn down: a handle held by a static may be released after every static pool is gone.
LifePool& pool() {
  static LifePool* p = new LifePool;
  return *p;
}
}  // namespace

LifeHandle LifeHandle::create() { return LifeHandle(pool().take()); }

void LifeHandle::release(Life* l) { pool().give(l); }

Object::Object() : life_(LifeHandle::create()), id_(nextObjectId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace bh
