#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/glyph_mesh.h"
#include "engine/render/text/text_properties.h"

namespace engine {

/// Text in the world, such as a machine's display. It starts centred, with a font size of 0.25 units.
class WorldText : public Renderer, public TextProperties {
 public:
  WorldText();

  Color color = colors::kWhite;
  /// Of the box, which is centred on the object. With a width of 0 nothing wraps, and lines are aligned
  /// to the object's origin.
  Vec2 size;
  /// Reads the right way round on a mirrored object too, as the label of a machine should. Such a label is
  /// `Lettering` on the sprite above it, unless it stands `apart`.
  bool unmirrored = false;
  /// Stands off its item rather than being painted on it, as a hologram over its projector or a caption
  /// above a machine: it keeps its own look, and shows whether or not the item's sprite does.
  bool apart = false;

  Bounds WorldBounds() const override;
  const Material* DrawnMaterial() const override;
  void Draw(DrawList& list, const View& view) override;

 private:
  /// From the top left corner of the box to the world.
  Affine Placement() const;
  Lettering Look() const;

  GlyphMesh mesh;
};

}  // namespace engine
