#pragma once

#include <array>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class Material;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

/// Draws the liquid in a container: a level and a colour that its owner gives it in every frame. With fancy
/// effects, sixteen particles slosh about inside `Container` as the container moves, the surface follows
/// them, and a sloshing sound follows how fast they go.
class LiquidContainerController : public Component {
 public:
  static constexpr int particleCount = 16;
  static constexpr float repulsionDistance = 0.01f;
  static constexpr float repulsionForce = 0.07f;

  Ref<engine::Rigidbody> Rigidbody;
  /// A loop; its volume follows the sloshing.
  Ref<AudioSource> SloshingSource;
  float SloshingIntensity = 1;
  Asset<Material> LowFidelityLiquid;
  /// Where the particles may go, in this object's space.
  Bounds Container{{-0.5f, -0.5f}, {0.5f, 0.5f}};
  float ParticleRadius = 1;
  /// 0 to 1; the owner sets it in every frame.
  float FillPercentage = 0;

  engine::Color Color() const { return colour; }
  void SetColor(engine::Color color);
  float OffsetRepulsionDistance() const { return FillPercentage * 0.2f + repulsionDistance; }
  /// Without fancy effects, and when empty or full, nothing moves.
  bool NoNeedToSimulate() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;

  /// A push in the world, which each particle takes less of by up to `randomisation`.
  void AddForce(Vec2 force, float randomisation);
  /// Loudest when half full, silent when empty or full.
  float TransformSoundVolume(float input) const;
  float GetClipThreshold() const;
  void SetShaderProperties();

 private:
  void Simulate();
  void WriteFill();
  Vec4 UvBounds() const;

  std::array<Vec2, particleCount> positions{};
  std::array<Vec2, particleCount> velocities{};
  std::array<Vec4, particleCount> particlePositions{};
  Vec2 acceleration;
  Vec2 preVelocity;
  engine::Color colour = colors::kWhite;
  Ref<Renderer> renderComponent;
  bool isFancy = false;
};

}  // namespace game
