#pragma once
// The store's part of the simulator's dump (and of the web page's probe).

namespace bh {
class Store;
}

namespace bh::sim {

class JsonWriter;

/// "store": every key present in the store, with its value.
void writeStore(JsonWriter& j, const Store& store);

}  // namespace bh::sim
