#include "bodies/grip/grip_weapons.h"

#include "bodies/grip/grip_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/activations.h"
#include "engine/reflect/describe.h"
#include "interaction/arrange/serialised_layer.h"
#include "interaction/context_menu/context_menu_options.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

/// A held thing points this far below the hand, which hangs down along the forearm.
constexpr float kHeldAngle = -90;  // degrees

}  // namespace

COMPONENT(GripWeaponsBehaviour) { type.Operations(METHODS(PickUpNearestWeapon)); }

void GripWeaponsBehaviour::OnFirstFrame() {
  const auto person = object->GetComponent<PersonBehaviour>();
  if (!person) return;
  for (Ref<LimbBehaviour> limb : person->Limbs) {
    if (!limb || !limb->PhysicalBehaviour) continue;
    limb->PhysicalBehaviour->ContextMenuOptions
        ->Add(this, {"pickObject", "Pick Up Object", "Pick Up Object", [this] { PickUpNearestWeapon(); }})
        .LabelWhenMultipleAreSelected = "Pick Up Object";
  }
}

void GripWeaponsBehaviour::PickUpNearestWeapon() {
  const Found<GripBehaviour> hands = object->GetComponentsInChildren<GripBehaviour>();
  if (hands.size() < 2) return;
  for (int i : {0, 1})
    if (hands[i]->isHolding) hands[i]->DropObject();

  GripBehaviour& hand = *hands[0];
  Vec2 holding;
  const Ref<PhysicalBehaviour> candidate = hand.FindNearestHoldable(holding);
  if (!candidate) return;
  candidate->object->SetRotation(hand.object->Rotation() + kHeldAngle);

  // The hand hears what any other activation would tell it, and takes the nearest, now turned.
  const ActivationPropagation& signal = ActivationPropagation::FromUser();
  if (hand.PhysicalBehaviour) Utils::Activations::SendOnce(signal, *hand.PhysicalBehaviour);
  hand.object->Broadcast<msg::Use>(signal);

  // What the hand was told may have ended the candidate.
  if (candidate) candidate->object->GetOrAddComponent<SerialisedLayerBehaviour>()->SetMiddleOrder();
}

}  // namespace game
