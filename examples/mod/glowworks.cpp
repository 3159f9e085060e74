#include "glowworks.h"

#include "bodies/limb/limb_behaviour.h"
#include "bodies/liquids/blood_container.h"
#include "core/physical/physical_behaviour.h"
#include "engine/render/sprite_renderer.h"
#include "interaction/input/input_system.h"
#include "mods/mod_api.h"
#include "state/optout.h"

namespace Glowworks {
namespace {

constexpr Color kGlowColour{0.43f, 0.86f, 0.37f};
constexpr float kCrateRadius = 2.5f;  // world units
constexpr float kCrateBrightness = 0.6f;
constexpr float kLimbRadius = 1.6f;
constexpr float kLimbBrightness = 0.2f;  // a person has a light on every limb
/// The name of the lights that this mod hangs on things, so that it can find them again.
constexpr const char* kGlowName = "Glowworks light";

/// A light on a child of its own, which copies leave out: whoever rebuilds the thing lights it again.
Ref<GameObject> Light(Ref<GameObject> parent, float radius, float brightness) {
  const Ref<GameObject> glow = CreateObject(kGlowName, parent);
  glow->AddComponent<Optout>();
  ModAPI::CreateLight(glow, kGlowColour, radius, brightness);
  return glow;
}

Ref<GameObject> FindLight(const GameObject& parent) {
  for (const Ref<GameObject> child : parent.Children())
    if (child->Name() == kGlowName && !child->IsBeingDestroyed()) return child;
  return nullptr;
}

}  // namespace

void GlowCrate::OnFirstFrame() {
  glow = Light(object, kCrateRadius, kCrateBrightness);
  SetLit(Lit);
}

void GlowCrate::SetLit(bool lit) {
  Lit = lit;
  if (glow) glow->SetActive(Lit);
  const Pictures& pictures = Pictures::Get();
  if (const auto renderer = object->GetComponent<SpriteRenderer>(); renderer && pictures.crate)
    renderer->sprite = Lit ? pictures.crateLit : pictures.crate;
}

void GlowBrushTool::OnSelect() {
  if (!ActiveSingleSelected) return;
  const Ref<GameObject> body = ActiveSingleSelected->object;
  if (const auto crate = body->GetComponent<GlowCrate>()) return crate->Toggle();
  if (const Ref<GameObject> light = FindLight(*body))
    Destroy(light);
  else
    Light(body, kCrateRadius, kCrateBrightness);
}

void GlowKey::OnFrame() {
  if (!InputSystem::Down(Codename)) return;
  for (const Ref<GlowCrate> crate : FindComponents<GlowCrate>()) crate->Toggle();
}

void Lumen::OnEnterLimb(LimbBehaviour& limb) const {
  if (!FindLight(*limb.object)) Light(limb.object, kLimbRadius, kLimbBrightness);
}

void Lumen::OnUpdate(BloodContainer& container) const {
  if (LimbBehaviour* limb = container.OwningLimb()) OnEnterLimb(*limb);
}

void Lumen::OnExitContainer(BloodContainer& container) const {
  if (const Ref<GameObject> light = FindLight(*container.object)) Destroy(light);
}

}  // namespace Glowworks

MOD_COMPONENT(Glowworks::GlowCrate) { type.Saved(FIELDS(Lit)); }
MOD_COMPONENT(Glowworks::GlowBrushTool) {}
MOD_COMPONENT(Glowworks::GlowKey) {}
