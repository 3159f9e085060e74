#pragma once

#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class AudioSource;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// The artificial sky along the top of a map: now and then a bolt strikes straight down, flashes, thunders,
/// explodes where it lands and charges what it hits.
class WeatherLightningBehaviour : public Component {
 public:
  /// World units along which bolts start, rightwards from this object.
  float Width = 10;
  /// Seconds between two throws of the dice.
  float Interval = 0.1f;
  /// Percent per throw.
  float Chance = 0;
  std::vector<Asset<AudioClip>> Thunder;
  Ref<engine::AudioSource> AudioSource;
  /// The flash at the top of the bolt.
  Ref<SpriteRenderer> LightSprite;
  LayerMask mask;
  std::vector<Vec2> vertices;
  Ref<engine::LineRenderer> LineRenderer;
  float t = 0;

  /// The charge that a struck body gains.
  static constexpr float kStrikeCharge = 1500;

  void OnCreate() override;
  void OnFrame() override;

  Routine FireBolt();

  /// Vertex `j` of `count` of a bolt from `origin` to `hit`, before the random jitter is added. Without
  /// noise when the bolt has no length.
  static Vec2 BoltVertex(Vec2 origin, Vec2 hit, float distance, float seed, int j, int count, Vec2 jitter);
};

}  // namespace game
