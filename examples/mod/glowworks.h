#pragma once

// The parts of Glowworks that live in the world: the crate's paint, the brush and the liquid.

#include "bodies/liquids/liquid.h"
#include "engine/render/sprite.h"
#include "interaction/tools/tool_behaviour.h"
#include "mods/mod_exports.h"

namespace game {
class LightSprite;
}

namespace Glowworks {

using namespace engine;
using namespace game;

/// What the mod loads from its folder in "Main", for its items to wear.
struct Pictures {
  Asset<Sprite> crate;
  Asset<Sprite> crateLit;
  Asset<Sprite> flask;
  Asset<Sprite> category;
  Asset<Sprite> brush;

  static Pictures& Get() { return Service<Pictures>(); }
};

/// The crate's own part. Its paint glows while it is lit; using the crate, or the mod's key, switches it.
/// A pasted, flipped or loaded crate is rebuilt from the plain crate's template, so this puts its own
/// picture back on its first frame.
class GlowCrate : public Component {
 public:
  bool Lit = true;

  void OnFirstFrame() override;
  void SetLit(bool lit);
  void Toggle() { SetLit(!Lit); }

 private:
  Ref<GameObject> glow;
};

/// Lights up the body it is pressed on, or puts out the light it gave it.
class GlowBrushTool : public ToolBehaviour {
 public:
  void OnSelect() override;
};

/// Switches every glow crate when the player presses the mod's key. Each sandbox has one.
class GlowKey : public Component {
 public:
  static constexpr const char* Codename = "glowworks.toggle";

  void OnFrame() override;
};

/// A green liquid that makes every limb that holds it glow.
class Lumen : public Liquid {
 public:
  static constexpr const char* ID = "LUMEN";

  Lumen() : Liquid(engine::Color(0.43f, 0.86f, 0.37f), "Lumen") {}

  void OnEnterLimb(LimbBehaviour& limb) const override;
  /// A copied or loaded limb holds its lumen from the start, without its light: it gets one here.
  void OnUpdate(BloodContainer& container) const override;
  void OnExitContainer(BloodContainer& container) const override;
};

}  // namespace Glowworks

MOD_COMPONENT_DECLARATION(Glowworks::GlowCrate);
MOD_COMPONENT_DECLARATION(Glowworks::GlowBrushTool);
MOD_COMPONENT_DECLARATION(Glowworks::GlowKey);
