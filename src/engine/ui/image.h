#pragma once

#include "engine/reflect/asset.h"
#include "engine/ui/graphic.h"

namespace engine {

class Material;
class Sprite;
class Texture;

/// A box of one colour or a picture, with optional round corners and outline. A sprite that has a border is
/// sliced.
class Image : public Graphic {
 public:
  Asset<Sprite> sprite;
  /// Shown whole when there is no sprite.
  Asset<Texture> texture;
  /// With a material of its own, or a sliced sprite, only the outline is rounded.
  Asset<Material> material;
  /// Keeps the picture's shape, in the middle of the rectangle.
  bool preserveAspect = false;
  /// Canvas units to a pixel of a sliced sprite.
  float sliceScale = 1;

  /// The share that shows, from the left or from the bottom. The cut is always upright on the screen.
  float fill = 1;
  Axis fillAxis = Axis::Horizontal;

  /// Of the corners, in canvas units. Anything large makes a pill or a disc.
  float radius = 0;
  /// The width of the outline, which lies inside the rectangle.
  float border = 0;
  Color borderColor = colors::kWhite;

  void Paint(Painter& painter) override;

 private:
  Bounds PictureBox() const;
};

}  // namespace engine
