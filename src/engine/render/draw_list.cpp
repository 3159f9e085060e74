/*
 * Packs shapes into flat arrays and groups neighbours into batches. SetBrush and the clip methods
 * only change the current brush and tag, and append shader values and clips to the records. Each
 * Add method then asks BatchFor for a batch that fits the brush, and stores its geometry with a
 * copy of the tag. What sits in the tag can differ within a batch, and what CanJoin compares
 * cannot.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

// A missing texture agrees with any other, and two textures agree when they share an image.
bool Agree(const Texture* a, const Texture* b) { return !a || !b || &a->Image() == &b->Image(); }

bool CanJoin(const DrawList::Batch& a, const DrawList::Batch& b) {
  return a.shader == b.shader && a.triangles == b.triangles && a.multiply == b.multiply &&
         a.uniforms == b.uniforms && Agree(a.texture, b.texture) && Agree(a.clipTexture, b.clipTexture) &&
         a.extraTextures == b.extraTextures;
}

/// One axis of a sliced sprite: where its three parts begin and end.
struct Cuts {
  std::array<float, 4> position;
  std::array<float, 4> uv;
  float middleTiles = 1;

  bool IsEmpty(int part) const { return position[part + 1] <= position[part]; }
  // Compares positions, not part numbers: without a border the first part is empty, and the middle
  // one then counts as the outer edge.
  bool IsFirst(int part) const { return position[part] == position[0]; }
  bool IsLast(int part) const { return position[part + 1] == position[3]; }
  float Tiles(int part) const { return part == 1 ? middleTiles : 1; }
};

// For 32 pixels with borders of 8, over an area from 0 to 100 at pixel size 1, the cuts lie at 0,
// 8, 92 and 100. Tiled, the middle holds 84 / 16 = 5.25 tiles.
Cuts Cut(const Sprite& sprite, const SlicedSprite& shape, int axis) {
  const float from = shape.area.min[axis], to = shape.area.max[axis];
  const float pixels = sprite.rect[axis + 2], before = sprite.border[axis], after = sprite.border[axis + 2];
  // Borders that do not fit shrink together.
  const float pixelSize = std::min(shape.pixelSize, (to - from) / std::max(before + after, 1e-6f));
  const Vec4 uv = sprite.Uv();
  const float uvPerPixel = (uv[axis + 2] - uv[axis]) / pixels;

  Cuts cuts{{from, from + before * pixelSize, to - after * pixelSize, to},
            {uv[axis], uv[axis] + before * uvPerPixel, uv[axis + 2] - after * uvPerPixel, uv[axis + 2]}};
  const float tileSize = (pixels - before - after) * shape.pixelSize;
  if (shape.tiled && tileSize > 0) cuts.middleTiles = (cuts.position[2] - cuts.position[1]) / tileSize;
  return cuts;
}

}  // namespace

// The tag holds positions in the records, so it has to be reset along with them.
void DrawList::Clear() {
  batches.clear();
  quads.clear();
  vertices.clear();
  indices.clear();
  records.clear();
  brush = {};
  tag = {};
}

void DrawList::SetBrush(const Material* material, const Texture* texture, const ShaderValues* values) {
  const BlendMode blend = material ? material->blend : BlendMode::Alpha;
  brush.shader = material ? &material->EffectiveShader() : &Shader::Plain();
  brush.texture = texture || !material ? texture : material->texture.Get();
  brush.multiply = blend == BlendMode::Multiply;

  // Only the flags start afresh. The clip record stays, so a clip outlasts a change of brush.
  tag.flags = 0;
  if (brush.texture) tag.flags = brush.texture->filter == FilterMode::Point ? Textured | Crisp : Textured;
  if (blend == BlendMode::Additive) tag.flags |= Additive;
  if (blend == BlendMode::Premultiplied) tag.flags |= Premultiplied;

  const ShaderSource& source = brush.shader->Source();
  // Kept null for a shader without uniforms, so that different materials using it can still share
  // a batch.
  brush.uniforms = source.uniforms.empty() ? nullptr : material;
  brush.extraTextures = {};
  if (!material) return;
  for (size_t i = 0; i < source.textures.size(); ++i) {
    const Texture* extra = values ? values->FindTexture(source.textures[i]) : nullptr;
    brush.extraTextures[i] = extra ? extra : material->values.FindTexture(source.textures[i]);
  }
  if (!source.properties.empty()) WriteRecord(source, &material->values, values);
}

// Copies the shader's initial values, then overwrites those that `own`, or failing that `shared`,
// provides. Offsets count floats: 6 is the third component of the second vector.
void DrawList::WriteRecord(const ShaderSource& source, const ShaderValues* shared, const ShaderValues* own) {
  tag.record = static_cast<int32_t>(records.size());
  for (const Vec4& initial : source.record) records.push_back(initial);
  const auto store = [this](int offset, float value) {
    records[tag.record + offset / 4][offset % 4] = value;
  };

  for (const ShaderSource::Variable& property : source.properties) {
    if (property.isArray) {
      const std::vector<Vec4>* elements = own ? own->FindArray(property.name) : nullptr;
      if (!elements) elements = shared->FindArray(property.name);
      if (!elements) continue;
      // An array leaves its start and length in the record, and its elements go behind it. With a
      // record of two vectors at 10, five elements are stored as 12 and 5 and fill places 12 to
      // 16.
      store(property.offset, static_cast<float>(records.size()));
      store(property.offset + 1, static_cast<float>(elements->size()));
      records.insert(records.end(), elements->begin(), elements->end());
    } else {
      const Vec4* value = own ? own->FindVector(property.name) : nullptr;
      if (!value) value = shared->FindVector(property.name);
      if (!value) continue;
      for (int i = 0; i < property.components; ++i) store(property.offset + i, (*value)[i]);
    }
  }
}

void DrawList::SetClip(const Bounds& area) {
  brush.clipTexture = nullptr;
  WriteClip(Clip::Rectangle, Quad::Of(area), 0);
}

void DrawList::SetClip(const Sprite& sprite, const Affine& transform, float alphaCutoff) {
  Quad area = Quad::Of(sprite.LocalBounds(), transform);
  area.uv = sprite.Uv();
  brush.clipTexture = sprite.texture.Get();
  // The gain brings an alpha equal to the cutoff to one half: a cutoff of 0.25 gives 2, and 0.25 *
  // 2 = 0.5. The minimum limits the gain to 500.
  WriteClip(Clip::Sprite, area, 0.5f / std::max(alphaCutoff, 0.001f));
}

// The record takes a point to its place across the clip, from 0 to 1.
void DrawList::WriteClip(Clip kind, const Quad& area, float gain) {
  brush.clip = kind;
  tag.clipRecord = static_cast<int32_t>(records.size());
  const float determinant = Cross(area.right, area.up);
  // A mirrored sprite has a negative determinant and still clips properly, but a rectangle with a
  // negative side is empty.
  const bool empty = determinant == 0 || (kind == Clip::Rectangle && (area.right.x < 0 || area.up.y < 0));
  const auto addRow = [&](Vec2 axis, float extra) {
    const Vec2 row = axis / determinant;
    // The rows invert the parallelogram. With origin (2, 3), right (4, 0) and up (0, 2), the point
    // (4, 4) lands on (0.5, 0.5). An empty clip sends every point to -1, outside the range, so
    // nothing shows.
    records.push_back(empty ? Vec4(0, 0, -1, extra) : Vec4(row, -Dot(row, area.origin), extra));
  };
  addRow(-Perpendicular(area.up), static_cast<float>(kind));
  addRow(Perpendicular(area.right), gain);
  records.push_back(area.uv);
}

// The records stay, since shapes already added still refer to them.
void DrawList::ClearClip() {
  brush.clip = Clip::None;
  brush.clipTexture = nullptr;
  tag.clipRecord = -1;
}

DrawList::Batch& DrawList::BatchFor(bool triangles) {
  // After Clear there is no shader yet, and the plain brush is filled in here.
  if (!brush.shader) SetBrush(nullptr, nullptr);
  brush.triangles = triangles;
  if (batches.empty() || !CanJoin(batches.back(), brush)) {
    brush.first = static_cast<int>(triangles ? indices.size() : quads.size());
    return batches.emplace_back(brush);
  }
  Batch& batch = batches.back();
  // A batch begun by untextured shapes takes the first texture that joins it, and later untextured
  // shapes do not remove it.
  if (brush.texture) batch.texture = brush.texture;
  if (brush.clipTexture) batch.clipTexture = brush.clipTexture;
  batch.clip = std::max(batch.clip, brush.clip);
  return batch;
}

void DrawList::Add(const Quad& quad) {
  // BatchFor comes before the push, because a new batch takes its start from the current number of
  // quads, and because it may still set the tag.
  ++BatchFor(false).count;
  quads.push_back({{{quad.origin, quad.tiles, quad.color, quad.custom},
                    {tag.record, tag.flags | quad.softEdges | (quad.rounded ? Rounded : 0), tag.clipRecord}},
                   quad.right,
                   quad.up,
                   quad.uv});
}

void DrawList::Add(const Sprite& sprite, const SlicedSprite& shape) {
  const Cuts x = Cut(sprite, shape, 0), y = Cut(sprite, shape, 1);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (x.IsEmpty(column) || y.IsEmpty(row)) continue;
      const Bounds area{{x.position[column], y.position[row]}, {x.position[column + 1], y.position[row + 1]}};
      Quad quad = Quad::Of(area, shape.transform);
      quad.uv = {x.uv[column], y.uv[row], x.uv[column + 1], y.uv[row + 1]};
      quad.color = shape.color;
      quad.custom = shape.custom;
      quad.tiles = {x.Tiles(column), y.Tiles(row)};
      // Only the outer sides of the whole sprite are softened, as soft inner edges would show as
      // seams.
      quad.softEdges = (x.IsFirst(column) ? Quad::Left : 0) | (x.IsLast(column) ? Quad::Right : 0) |
                       (y.IsFirst(row) ? Quad::Bottom : 0) | (y.IsLast(row) ? Quad::Top : 0);
      Add(quad);
    }
  }
}

uint32_t DrawList::AddCorners(std::span<const Vertex> corners) {
  const auto first = static_cast<uint32_t>(vertices.size());
  for (const Vertex& corner : corners) vertices.push_back({corner, tag});
  return first;
}

void DrawList::AddTriangles(std::span<const Vertex> corners, std::span<const uint32_t> triangles) {
  if (triangles.size() < 3) return;
  // Must precede AddCorners, which copies the tag that BatchFor may set.
  Batch& batch = BatchFor(true);
  const uint32_t first = AddCorners(corners);
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    // Drops just the triangle with an index out of range. One or two indices left over at the end
    // are ignored.
    if (std::max({triangles[i], triangles[i + 1], triangles[i + 2]}) >= corners.size()) continue;
    indices.insert(indices.end(), {first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]});
    batch.count += 3;
  }
}

void DrawList::AddStrip(std::span<const Vertex> corners) {
  if (corners.size() < 3) return;
  Batch& batch = BatchFor(true);
  // Five corners stored from 100 on give the triangles 100-101-102, 101-102-103 and 102-103-104.
  for (uint32_t i = AddCorners(corners) + 2; i < vertices.size(); ++i) {
    indices.insert(indices.end(), {i - 2, i - 1, i});
    batch.count += 3;
  }
}

void DrawList::AddLine(Vec2 from, Vec2 to, float width, Color color) {
  const Vec2 along = to - from, across = Perpendicular(Normalised(along)) * width;
  // Shifted by half the width to centre the line: from (0, 0) to (10, 0) with width 2, it covers
  // heights -1 to 1.
  Add({.origin = from - across * 0.5f, .right = along, .up = across, .color = color});
}

}  // namespace engine
