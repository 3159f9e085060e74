#include "world/environment/devices/temperature_looks.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "world/view/light_sprite.h"

namespace game {
namespace {

const Symbol kProgress("_Progress");
/// Below this glow the light is off, and costs nothing.
constexpr float kLeastLight = 0.01f;
/// The light's core lies on the metal, which should look nearly as bright as it glows even in the dark: from
/// this share of the glow on the core has its strength. Beyond that the light grows with the glow, but
/// not so much that a lit hall washes the glow out to white.
constexpr float kFullCoreAt = 0.2f;
constexpr float kCoreLight = 0.8f;
constexpr float kLightPerGlow = 0.6f;

}  // namespace

COMPONENT(GlowingHotMetalBehaviour) {
  type.Saved(FIELDS(UpperTemperatureBound));
  type.Authored(FIELDS(Light));
}

void GlowingHotMetalBehaviour::OnCreate() {
  body = object->GetComponentInParent<PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  const bool glows =
      spriteRenderer && spriteRenderer->material && spriteRenderer->material->name == "GlowingMetal";
  if (!glows) LogWarning("Incorrect material set on {}", object->Name());
}

// The sprite's texture reaches the shader on its own, atlas or not.
void GlowingHotMetalBehaviour::OnBeforeDraw() {
  if (!body || !spriteRenderer) return;
  const float progress = Square(Clamp01(body->Temperature / UpperTemperatureBound));
  spriteRenderer->values.SetFloat(kProgress, progress);
  if (!Light || !Light->SpriteRenderer) return;
  const bool lit = progress > kLeastLight;
  Light->SpriteRenderer->enabled = lit;
  if (lit) Light->SetBrightness(Min(progress / kFullCoreAt, 1) * kCoreLight + progress * kLightPerGlow);
}

COMPONENT(VertexColourBasedOnTemperatureBehaviour) {
  type.Authored(FIELDS(Gradient, PhysicalBehaviour, SpriteRenderer, TemperatureRange));
}

void VertexColourBasedOnTemperatureBehaviour::OnFrame() {
  if (!SpriteRenderer->IsVisible()) return;
  SpriteRenderer->color =
      Gradient.Evaluate(InverseLerp(TemperatureRange.x, TemperatureRange.y, PhysicalBehaviour->Temperature));
}

}  // namespace game
