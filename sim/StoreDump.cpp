/*
 * Writes every store entry as a key with an int or float value inside one nested "store" JSON
 * object.
 */
#include "sim/StoreDump.h"

#include <variant>

#include "platform/store/Store.h"
#include "sim/Json.h"

namespace bh::sim {

void writeStore(JsonWriter& j, const Store& store) {
  j.key("store").beginObject();
  for (const auto& [k, v] : store.entries()) {
    j.key(k);
    if (const int* i = std::get_if<int>(&v)) j.value(*i);
    else j.value(std::get<float>(v));
  }
  j.endObject();
}

}  // namespace bh::sim
