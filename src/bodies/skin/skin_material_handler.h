#pragma once

#include <vector>

#include "bodies/skin/damage_point.h"
#include "core/fixed_interval_distributor.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class LimbBehaviour;
struct Stabbing;

/// What shows of a limb's injuries: it keeps the wounds, the rot and the acid burn, and gives them to the
/// skin shader along with the body's heat, charge and charring.
class SkinMaterialHandler final : public Component {
 public:
  static constexpr int MaxDamagePointCount = 128;

  // Found on creation
  Ref<SpriteRenderer> renderer;
  Ref<LimbBehaviour> limb;

 private:
  /// A share that the shader hears of only once it has changed enough to show.
  struct Progress {
    float value = 0;
    float shown = 0;
  };

  // What its every frame reads, on the lines of the references above.
  FixedIntervalDistributor intervalDistributor;
  Progress rot;
  Progress acid;

 public:
  /// They get a copy of each wound, so that it carries on across the joint.
  std::vector<Ref<SkinMaterialHandler>> adjacentLimbs;

  /// Which wounds fade while the limb lives. Stabs count as gunshots, and stumps never fade.
  bool BluntDamageRegen = true;
  bool GunshotDamageRegen = true;
  bool BurnWoundRegen = true;
  /// Lets bruises change colour and blood run with time.
  bool TrackWoundAge = true;
  bool ShouldRot = true;

  bool ShouldRecolourWhenCold = false;
  bool ShouldGlowWhenHot = false;
  /// Where the glow and the frost are full, in degrees Celsius.
  int MaxGlowTemperature = 1000;
  int MinFreezeTemperature = -30;

  /// `DamagePoint`s, and the game time at which each was made. Call `Sync` after editing them.
  std::vector<Vec4> damagePoints;
  std::vector<float> damagePointTimeStamps;
  /// The entries in use. It only grows: a full limb takes no more marks.
  int currentDamagePointCount = 0;
  /// Scales each new wound.
  float intensityMultiplier = 1;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnBeforeDraw() override;

  /// Both are kept within 0..1.
  float RottenProgress() const { return rot.value; }
  void SetRottenProgress(float progress);
  float AcidProgress() const { return acid.value; }
  void SetAcidProgress(float progress);
  /// Whether acid and fire have left any of that layer.
  bool IsSkinVisible() const;
  bool IsFleshVisible() const;

  /// An intensity of 100 makes the largest wound. One close to another of its kind only deepens that.
  void AddDamagePoint(DamageType type, Vec2 worldPosition, float intensity);
  void ImpactDamage(float intensity, Vec2 worldPosition, bool fromAdjacent = false);
  void ShotDamage(float intensity, Vec2 worldPosition, bool fromAdjacent = false);
  /// Fades the wounds by that many seconds. True if any changed.
  bool RegenerateWounds(float deltaTime);
  /// Frees no entries.
  void ClearAllDamage();
  /// Gives the wounds to the shader.
  void Sync();

  void Stabbed(const Stabbing& stab);
  void OnAfterDeserialise();
  void OnVisibilityChanged();

 private:
  bool Accepts(float intensity) const;
  void AddOwnPoint(DamageType type, Vec2 worldPosition, float intensity);
  void MarkExitWounds();
  void SetProgress(Progress& progress, Symbol property, float value);
  /// From -1 for frozen to 1 for glowing.
  float TemperatureLook(float degrees) const;

  /// The charge, temperature and charring that the shader has.
  Vec3 shownCondition;
};

}  // namespace game
