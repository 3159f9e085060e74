#pragma once

#include "engine/math/bounds.h"
#include "engine/reflect/asset.h"
#include "engine/render/shader_values.h"
#include "engine/render/sorting.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"

namespace engine {

class DrawList;
class Material;
struct View;

namespace msg {
/// To a renderer's object, just before the before-draw callbacks, whether or not the frame is drawn.
MESSAGE(BecameVisible);
MESSAGE(BecameInvisible);
}  // namespace msg

/// The base of whatever cameras draw.
class Renderer : public Sortable {
 public:
  /// Shared with others. None draws the texture times the colour.
  Asset<Material> material;
  /// Override the material's for this renderer alone, and cost no draw call (textures do).
  ShaderValues values;
  /// Shows it only where a SpriteMask lets it through.
  bool masked = false;

  /// Whether an enabled camera had it in view at the last before-draw callbacks.
  bool IsVisible() const { return visible && IsActiveAndEnabled(); }
  /// How many enabled cameras had it in view then.
  int SeenBy() const { return IsActiveAndEnabled() ? seenBy : 0; }

  /// Encloses all that it draws.
  virtual Bounds WorldBounds() const = 0;
  /// What it is drawn with, and sorted by among equals: `material`, unless it is lettering that takes on the
  /// look of what it is painted on, so that it ties with that and stays in front of it.
  virtual const Material* DrawnMaterial() const;
  /// Adds its shapes in world space, starting with SetBrush. Called for each camera that sees it, and never
  /// in a frame that is not drawn: it must not change the scene.
  virtual void Draw(DrawList& list, const View& view) = 0;

  /// Overrides must call these.
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 protected:
  /// An empty renderer is not visible, and costs nothing.
  void SetEmpty(bool isEmpty);

 private:
  friend class Stage;
  static constexpr uint32_t kOffStage = ~0u;

  void SetOnStage(bool on);

  uint8_t seenBy = 0;
  bool visible : 1 = false;
  bool empty : 1 = false;
  /// Its object's, kept while it is on the stage: the stage reads it of every renderer in each frame, and
  /// would otherwise read a line of every object for it alone. Beside what the stage writes.
  Layer layer = Layer::Default;
  uint32_t stageIndex = kOffStage;
};

}  // namespace engine
