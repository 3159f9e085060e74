#pragma once

#include <array>
#include <functional>

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Grows lightning paths step by step toward conducting things, and tells what each one reaches. One per
/// scene, on the hub.
class SimpleLightningEmitterBehaviour : public Component {
 public:
  static constexpr int kPointCount = 64;
  using HitCallback = std::function<void(Ref<PhysicalBehaviour> body, Vec2 point)>;

  static inline Ref<SimpleLightningEmitterBehaviour> Instance;

  /// A pooled object with a line, which shows one path.
  Asset<Prefab> PoolableLightningPrefab;

  void OnFirstFrame() override { Instance = this; }

  /// Grows one path from `origin`, at most `maxIterations` steps of `maxStep`, and shows it. `onHit` (which
  /// may be empty) hears of the first registered body on `layers` that the path reaches.
  void Emit(Vec2 origin, Vec2 direction, float maxSearchRange, float width, const HitCallback& onHit,
            Color color, LayerMask layers, float attractionInfluence, int maxIterations, float maxStep,
            float randomness);

  /// The last path, as shown.
  static const std::array<Vec2, kPointCount>& Vertices() { return vertices; }

 private:
  static inline std::array<Vec2, kPointCount> vertices{};
};

/// The older name of the emitter, which mods may still use.
class SimpleLightingEmitterBehaviour {
 public:
  static Ref<SimpleLightningEmitterBehaviour> Instance() { return SimpleLightningEmitterBehaviour::Instance; }
};

}  // namespace game
