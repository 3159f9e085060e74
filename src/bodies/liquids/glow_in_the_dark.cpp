/*
 * Gives its object a dim light on the first frame, sized to the body it finds there.
 */
#include "bodies/liquids/glow_in_the_dark.h"

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "mods/mod_api.h"
#include "state/optout.h"

namespace game {
namespace {

constexpr Color kGlowColour{0.08f, 0.62f, 0.28f};
constexpr float kBrightness = 0.25f;
constexpr float kRadiusFactor = 3;
constexpr float kRadiusWithoutBody = 5;

}  // namespace

COMPONENT(GlowInTheDarkBehaviour) {}

void GlowInTheDarkBehaviour::OnFirstFrame() {
  glow = CreateObject("Glow", object);
  glow->AddComponent<Optout>();
  const Ref<PhysicalBehaviour> body = object->GetComponent<PhysicalBehaviour>();
  // The root turns an area into a length: an area of 4 gives a radius of 3 * 2 = 6.
  const float radius = body ? kRadiusFactor * std::sqrt(body->ObjectArea) : kRadiusWithoutBody;
  ModAPI::CreateLight(glow, kGlowColour, radius, kBrightness);
}

}  // namespace game
