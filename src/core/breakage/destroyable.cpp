/*
 * Turns collisions, shots, explosion fragments and heat into a call of Break, once the handler for
 * that cause has checked its threshold and given way to an explosive that answers it. Break rolls
 * the overall chance, sets `broken` so that it succeeds only once, and creates the debris.
 * OnDebrisCreated then marks and scales the debris, passes on motion and condition, and settles
 * what becomes of the original and its undo entry. The two static helpers use nothing of the
 * component, so they also serve for debris made in another way.
 */
#include "core/breakage/destroyable.h"

#include <algorithm>

#include "core/behaviours/audio_source_time_scale.h"
#include "core/behaviours/event_triggers.h"
#include "core/breakage/debris_component.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/contacts.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "state/undo.h"
#include "weapons/ballistics/shot.h"
#include "weapons/explosions/explosive_behaviour.h"

namespace game {
namespace {

constexpr size_t kMaxContacts = 8;
constexpr float kShotBreakDelay = 0.05f;  // seconds
constexpr float kShotDamagePerSpeed = 20;
constexpr float kInheritedSpin = 0.2f;
/// So many pieces each get all of the charge; more of them share it.
constexpr int kPiecesPerCharge = 4;

void InheritMotion(const Rigidbody& ancestor, Vec2 velocity, const GameObject& debris) {
  // Caps the sum of the ancestor's motion and the added velocity: at an ancestor speed of 10, a
  // piece that would get 13 gets 10. An ancestor at rest leaves its pieces at rest.
  const float topSpeed = Length(ancestor.Velocity());
  for (Ref<Rigidbody> piece : debris.GetComponentsInChildren<Rigidbody>()) {
    // The velocity is taken at the place of the piece, so a spinning ancestor flings its outer
    // pieces faster, up to the cap.
    piece->SetVelocity(ClampLength(velocity + ancestor.VelocityAt(piece->Position()), topSpeed));
    piece->SetAngularVelocity(kInheritedSpin * ancestor.AngularVelocity());
    piece->object->GetOrAddComponent<AudioSourceTimeScaleBehaviour>();
  }
}

void InheritCondition(const PhysicalBehaviour& original, const GameObject& debris) {
  const Found<PhysicalBehaviour> pieces = debris.GetComponentsInChildren<PhysicalBehaviour>();
  // The division drops the remainder: 7 pieces make 1 share and each gets the full charge, while
  // 10 make 2 shares and each gets half. Max keeps fewer than 4 pieces from giving 0, which is
  // divided by below.
  const int shares = Max(1, static_cast<int>(pieces.size()) / kPiecesPerCharge);
  for (Ref<PhysicalBehaviour> piece : pieces) {
    if (original.OnFire()) {
      piece->Ignite(true);
      // The flames go on as they were, rather than starting again from a spark.
      piece->BurnIntensity = Max(piece->BurnIntensity, original.BurnIntensity);
    }
    piece->SetCharge(original.Charge() / static_cast<float>(shares));
    if (original.SimulateTemperature && piece->SimulateTemperature) piece->Temperature = original.Temperature;
  }
}

}  // namespace

COMPONENT(DestroyableBehaviour) {
  type.Authored(FIELDS(OverallChance, ShotBreakChance, MinimumImpactForce, MinimumShotDamage,
                       MinimumExplosionFragmentDamage, TemperatureLimit, ReactToCollision, ReactToBullets,
                       ReactToExplosions));
  type.Authored(FIELDS(DebrisPrefab, VelocityAncestor, RestoreIncomingVelocityWhenDestroyedRatio,
                       DestroyWhenBroken, TransferUndoRegistry, OnBreak));
  type.Operations(METHODS(Break));
  type.Receives<msg::OnFragmentHit>(&DestroyableBehaviour::OnFragmentHit);
  type.Receives<msg::Shot>(&DestroyableBehaviour::Shot);
  type.Receives<msg::Break>(&DestroyableBehaviour::Break);
  type.Receives<msg::OnCollisionEnter2D>(&DestroyableBehaviour::OnCollision);
  // A lasting contact counts as well, so pressure that builds up after the first touch can still
  // break the object.
  type.Receives<msg::OnCollisionStay2D>(&DestroyableBehaviour::OnCollision);
}

void DestroyableBehaviour::OnCreate() { phys = object->GetComponent<PhysicalBehaviour>(); }

void DestroyableBehaviour::OnFrame() {
  // The negated comparison also turns away a temperature that is not a number, which `<` would let
  // through.
  if (!phys || !phys->SimulateTemperature || !(phys->Temperature >= TemperatureLimit)) return;
  const auto explosive = object->GetComponent<ExplosiveBehaviour>();
  // An explosive whose own limit has been passed is left to deal with the heat. One that needs
  // more heat does not hold up the break. This runs on every frame, so while the heat lasts a
  // failed OverallChance is rolled again.
  if (!explosive || explosive->TemperatureLimit < phys->Temperature) Break({});
}

void DestroyableBehaviour::OnCollision(const Collision& collision) {
  if (!ReactToCollision || broken) return;
  // Looks at no more than the first 8 points, however many the contact has.
  const auto contacts = collision.contacts.first(Min(collision.contacts.size(), kMaxContacts));
  if (Utils::GetMinImpulse(contacts) < MinimumImpactForce) return;

  const auto explosive = object->GetComponent<ExplosiveBehaviour>();
  if (explosive && explosive->ImpactForceThreshold > 0) return explosive->ForceImmediateExplosion();

  RestoreVelocityOf(PhysicalBehaviour::Of(collision.object));
  // Without a body of its own, the object counts as standing still.
  const Vec2 ownVelocity = collision.ownBody ? collision.ownBody->Velocity() : Vec2{};
  Break(ownVelocity - collision.relativeVelocity);
}

void DestroyableBehaviour::RestoreVelocityOf(Ref<PhysicalBehaviour> striker) const {
  if (!striker || !striker->rigidbody->IsDynamic()) return;
  Rigidbody& body = *striker->rigidbody;
  // The impact has already slowed the striker by now. If it went from 10 to 2, a ratio of 0.5 sets
  // it to 6.
  body.SetVelocity(
      Lerp(body.Velocity(), striker->GetPreviousVel(), RestoreIncomingVelocityWhenDestroyedRatio));
}

void DestroyableBehaviour::OnFragmentHit(float force) {
  if (!ReactToExplosions || force < MinimumExplosionFragmentDamage) return;
  const auto explosive = object->GetComponent<ExplosiveBehaviour>();
  if (explosive && explosive->ExplodesOnFragmentHit) return explosive->ForceImmediateExplosion();
  Break({});
}

void DestroyableBehaviour::Shot(const game::Shot& shot) {
  if (!ReactToBullets || shot.damage < MinimumShotDamage || Random::Value() > ShotBreakChance) return;
  const auto explosive = object->GetComponent<ExplosiveBehaviour>();
  if (explosive && explosive->ShotExplodeChance > 0) return explosive->ForceImmediateExplosion();
  // A MinimumShotDamage of 15 gives 15 / 20, a speed of 0.75 against the normal.
  const Vec2 velocity = shot.normal * (-MinimumShotDamage / kShotDamagePerSpeed);
  // More shots may land during the delay, and each queues a call of its own. Once one of them has
  // broken the object, `broken` makes the rest do nothing.
  CallAfter(kShotBreakDelay, [this, velocity] { Break(velocity); });
}

void DestroyableBehaviour::Break(Vec2 velocity) {
  // A failed roll leaves `broken` unset, so a later cause gets another try.
  if (broken || Random::Value() > OverallChance) return;
  // Set before the debris exists, so that nothing its creation or OnBreak sets off can break the
  // object a second time.
  broken = true;
  OnDebrisCreated(Instantiate(DebrisPrefab, object->Position(), object->Rotation()), velocity);
  OnBreak();
}

void DestroyableBehaviour::OnDebrisCreated(Ref<GameObject> debris, Vec2 velocity) {
  debris->GetOrAddComponent<DebrisComponent>();
  // Comes before the motion is passed on, since scaling shifts the pieces and their velocity
  // depends on where they are.
  debris->SetLocalScale(object->LocalScale());
  ApplyAncestorProperties(VelocityAncestor, phys, velocity, debris);
  if (DestroyWhenBroken) {
    Destroy(object);
    // Destruction is deferred, so the object can still be asked for its root here.
    if (TransferUndoRegistry) ReplaceUndoEntryWith(object, debris);
  } else {
    object->AddComponent<ActOnDestroy>()->DestroyWith = {debris};
  }
}

void DestroyableBehaviour::ApplyAncestorProperties(Ref<Rigidbody> velocityAncestor,
                                                   Ref<PhysicalBehaviour> original, Vec2 velocity,
                                                   Ref<GameObject> debris) {
  if (!velocityAncestor) return;
  InheritMotion(*velocityAncestor, velocity, *debris);
  if (original) InheritCondition(*original, *debris);
}

void DestroyableBehaviour::ReplaceUndoEntryWith(Ref<GameObject> originalParent,
                                                Ref<GameObject> createdDebris) {
  const Ref<Entity> root = originalParent->Root();
  // May match neither kind below, or be null, which dynamic_cast passes on as null. The undo list
  // then stays as it is.
  IUndoableAction* const entry = UndoControllerBehaviour::FindRelevantAction(root);
  const Found<GameObject> pieces = createdDebris->Children();

  if (auto* creation = dynamic_cast<ObjectCreationAction*>(entry)) {
    creation->RelevantObjects = {createdDebris};
    creation->RelevantObjects.insert(creation->RelevantObjects.end(), pieces.begin(), pieces.end());
  } else if (auto* paste = dynamic_cast<PasteLoadAction*>(entry)) {
    std::vector<Ref<Entity>>& objects = paste->RelevantObjects;
    auto place = std::find(objects.begin(), objects.end(), root);
    if (place == objects.end())
      return LogWarning("Could not find Destroyable entry in pasted object collection");
    *place = createdDebris;
    // Inserting can move the vector's storage, so `place` is taken anew from each call. Each piece
    // goes in front of the one before: A, root, B with pieces 1 and 2 becomes A, 2, 1, debris, B.
    for (Ref<GameObject> piece : pieces) place = objects.insert(place, piece);
  }
}

}  // namespace game
