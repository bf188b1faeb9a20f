#include "app/web/PageProbe.h"

#include <emscripten/emscripten.h>

#include <string>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "sim/Json.h"

namespace bh {

namespace {
Engine* probed = nullptr;

std::string pageState(Engine& engine) {
  sim::JsonWriter w;
  w.beginObject();
  w.key("scene").value(engine.sceneIndex());
  w.key("frames").value(static_cast<long long>(engine.time().frameCount));
  w.key("store").beginObject();
  for (const auto& [key, value] : engine.store().entries()) {
    w.key(key);
    std::visit([&w](auto v) { w.value(v); }, value);
  }
  w.endObject();
  w.endObject();
  return w.str();
}
}  // namespace

void installPageProbe(Engine& engine) { probed = &engine; }

}  // namespace bh

// The text lives until the next call; the page copies it out at once (UTF8ToString).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bh_page_state() {
  static std::string state;
  state = bh::probed ? bh::pageState(*bh::probed) : "{}";
  return state.c_str();
}
