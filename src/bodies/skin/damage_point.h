#pragma once

#include "core/prelude.h"

namespace game {

/// The numbers are saved, and the skin shader knows them.
enum class DamageType { Blunt, Bullet, Stab, Dismemberment, Burn, None };

/// One wound, in its limb's space.
struct DamagePoint {
  static const DamagePoint None;

  float X = 0;
  float Y = 0;
  float Intensity = 0;  // 0..10
  DamageType Type = DamageType::None;

  /// To and from the form in which wounds are stored and drawn.
  Vec4 ToVector() const { return {X, Y, Intensity, static_cast<float>(Type)}; }
  static DamagePoint FromVector(Vec4 vector) {
    return {vector.x, vector.y, vector.z, static_cast<DamageType>(ToInt(std::floor(vector.w)))};
  }

  bool operator==(const DamagePoint&) const = default;
};

inline constexpr DamagePoint DamagePoint::None{};

}  // namespace game
