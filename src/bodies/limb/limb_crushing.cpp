// The end of a limb in a burst of blood and shards.

#include "bodies/blood/blood_splashes.h"
#include "bodies/gore/disintegration_counter.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "bodies/skin/limb_sprites.h"
#include "bodies/skin/skin_material_handler.h"
#include "core/breakage/shattered_object_generator.h"
#include "core/physical/physical_behaviour.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/settings/preferences.h"

namespace game {
namespace {

constexpr float kCrushWound = 15;
/// The most by which the reach of a shard's strands grows.
constexpr float kConnectRangeSpread = 0.1f;

}  // namespace

// Does nothing for a limb whose body already counts as disintegrated, so a crush that CrushSoon
// still has waiting cannot add a second burst after a collision has ended the limb.
void LimbBehaviour::Crush() {
  if (PhysicalBehaviour->isDisintegrated) return;
  InterruptAnimation();

  const Preferences& preferences = UserPreferenceManager::Current();
  // Goreless mode leaves out the burst and the shards only; the limb still disintegrates below.
  if (!preferences.GorelessMode) {
    if (Person->BloodExplosionPrefab) {
      const Ref<GameObject> burst = Instantiate(Person->BloodExplosionPrefab, object->Position());
      if (!IsAndroid) burst->GetComponent<BloodExplosionBehaviour>()->SetColor(OwnBloodColour());
    }
    if (Random::Value() < ShatteredObjectChance && preferences.ProceduralFragments &&
        ShatteredObjectGenerators)
      Shatter();
  }
  // Comes last, because the shards take their look and motion from the limb as it was.
  PhysicalBehaviour->Disintegrate();
}

// The wound shows at once, while the limb itself goes later, when the routine resumes.
void LimbBehaviour::CrushNextFrame() {
  SkinMaterialHandler->AddDamagePoint(DamageType::Dismemberment, object->Position(), kCrushWound);
  StartRoutine(CrushSoon());
}

Routine LimbBehaviour::CrushSoon() {
  // Both waits together let the current frame finish and a new step begin, so the caller can go on
  // using the limb.
  co_await EndOfFrame();
  co_await NextStep();
  Crush();
}

void LimbBehaviour::Shatter() {
  const game::SkinMaterialHandler& skin = *SkinMaterialHandler;
  // The darker of burning and rot wins: a burn of 0.3 and rot of 0.8 give the lesser of 0.7 and
  // 0.6. Full rot alone still leaves 0.5.
  const float brightness = Min(1 - PhysicalBehaviour->BurnProgress, 1 - 0.5f * skin.RottenProgress());
  std::vector<Ref<GameObject>> shards;
  const auto shatterLayer = [&](Ref<ShatteredObjectGenerator> generator) {
    if (!generator) return;
    generator->ConnectToRange += Random::Range(0, kConnectRangeSpread);
    generator->Brightness = brightness;
    shards.resize(Max(generator->PartCount, 0));
    generator->Generate(object, rigidbody, shards);
    PrepareGoreBits(shards);
  };

  // Must come before any layer is generated, so that the generators work from the sprite the limb
  // has now.
  ShatteredObjectGenerators->UpdateSprites(LimbSprites::Of(skin.renderer->sprite));
  shatterLayer(ShatteredObjectGenerators->BoneGenerator);
  if (skin.IsFleshVisible()) shatterLayer(ShatteredObjectGenerators->FleshGenerator);
  if (skin.IsSkinVisible()) shatterLayer(ShatteredObjectGenerators->SkinGenerator);
}

// Ties each shard to the limb through DestroyWith and gives it the limb's own blood colour. The
// counter is optional, and is looked up once for the whole batch.
void LimbBehaviour::PrepareGoreBits(std::span<const Ref<GameObject>> bits) {
  const auto counter = object->GetComponentInParent<DisintegrationCounterBehaviour>();
  for (Ref<GameObject> bit : bits) {
    DestroyWith.push_back(bit);
    if (counter) counter->RegisterPseudoChild(bit->GetComponent<game::PhysicalBehaviour>());
    bit->AddComponent<PseudoBloodImpactHelper>()->Color = OwnBloodColour();
  }
}

}  // namespace game
