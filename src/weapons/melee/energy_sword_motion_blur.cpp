/*
 * Records where the blade has been and joins those places into a strip of quads, rebuilt each
 * frame up to the blade's present position. Nodes are added by distance and dropped by age, so a
 * resting blade loses its trail.
 */
#include "weapons/melee/energy_sword_motion_blur.h"

#include "engine/reflect/describe.h"
#include "engine/render/shapes/mesh_renderer.h"

namespace game {
namespace {

// At the cap no node is added until old ones expire, which bounds the mesh at 258 vertices, the
// live blade included.
constexpr size_t kMaxNodes = 128;

}  // namespace

COMPONENT(EnergySwordMotionBlur) { type.Authored(FIELDS(Life, MinDistance, A, B, ColorOverMesh)); }

void EnergySwordMotionBlur::OnCreate() {
  renderer = object->GetComponent<MeshRenderer>();
  renderer->mesh = Asset<Mesh>(std::make_shared<Mesh>());
}

void EnergySwordMotionBlur::OnEnable() {
  // Nodes left from before would stretch a quad from the old place to the new one.
  nodes.clear();
  renderer->mesh->Clear();
}

void EnergySwordMotionBlur::OnAfterFrame() {
  const LineSegment blade{A->Position(), B->Position()};
  const bool moved =
      nodes.empty() || Distance(blade.GetMidpoint(), nodes.back().blade.GetMidpoint()) >= MinDistance;
  if (moved && nodes.size() < kMaxNodes) nodes.push_back({Life, blade});
  std::erase_if(nodes, [](const Node& node) { return node.Life <= 0; });
  for (Node& node : nodes) node.Life -= Time::Delta();

  renderer->enabled = nodes.size() >= 2;
  if (renderer->enabled) RebuildMesh(blade);
}

void EnergySwordMotionBlur::RebuildMesh(const LineSegment& blade) {
  Mesh& mesh = *renderer->mesh;
  mesh.Clear();
  // Nodes are in world space but the mesh moves with its object; converting them afresh keeps the
  // trail in place.
  const Affine toLocal = object->Matrix().Inverse();
  const auto addRung = [&](const LineSegment& ends, Color colour) {
    mesh.vertices.insert(mesh.vertices.end(), {toLocal.Point(ends.A), toLocal.Point(ends.B)});
    mesh.colors.insert(mesh.colors.end(), 2, colour);
  };
  // With four nodes the gradient is read at 0.5, 0.25 and 0 after the clear oldest one.
  for (size_t i = 0; i < nodes.size(); ++i)
    addRung(nodes[i].blade, i == 0 ? colors::kClear : ColorOverMesh.Evaluate(1 - (i + 1.f) / nodes.size()));
  addRung(blade, ColorOverMesh.Evaluate(0));

  // a is the last vertex of a rung. For a = 3 the triangles 1-2-0 and 1-2-3 fill the quad between
  // the first two rungs.
  for (uint32_t a = 3; a < mesh.vertices.size(); a += 2)
    mesh.triangles.insert(mesh.triangles.end(), {a - 2, a - 1, a - 3, a - 2, a - 1, a});
}

}  // namespace game
