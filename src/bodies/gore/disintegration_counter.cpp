#include "bodies/gore/disintegration_counter.h"

#include <algorithm>

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"

namespace game {

COMPONENT(DisintegrationCounterBehaviour) { type.Runtime(FIELDS(DisintegrationCount)); }

void DisintegrationCounterBehaviour::OnFirstFrame() {
  for (Ref<PhysicalBehaviour> body : object->GetComponentsInChildren<PhysicalBehaviour>())
    RegisterPseudoChild(body);
}

void DisintegrationCounterBehaviour::RegisterPseudoChild(Ref<PhysicalBehaviour> body) {
  if (!body) return;
  children.push_back(body);
  body->OnDisintegration.Add(this, [this, body] { Count(body); });
}

void DisintegrationCounterBehaviour::Count(Ref<PhysicalBehaviour> gone) {
  ++DisintegrationCount;
  // One that was destroyed after it disintegrated must not be counted in place of one that is still whole.
  const bool anyWhole = std::any_of(children.begin(), children.end(), [&](Ref<PhysicalBehaviour> body) {
    return body && body != gone && !body->isDisintegrated;
  });
  if (!anyWhole) Destroy(object->Root());
}

}  // namespace game
