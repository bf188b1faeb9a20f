/*
 * Keeps one component per type for an engine: claim registers it and find looks it up, with
 * reportMissing behind a failed get. Entries are weak, so one whose object is gone reads as empty
 * and the next claim takes its place.
 */
#include "platform/core/Services.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>

namespace bh {

namespace {
std::string readableName(std::type_index type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so free must release it.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? name.get() : type.name();
}
}  // namespace

bool Services::claim(std::type_index type, Component* c) {
  Ref<Component>& entry = entries_[type];
  if (entry && entry.get() != c) {
    engine_.destroy(c->gameObject());
    return false;
  }
  entry = c;
  return true;
}

Component* Services::find(std::type_index type) const {
  auto it = entries_.find(type);
  return it == entries_.end() ? nullptr : it->second.get();
}

void Services::reportMissing(std::type_index type) {
  if (reported_.insert(type).second)
    engine_.log("services: no " + readableName(type) + " in this run; the scene builder must add one");
  assert(!"a service is missing (see the log line above)");
}

}  // namespace bh
