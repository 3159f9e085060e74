/*
 * Shows bodies that are inside one portal as pictures at the other. Entering the first trigger
 * makes a ghost sprite, files it under its body in passingThrough and puts the body on the portal
 * layer; leaving the second trigger undoes all this. Before each draw the ghosts are placed from
 * the current pose of their bodies. The map is the shared state: frames clear out bodies that were
 * deleted, and destroying the portal ends the passages still open.
 */
#include "machines/mechanisms/portal.h"

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "state/skip_serialisation.h"
#include "world/maps/props/trigger_event.h"

namespace game {
namespace {

/// A person's limbs enter one after another: the gate is heard once for them all.
constexpr float kLeastTimeBetweenPassageSounds = 0.25f;  // seconds

}  // namespace

COMPONENT(PortalBehaviour) {
  type.Authored(FIELDS(OtherEnd, EntryTriggerEvent, ExitTriggerEvent, Mask, OnPassage));
  type.Operations(METHODS(StartPassage, StartExit));
}

COMPONENT(PortalTraversingBehaviour) {
  // A copy of a passing body is no longer in the gate, and keeps its own layer.
  type.Mark(SkipSerialisationAttribute{});
}

void PortalBehaviour::OnFirstFrame() {
  // The callbacks hold a reference and test it, so a trigger that outlives its portal calls
  // nothing on it.
  const Ref<PortalBehaviour> self = this;
  if (EntryTriggerEvent)
    EntryTriggerEvent->SetOnEnter([self](Ref<Collider> collider) {
      if (self) self->StartPassage(collider);
    });
  if (ExitTriggerEvent)
    ExitTriggerEvent->SetOnExit([self](Ref<Collider> collider) {
      if (self) self->StartExit(collider);
    });
}

void PortalBehaviour::StartPassage(Ref<Collider> collider) {
  if (!collider) return;
  const Ref<PhysicalBehaviour> body = PhysicalBehaviour::Of(collider->object);
  // A body already on its way through gets no second ghost when another of its colliders enters.
  if (!body || passingThrough.contains(body)) return;

  const Ref<GameObject> ghostObject = CreateObject(collider->object->Name() + " ghost");
  const Ref<SpriteRenderer> ghost = ghostObject->AddComponent<SpriteRenderer>();
  if (const SpriteRenderer* skin = body->spriteRenderer.Get()) {
    ghost->sprite = skin->sprite;
    ghost->flipX = skin->flipX;
    ghost->flipY = skin->flipY;
    ghost->sortingOrder = skin->sortingOrder;
  }
  ghost->masked = true;
  ghost->sortingLayer = Mask;
  passingThrough.Add(body, ghost);

  // Leaving only disables this component, so a later passage finds it again, with the layer it
  // recorded when it was first created.
  body->object->GetOrAddComponent<PortalTraversingBehaviour>()->enabled = true;
  // The last time starts at minus infinity, so the first passage is heard at once.
  if (Time::Now() - lastPassageSound >= kLeastTimeBetweenPassageSounds) {
    lastPassageSound = Time::Now();
    OnPassage();
  }
}

void PortalBehaviour::StartExit(Ref<Collider> collider) {
  const Ref<PhysicalBehaviour> body = collider ? PhysicalBehaviour::Of(collider->object) : nullptr;
  const Ref<SpriteRenderer>* ghost = body ? passingThrough.Find(body) : nullptr;
  if (ghost) {
    // The ghost is destroyed before the entry is removed, since the pointer leads into the map.
    if (*ghost) Destroy(ghost->Get()->object);
    passingThrough.Remove(body);
  }
  const Ref<PortalTraversingBehaviour> traversing =
      body ? body->object->GetComponent<PortalTraversingBehaviour>() : nullptr;
  if (traversing)
    traversing->enabled = false;
  else
    LogWarning("Attempt to disable a PortalTraversingBehaviour but it doesn't exist :(");
}

Ref<SpriteRenderer> PortalBehaviour::GhostOf(Ref<PhysicalBehaviour> body) const {
  const Ref<SpriteRenderer>* ghost = passingThrough.Find(body);
  return ghost ? *ghost : nullptr;
}

// Either argument may be gone already; the other is still dealt with.
void PortalBehaviour::EndPassage(Ref<PhysicalBehaviour> body, Ref<SpriteRenderer> ghost) {
  if (ghost) Destroy(ghost->object);
  if (!body) return;
  if (const Ref<PortalTraversingBehaviour> traversing =
          body->object->GetComponent<PortalTraversingBehaviour>())
    traversing->enabled = false;
}

void PortalBehaviour::OnFrame() {
  // A body deleted on its way through never reaches the exit: its ghost goes with it.
  SmallVector<Ref<PhysicalBehaviour>, 4> gone;
  // Dead entries are only noted here and removed after the loop, so that the map does not change
  // while it is walked.
  for (const auto& [body, ghost] : passingThrough) {
    if (body) continue;
    if (ghost) Destroy(ghost->object);
    gone.push_back(body);
  }
  for (const Ref<PhysicalBehaviour>& body : gone) passingThrough.Remove(body);
}

void PortalBehaviour::OnBeforeDraw() {
  if (!OtherEnd) return;
  const GameObject& exit = *OtherEnd->object;
  for (const auto& [body, ghost] : passingThrough) {
    if (!body || !ghost) continue;
    const GameObject& passing = *body->object;
    // Both coordinates are negated on the way out: a body at (-1, 0.5) in this portal's space is
    // shown at (1, -0.5) in the other's. The direction is negated as well, so the picture makes
    // the same half turn as its position.
    const Vec2 local = object->InverseTransformPoint(passing.Position());
    const Vec2 facing = object->InverseTransformDirection(-passing.Right());
    GameObject& picture = *ghost->object;
    picture.SetPosition(exit.TransformPoint(-local));
    picture.SetRight(exit.TransformDirection(facing));
    picture.SetLocalScale(passing.WorldScale());
  }
}

void PortalBehaviour::OnDestroy() {
  // A portal deleted mid-passage lets its bodies go back to their own layer.
  for (const auto& [body, ghost] : passingThrough) EndPassage(body, ghost);
  passingThrough.clear();
}

// Must run before the layer is changed in OnEnable, or the portal layer would be recorded as the
// one to go back to.
void PortalTraversingBehaviour::OnCreate() {
  OriginalLayer = object->GetLayer();
  PortalLayer = Layer::Portal;
}

void PortalTraversingBehaviour::OnEnable() {
  object->SetLayer(PortalLayer);
  LogInfo("{} is now on layer {}", object->Name(), static_cast<int>(object->GetLayer()));
}

void PortalTraversingBehaviour::OnDisable() { object->SetLayer(OriginalLayer); }

}  // namespace game
