/*
 * Runs the same crowd of jointed figures in the engine and in a `Yardstick`, timing a step of each
 * in turn. The engine's figures take their limbs, density, friction, motor values and places from
 * the yardstick's constants, so that the two loads stay comparable; a change to one side alone
 * would skew the ratio. Warm-up steps are thrown away, and the counters are medians over the timed
 * ones.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "yardstick.h"

namespace engine {
namespace {

constexpr int kPeople = 100;
constexpr int kWarmUpSteps = 200;
constexpr int kTimedSteps = 400;

/// Asks of physics what a living limb does: a rewritten motor, and every contact.
struct RagdollLimb : Component {
  void OnPhysicsStep() override {
    if (!hinge) return;
    hinge->SetMaxMotorTorque(Yardstick::kMotorTorque);
    hinge->SetMotorSpeed(Yardstick::kMotorGain * hinge->JointAngle());
  }
  void Feel(const Collision& collision) {
    for (const ContactPoint& contact : collision.contacts) load += contact.normalImpulse;
  }

  Ref<HingeJoint> hinge;
  float load = 0;
};

COMPONENT(RagdollLimb) {
  type.Runtime(FIELDS(hinge, load));
  // Enter, stay and exit share one handler, so a contact costs a limb the same work from its first
  // touch to its last.
  type.Receives<msg::OnCollisionEnter2D>(&RagdollLimb::Feel);
  type.Receives<msg::OnCollisionStay2D>(&RagdollLimb::Feel);
  type.Receives<msg::OnCollisionExit2D>(&RagdollLimb::Feel);
}

Ref<BoxCollider> AddBox(Ref<GameObject> object, Vec2 size, float friction) {
  const Asset<PhysicsMaterial> material = MakeAsset<PhysicsMaterial>();
  material->friction = friction;
  const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetMaterial(material);
  return box;
}

void AddPerson(b2Vec2 at) {
  const Ref<GameObject> person = CreateObject("Person");
  person->SetPosition({at.x, at.y});
  std::vector<Ref<Collider>> limbs;
  // `limb.parent` is an index into `limbs`, which holds just the limbs built so far, so a parent
  // must come before its children in `kLimbs`.
  for (const Yardstick::Limb& limb : Yardstick::kLimbs) {
    const Ref<GameObject> object = CreateObject("Limb", person);
    object->SetLocalPosition({limb.x, limb.y});
    const Ref<Rigidbody> body = object->AddComponent<Rigidbody>();
    body->SetMass(Yardstick::kDensity * limb.w * limb.h);
    body->SetAngularDrag(0);
    // A body that fell asleep would drop out of the simulation and make later steps cheaper than
    // earlier ones.
    body->SetCanSleep(false);
    const Ref<Collider> box = AddBox(object, {limb.w, limb.h}, Yardstick::kFriction);
    // Each new box is paired with the earlier ones, which covers every pair within a person once.
    // Different people still collide, as the pile needs.
    for (Ref<Collider> other : limbs) physics::IgnoreCollision(box, other);
    limbs.push_back(box);
    const Ref<RagdollLimb> behaviour = object->AddComponent<RagdollLimb>();
    // The root limb keeps a null `hinge`, so its `OnPhysicsStep` returns at once, though it still
    // feels contacts.
    if (limb.parent < 0) continue;

    const Ref<HingeJoint> hinge = behaviour->hinge = object->AddComponent<HingeJoint>();
    hinge->SetConnectedBody(limbs[limb.parent]->AttachedBody());
    // The joint lies on the person's centre line at height `jointY`; subtracting the limb's
    // position makes it local. A limb at (0.2, 1) with `jointY` 1.3 gets the anchor (-0.2, 0.3).
    hinge->SetAnchor({-limb.x, limb.jointY - limb.y});
    hinge->SetUseMotor(true);
    hinge->SetUseLimits(true);
    // The hinge takes degrees, while the yardstick's limit is in radians.
    hinge->SetLimits({-Yardstick::kLimitRadians * kRadToDeg, Yardstick::kLimitRadians * kRadToDeg});
    hinge->breakForce = hinge->breakTorque = 1e6f;
  }
}

template <class Action>
double MillisecondsOf(Action action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. The list must not be empty; for
// 400 values it returns index 200, the upper of the two middle ones.
double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

/// A whole frame with one step in it, against the yardstick's step. They take turns, so that both meet the
/// same machine. "ratio" must stay below 1.4.
void Ragdolls(benchmark::State& state, bool pile) {
  Yardstick yardstick(kPeople, pile);
  Engine engine({});
  const Ref<GameObject> floor = CreateObject("Floor");
  floor->SetPosition({0, -1});
  AddBox(floor, {10000, 2}, Yardstick::kGroundFriction);
  for (int i = 0; i < kPeople; ++i) AddPerson(Yardstick::Place(i, pile));

  // Half a step out of phase, so that every frame also interpolates.
  engine.Frame(Time::kStep / 2, false);
  std::vector<double> bare, whole, solver;
  const auto takeTurns = [&] {
    // The yardstick's motors are rewritten outside its timed part, whereas the limbs rewrite
    // theirs inside `engine.Frame`, so that work counts towards the ratio.
    yardstick.RewriteMotors();
    bare.push_back(MillisecondsOf([&] { yardstick.Step(); }));
    // `SolverSeconds` is a running total, so the difference around the frame is that frame's
    // share.
    const double solverStart = physics::SolverSeconds();
    whole.push_back(MillisecondsOf([&] { engine.Frame(Time::kStep, false); }));
    solver.push_back((physics::SolverSeconds() - solverStart) * 1000);
  };
  for (int step = 0; step < kWarmUpSteps; ++step) takeTurns();
  // Drops the warm-up samples, which would otherwise be a third of those behind the medians.
  bare = whole = solver = {};
  for (auto _ : state) {
    takeTurns();
    // Only the engine's frame counts as the iteration's time, converted from milliseconds to the
    // seconds the library expects.
    state.SetIterationTime(whole.back() / 1000);
  }
  state.counters["yardstick_ms"] = Median(bare);
  state.counters["engine_ms"] = Median(whole);
  state.counters["solver_ms"] = Median(solver);
  // A ratio of medians, so a few steps disturbed by other processes hardly move it.
  state.counters["ratio"] = Median(whole) / Median(bare);
}
BENCHMARK_CAPTURE(Ragdolls, standing, false)
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ragdolls, pile, true)
    ->Iterations(kTimedSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
