#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

class RigidBody;

namespace detail {
struct BodyRecord;
}

/// How a collider's surface answers a contact; two surfaces combine as the larger
/// bounciness and the geometric mean of the frictions.
struct PhysicsMaterial {
  /// 0 (no bounce) to 1 (keeps all normal speed).
  float bounciness = 0;
  float friction = 0.4f;
};

/// A shape on its object, belonging to the object's RigidBody (or to an implicit static
/// body that follows the object when there is none). The enabled flag is the component's:
/// a disabled collider, or one on an inactive object, touches nothing and no query finds it.
/// Sizes and offsets are in the object's local units (scaled by its world scale).
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports onTriggerEnter and pushes nothing; a solid collider reports
  /// onCollisionEnter.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// Centre of the shape relative to the object, local units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  PhysicsMaterial material() const { return material_; }
  void setMaterial(PhysicsMaterial material);
  /// Bit mask of the layers this collider may touch, within what the layer matrix allows
  /// for its object's layer (all by default): one shape of a body can meet fewer layers
  /// than another. Queries ignore it.
  uint32_t contactLayers() const { return contactLayers_; }
  void setContactLayers(uint32_t mask);
  /// The RigidBody of its object, or nullptr (then the collider is static).
  RigidBody* attachedBody() const;

  void onEnable() override;
  void onDisable() override;

  /// The shape before scaling, for the physics world.
  struct Shape {
    bool circle = true;
    float radius = 0;
    Vec2 size;
  };
  virtual Shape shape() const = 0;

 protected:
  /// Hands the collider's new settings to the physics world.
  void settingsChanged();

 private:
  friend class Physics;
  bool trigger_ = false;
  Vec2 offset_;
  PhysicsMaterial material_;
  uint32_t contactLayers_ = 0xffffffffu;
  detail::BodyRecord* record_ = nullptr;
};

/// A circle of the given radius (local units; scaled by the larger world scale axis).
class CircleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  Shape shape() const override { return {true, radius_, {}}; }

 private:
  float radius_ = 0.5f;
};

/// An axis-aligned box in the object's frame (turns with the object).
class BoxCollider : public Collider {
 public:
  /// Full width and height, local units.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Shape shape() const override { return {false, 0, size_}; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace bh
