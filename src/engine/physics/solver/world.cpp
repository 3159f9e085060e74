#include "engine/physics/solver/world.h"

#include <chrono>

#include "engine/base/prefetch.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace engine::solver {
namespace {

/// How far ahead of its turn a body's Box2D body is asked for in the walks over all bodies; the body itself
/// is asked for twice as far ahead, so that it is there when its Box2D body's address is read from it.
constexpr size_t kBodiesAhead = 4;
/// A step reads the first two lines of both: the pose, the motion, the forces and the wishes for the step.
constexpr int kLinesReadByStep = 2;
/// Before the step a Box2D body is also given the motion its body kept back, which wakes it in its third
/// line, where the step reads its mass and damping too.
constexpr int kBoxLinesReadByStep = 3;

/// Calls `visit` on each body, with the memory of the ones a few turns ahead already on its way.
template <class Visit>
void ForEachBody(const std::vector<Body*>& bodies, Visit&& visit) {
  for (size_t i = 0, count = bodies.size(); i < count; ++i) {
    if (i + 2 * kBodiesAhead < count) PrefetchLines(bodies[i + 2 * kBodiesAhead], kLinesReadByStep);
    if (i + kBodiesAhead < count) PrefetchLines(bodies[i + kBodiesAhead]->box, kBoxLinesReadByStep);
    visit(*bodies[i]);
  }
}

/// The same for the walks that hand poses to the objects. Each of those reads a body, then its `Rigidbody`
/// and, right after a step, its Box2D body, then the object, each found through the one before: every link
/// is asked for a few turns before the next one reads it. Only the objects of bodies that moved in the last
/// step are fetched, since only those are written. Between steps a body shows what it keeps of its Box2D
/// body's pose, which lies in its first line.
template <bool kAfterStep, class Visit>
void ForEachShownBody(const std::vector<Body*>& bodies, Visit&& visit) {
  for (size_t i = 0, count = bodies.size(); i < count; ++i) {
    if (i + 3 * kBodiesAhead < count)
      PrefetchLines(bodies[i + 3 * kBodiesAhead], kAfterStep ? kLinesReadByStep : 1);
    if (i + 2 * kBodiesAhead < count) {
      const Body& later = *bodies[i + 2 * kBodiesAhead];
      if constexpr (kAfterStep) PrefetchLines(later.box, kLinesReadByStep);
      PrefetchLines(&later.owner, 2);
    }
    if (i + kBodiesAhead < count) {
      const Body& soon = *bodies[i + kBodiesAhead];
      if (soon.moving) PrefetchLines(soon.owner.object, 2);
    }
    visit(*bodies[i]);
  }
}

}  // namespace

World::World() : box(ToBox(physics::kDefaultGravity)) {
  NoteChange();
  // Box2D's continuous collision makes every body near a floor pay; see sweep.h for what stands in.
  box.SetContinuousPhysics(false);
  box.SetContactFilter(this);
  box.SetContactListener(&touches);
  const b2BodyDef fixed;
  ground = box.CreateBody(&fixed);
  scenery = box.CreateBody(&fixed);

  collisionMasks.fill(LayerMask::All());
  for (Layer other : {Layer::Objects, Layer::Debris, Layer::CollidingDebris}) {
    SetLayersCollide(Layer::Debris, other, false);
  }
  for (Layer unseen : {Layer::UI, Layer::ScreenUI, Layer::Outlines, Layer::Thumbnail}) {
    for (int other = 0; other < kLayerCount; ++other)
      SetLayersCollide(unseen, static_cast<Layer>(other), false);
  }
}

void World::SetLayersCollide(Layer a, Layer b, bool collide) {
  for (auto [layer, other] : {std::pair(a, b), std::pair(b, a)}) {
    LayerMask& mask = collisionMasks[static_cast<size_t>(layer) % kLayerCount];
    mask = collide ? mask | other : mask & ~LayerMask(other);
  }
  for (const Body* body : bodies) {
    for (Shape* shape : body->shapes) {
      if (shape->layer == a || shape->layer == b) shape->Refilter();
    }
  }
}

