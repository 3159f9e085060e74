// What shows on a body: its outline, its effects, bullet hits and decals.

#include "core/global.h"
#include "core/messages.h"
#include "core/outline.h"
#include "core/physical/body_effects.h"
#include "core/physical/physical_behaviour.h"
#include "core/pools/object_pool.h"
#include "core/utils/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"
#include "interaction/arrange/serialised_layer.h"
#include "weapons/ballistics/shot.h"
#include "world/environment/decals/decal_controller.h"

namespace game {
namespace {

// At one roll per step, a body that stays fast enough is washed after 20 steps on average.
constexpr float kWashOffChance = 0.05f;  // per physics step
// Compared with a squared length, so the speed that must be exceeded is about 1.41.
constexpr float kWashOffSpeedSquared = 2;

// The floor at 0 matters because a negative base with a fractional exponent gives NaN.
float ImpactScale(float damage) { return std::pow(Max(damage, 0), 0.6f); }
// Halved after the clamp, so the result lies between 0.05 and 1.5. Damage 32 gives a scale of 8,
// and 8 / 6 * 0.5 is about 0.67.
float EntrySize(float damage) { return Clamp(ImpactScale(damage) / 6, 0.1f, 3) * 0.5f; }
// The same damage of 32 gives 8 / 3, about 2.67: four times the entry size, as long as neither
// clamp applies.
float ExitSize(float damage) { return Clamp(ImpactScale(damage) / 3, 0.1f, 4); }

}  // namespace

// ---- Outline and drawing order

void PhysicalBehaviour::SetShowOutline(bool show) {
  // Keeps the outcome, not the request: the flag stays false when the body has no outline or the
  // player has turned outlines off.
  showOutline = show && HasOutline && UserPreferenceManager::Current().ShowOutlines;
  // Made on demand: most bodies are never pointed at, and a child has to be carried along in every step.
  if (showOutline && !outlineSpriteRenderer && Of(object) && !object->isStatic)
    outlineSpriteRenderer = CreateOutline(*spriteRenderer, Global::main->SelectionOutlineMaterial);
  if (!outlineSpriteRenderer) return;
  if (showOutline) FitOutline(*outlineSpriteRenderer, *spriteRenderer);
  outlineSpriteRenderer->object->SetActive(showOutline);
}

// Having no outline is normal until SetShowOutline makes one, so the warning is kept for bodies
// that it would never make one for.
void PhysicalBehaviour::RefreshOutline() {
  if (outlineSpriteRenderer)
    FitOutline(*outlineSpriteRenderer, *spriteRenderer);
  else if (!Of(object) || object->isStatic)
    LogWarning("Attempt to refresh outline before outline initialisation");
}

void PhysicalBehaviour::OnDrop() {
  if (const auto layer = object->GetComponent<SerialisedLayerBehaviour>()) layer->RestoreOriginalSorting();
}

// ---- Effects

void PhysicalBehaviour::ShowSpawnParticles() {
  BodyEffects::Attach(*this, Load<Prefab>("Prefabs/SpawnParticles"));
}

BodyEffects& PhysicalBehaviour::Effects() {
  if (!effects) effects = std::make_unique<BodyEffects>(*this);
  return *effects;
}

void PhysicalBehaviour::UpdateEffects(float seconds) {
  // Need is tested only until the effects exist. From then on they are updated on each call, even
  // when nothing needs them any more.
  if (effects || BodyEffects::AreNeededBy(*this)) Effects().Update(seconds);
}

// ---- Bullet hits

void PhysicalBehaviour::Shot(const game::Shot& shot) {
  PlayClipOnce(Utils::PickRandom(OverrideShotSounds));
  ShowImpact(shot, EntrySize(shot.damage));
}

void PhysicalBehaviour::ExitShot(const game::Shot& shot) { ShowImpact(shot, ExitSize(shot.damage)); }

void PhysicalBehaviour::ShowImpact(const game::Shot& shot, float size) {
  if (!Properties || !Properties->ShotImpact) return;
  const Ref<GameObject> effect = SpawnEffect(Properties->ShotImpact, shot.point);
  if (!effect) return;
  effect->SetLocalScale(effect->LocalScale() * size);
  effect->SetUp(shot.normal);
  // Sent last, so that listeners receive an effect that is already scaled and turned.
  object->Broadcast<msg::OnImpactCreated>(effect);
}

// ---- Decals

void PhysicalBehaviour::Decal(const DecalInstruction& instruction) {
  if (!DisplayBloodDecals || !UserPreferenceManager::Current().Decals) return;
  // A layer that exists hears the message itself.
  for (Ref<DecalControllerBehaviour> layer : decalControllers)
    if (layer && layer->DecalDescriptor == instruction.type) return;

  // This layer was made too late to hear the message, so it is handed the instruction directly.
  // Its type is set first, and is also what later calls match on.
  const Ref<DecalControllerBehaviour> layer = object->AddComponent<DecalControllerBehaviour>();
  layer->DecalDescriptor = instruction.type;
  decalControllers.push_back(layer);
  layer->Decal(instruction);
}

// Empties the layers but keeps them listed, so a later decal of the same type finds its layer
// instead of adding another.
void PhysicalBehaviour::ClearAllDecals() {
  for (Ref<DecalControllerBehaviour> layer : decalControllers)
    if (layer) layer->Clear();
}

void PhysicalBehaviour::WashOffDecals() {
  if (decalControllers.empty() || LengthSquared(rigidbody->Velocity()) <= kWashOffSpeedSquared) return;
  if (Utils::Chance(kWashOffChance)) ClearAllDecals();
}

}  // namespace game
