/*
 * Clears decal marks around the object when it touches something, and again once it has slid far
 * enough in contact. The stay handler reuses the enter handler, which records the position that
 * the next slide is measured from.
 */
#include "world/environment/decals/soap.h"

#include "engine/physics/collision.h"
#include "engine/reflect/describe.h"
#include "world/environment/decals/decal_controller.h"

namespace game {
namespace {

constexpr float kReach = 2.236068f;
constexpr float kMinDistanceBetweenSliding = 1;

}  // namespace

COMPONENT(SoapBehaviour) {
  type.Receives<msg::OnCollisionEnter2D>(&SoapBehaviour::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionStay2D>(&SoapBehaviour::OnCollisionStay2D);
}

void SoapBehaviour::OnCollisionEnter2D(const Collision& collision) {
  lastPosition = object->Position();
  // Parents are searched too, as the marks may belong to an object above the touched one.
  for (Ref<GameObject> touched = collision.object; touched; touched = touched->Parent())
    for (Ref<DecalControllerBehaviour> layer : touched->GetComponents<DecalControllerBehaviour>())
      layer->ClearAround(*lastPosition, kReach);
}

void SoapBehaviour::OnCollisionStay2D(const Collision& collision) {
  if (!lastPosition || Distance(*lastPosition, object->Position()) > kMinDistanceBetweenSliding)
    OnCollisionEnter2D(collision);
}

}  // namespace game