bool World::MayMeet(const Shape& a, const Shape& b) const {
  if (a.box == b.box || !MayTouch(a, b)) return false;
  for (const b2JointEdge* edge = a.box->GetJointList(); edge; edge = edge->next) {
    if (edge->other == b.box && !edge->joint->GetCollideConnected()) return false;
  }
  return true;
}

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return !a->IsSensor() && !b->IsSensor() && MayTouch(*Piece::Of(*a).shape, *Piece::Of(*b).shape);
}

void World::NoteChange() {
  static uint64_t last = 0;
  changes = ++last;
}

void World::AddToLayer(Shape& shape) {
  NoteChange();
  std::vector<Shape*>& list = onLayer[static_cast<size_t>(shape.layer) % kLayerCount];
  shape.slotOnLayer = list.size();
  list.push_back(&shape);
}

void World::RemoveFromLayer(Shape& shape) {
  NoteChange();
  std::vector<Shape*>& list = onLayer[static_cast<size_t>(shape.layer) % kLayerCount];
  Shape* last = list.back();
  list[shape.slotOnLayer] = last;
  last->slotOnLayer = shape.slotOnLayer;
  list.pop_back();
}

void World::Sync() {
  NoteChange();
  for (Ref<Rigidbody> rigidbody : queuedBodies) {
    if (rigidbody) Body::Of(*rigidbody).FollowObject();
  }
  for (Ref<Collider> collider : queuedColliders) {
    if (collider) Shape::Of(*collider).Update();
  }
  queuedColliders.clear();
  for (Ref<Rigidbody> rigidbody : queuedBodies) {
    if (rigidbody) Body::Of(*rigidbody).FinishSync();
  }
  queuedBodies.clear();
}

void World::Step() {
  if (stepping) throw std::logic_error("A physics step cannot be taken from within one of its reports");
  stepping = true;
  Show(1);
  joints.BuildQueued();
  ForEachBody(bodies, [](Body& body) { body.BeginStep(); });
  joints.NarrowGaps();
  Solve();
  joints.RestoreAnchors();
  RecoverOwnBodies();
  ForEachShownBody<true>(bodies, [](Body& body) { body.EndStep(); });
  settling.AfterStep(bodies);
  NoteChange();
  FindTriggerOverlaps();
  touches.ReportStep();
  joints.BreakOverloaded();
  stepping = false;
}

void World::Solve() {
  const auto start = std::chrono::steady_clock::now();
  // By itself Box2D would find the pairs of a refiltered or unfrozen body one step late.
  const_cast<b2ContactManager&>(box.GetContactManager()).FindNewContacts();
  box.Step(Time::kStep, iterations, iterations);
  solverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An overflow of the solver reaches the ground and the scenery through the joints and touches of the bodies
// it overflows. They have no `Body` to clear it, and would give it back to everything they hold in each later
// step, in this map and the next. Cleared before the bodies are, whose joints to the ground it would spoil.
void World::RecoverOwnBodies() {
  for (b2Body* own : {ground, scenery}) {
    const b2Vec2 position = own->GetPosition(), velocity = own->GetLinearVelocity();
    if (!std::isfinite(position.x + position.y + own->GetAngle() + velocity.x + velocity.y +
                       own->GetAngularVelocity())) [[unlikely]] {
      Body::Recover(*own, {0, 0}, 0);
    }
  }
}

// Not left to Box2D's sensors, which miss sleeping bodies and any pair without a dynamic one.
void World::FindTriggerOverlaps() {
  for (Shape* trigger : triggers) {
    const bool isStatic = trigger->box->GetType() == b2_staticBody;
    const b2Transform& frame = trigger->Frame();
    for (const Piece& piece : trigger->pieces) {
      ForEachNear(piece.Box(frame), [&](const Piece& near) {
        Shape& other = *near.shape;
        if (isStatic && other.box->GetType() == b2_staticBody) return;
        if (MayMeet(other, *trigger) && Overlap(piece, frame, near, other.Frame())) {
          touches.NoteOverlap(*trigger, other);
        }
      });
    }
  }
}

void World::Show(float fraction) {
  Sync();
  if (std::exchange(shownFraction, fraction) == 1 && fraction == 1) return;
  ForEachShownBody<false>(bodies, [fraction](Body& body) {
    if (body.moving) body.Show(fraction);
  });
}

}  // namespace engine::solver
