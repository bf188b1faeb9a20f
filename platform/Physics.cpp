/*
 * Answers with fixed values: every name maps to layer 0, every mask holds all layers, every pair
 * collides, queries return empty lists, and stepping and dispatching do nothing.
 */
#include "platform/Physics.h"

namespace bh {

// Defined ahead of the constructor and destructor because unique_ptr needs the complete type to
// delete it.
struct Physics::Impl {};

Physics::Physics(Engine&) : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
int Physics::layer(std::string_view) { return 0; }
uint32_t Physics::layerMask(std::initializer_list<std::string_view>) { return kAllLayers; }
void Physics::setLayersCollide(int, int, bool) {}
bool Physics::layersCollide(int, int) const { return true; }
std::vector<Collider*> Physics::overlapCircle(Vec2, float, uint32_t) const { return {}; }
std::vector<Collider*> Physics::overlapPoint(Vec2, uint32_t) const { return {}; }
std::vector<RaycastHit> Physics::segmentCastAll(Vec2, Vec2, uint32_t) const { return {}; }
void Physics::step(float) {}
void Physics::dispatchContacts() {}
void Physics::dispatchTap(Vec2) {}

}  // namespace bh
