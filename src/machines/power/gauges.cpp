#include "machines/power/gauges.h"

#include <fmt/format.h>

#include "core/physical/physical_behaviour.h"
#include "engine/reflect/describe.h"
#include "engine/render/text/world_text.h"
#include "machines/damage/damagable_machinery.h"

namespace game {
namespace {

constexpr float kNeedlePull = 150;      // how hard the spring pulls, against the needle's weight
constexpr float kNeedleDamping = 0.1f;  // of its speed that is left after a second
constexpr float kLabelTurn = 90;        // degrees between a needle's angle and the place of its label

}  // namespace

COMPONENT(GaugeBehaviour) {
  type.Authored(FIELDS(GaugeLabelPrefab, Arm, GaugeCenter));
  type.Saved(FIELDS(MinAngle, MaxAngle, GaugeRadius, LabelOffset, LabelCount));
}

void GaugeBehaviour::OnCreate() { damagableMachinery = object->GetComponent<DamagableMachineryBehaviour>(); }

void GaugeBehaviour::OnFirstFrame() { CreateLabels(); }

// The count comes from saved files: it divides, and it says how many labels to make.
void GaugeBehaviour::CreateLabels() {
  LabelCount = Clamp(LabelCount, kLeastLabels, kMostLabels);
  if (!GaugeLabelPrefab || !GaugeCenter) return;
  for (int i = 0; i < LabelCount; ++i) {
    const float position = static_cast<float>(i) / (LabelCount - 1);
    const float angle = MinAngle + position * (MaxAngle - MinAngle) + kLabelTurn;
    const Ref<GameObject> label = Instantiate(GaugeLabelPrefab, GaugeCenter);
    label->SetLocalPosition((GaugeRadius - LabelOffset) * FromAngle(angle));
    if (const Ref<WorldText> text = label->GetComponent<WorldText>())
      text->SetText(GetDisplayValueFor(position));
  }
}

void GaugeBehaviour::OnFrame() {
  const bool broken = damagableMachinery && damagableMachinery->Destroyed;
  const float target = broken ? 0 : GetProgress();
  const float dt = Time::Delta();
  armVel += (target - armPos) * dt;
  armPos += armVel * dt * kNeedlePull;
  armVel *= std::pow(kNeedleDamping, dt);
  armPos = Clamp01(armPos);
  SetArm(armPos);
}

void GaugeBehaviour::SetArm(float position) {
  if (Arm) Arm->SetLocalRotation(MinAngle + Clamp01(position) * (MaxAngle - MinAngle));
}

std::string GaugeBehaviour::Tens(float value) { return fmt::format("{}", RoundToInt(value / 10) * 10); }

// ---- The three gauges

COMPONENT(PowerGaugeBehaviour) { type.Authored(FIELDS(PhysicalBehaviour, MaxChargeDisplay)); }

float PowerGaugeBehaviour::GetProgress() const {
  // A charge below 0, such as an inverted wire leaves, would make the needle not a number.
  return ChargeFunction(Max(PhysicalBehaviour->Charge() / MaxChargeDisplay, 0));
}

std::string PowerGaugeBehaviour::GetDisplayValueFor(float position) const {
  return Tens(Square(position) * MaxChargeDisplay);
}

COMPONENT(PressureGaugeBehaviour) {}

COMPONENT(TemperatureGaugeBehaviour) { type.Authored(FIELDS(PhysicalBehaviour, MaxTemperatureDisplay)); }

float TemperatureGaugeBehaviour::GetProgress() const {
  return TempFunction(PhysicalBehaviour->Temperature / MaxTemperatureDisplay);
}

std::string TemperatureGaugeBehaviour::GetDisplayValueFor(float position) const {
  return Tens(position * MaxTemperatureDisplay);
}

}  // namespace game
