/*
 * Ties a wire to the nodes at its two ends: creation adds the far node to the near node's targets,
 * an active channel that the wire shares makes it glow, and destruction takes the target out
 * again.
 */
#include "machines/activations/dormant_devices.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace game {

COMPONENT(NewUseWireBehaviour) { type.Saved(FIELDS(Channels)); }
COMPONENT(OscillatorBehaviour) { type.Saved(FIELDS(Pivot, Dampening)); }
COMPONENT(DuplicatorBehaviour) {}

void NewUseWireBehaviour::Created() {
  SignalWireBehaviour::Created();
  from = object->GetComponent<Activations::NodeBehaviour>();
  const Ref<Rigidbody> far = typedJoint->ConnectedBody();
  const auto to = far ? far->object->GetComponent<Activations::NodeBehaviour>() : nullptr;
  // A wire that returns to its own node adds no target and does not listen for a start.
  if (!from || to == from) return;
  if (to) from->Targets.push_back(target = {to, Channels});
  from->OnUseStart.Add(this, &NewUseWireBehaviour::GlowFor);
}

void NewUseWireBehaviour::Tick() {
  if (from) GlowFor(from->CurrentlyActive);
}

void NewUseWireBehaviour::GlowFor(Activations::Channel active) {
  if (Overlap(active, Channels)) SendGlow();
}

void NewUseWireBehaviour::OnDestroy() {
  SignalWireBehaviour::OnDestroy();
  if (!from) return;
  // Compares by node and channels and erases one match, so a second wire with equal values keeps
  // an entry of its own.
  const auto found = std::find(from->Targets.begin(), from->Targets.end(), target);
  if (found != from->Targets.end()) from->Targets.erase(found);
}

}  // namespace game
