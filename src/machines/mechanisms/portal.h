#pragma once

#include "core/prelude.h"
#include "engine/render/sorting.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
class TriggerEventBehaviour;

/// One end of a pair of portals. A body that enters it gets a ghost at the other end, point-mirrored through
/// it as if the body came out there; the ghost shows only inside sprite masks. Nothing is moved: the ghost is
/// a picture, and it is gone when the body leaves.
class PortalBehaviour : public Component {
 public:
  /// May be absent: the ghosts then stay where they were made.
  Ref<PortalBehaviour> OtherEnd;
  /// Entering the first starts a passage; leaving the second ends it.
  Ref<TriggerEventBehaviour> EntryTriggerEvent;
  Ref<TriggerEventBehaviour> ExitTriggerEvent;
  /// The sorting layer of the ghosts, which their masks serve.
  SortingLayer Mask = SortingLayer::Top;
  /// Raised as a body starts to pass through: for the sound of the gate.
  Event<> OnPassage;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDestroy() override;
  void StartPassage(Ref<Collider> collider);
  void StartExit(Ref<Collider> collider);

  /// The ghost of a passing body, or none.
  Ref<SpriteRenderer> GhostOf(Ref<PhysicalBehaviour> body) const;

 private:
  void EndPassage(Ref<PhysicalBehaviour> body, Ref<SpriteRenderer> ghost);

  OrderedMap<Ref<PhysicalBehaviour>, Ref<SpriteRenderer>> passingThrough;
  float lastPassageSound = -kInfinity;
};

/// Put on a body while it passes through a portal: it keeps the body on the layer "Portal" while enabled.
class PortalTraversingBehaviour : public Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Layer OriginalLayer = Layer::Default;
  Layer PortalLayer = Layer::Portal;
};

}  // namespace game
