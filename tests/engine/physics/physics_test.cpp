/*
 * Binds collision, trigger and joint break messages to the probe's handlers, which count each
 * report under a short name and then pass that name to an optional callback.
 */
#include "physics_test.h"

#include "engine/reflect/describe.h"

namespace engine {

COMPONENT(PhysicsProbe) {
  type.Runtime(FIELDS(counts, firstContacts, react));
  type.Receives<msg::OnCollisionEnter2D>(&PhysicsProbe::Enter);
  type.Receives<msg::OnCollisionStay2D>(&PhysicsProbe::Stay);
  type.Receives<msg::OnCollisionExit2D>(&PhysicsProbe::Exit);
  type.Receives<msg::OnTriggerEnter2D>(&PhysicsProbe::TriggerEnter);
  type.Receives<msg::OnTriggerStay2D>(&PhysicsProbe::TriggerStay);
  type.Receives<msg::OnTriggerExit2D>(&PhysicsProbe::TriggerExit);
  type.Receives<msg::OnJointBreak2D>(&PhysicsProbe::Break);
}

void PhysicsProbe::Enter(const Collision& collision) {
  if (firstContacts.empty()) firstContacts.assign(collision.contacts.begin(), collision.contacts.end());
  Note("enter");
}

void PhysicsProbe::Note(const std::string& report) {
  ++counts[report];
  // Must stay last: the callback may destroy the probe's own object, after which its fields can't
  // be touched.
  if (react) react(report);
}

}  // namespace engine
