#pragma once

namespace bh {

class Engine;

/// Lets the page read the running game: exports bh_page_state(), which returns a JSON
/// object with the scene index ("scene"), the frames run ("frames") and every store entry
/// ("store": key to value). Call once, with the engine the page runs.
void installPageProbe(Engine& engine);

}  // namespace bh
