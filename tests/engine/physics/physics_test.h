/*
 * Builds small physics scenes for tests and records what happens in them. The fixture's helpers
 * create boxes, bodies, joints and probes, and Steps() moves the world on. A probe is added to the
 * same object as the component it watches, so it hears the reports sent to that object.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace engine {

/// Writes down the reports its object gets, and can act on them.
struct PhysicsProbe : Component {
  void Enter(const Collision& collision);
  void Stay() { Note("stay"); }
  void Exit() { Note("exit"); }
  void TriggerEnter() { Note("trigger enter"); }
  void TriggerStay() { Note("trigger stay"); }
  void TriggerExit() { Note("trigger exit"); }
  void Break() { Note("break"); }
  void OnPhysicsStep() override { Note("step"); }

  void Note(const std::string& report);

  std::map<std::string, int> counts;
  std::vector<ContactPoint> firstContacts;
  std::function<void(const std::string& report)> react;
};

// Writes the actual coordinates into the failure text. A NaN coordinate never matches, as the
// comparison is then false.
MATCHER_P2(IsNear, expected, tolerance, "") {
  *result_listener << "(" << arg.x << ", " << arg.y << ")";
  return Distance(arg, expected) <= tolerance;
}
inline auto IsAt(float x, float y, float tolerance = 1e-3f) { return IsNear(Vec2(x, y), tolerance); }

class PhysicsTest : public EngineTest {
 protected:
  static Ref<BoxCollider> Box(Vec2 position, Vec2 size = {1, 1}, Ref<GameObject> parent = nullptr) {
    const Ref<GameObject> object = CreateObject("Box", parent);
    object->SetLocalPosition(position);
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  /// Its top is at y = 0.
  static Ref<BoxCollider> Floor(float thickness = 2) { return Box({0, -thickness / 2}, {2000, thickness}); }
  // The collider comes first and the body joins it on the same object, so ColliderOf() can find it
  // from the body.
  static Ref<Rigidbody> Crate(Vec2 position, Vec2 size = {1, 1}, Ref<GameObject> parent = nullptr) {
    return Box(position, size, parent)->object->AddComponent<Rigidbody>();
  }
  static Ref<Collider> ColliderOf(Ref<Rigidbody> body) { return body->object->GetComponent<Collider>(); }
  static Ref<PhysicsProbe> Probe(Ref<Component> beside) {
    return beside->object->AddComponent<PhysicsProbe>();
  }
  template <class T>
  static Ref<T> Join(Ref<Rigidbody> owner, Ref<Rigidbody> connected = nullptr) {
    const Ref<T> joint = owner->object->AddComponent<T>();
    joint->SetConnectedBody(connected);
    return joint;
  }

  // Counts physics steps, not frames: a frame without a step just goes round again, and one with
  // several can overshoot the count.
  void Steps(int count) {
    const int last = Time::StepCount() + count;
    while (Time::StepCount() < last) Frames();
  }
};

}  // namespace engine
