#pragma once

#include <functional>
#include <stack>

#include "core/prelude.h"

namespace engine {
class Camera;
class Collider;
class Material;
}  // namespace engine

namespace game {

/// Immediate line drawing, as a deferred action sees it: a batch in which every two vertices make a segment,
/// or a strip in which each vertex joins the one before.
class LineBatch {
 public:
  enum class Mode { Lines, Strip };

  virtual ~LineBatch() = default;
  virtual void Begin(Mode mode) = 0;
  virtual void Vertex(Vec3 point) = 0;
  virtual void End() = 0;
};

/// Lets mod code record outlines (lines, boxes, circles, colliders) as actions on a stack, for whoever owns
/// the stack to run when lines may be drawn. Points are in the world.
class ModDebugDrawer {
 public:
  using Action = std::function<void(LineBatch&)>;

  explicit ModDebugDrawer(std::stack<Action>& actions) : Actions(actions) {}

  void Line(Vec3 from, Vec3 to);
  void Rect(Vec3 centre, Vec2 size);
  /// A polygon of 64 sides.
  void Circle(Vec3 centre, float radius);
  /// Boxes and circles follow their collider when the action runs; polygons and edges stay where they were.
  /// Nothing for a missing collider or one of another shape.
  void Collider(Ref<engine::Collider> collider);

  std::stack<Action>& Actions;
};

/// On a camera: ready to draw the actions of drawers after the camera has drawn. The game runs none.
class ModDebugRenderer : public Component {
 public:
  void OnCreate() override;

 private:
  Asset<engine::Material> mat;
  Ref<engine::Camera> cam;
};

}  // namespace game
