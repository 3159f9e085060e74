/*
 * Makes a piece of armour fasten itself to a limb it touches. A contact with a limb named as
 * armorPiece says leads to Attach, which lines the piece up and joins it to the limb's body.
 * Nocollide keeps the piece from bumping into limbs, other armour and what the wearer's hand
 * holds. SpawnOtherParts creates a second piece and sets it up from the fields kept here for it.
 */
#include "bodies/armour/armor_parachute.h"

#include "bodies/grip/grip_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "core/no_collide.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/images.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/catalog/catalog_behaviour.h"
#include "interaction/catalog/spawnable_asset.h"

namespace game {
namespace {

std::string TextForm(const GameObject& object) { return object.Name() + " (GameObject)"; }

}  // namespace

COMPONENT(ArmorParachute) {
  type.Saved(FIELDS(armorPiece, armorTier, stabResistance, otherName, otherSprite, otherPiece, otherResist,
                    otherTier));
  type.Operations(METHODS(SpawnOtherParts));
  type.Receives<msg::OnCollisionEnter2D>(&ArmorParachute::OnCollisionEnter2D);
  type.Receives<msg::OnCollisionExit2D>(&ArmorParachute::OnCollisionExit2D);
}

void ArmorParachute::OnFirstFrame() {
  // Worn things are not for hands.
  if (const auto body = object->GetComponent<PhysicalBehaviour>()) body->HoldingPositions.clear();
}

void ArmorParachute::OnFrame() {
  // Attach makes the joint, and its connected body is that of the limb worn on; if that limb has
  // no GripBehaviour, there is nothing held to pass through.
  if (!equipped || !joint) return;
  const Ref<Rigidbody> wearer = joint->ConnectedBody();
  if (!wearer) return;
  const auto hand = wearer->object->GetComponent<GripBehaviour>();
  if (hand && hand->isHolding && hand->CurrentlyHolding) Nocollide(hand->CurrentlyHolding->object);
}

void ArmorParachute::OnCollisionEnter2D(const Collision& collision) {
  const Ref<GameObject> other = collision.object;
  if (other->GetComponent<ArmorParachute>()) Nocollide(other);
  const auto limb = other->GetComponent<LimbBehaviour>();
  if (limb) {
    Nocollide(other);
    LogInfo("{} {}", TextForm(*other), armorPiece);
    if (!equipped && other->Name() == armorPiece) {
      LogInfo("attach");
      Attach(limb);
    }
  }
  if (!equipped) return;
  // Attach has set equipped by now, so the contact that puts the piece on goes on to Loosen too.
  // Later a limb with a body does so at any speed, and another body when its x velocity reaches
  // stabResistance: with 5, a body at 6 does and one at 4 doesn't.
  if (!collision.body || (!limb && collision.body->Velocity().x < stabResistance)) return;
  Loosen();
}

void ArmorParachute::OnCollisionExit2D(const Collision& /*collision*/) {
  const auto body = object->GetComponent<Rigidbody>();
  if (body && body->Type() == BodyType::Kinematic) Loosen();
}

void ArmorParachute::Loosen() {
  // This doesn't take the piece off: equipped and the joint stay, and the piece is handed back to
  // physics with the joint holding it.
  object->SetParent(nullptr);
  if (const auto body = object->GetComponent<Rigidbody>()) body->SetType(BodyType::Dynamic);
  if (joint) joint->enabled = true;
}

void ArmorParachute::Attach(Ref<LimbBehaviour> limb) {
  const auto sprite = object->GetComponent<SpriteRenderer>();
  const auto limbSprite = limb->object->GetComponent<SpriteRenderer>();
  if (sprite && limbSprite) {
    sprite->sortingLayer = limbSprite->sortingLayer;
    sprite->sortingOrder = limbSprite->sortingOrder + 1;
  }
  equipped = true;

  // Kinematic while it is being placed, so that forces don't move it before the joint is there to
  // hold it. The object must have a Rigidbody.
  const auto body = object->GetComponent<Rigidbody>();
  body->SetType(BodyType::Kinematic);
  // Put on as if it were part of the limb, and then let go of, so that it keeps the limb's pose and scale.
  object->SetParent(limb->object);
  object->SetLocalRotation(0);
  object->SetLocalPosition({});
  object->SetLocalScale({1, 1});
  object->SetParent(nullptr);

  if (!joint) joint = object->AddComponent<FixedJoint>();
  joint->SetDampingRatio(1);
  joint->SetFrequency(0);
  joint->SetConnectedBody(limb->object->GetComponent<Rigidbody>());
  // Zero anchors on both sides keep the origin of the piece on the origin of the limb.
  joint->SetAnchor({});
  joint->SetConnectedAnchor({});
  joint->enabled = true;
  body->SetType(BodyType::Dynamic);
}

void ArmorParachute::Nocollide(Ref<GameObject> other) {
  // One for each object: a contact or a frame that asks again changes nothing.
  std::erase_if(passedThrough, [](Ref<GameObject> seen) { return !seen; });
  // The colliders are gathered on the first call for an object; later calls stop here, which
  // matters because OnFrame asks on each frame while something is held. Colliders that either side
  // gains afterwards aren't in the pair.
  if (!passedThrough.insert(other).second) return;
  const auto pair = object->AddComponent<NoCollide>();
  for (Ref<Collider> collider : object->GetComponentsInChildren<Collider>())
    pair->NoCollideSetA.push_back(collider);
  for (Ref<Collider> collider : other->GetComponentsInChildren<Collider>())
    pair->NoCollideSetB.push_back(collider);
}

void ArmorParachute::SpawnOtherParts() {
  if (!CatalogBehaviour::Main) return;
  const Asset<SpawnableAsset> item = CatalogBehaviour::Main->GetSpawnable(otherName);
  if (!item || !item->Prefab) return;
  const Ref<GameObject> other = Instantiate(item->Prefab, object->Position(), object->Rotation());
  other->SetName(otherName);
  if (const auto sprite = other->GetComponent<SpriteRenderer>()) {
    const auto own = object->GetComponent<SpriteRenderer>();
    if (!otherSprite.empty())
      sprite->sprite = Utils::LoadSprite(otherSprite, FilterMode::Point);
    else if (own)
      sprite->sprite = own->sprite;
  }
  // The prefab may carry an ArmorParachute already; its values are then replaced, and no second
  // one is added.
  const auto armour = other->GetOrAddComponent<ArmorParachute>();
  armour->stabResistance = otherResist;
  armour->armorPiece = otherPiece;
  armour->armorTier = otherTier;
  Utils::FixColliders(other);
}

}  // namespace game
