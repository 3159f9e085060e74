#pragma once

#include "engine/reflect/asset.h"

namespace engine {

/// How a surface grips and bounces. Two that meet use the geometric mean of their frictions and the
/// greater bounciness. The values are read when the material is given to a body or collider.
class PhysicsMaterial : public Resource {
 public:
  float friction = 0.4f;
  float bounciness = 0;  // 0..1
};

}  // namespace engine
