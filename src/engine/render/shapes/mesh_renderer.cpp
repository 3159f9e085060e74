/*
 * Draws a Mesh's triangles at its object's place. Draw checks the mesh, turns its separate lists
 * into world-space vertices in a shared buffer, and hands them to the draw list with the material
 * and values.
 */
#include "engine/render/shapes/mesh_renderer.h"

#include <algorithm>

#include "engine/base/service.h"
#include "engine/reflect/describe.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/shapes/enclosing.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

struct Scratch {
  std::vector<Vertex> corners;
};

}  // namespace

ASSET(Mesh) { type.Authored(FIELDS(vertices, colors, uvs, triangles)); }

COMPONENT(MeshRenderer) { type.Authored(FIELDS(mesh)); }

void Mesh::Clear() {
  vertices.clear();
  colors.clear();
  uvs.clear();
  triangles.clear();
}

Bounds MeshRenderer::WorldBounds() const {
  // Transforms the box and not each point, so a turned mesh can get a box larger than it needs.
  // Without a mesh the box is the object's position.
  return object->Matrix().Box(mesh ? Enclosing(mesh->vertices) : Bounds{});
}

void MeshRenderer::Draw(DrawList& list, const View&) {
  // The size is tested before the maximum, which is undefined for an empty list. A single index
  // beyond the vertices keeps the whole mesh from being drawn.
  if (!mesh || mesh->triangles.size() < 3 || std::ranges::max(mesh->triangles) >= mesh->vertices.size())
    return;

  std::vector<Vertex>& corners = Service<Scratch>().corners;
  // Resets every vertex, or those without a uv or colour of their own would show the previous
  // mesh's.
  corners.assign(mesh->vertices.size(), {});
  for (size_t i = 0; i < corners.size(); ++i) {
    corners[i].position = object->TransformPoint(mesh->vertices[i]);
    if (i < mesh->uvs.size()) corners[i].uv = mesh->uvs[i];
    if (i < mesh->colors.size()) corners[i].color = mesh->colors[i];
  }
  list.SetBrush(material.Get(), nullptr, &values);
  // Leaves out an unfinished last triangle: of 8 indices, 8 / 3 * 3 = 6 are used.
  list.AddTriangles(corners, std::span(mesh->triangles).first(mesh->triangles.size() / 3 * 3));
}

}  // namespace engine
