#pragma once

#include <span>

#include "engine/math/curve.h"
#include "engine/render/renderer.h"

namespace engine {

/// What lines and trails share: a band along a path, in the material's texture. The texture's x runs
/// along the band. Widths are in world units whatever the object's scale.
class RibbonRenderer : public Renderer {
 public:
  enum class TextureMode : uint8_t { Stretch, Tile, PerSegment };

  float width = 0.1f;
  Curve widthCurve;  // multiplies the width, from start (0) to end (1)
  Color startColor = colors::kWhite;
  Color endColor = colors::kWhite;
  Gradient gradient;  // multiplies the colours
  bool roundCaps = false;
  TextureMode textureMode = TextureMode::Stretch;
  float tileLength = 0;  // units; 0 keeps the texture's proportions

  /// Sets both ends.
  void SetColor(Color color) { startColor = endColor = color; }

 protected:
  /// The farthest that the band gets from its path.
  float Reach() const;
  /// `path` is in the world.
  void DrawRibbon(std::span<const Vec2> path, bool closed, DrawList& list, const View& view) const;
};

}  // namespace engine
