/*
 * Counts progress up on frames and turns it into camera shake and flickering lamps on physics
 * steps, until a full count ends the event. The end sets off the explosion, sends the EMP message
 * to the bodies, switches the object off, then spawns and records the item if one is set. Progress
 * is a saved field, so a restored event can go on from where it stood.
 */
#include "world/secrets/hidden_event.h"

#include "core/behaviours/audio_source_time_scale.h"
#include "core/global.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/utils/random.h"
#include "engine/reflect/describe.h"
#include "frontend/stats/stat_manager.h"
#include "machines/lights/bulb.h"
#include "machines/lights/glowtube.h"
#include "state/serialise_instructions.h"
#include "weapons/explosions/explosion_creator.h"
#include "world/secrets/item_persistence.h"
#include "world/view/camera_shake.h"

namespace game {

COMPONENT(ep) {
  type.Authored(FIELDS(ToSpawn, duration));
  type.Saved(FIELDS(t));
}

void ep::OnFrame() {
  // Progress is a share of the duration: at 10 seconds, a frame of 0.02 seconds adds 0.002.
  t += Time::Delta() / duration;
  if (t >= 1) End();
}

void ep::OnPhysicsStep() {
  if (CameraShakeBehaviour::main)
    CameraShakeBehaviour::main->Shake(t * kShake, object->Position(), kShakeDistanceInfluence);
  // The odds on each physics step climb from 1 percent at t = 0 to 16 percent at t = 1.
  if (Random::Value() > 0.99f - 0.15f * t) Flicker();
}

void ep::Flicker() {
  // A copy, since a lamp that breaks may take its body away.
  const std::vector<Ref<PhysicalBehaviour>> bodies = Global::main->PhysicalObjectsInWorld;
  for (const Ref<PhysicalBehaviour>& body : bodies) {
    if (!body || !Utils::Chance(0.5f)) continue;
    if (const auto tube = body->object->GetComponent<GlowtubeBehaviour>()) tube->Use();
    if (const auto bulb = body->object->GetComponent<BulbBehaviour>()) bulb->Use();
  }
}

void ep::End() {
  const Vec2 position = object->Position();
  ExplosionCreator::Explode({.FragmentationRayCount = 32,
                             .Position = position,
                             .Range = 30,
                             .FragmentForce = 3500,
                             .CreateParticlesAndSound = true,
                             .EffectSize = ExplosionCreator::EffectSize::Large,
                             .DismemberChance = 0,
                             .BallisticShrapnelCount = 0});
  // Copied as in the flicker, because handling the pulse may change the world's list during the
  // loop.
  const std::vector<Ref<PhysicalBehaviour>> bodies = Global::main->PhysicalObjectsInWorld;
  for (const Ref<PhysicalBehaviour>& body : bodies)
    if (body) body->object->Send<msg::OnEMPHit>();
  // Comes before the item check, so the event is over even when there is nothing to spawn.
  object->SetActive(false);
  if (!ToSpawn) return;
  const Ref<GameObject> item = Instantiate(ToSpawn->Prefab, position);
  item->AddComponent<AudioSourceTimeScaleBehaviour>();
  item->AddComponent<SerialiseInstructions>()->OriginalSpawnableAsset = ToSpawn;
  Save();
}

void ep::Save() {
  ItemPersistence::Add(ToSpawn->name);
  StatManager::IncrementInteger(StatManager::Stat::KEYPAD, 1);
}

}  // namespace game
