/*
 * Sets up the glow and strength of a signal wire, and stamps the material with the time of a
 * signal.
 */
#include "machines/signals/signal_wire.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

const Symbol kGlowColour("_GlowColour");
const Symbol kTimestamp("_Timestamp");

}  // namespace

COMPONENT(SignalWireBehaviour) { type.Saved(FIELDS(Color, CanBreak)); }

void SignalWireBehaviour::SetGlowColour(LineRenderer& line, engine::Color glow) {
  line.values.SetColor(kGlowColour, glow);
}

void SignalWireBehaviour::Created() {
  SetThickness(kWidth);
  SetGlowColour(*lineRenderer, Color);
  // An unbreakable wire needs both halves: infinite joint strength here, and the refusal in
  // `Slice`.
  if (CanBreak)
    WeakenByBurning();
  else
    typedJoint->breakForce = kInfinity;
}

void SignalWireBehaviour::Slice() {
  if (CanBreak) DistanceJointWireBehaviour::Slice();
}

void SignalWireBehaviour::SendGlow() {
  // One write for each signal; no fading is worked out here frame by frame.
  if (lineRenderer) lineRenderer->values.SetFloat(kTimestamp, Time::Now());
}

}  // namespace game
