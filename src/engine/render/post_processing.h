#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

/// Both leave ordinary colours as they were painted.
enum class Tonemapper {
  /// Bright light keeps its hue and fades to white.
  Neutral,
  /// Bright light burns out as on film, red through yellow to white. Pure white comes out slightly dimmer.
  Aces,
};

/// Makes the camera on its object draw in high range, with bloom, tonemapping and the screen effects.
class PostProcessing : public Component {
 public:
  bool bloom = true;
  /// A tighter glow in fewer passes.
  bool fastBloom = false;
  /// What is brighter than this glows.
  float bloomThreshold = 1;
  float bloomIntensity = 1;
  /// 0..1: how far the glow reaches.
  float bloomSpread = 0.6f;
  /// In stops: 1 doubles the light.
  float exposure = 0;
  Tonemapper tonemapper = Tonemapper::Neutral;
  /// Softens stepped edges. Sprites have smooth edges without it.
  bool antiAliasing = false;
  /// The scene is drawn at this share of the target's size, from 0.1 to 2.
  float renderScale = 1;
};

enum class EffectStage {
  /// Sees colours above 1, before the bloom is added.
  BeforeTonemapping,
  AfterTonemapping,
};

/// Changes the picture of every camera that has PostProcessing. Its material's shader defines
/// `vec3 Effect(vec3 color, vec2 uv)`. All effects share one pass.
class ScreenEffect : public Component {
 public:
  Asset<Material> material;
  /// Override the material's.
  ShaderValues values;
  /// 0..1: how much of the effect shows. At 0 it costs nothing.
  float weight = 1;
  EffectStage stage = EffectStage::AfterTonemapping;
  /// Within a stage, lower runs first.
  int order = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
