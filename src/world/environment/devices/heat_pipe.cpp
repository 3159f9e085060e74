#include "world/environment/devices/heat_pipe.h"

#include "core/physical/physical_behaviour.h"
#include "core/utils/temperature.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"

namespace game {
namespace {

/// The share of the gap to the air's temperature that the pipe closes in a physics step.
constexpr float kCoolingToAir = 0.2f;
/// Where the glow is full, in degrees Celsius.
constexpr float kFullGlow = 1000;
constexpr float kWidth = 0.1f;

const Symbol kProgress("_Progress");

}  // namespace

COMPONENT(HeatPipeBehaviour) {}

void HeatPipeBehaviour::Tick() {
  PhysicalBehaviour* a = physicalBehaviour.Get();
  PhysicalBehaviour* b = otherPhysicalBehaviour.Get();
  if (a && b && a->SimulateTemperature && b->SimulateTemperature) {
    Utils::AverageTemperature(physicalBehaviour, otherPhysicalBehaviour, GetHeatTransferFactor());
    fakeCableTemperature = (a->Temperature + b->Temperature) / 2;
  }
  fakeCableTemperature = Lerp(fakeCableTemperature, PhysicalBehaviour::AmbientTemperature, kCoolingToAir);
}

void HeatPipeBehaviour::OnBeforeDraw() {
  if (lineRenderer)
    lineRenderer->values.SetFloat(kProgress, Square(Clamp01(fakeCableTemperature / kFullGlow)));
}

COMPONENT(HeatPipeTool) {}

void HeatPipeTool::OnCreate() {
  SetLook("Materials/HeatPipe", kWidth);
  WireColor = colors::kWhite;
}

void HeatPipeTool::OnJointCreate(Ref<DistanceJoint> joint) {
  AddWire<HeatPipeBehaviour>(joint, "heat pipe");
  joint->SetMaxDistanceOnly(false);
}

}  // namespace game
