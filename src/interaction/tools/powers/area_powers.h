#pragma once

#include "interaction/tools/tool_behaviour.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

/// A power that acts on every body around the pointer, and flings them along when the pointer is swept.
class AOEPowerTool : public ToolBehaviour {
 public:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnAfterFrame() override;

  void OnSelect() override;
  void OnFixedHold() override;
  void OnDeselect() override;

 protected:
  virtual float DampeningRadius() const { return 5; }
  virtual float Radius() const { return 15; }
  /// These two are for each unit of a body's mass.
  virtual float Force() const { return 550; }
  virtual float MaxForce() const { return 150; }
  virtual float TorqueForce() const { return 5; }
  virtual float MouseMoveInfluence() const { return 45; }

  /// Called in each physics step of a hold, once for each of the body's colliders in reach.
  virtual void HandleObject(PhysicalBehaviour& body) = 0;
  virtual float GetFalloff(float intensity, float squaredDistance, float maximum) const;
  /// Its particle system follows the pointer, and plays while the power is held, as does its sound when it
  /// has an audio source. May be none.
  virtual Ref<GameObject> CreateEffectObject() { return nullptr; }

  /// Accelerates the body along `direction`, and along the pointer's sweep.
  void Drive(PhysicalBehaviour& body, Vec2 direction) const;
  /// The same towards the pointer (`sense` 1) or away from it (-1). Close to the pointer the body keeps only
  /// the share `damping` of its motion.
  void DriveRadially(PhysicalBehaviour& body, float sense, float damping) const;

 private:
  Ref<ParticleSystem> effect;
  Ref<AudioSource> effectSound;
  Vec2 mouseMovement;
  Vec2 oldMousePos;
};

class PushPowerTool final : public AOEPowerTool {
 protected:
  void HandleObject(PhysicalBehaviour& body) override { DriveRadially(body, -1, 0.95f); }
  Ref<GameObject> CreateEffectObject() override {
    return Instantiate(Load<Prefab>("Prefabs/Push tool effect"));
  }
};

class PullPowerTool final : public AOEPowerTool {
 protected:
  void HandleObject(PhysicalBehaviour& body) override { DriveRadially(body, 1, 0.92f); }
  Ref<GameObject> CreateEffectObject() override {
    return Instantiate(Load<Prefab>("Prefabs/Pull tool effect"));
  }
};

class LiftPowerTool final : public AOEPowerTool {
 protected:
  void HandleObject(PhysicalBehaviour& body) override { Drive(body, kUp); }
  Ref<GameObject> CreateEffectObject() override {
    return Instantiate(Load<Prefab>("Prefabs/Lift tool effect"));
  }
};

}  // namespace game
