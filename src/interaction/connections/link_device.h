#pragma once

#include "interaction/connections/hover.h"

namespace engine {
class Sprite;
}

namespace game {

class PhysicalBehaviour;

/// A connection without a joint: a device on each of two bodies and a line between them, which show only in
/// the detail view. What the link does is up to the derived class.
class LinkDeviceBehaviour : public Hover {
 public:
  /// The places of the devices, each in the space of its body.
  Vec2 LocalOffset;
  Vec2 OtherLocalOffset;
  Ref<game::PhysicalBehaviour> Other;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<LineRenderer> lineRenderer;

  /// Overrides must call these.
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 protected:
  virtual Asset<Sprite> GetDeviceSprite() const = 0;
  virtual float GetWireWidth() const = 0;
  virtual Color GetWireColor() const = 0;
  virtual Asset<Material> GetWireMaterial() const = 0;
  /// Once both devices exist. It never comes for a link that has no second body.
  virtual void AfterInitialise() = 0;

 private:
  Bounds GetVisualBounds() const override;
  bool IsMouseInsideCollider() const override;
  void OnMouseOverlapEvent(bool overlap) override;

  Ref<GameObject> CreateDevice(std::string_view name, const game::PhysicalBehaviour& body, Vec2 offset) const;
  void CreateLine();

  Ref<GameObject> source;
  Ref<GameObject> target;
};

}  // namespace game
