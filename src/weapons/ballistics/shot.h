#pragma once

#include "core/prelude.h"

namespace engine {
class Material;
}

namespace game {

/// A calibre of ammunition. The resources are under "Calibers/".
class Cartridge : public Resource {
 public:
  float Damage = 1;
  float Recoil = 1;
  float ImpactForce = 1;
  float StartSpeed = 100;
  float PenetrationRandomAngleMultiplier = 0.1f;
  Asset<Material> Casing;  // of the ejected casings
};

/// One hit by a bullet, or by anything that wounds like one.
struct Shot {
  Vec2 normal;  // of the surface on the way in; the direction of travel on the way out
  Vec2 point;
  float damage = 0;
  bool triggersExplosiveOverride = true;
  Asset<Cartridge> cartridge;  // empty unless it is a bullet
  bool CanCrush = true;
};

}  // namespace game
