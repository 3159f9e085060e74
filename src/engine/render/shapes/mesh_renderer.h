#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

/// Triangles. It can be changed at any time.
class Mesh : public Resource {
 public:
  std::vector<Vec2> vertices;
  std::vector<Color> colors;  // white where there are fewer than vertices
  std::vector<Vec2> uvs;
  std::vector<uint32_t> triangles;  // three indices each; with one out of range nothing is drawn

  void Clear();
};

/// Draws a mesh in the object's space, in the material's texture.
class MeshRenderer : public Renderer {
 public:
  Asset<Mesh> mesh;

  Bounds WorldBounds() const override;
  void Draw(DrawList& list, const View& view) override;
};

}  // namespace engine
