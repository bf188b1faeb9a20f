#pragma once

namespace bh {

class Engine;

/// Lets the page read the running game, for a browser test that plays it with touches.
/// Exports four functions that return JSON text:
/// - bh_page_state(): the scene index ("scene"), the frames run ("frames"), the level's
///   state while one is open ("level": "level", "currentGameState", "fireTurnLeft",
///   "sumCoin", "bonusCoin", "readyToFire", "currentMatrixState", "waitForAnimation",
///   "loadFailure"), the open panels
///   as the simulator's dump lists them ("panels") and every store entry ("store").
/// - bh_page_find(name): where the topmost active object of that name shows, as the
///   simulator's `tap` finds it: {"x", "y", "width", "height"}, CSS pixels from the
///   canvas's top left, or null when it shows nothing.
/// - bh_page_plan_shot(): the shot the level checker's bot would play now: {"touch":
///   {"x", "y"} in CSS pixels, "swap": tap the gun first}, or null.
/// - bh_page_level_code(text): the code a shared link of that level text carries.
/// Call once, with the engine the page runs.
void installPageProbe(Engine& engine);

}  // namespace bh
