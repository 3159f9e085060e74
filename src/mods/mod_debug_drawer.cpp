/*
 * Queues outlines for mods to draw as closures in Actions; each one issues a complete Begin,
 * Vertex and End sequence to the LineBatch it is given when it runs. Lines, rectangles and circles
 * carry copies of their coordinates. Collider picks the outline by the collider's kind: polygons
 * and edges become plain lines at once, while boxes and circles keep a reference and read part of
 * their placement when drawn. ModDebugRenderer prepares the material and the camera.
 */
#include "mods/mod_debug_drawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/utils/geometry.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

namespace game {
namespace {

constexpr int kCircleSegments = 64;
// 360 / 64 = 5.625 degrees for each segment.
constexpr float kCircleStep = 360.0f / kCircleSegments;  // degrees

/// Top left, top right, bottom right, bottom left.
std::array<Vec2, 4> Corners(Vec2 centre, Vec2 size) {
  // Centre (1, 2) and size (4, 2) give a half of (2, 1) and the corners (-1, 3), (3, 3), (3, 1),
  // (-1, 1). They must run around the edge, since DrawLoop joins neighbours.
  const Vec2 half = size * 0.5f;
  return {Vec2(centre.x - half.x, centre.y + half.y), Vec2(centre.x + half.x, centre.y + half.y),
          Vec2(centre.x + half.x, centre.y - half.y), Vec2(centre.x - half.x, centre.y - half.y)};
}

void DrawLoop(LineBatch& batch, const std::array<Vec3, 4>& corners) {
  batch.Begin(LineBatch::Mode::Lines);
  // Lines mode takes vertices in pairs, so four corners make eight vertices; the remainder joins
  // corner 3 back to corner 0.
  for (size_t i = 0; i < corners.size(); ++i) {
    batch.Vertex(corners[i]);
    batch.Vertex(corners[(i + 1) % corners.size()]);
  }
  batch.End();
}

void DrawCircle(LineBatch& batch, Vec3 centre, float radius) {
  const Vec3 start = centre + Vec3(radius, 0, 0);
  batch.Begin(LineBatch::Mode::Strip);
  batch.Vertex(start);
  // Starts at 1 because the start point is already in the strip. With 63 points here and the start
  // repeated at the end, 65 vertices make 64 segments, and the circle closes exactly, without a
  // rounding gap.
  for (int i = 1; i < kCircleSegments; ++i)
    batch.Vertex(centre + Vec3(Utils::Rotate(Vec2(radius, 0), i * kCircleStep, Vec2()), 0));
  batch.Vertex(start);
  batch.End();
}

/// A point of the collider's object, with the translation taken from `position` rather than the object.
Vec3 Place(Vec2 position, const Affine& matrix, Vec2 point, float depth) {
  return Vec3(position + matrix.Vector(point), depth);
}

}  // namespace

void ModDebugDrawer::Line(Vec3 from, Vec3 to) {
  // Captured by value, because the closure runs after this call has returned.
  Actions.push([from, to](LineBatch& batch) {
    batch.Begin(LineBatch::Mode::Lines);
    batch.Vertex(from);
    batch.Vertex(to);
    batch.End();
  });
}

void ModDebugDrawer::Rect(Vec3 centre, Vec2 size) {
  const auto flat = Corners(Vec2(centre.x, centre.y), size);
  std::array<Vec3, 4> corners;
  std::ranges::transform(flat, corners.begin(), [&](Vec2 corner) { return Vec3(corner, centre.z); });
  Actions.push([corners](LineBatch& batch) { DrawLoop(batch, corners); });
}

void ModDebugDrawer::Circle(Vec3 centre, float radius) {
  Actions.push([centre, radius](LineBatch& batch) { DrawCircle(batch, centre, radius); });
}

void ModDebugDrawer::Collider(Ref<engine::Collider> collider) {
  if (!collider) return;
  const Ref<GameObject> object = collider->object;
  const Vec2 position = object->Position();
  const Affine& matrix = object->Matrix();

  // A collider of none of these four kinds queues nothing.
  if (const auto box = collider.As<BoxCollider>()) {
    const auto corners = Corners(box->Offset(), box->Size());
    Actions.push([box, position, corners](LineBatch& batch) {
      // The collider may be gone by the time the closure runs, so it is tested again.
      if (!box) return;
      const Affine& now = box->object->Matrix();
      std::array<Vec3, 4> placed;
      std::ranges::transform(corners, placed.begin(),
                             [&](Vec2 corner) { return Place(position, now, corner, 0); });
      DrawLoop(batch, placed);
    });
  } else if (const auto polygon = collider.As<PolygonCollider>()) {
    for (const PolygonCollider::Path& path : polygon->Paths()) {
      for (size_t i = 0; i < path.size(); ++i) {
        const Vec2 from = path[i] + polygon->Offset();
        const Vec2 to = path[(i + 1) % path.size()] + polygon->Offset();
        Line(Place(position, matrix, from, 0), Place(position, matrix, to, 0));
      }
    }
  } else if (const auto edge = collider.As<EdgeCollider>()) {
    const auto& points = edge->Points();
    // An open chain, so it starts at 1 and does not wrap: four points give three lines, and fewer
    // than two give none.
    for (size_t i = 1; i < points.size(); ++i)
      Line(Place(position, matrix, points[i - 1], 0), Place(position, matrix, points[i], 0));
  } else if (const auto circle = collider.As<CircleCollider>()) {
    const Vec2 scale = object->WorldScale();
    // A circle stays round under uneven scale by taking the larger axis; the absolute value
    // handles mirrored objects. Radius 0.5 at scale (-2, 1) gives 1.
    const float radius = circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    Actions.push([circle, radius](LineBatch& batch) {
      if (!circle) return;
      DrawCircle(batch, Vec3(circle->object->TransformPoint(circle->Offset()), 0), radius);
    });
  }
}

COMPONENT(ModDebugRenderer) {}

void ModDebugRenderer::OnCreate() {
  // The plain shader draws lines in the colour of their vertices.
  mat = MakeAsset<Material>();
  cam = Camera::Main();
}

}  // namespace game
