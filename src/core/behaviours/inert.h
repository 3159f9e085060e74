#pragma once

// Components that do nothing. They exist because mods and old saves may name them.

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

class BusGeneratorBehaviour : public Component {
 public:
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;
  Vec2 StartPosition;
  int Amount = 0;
  Vec2 Offset;
  Vec2 AnchorOffset;
  float BreakingThreshold = 0;
};

class DecorativeTubeGenerator : public Component {};
class DeformationBehaviour : public Component {};
class DoesToggle : public Component {};
class GenericActiveIf : public Component {};

}  // namespace game
