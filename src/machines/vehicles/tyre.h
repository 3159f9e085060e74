#pragma once

#include <optional>
#include <vector>

#include "core/prelude.h"

namespace engine {
class AudioClip;
class CircleCollider;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;
struct Shot;
struct Stabbing;

/// The shape of a tyre's collider.
struct CircleSettings {
  float Radius = 0;
  Vec2 Offset;
};

/// A tyre that shots, fragments, stabs and heat pop: its collider shrinks, it hisses, and, given a flat
/// material, it sags where it meets the ground.
class TyreDeflationBehaviour : public Component {
 public:
  static constexpr std::string_view kEffectPath = "Prefabs/Tyre deflation effect poolable";
  /// Of the visual sag toward its target, per second.
  static constexpr float kSagRate = 12;

  bool Deflated = false;
  bool Indestructible = false;
  Ref<PhysicalBehaviour> Phys;
  Ref<CircleCollider> Collider;
  CircleSettings DeflatedColliderSettings;
  float TemperatureThreshold = 398;  // degrees Celsius
  float ShotDamageThreshold = 8;
  float FragmentForceThreshold = 15;
  std::vector<Asset<AudioClip>> TyreDeflationSound;
  /// Without one, a flat tyre keeps its look and does not sag.
  Asset<Material> SharedDeflatedMaterial;
  float VisualSagIntensity = 5;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnBeforeDraw() override;
  void OnDestroy() override;

  void Shot(const game::Shot& shot);
  void OnFragmentHit(float force);
  void Unstabbed(const Stabbing& stab);
  /// Pops it where `point` is nearest on the collider; with no point, without the escaping air.
  void Pop(std::optional<Vec2> point = std::nullopt);
  void Repair();

  Vec2 Sag() const { return sag; }

 private:
  void ApplyDeflated();
  void AddContextMenuButtons();
  void UpdateSag();
  void FollowWithEffect();

  Ref<SpriteRenderer> sprite;
  Asset<Material> previousMaterial;
  CircleSettings initial;
  Vec2 sag;  // local units
  /// The escaping air, from its pool; it follows the tyre from where it came out.
  Ref<GameObject> effect;
  Vec2 effectPoint;  // local
};

}  // namespace game
