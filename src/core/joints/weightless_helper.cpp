/*
 * Takes gravity and most of the mass from a set of bodies on one message and restores them on
 * another.
 */
#include "core/joints/weightless_helper.h"

#include "core/messages.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"

namespace game {
namespace {

constexpr float kWeightlessMass = 0.02f;
constexpr float kWeightlessMassShare = 0.02f;

}  // namespace

COMPONENT(WeightlessHelper) {
  type.Authored(FIELDS(Bodies));
  type.Receives<msg::OnMakeWeightless>(&WeightlessHelper::OnMakeWeightless);
  type.Receives<msg::OnMakeWeightful>(&WeightlessHelper::OnMakeWeightful);
}

void WeightlessHelper::OnCreate() {
  // Filled in step with Bodies, as OnMakeWeightful pairs the two by index.
  for (Ref<Rigidbody> body : Bodies) originalMass.push_back(body->Mass());
}

void WeightlessHelper::OnMakeWeightless() {
  for (Ref<Rigidbody> body : Bodies) {
    if (!body) continue;
    body->SetGravityScale(0);
    // A mass of 0.5 becomes 0.02, one of 10 becomes 0.2, and one of 0.01 stays.
    body->SetMass(Max(Min(body->Mass(), kWeightlessMass), kWeightlessMassShare * body->Mass()));
  }
}

void WeightlessHelper::OnMakeWeightful() {
  for (size_t i = 0; i < Bodies.size(); ++i) {
    if (!Bodies[i]) continue;
    Bodies[i]->SetGravityScale(1);
    Bodies[i]->SetMass(originalMass.at(i));
  }
}

}  // namespace game
