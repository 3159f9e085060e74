#pragma once

// Components that decide whether an object or a component is there, or switched on.

#include "core/prelude.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Once `Other` is gone, destroys `AlsoDelete` and itself.
class OnlyExistWith : public Component {
 public:
  Ref<GameObject> Other;
  Ref<GameObject> AlsoDelete;

  void OnFrame() override;
};

/// Deactivates its object on the first frame, unless it is lucky.
class ExistByChance : public Component {
 public:
  float Chance = 0;

  void OnFirstFrame() override;
};

/// For what only store builds show. Every build counts as one, so it never hides anything.
class ExistIfSteam : public Component {
 public:
  enum class ShowBehaviour { IsSteamBuild, SteamIsInitialised, SteamIsNotInitialised };

  ShowBehaviour Behaviour = ShowBehaviour::SteamIsInitialised;

  void OnCreate() override;
};

/// Deactivates its object on the first frame, except in beta and preview versions.
class ExistInBeta : public Component {
 public:
  void OnFirstFrame() override;
};

/// Keeps a component switched off until a body disintegrates.
class EnableWhenCrushed : public Component {
 public:
  Ref<PhysicalBehaviour> CrushTarget;
  Ref<engine::Component> Component;
  /// Switched with it; may be none.
  Ref<Renderer> LinkedRenderer;

  void OnCreate() override;

 private:
  void Switch(bool on);
};

/// Keeps an object inactive while a body is wet, and active while it is dry.
class DisableWhenWet : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Ref<GameObject> ToDisable;

  void OnFrame() override;
};

}  // namespace game
