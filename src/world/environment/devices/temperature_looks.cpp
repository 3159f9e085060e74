#include "world/environment/devices/temperature_looks.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

const Symbol kProgress("_Progress");

}  // namespace

COMPONENT(GlowingHotMetalBehaviour) { type.Saved(FIELDS(UpperTemperatureBound)); }

void GlowingHotMetalBehaviour::OnCreate() {
  body = object->GetComponent<PhysicalBehaviour>();
  spriteRenderer = object->GetComponent<SpriteRenderer>();
  const bool glows =
      spriteRenderer && spriteRenderer->material && spriteRenderer->material->name == "GlowingMetal";
  if (!glows) LogWarning("Incorrect material set on {}", object->Name());
}

// The sprite's texture reaches the shader on its own, atlas or not.
void GlowingHotMetalBehaviour::OnBeforeDraw() {
  if (!body || !spriteRenderer) return;
  spriteRenderer->values.SetFloat(kProgress, Square(Clamp01(body->Temperature / UpperTemperatureBound)));
}

COMPONENT(VertexColourBasedOnTemperatureBehaviour) {
  type.Authored(FIELDS(Gradient, PhysicalBehaviour, SpriteRenderer, TemperatureRange));
}

void VertexColourBasedOnTemperatureBehaviour::OnFrame() {
  if (!SpriteRenderer->IsVisible()) return;
  const float position =
      (PhysicalBehaviour->Temperature - TemperatureRange.x) / (TemperatureRange.y - TemperatureRange.x);
  SpriteRenderer->color = Gradient.Evaluate(Clamp01(position));
}

}  // namespace game
