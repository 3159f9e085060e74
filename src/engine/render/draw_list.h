#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/shader_source.h"

namespace engine {

class Material;
class Shader;
class ShaderValues;
class Sprite;
class Texture;

/// A parallelogram with a rectangle of the brush's texture on it.
struct Quad {
  enum Edges : uint8_t { None = 0, Left = 1, Bottom = 2, Right = 4, Top = 8, All = 15 };

  /// `area` as `transform` places it.
  static Quad Of(const Bounds& area, const Affine& transform = {}) {
    const Vec2 size = area.Size();
    return {transform.Point(area.min), transform.x * size.x, transform.y * size.y};
  }

  /// The bottom left corner, and the two edges that start there.
  Vec2 origin;
  Vec2 right{1, 0};
  Vec2 up{0, 1};
  /// Left, bottom, right, top. Nothing outside this rectangle bleeds in.
  Vec4 uv{0, 0, 1, 1};
  Color color = colors::kWhite;
  /// Custom() in the shader.
  Vec4 custom;
  /// How often the rectangle repeats along each edge.
  Vec2 tiles{1, 1};
  /// Anti-aliased when the quad is turned. Leave out the edges that meet another quad.
  uint8_t softEdges = All;
  /// Corners rounded by `custom.x` screen pixels, and with `custom.y` above 0 only a rim that wide. Any
  /// shader does it, so that rounded boxes join the draw calls of plain ones.
  bool rounded = false;
};

struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color = colors::kWhite;
  /// Custom() in the shader.
  Vec4 custom;
};

/// A sprite stretched to any size, with its border kept as it is.
struct SlicedSprite {
  Bounds area;
  Affine transform;
  Color color = colors::kWhite;
  Vec4 custom;
  /// The size of one of the sprite's pixels, in the units of `area`.
  float pixelSize = 1;
  /// The middle and the sides repeat, from the bottom left, in place of stretching.
  bool tiled = false;
};

/// Shapes to draw, in order. Neighbours with the same shader and textures become one draw call, whatever
/// their values, clips and colours. Keep a list and clear it, and a steady frame allocates nothing. The
/// materials and textures must outlive the drawing.
class DrawList {
 public:
  void Clear();

  /// What the shapes added from now on are drawn with. No material is the plain one. No texture is the
  /// material's, or else white, which joins any draw call. `values` override the material's; they are read
  /// now.
  void SetBrush(const Material* material, const Texture* texture, const ShaderValues* values = nullptr);

  /// Until ClearClip(), shapes show only inside the rectangle, or where the sprite is opaque. One replaces
  /// the other. At `alphaCutoff` the sprite lets half through.
  void SetClip(const Bounds& area);
  void SetClip(const Sprite& sprite, const Affine& transform, float alphaCutoff);
  void ClearClip();

  void Add(const Quad& quad);
  /// The brush's texture must be the sprite's.
  void Add(const Sprite& sprite, const SlicedSprite& shape);
  /// Three indices into `corners` for each triangle.
  void AddTriangles(std::span<const Vertex> corners, std::span<const uint32_t> triangles);
  /// Each corner makes a triangle with the two before it.
  void AddStrip(std::span<const Vertex> corners);
  void AddLine(Vec2 from, Vec2 to, float width, Color color);

  // What the back end reads.

  enum Flags : int32_t {
    Textured = 16,
    Crisp = 32,
    Additive = 64,
    Premultiplied = 128,
    Rounded = 256,
  };  // above Quad::Edges
  enum class Clip : uint8_t { None, Rectangle, Sprite };
  using ExtraTextures = std::array<const Texture*, ShaderSource::kMaxTextures>;

  struct Tag {
    int32_t record = 0;  // of the shader's properties
    int32_t flags = 0;
    int32_t clipRecord = -1;
  };
  struct PackedVertex {
    Vertex vertex;
    Tag tag;
  };
  struct PackedQuad {
    PackedVertex corner;  // with the number of tiles for its uv
    Vec2 right;
    Vec2 up;
    Vec4 uv;
  };
  struct Batch {
    const Shader* shader = nullptr;
    const Material* uniforms = nullptr;  // only for a shader that has some
    const Texture* texture = nullptr;
    const Texture* clipTexture = nullptr;
    ExtraTextures extraTextures{};
    bool multiply = false;
    bool triangles = false;
    Clip clip = Clip::None;  // the most that any of its shapes needs
    // Of quads, or of indices.
    int first = 0;
    int count = 0;
  };

  std::span<const Batch> Batches() const { return batches; }
  std::span<const PackedQuad> Quads() const { return quads; }
  std::span<const PackedVertex> Vertices() const { return vertices; }
  std::span<const uint32_t> Indices() const { return indices; }
  std::span<const Vec4> Records() const { return records; }

 private:
  void WriteRecord(const ShaderSource& source, const ShaderValues* shared, const ShaderValues* own);
  void WriteClip(Clip kind, const Quad& area, float gain);
  Batch& BatchFor(bool triangles);
  uint32_t AddCorners(std::span<const Vertex> corners);

  std::vector<Batch> batches;
  std::vector<PackedQuad> quads;
  std::vector<PackedVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Vec4> records;

  Batch brush;
  Tag tag;
};

}  // namespace engine
