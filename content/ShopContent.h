#pragma once
#include "platform/core/Template.h"

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// Coins for one ball: a bomb, a lightning ball, a fire ball (the shop's offers 0, 1, 2).
inline constexpr int kShopPrices[3] = {6, 5, 4};

/// The coin shop with its wallet, counts and three offers, linked to gc as its shopView.
void buildShopPanel(Engine& engine, GameController& gc);
/// The floating message a purchase or a refusal leaves (StaticSpriteGame's toastPrefab).
ObjectTemplate toastTemplate();

}  // namespace bh::content
