#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/physics/solver/piece.h"

namespace engine::solver {

/// The solver's side of a `Rigidbody`. It has a Box2D body for as long as that is enabled.
class alignas(64) Body final {
 public:
  struct Pose {
    Vec2 position;
    float radians = 0;

    bool operator==(const Pose&) const = default;
  };
  /// Of the centre of mass, and in radians per second.
  struct Motion {
    Vec2 linear;
    float angular = 0;
  };
  /// The largest circle known to lie within the solid colliders.
  struct Core {
    b2Vec2 centre{0, 0};
    float radius = 0;
    const Shape* shape = nullptr;
  };

  /// Box2D moves a body at most 2 units a step, and its joints may yank one back across a map. One that a
  /// step takes farther than any map is wide was flung by a diverging solve, which would fling it further in
  /// each step to come, and is healed as an overflowed one is.
  static constexpr float kMaxStepTravel = 10000;  // world units

  explicit Body(Rigidbody& owner) : owner(owner) {}
  /// From a pool of their own, so that the walks over every body read them side by side.
  static void* operator new(size_t size);
  static void operator delete(void* block);
  static Body& Of(Rigidbody& rigidbody) { return *rigidbody.body; }
  /// Null for the world's own bodies.
  // Box2D keeps its user's pointer as an integer.
  static Body* Of(b2Body& box) {
    return reinterpret_cast<Body*>(box.GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
  }

  void Enter();
  void Leave();
  /// Hands over the owner's settings, but for its mass.
  void Configure();

  /// These are carried out by the next `World::Sync`.
  void QueueMove();
  void QueueMassUpdate();
  void QueueColliders();
  void FollowObject();
  void FinishSync();

  /// The Box2D body's, as kept after each step and each move.
  Pose TruePose() const { return box ? boxPose : ObjectPose(); }
  /// Puts the body and its object there at once.
  void Teleport(Pose pose);
  /// Kept up to date in the owner, whose fields a reader has at hand, by `SetMotion` and `NoteMotion`.
  Motion GetMotion() const { return {owner.velocity, owner.radiansPerSecond}; }
  /// The motion of a body that is awake is kept in the owner alone until the next step, or anything else
  /// that reads or changes the Box2D body's motion, needs it there: the muscles of a crowd set it several
  /// times a step, and would otherwise reach into three lines of Box2D's memory for every limb each time.
  void SetMotion(Motion motion);
  /// Wakes the Box2D body, or keeps that for the start of the next step if it is awake: Box2D would only
  /// start its count towards sleep afresh, which nothing reads before then.
  void Wake();
  /// Hands what `SetMotion` and `Wake` kept back to the Box2D body. Whatever reads the motion of a Box2D
  /// body outside a step, or puts one to sleep, calls this first.
  void HandOver() {
    if (motionKept || wakeKept) HandOverKept();
  }
  /// Takes the motion from the Box2D body after something other than `SetMotion` may have changed it.
  void NoteMotion();
  Vec2 VelocityBeforeStep(Vec2 worldPoint) const;

  void BeginStep();
  void EndStep();
  /// Clears what an overflow of the solver left in a Box2D body: it is put there at rest, and its touches
  /// forget their impulses, which would bring the overflow back in the next step.
  static void Recover(b2Body& box, b2Vec2 position, float radians);
  /// Moves the object to a place along the last step; 1 is the true pose.
  void Show(float fraction);

  // What showing the object between steps and adding a torque read, in the first cache line; the rest of
  // what the steps read, up to `before`, in the second.
  Rigidbody& owner;
  b2Body* box = nullptr;

 private:
  Pose boxPose;  // the Box2D body's, kept here after each step and each move
  Pose shown;    // what the object was last given or found to have

 public:
  Pose previous;  // before the last step
  float torque = 0;
  bool moving = false;  // in the last step
  bool destroyed = false;
  bool awake = false;       // the Box2D body, dynamic or kinematic, as last seen by `NoteMotion`
  bool motionKept = false;  // by `SetMotion`, for `HandOver`
  bool wakeKept = false;    // by `Wake`, for `HandOver`
  Core core;
  Vec2 force;
  std::optional<Vec2> targetPosition;
  std::optional<float> targetRadians;

 private:
  Pose ObjectPose() const;
  void HandOverKept();
  void Queue();
  void Place(Pose pose);
  void NotePose();
  void UpdateMass();
  void PinFrozenAxes();
  void UnbuildJoints();
  /// Breaks the joints that fling the body again in the step after it was healed, warning for each.
  void BreakJoints();
  void WakeNeighbours();
  void SteerToTarget();
  void StopSteering();
  Motion BoxMotion() {
    HandOver();
    return {FromBox(box->GetLinearVelocity()), box->GetAngularVelocity()};
  }

  Motion before;  // the motion before the last step, and the one kept while out of the world
  Motion unsteered;
  Vec2 scale{1, 1};
  b2Joint* axisPin = nullptr;
  bool queued = false;
  bool objectMoved = false;
  bool massStale = false;

 public:
  // Past the fields that every step reads, so that those share fewer cache lines.
  uint32_t listIndex = 0;
  uint32_t walk = 0;      // the last look at its group by `Settling`
  float restTime = 0;     // seconds it has trembled at most, while it settles
  int healedInStep = -2;  // the last step that flung it
  float inertia = 1;
  Vec2 centre;
  bool centreGiven = false;
  SmallVector<Shape*, 2> shapes;
};

}  // namespace engine::solver
