#include "world/maps/wind_controller.h"

#include "engine/reflect/describe.h"
#include "engine/render/particles/wind_zone.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"

namespace game {
namespace {

/// Noise units per second of game time: the wind changes over tens of seconds.
constexpr float kTempo = 0.05f;
/// Degrees per frame at most.
constexpr float kMostVeer = 0.5f;
const Symbol kWind("_Wind");

}  // namespace

COMPONENT(WindControllerBehaviour) {
  type.Authored(FIELDS(BaseStrength));
  type.Runtime(FIELDS(windZone));
}

void WindControllerBehaviour::OnCreate() { windZone = object->GetComponent<WindZone>(); }

void WindControllerBehaviour::OnFrame() {
  if (!windZone) return;
  const float a = Time::Now() * kTempo;
  windZone->strength = BaseStrength * PerlinNoise(a, 5253.294f);
  windZone->heading += (2 * PerlinNoise(-57.1532f, -a) - 1) * kMostVeer;
  Shader::Globals().SetVector(kWind, WindZone::Acceleration());
}

void WindControllerBehaviour::OnDestroy() { Shader::Globals().SetVector(kWind, Vec2{}); }

}  // namespace game
