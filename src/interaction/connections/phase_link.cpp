/*
 * Switches off collisions between the items at the two ends of a link and switches them on again
 * when the link goes. The colliders are gathered once, after the link is set up, and the same
 * lists serve for the release.
 */
#include "interaction/connections/phase_link.h"

#include "core/ignore_collision.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace game {
namespace {

// Starts from the root, so linking one part affects the whole item that it belongs to.
std::vector<Ref<Collider>> CollidersOfItem(const GameObject& part) {
  const Found<Collider> found = part.Root()->GetComponentsInChildren<Collider>();
  return {found.begin(), found.end()};
}

}  // namespace

COMPONENT(PhaseLinkBehaviour) {}

Asset<Sprite> PhaseLinkBehaviour::GetDeviceSprite() const { return Load<Sprite>("Sprites/PhaseLink"); }
Asset<Material> PhaseLinkBehaviour::GetWireMaterial() const { return Load<Material>("Materials/PhaseLink"); }

// Other can be used without a check, since the base class calls this only for a link that has a
// second body.
void PhaseLinkBehaviour::AfterInitialise() {
  ownColliders = CollidersOfItem(*object);
  otherColliders = CollidersOfItem(*Other->object);
  SetIgnored(true);
}

// Overrides the base method, so it must call it to remove the devices. If the link never got as
// far as AfterInitialise, the lists are empty and nothing is released.
void PhaseLinkBehaviour::OnDestroy() {
  SetIgnored(false);
  LinkDeviceBehaviour::OnDestroy();
}

// Covers every pair: three colliders against four make twelve calls. If both ends are on one item
// the lists hold the same colliders, and the comparison keeps a collider from being paired with
// itself.
void PhaseLinkBehaviour::SetIgnored(bool ignore) const {
  for (Ref<Collider> own : ownColliders)
    for (Ref<Collider> other : otherColliders)
      if (own != other) IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(own, other, ignore);
}

}  // namespace game
