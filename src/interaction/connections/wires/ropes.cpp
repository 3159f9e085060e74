/*
 * Gives wooden struts their look, creaks and snap, with one clock shared between struts so that
 * many under load do not creak at once.
 */
#include "interaction/connections/wires/ropes.h"

#include "core/global.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

/// Between two creaks of any struts.
constexpr float MinTimeDeltaSeconds = 0.5f;
constexpr float kCreakingLoad = 0.1f;

struct Struts {
  // Starts far in the past, so the first creak need not wait.
  float lastStressSoundTime = -kLargestFloat;
};

}  // namespace

COMPONENT(CableBehaviour) {}
COMPONENT(RopeBehaviour) {}
COMPONENT(RigidWireBehaviour) {}
COMPONENT(WoodStrutBehaviour) {}

void WoodStrutBehaviour::Created() {
  WeakenByBurning();
  SetColor(colors::kWhite);
  lineRenderer->roundCaps = false;
}

void WoodStrutBehaviour::Tick() {
  float& last = Service<Struts>().lastStressSoundTime;
  // The clock moves on when a creak has played, not when the chance fails.
  if (Time::Now() - last > MinTimeDeltaSeconds && Creak(Global::main->WoodStrutStressClips, kCreakingLoad))
    last = Time::Now();
}

void WoodStrutBehaviour::JointBroken() { PlayBreakSound(Global::main->WoodStutSnapClips); }

}  // namespace game
