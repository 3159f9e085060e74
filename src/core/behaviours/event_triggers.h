#pragma once

// Components that raise an authored event when something happens to their object.

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;

class ActOnCollide : public Component {
 public:
  /// The mean impulse of a new contact must exceed it.
  float ImpactForceThreshold = 0;
  float DispatchChance = 1;
  /// The one of its own colliders that counts; none for all.
  Ref<engine::Collider> Collider;
  Event<> Actions;

  void OnCollisionEnter2D(const Collision& collision);
};

class ActOnShot : public Component {
 public:
  float ShotDamageThreshold = 0;
  /// Not asked of a shot without a cartridge.
  float CartridgeDamageThreshold = 0;
  float Chance = 1;
  Event<> Actions;

  void Shot(const game::Shot& shot);
};

class ActOnDestroy : public Component {
 public:
  engine::Event<> Event;
  std::vector<Ref<GameObject>> DestroyWith;

  void OnDestroy() override;
};

class ActOnUserDelete : public Component {
 public:
  engine::Event<> Event;
  std::vector<Ref<GameObject>> DestroyWith;

  void OnUserDelete();
};

class ActOnDisintegrate : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  engine::Event<> Event;

  void OnCreate() override;
};

}  // namespace game
