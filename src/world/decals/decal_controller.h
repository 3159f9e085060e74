#pragma once

#include "world/decals/decal.h"

namespace game {

/// The marks of one kind on its object.
class DecalControllerBehaviour : public Component {
 public:
  Asset<game::DecalDescriptor> DecalDescriptor;

  void Decal(const DecalInstruction&) {}
  void Clear() {}
};

}  // namespace game
