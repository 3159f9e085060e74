/*
 * Turns a running number into a position on a gradient and writes the colour found there.
 * `ObjectGradientAnimation` adds up frame time in its own phase and leaves the writing to
 * `SetColor`, while `ColorWave` keeps no phase and works from the game's clock just before
 * drawing.
 */
#include "core/behaviours/colour_cycles.h"

#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"

namespace game {
namespace {

float SineWave(float radians) { return std::sin(radians) * 0.5f + 0.5f; }

float Cycle(CycleType cycle, float x) {
  switch (cycle) {
    case CycleType::SineWave: return SineWave(x);
    case CycleType::SawTooth: return std::fmod(x, 1.f);
    case CycleType::Once: break;
  }
  // `Once` stops at the gradient's end: an x of 1.25 gives 1 here, but 0.25 as a saw tooth.
  return Clamp01(x);
}

}  // namespace

ENUM(CycleType, Once, SineWave, SawTooth);

COMPONENT(ObjectGradientAnimation) {
  type.Authored(FIELDS(Gradient, Tint, Speed, Offset, CycleType, ReplayOnEnable, PositionOffsetInfluence));
}

void ObjectGradientAnimation::OnEnable() {
  if (!ReplayOnEnable) return;
  phase = 0;
  Apply();
}

void ObjectGradientAnimation::OnFrame() {
  phase += Time::Delta() * Speed;
  Apply();
}

void ObjectGradientAnimation::Apply() {
  // At (2, 4) with an influence of 0.5, the phase is 3 ahead of that at the origin.
  const Vec2 shift = object->Position() * Clamp01(PositionOffsetInfluence);
  SetColor(Gradient.Evaluate(Cycle(CycleType, phase + Offset + shift.x + shift.y)) * Tint);
}

COMPONENT(SpriteGradientAnimation) { type.Authored(FIELDS(SpriteRenderer)); }

void SpriteGradientAnimation::SetColor(Color color) {
  if (SpriteRenderer) SpriteRenderer->color = color;
}

COMPONENT(ColorWave) {
  type.Authored(FIELDS(Renderer, Gradient, Duration, Offset, UseSinWave, OffsetVaration, SpeedVaration));
}

void ColorWave::OnEnable() {
  // Rolled once for each enabling, since a new roll every frame would make the colour jump.
  offsetRoll = Random::Value();
  speedRoll = Random::Value();
}

void ColorWave::OnBeforeDraw() {
  if (!Renderer || !Renderer->IsVisible() || Gradient.keys.empty() || Duration <= 0) return;
  const float x =
      Offset + Time::Now() * (speedRoll * SpeedVaration + 1) / Duration + offsetRoll * OffsetVaration;
  Renderer->color = Gradient.Evaluate(UseSinWave ? SineWave(x) : x - std::floor(x));
}

}  // namespace game
