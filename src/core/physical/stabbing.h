#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/base/guid.h"

namespace engine {
class Collider;
class SliderJoint;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// One sharp edge of a body, in the body's space. The edge runs through the body's origin, so the pivot
/// must lie on the blade's line. Give `Axis` unit length and y >= 0, and put the tip at `UpperLimit`.
struct SharpAxis {
  Vec2 Axis;
  /// The two ends, in multiples of `Axis`.
  float LowerLimit = 0;
  float UpperLimit = 0;
  /// A loose end is a free tip: the blade can enter and leave there.
  bool LooseUpperLimit = false;
  bool LooseLowerLimit = false;
};

/// What "Stabbed", "Lodged" and "Unstabbed" carry.
struct Stabbing {
  Ref<PhysicalBehaviour> stabber;
  Ref<PhysicalBehaviour> victim;
  Vec2 normal;  // of the contact; on "Unstabbed", the link's direction
  Vec2 point;   // where the blade entered, in the world
};

/// A blade stuck in a body. Stabber and victim share it.
struct Penetration {
  Ref<PhysicalBehaviour> Stabber;
  Ref<PhysicalBehaviour> Victim;
  /// On the stabber's object.
  Ref<SliderJoint> Joint;
  float Duration = 0;  // seconds
  SharpAxis Axis;
  /// The stabber's first collider.
  Ref<Collider> Blade;
  /// Those of the victim's whole item that the blade passes through for as long as the link holds.
  std::vector<Ref<Collider>> RelevantColliders;
  /// Where the blade entered, in the victim's space.
  Vec2 CurrentConnectedAnchor;
  bool Active = false;
  /// The two sides have been told of its end, or are being told.
  bool isReleasing = false;

  /// The unit vector of the joint's angle. Zero once the joint is gone.
  Vec2 GetDirection() const;
  /// Where the blade entered, in the world. The victim must exist.
  Vec2 GetPoint() const;
  /// How far the tip is from where it entered; with two tips, the joint's translation.
  float GetCurrentDepth() const;
};

/// Finds a blade's victim again among the roots that a snapshot has rebuilt. None if it was not saved along.
Ref<PhysicalBehaviour> FindBodyByIdentity(const std::vector<Ref<GameObject>>& roots, const Guid& identity);

}  // namespace game
