#pragma once

#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/scene/layer.h"
#include "engine/scene/ref.h"

namespace engine {

class Camera;
class Renderer;
class ScreenEffect;
class SpriteMask;

/// The enabled components that take part in drawing. A service, for the drawing code alone.
class Stage {
 public:
  std::vector<Camera*> cameras;  // oldest first
  std::vector<SpriteMask*> masks;
  std::vector<ScreenEffect*> effects;

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  std::span<Renderer* const> Renderers() const { return renderers; }

  /// For a renderer that throws, a box that meets no other.
  static Bounds BoundsOf(const Renderer& renderer);

  /// Those that show, in order. Good until the next call.
  std::span<const ScreenEffect* const> ActiveEffects();
  void UpdateVisibility();

 private:
  struct Sight {
    Bounds bounds;
    LayerMask layers;
  };

  /// By how many cameras.
  int SeenBy(const Renderer& renderer) const;

  std::vector<Renderer*> renderers;
  /// Renderers that were visible when they were removed.
  std::vector<Ref<Renderer>> departed;

  std::vector<const ScreenEffect*> activeEffects;
  std::vector<Sight> sights;
  std::vector<Ref<Renderer>> changed;
};

}  // namespace engine
