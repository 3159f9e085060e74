#pragma once

// The world's settings. Including this gives all of physics: bodies, colliders, joints and queries.

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/queries.h"

namespace engine::physics {

inline constexpr Vec2 kDefaultGravity{0, -9.81f};

Vec2 Gravity();
/// A change wakes every body.
void SetGravity(Vec2 gravity);

/// Of the solver, for velocities and for positions alike. 16 at first.
int Iterations();
void SetIterations(int count);

/// The layers that colliders on `layer` touch. Queries do not ask.
LayerMask CollisionMask(Layer layer);
void SetLayersCollide(Layer a, Layer b, bool collide);

/// Lets two colliders pass through each other, ending their contact, for as long as both exist.
/// Requests are not counted. Harmless if either is gone.
void IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore = true);
bool IsCollisionIgnored(Ref<Collider> a, Ref<Collider> b);

/// Solves one step and delivers its reports, without step callbacks. The frame calls it for every step that
/// is due; the game may call it for an extra one, though not from a report.
void Step();
/// Real time spent inside the solver's own step since the engine started.
double SolverSeconds();

/// For the frame: puts moving objects `fraction` of the way from the step before the last to the last.
void ShowInterpolatedPoses(float fraction);
/// For the frame: undoes that, before step callbacks.
void ShowTruePoses();

}  // namespace engine::physics
