/*
 * A flare is lit once, by use or by a saved state on its first frame, and lighting it enables the
 * torch. The torch keeps a list of touching bodies, filled by contacts and emptied by separations.
 * New contacts are ignited at once, and the listed bodies are then heated step by step.
 */
#include "weapons/explosives/flare.h"

#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

constexpr size_t kMaxContactsPerCollider = 4;

}  // namespace

COMPONENT(TorchBehaviour) {
  type.Saved(FIELDS(TouchTemperature, TransferSpeed));
  type.Receives<msg::OnCollisionEnter2D>(&TorchBehaviour::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionExit2D>(&TorchBehaviour::OnCollisionExit2D);
}

void TorchBehaviour::OnEnable() {
  // Bodies that already touch the object send no new enter message, so they are picked up here.
  for (Ref<Collider> own : object->GetComponentsInChildren<Collider>()) {
    const ContactList contacts = own->Contacts();
    for (size_t i = 0; i < Min<size_t>(contacts.size(), kMaxContactsPerCollider); ++i)
      Register(contacts[i].collider, contacts[i].point);
  }
}

void TorchBehaviour::Register(Ref<Collider> collider, Vec2 contactPoint) {
  const Ref<PhysicalBehaviour> body = collider ? PhysicalBehaviour::Of(collider->object) : nullptr;
  // A floor is one body that never cools down: all of it would stay scorching hot.
  if (!body || body->object->isStatic) return;
  // One body may touch through several colliders; listed twice, it would heat faster than the
  // rest.
  AddUnique(currentlyColliding, body);
  body->Ignite(true, contactPoint);
}

void TorchBehaviour::OnCollisionEnter2D(const Collision& collision) {
  if (enabled && collision.body) Register(collision.collider, collision.contacts[0].point);
}

void TorchBehaviour::OnCollisionExit2D(const Collision& collision) {
  if (enabled && collision.body) std::erase(currentlyColliding, PhysicalBehaviour::Of(collision.object));
}

void TorchBehaviour::OnPhysicsStep() {
  // A body may be destroyed while it is still listed, and the loop below dereferences each entry.
  std::erase_if(currentlyColliding, [](Ref<PhysicalBehaviour> body) { return !body; });
  // With the default values, a body at 20 degrees goes to 23.8 and then to about 27.6: the steps
  // shrink as it nears the target.
  for (Ref<PhysicalBehaviour> body : currentlyColliding)
    body->Temperature = Lerp(body->Temperature, TouchTemperature, TransferSpeed);
}

COMPONENT(FlareBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(FlareAudioSource, FlareSystem, FlareTopSprite, FlareTopSystem, TorchBehaviour));
  type.Receives<msg::Use>(&FlareBehaviour::Use);
}

void FlareBehaviour::OnFirstFrame() {
  // Restores a used flare without replaying the cap flying off.
  if (Activated) Light();
}

void FlareBehaviour::Use() {
  if (std::exchange(Activated, true)) return;
  Light();
  FlareTopSystem->Play();
}

void FlareBehaviour::Light() {
  TorchBehaviour->enabled = true;
  FlareTopSprite->enabled = false;
  FlareSystem->Play();
  FlareAudioSource->Play();
}

}  // namespace game
