#pragma once
// The special balls: their templates, and the bag beside the gun that loads them.

namespace bh {
class Engine;
class GameController;
class StaticSpriteGame;
}  // namespace bh

namespace bh::content {

/// Registers the lightning, bomb and fire ball templates, built on the ordinary ball of
/// kind 0 (so they carry the same colliders), each with its own picture.
void addSpecialBallTemplates(Engine& engine, StaticSpriteGame& registry);
/// Builds the bag to the right of gc's gun with its three item icons and count texts and
/// links it to gc; gives the gun the collider that receives its taps if it has none.
void buildSpecialBallBag(Engine& engine, GameController& gc);

}  // namespace bh::content
