/*
 * Hands the subclass's poison type to limbs in two ways: straight to the limb that the syringe
 * lodges in, or through a splash when a shot, a fragment or a break message shatters it. Both use
 * the same fingerprint, drawn on the first frame. Breaking puts the splash object where the
 * syringe was, fills in its colour, poison type and fingerprint, and destroys the syringe; the
 * splash then does the poisoning itself.
 */
#include "bodies/poisons/old_syringe.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/poisons/old_syringe_explosion.h"
#include "bodies/poisons/poison_spread.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "core/physical/stabbing.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kDirection("_Direction"), kLiquidColour("_LiquidColour");

constexpr float kShotBreakDelay = 0.05f;  // seconds

}  // namespace

COMPONENT(OldSyringeBehaviour) {
  type.Saved(FIELDS(Fingerprint));
  type.Runtime(FIELDS(spriteRenderer));
  type.Receives<msg::Lodged>(&Self::Lodged);
  type.Receives<msg::Shot>(&Self::Shot);
  type.Receives<msg::ExitShot>(&Self::ExitShot);
  type.Receives<msg::Break>(&Self::Break);
  type.Receives<msg::OnFragmentHit>(&Self::OnFragmentHit);
}

std::vector<float> OldSyringeBehaviour::NewFingerprint() {
  std::vector<float> fingerprint(kFingerprintLength);
  for (float& value : fingerprint) value = Random::Range(-1, 1);
  return fingerprint;
}

void OldSyringeBehaviour::OnCreate() {
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->values.SetFloat(kDirection, 0);
}

void OldSyringeBehaviour::OnFirstFrame() {
  // The fingerprint is a saved field, so a syringe that already has values keeps them and its
  // poisons go on acting alike.
  if (Fingerprint.empty()) Fingerprint = NewFingerprint();
}

void OldSyringeBehaviour::OnBeforeDraw() {
  // The liquid takes the sprite's own colour, which is also the colour that the splash gets on
  // breaking.
  if (spriteRenderer) spriteRenderer->values.SetColor(kLiquidColour, spriteRenderer->color);
}

void OldSyringeBehaviour::Lodged(const Stabbing& stab) {
  if (!stab.victim) return;
  const Ref<LimbBehaviour> limb = stab.victim->object->GetComponent<LimbBehaviour>();
  // Lodged again in the same limb, it leaves the poison there as it is.
  if (!limb || limb->object->GetComponent(GetPoisonType())) return;
  PoisonSpreadBehaviour::Poison(*limb, GetPoisonType(), Fingerprint);
}

void OldSyringeBehaviour::Shot(const game::Shot&) { StartRoutine(BreakSoon()); }
void OldSyringeBehaviour::ExitShot(const game::Shot&) { BreakSyringe(); }
void OldSyringeBehaviour::Break(Vec2) { BreakSyringe(); }
void OldSyringeBehaviour::OnFragmentHit(float) { BreakSyringe(); }

Routine OldSyringeBehaviour::BreakSoon() {
  co_await Seconds(kShotBreakDelay);
  BreakSyringe();
}

void OldSyringeBehaviour::BreakSyringe() {
  // More than one message can ask for the break, such as an exit shot during the delay after a
  // shot. Once destruction has begun, a later one must not create a second splash.
  if (IsBeingDestroyed() || object->IsBeingDestroyed()) return;
  const Ref<GameObject> effect = Instantiate(Load<Prefab>("Prefabs/OldSyringeExplosion"), object->Position());
  if (const Ref<OldSyringeExplosionBehaviour> splash = effect->GetComponent<OldSyringeExplosionBehaviour>()) {
    splash->Colour = spriteRenderer ? spriteRenderer->color : colors::kWhite;
    splash->PoisonType = &GetPoisonType();
    splash->Fingerprint = Fingerprint;
  }
  Destroy(object);
}

}  // namespace game
