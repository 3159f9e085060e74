#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/gl/program.h"
#include "engine/render/gl/surface.h"

namespace engine {
class PostProcessing;
class ScreenEffect;
}  // namespace engine

namespace engine::gl {

class Device;

/// Takes a scene in high range to its target: bloom at a quarter of the size and less, then one pass for all
/// the rest, which also blends the last level of the bloom into the largest.
class PostChain {
 public:
  using Effects = std::span<const ScreenEffect* const>;

  explicit PostChain(Device& device) : device(device) {}

  /// Where to draw the scene.
  Target Begin(int width, int height);
  void Finish(const PostProcessing& settings, Effects effects, const Target& target);

 private:
  static constexpr int kBloomLevels = 5;

  struct Pass {
    explicit Pass(std::string_view fragment);
    Program program;
    GLint parameter;
  };
  struct Composite {
    Program program;
    GLint exposure;
    GLint bloomIntensity;
    GLint bloomSpread;
    /// For each effect: its weight, its properties, its uniforms.
    std::vector<GLint> effectUniforms;
  };

  void Run(std::optional<Pass>& pass, std::string_view fragment, float parameter, Surface& from, Surface& to);
  /// Gives the level that the last pass blurs over the largest.
  int Bloom(const PostProcessing& settings);
  const Composite& CompositeFor(const PostProcessing& settings, Effects effects, bool scaled);
  static Composite BuildComposite(const PostProcessing& settings, Effects effects, bool scaled);
  void SetEffectValues(const Composite& composite, Effects effects);

  Device& device;
  Surface scene;
  std::array<Surface, kBloomLevels> bloom;
  std::optional<Pass> extract;
  std::optional<Pass> shrink;
  std::optional<Pass> grow;
  std::optional<Pass> lastLevel;
  std::map<std::vector<int>, Composite> composites;
  std::vector<int> compositeKey;
};

}  // namespace engine::gl
