#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

enum class CycleType { Once, SineWave, SawTooth };

/// The base of components that run a colour through a gradient.
class ObjectGradientAnimation : public Component {
 public:
  engine::Gradient Gradient;
  Color Tint = colors::kWhite;
  float Speed = 0.1f;
  float Offset = 0;
  game::CycleType CycleType = game::CycleType::Once;
  bool ReplayOnEnable = false;
  /// 0..1. Puts objects in different places out of step.
  float PositionOffsetInfluence = 0;

  void OnEnable() override;
  void OnFirstFrame() override { Apply(); }
  void OnFrame() override;

 protected:
  virtual void SetColor(Color color) = 0;

 private:
  void Apply();

  float phase = 0;
};

class SpriteGradientAnimation : public ObjectGradientAnimation {
 public:
  Ref<engine::SpriteRenderer> SpriteRenderer;

 protected:
  void SetColor(Color color) override;
};

/// Runs a sprite's colour through a gradient by the game's clock, while it is in view.
class ColorWave : public Component {
 public:
  Ref<SpriteRenderer> Renderer;
  engine::Gradient Gradient;
  /// Seconds for one pass; with `UseSinWave`, for one radian.
  float Duration = 0;
  float Offset = 0;
  bool UseSinWave = true;
  /// The most that chance adds to the offset, and to the speed as a share of it.
  float OffsetVaration = 0;
  float SpeedVaration = 0;

  void OnEnable() override;
  void OnBeforeDraw() override;

 private:
  float offsetRoll = 0;
  float speedRoll = 0;
};

}  // namespace game
