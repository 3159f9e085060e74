/*
 * Works in two passes: the first adds up masses and mass-weighted positions while each body still
 * has its own rigidbody, the second swaps those for the shared one.
 */
#include "interaction/arrange/physical_object_grouper.h"

#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"

namespace game {

void PhysicalObjectGrouper::Group(std::span<const Ref<PhysicalBehaviour>> bodies) {
  if (bodies.empty()) return;
  const Ref<GameObject> group = CreateObject("Group Container " + Guid::New().ToString());
  group->SetLayer(Layer::Objects);
  const Ref<Rigidbody> shared = group->AddComponent<Rigidbody>();

  float mass = 0;
  Vec2 moment;
  for (Ref<PhysicalBehaviour> body : bodies) {
    mass += body->rigidbody->Mass();
    moment += body->object->Position() * body->rigidbody->Mass();
  }
  // Masses 1 and 3 at x 0 and 4 give 12 / 4 = 3.
  group->SetPosition(moment / mass);

  for (Ref<PhysicalBehaviour> body : bodies) {
    Destroy(std::exchange(body->rigidbody, shared));
    // Bodies under one root move together, so the later ones are already inside the group.
    if (!body->object->IsWithin(group)) body->object->Root()->SetParent(group);
  }
  shared->SetMass(mass);
  shared->SetCentreOfMass({});
}

}  // namespace game
