#pragma once

#include "world/environment/decals/decal.h"

namespace game {

class DecalMarks;

/// The marks of one kind on its object, which needs a sprite renderer. A physical body adds one for each kind
/// that reaches it. Marks stay until they are cleared, and no snapshot keeps them.
class DecalControllerBehaviour : public Component {
 public:
  Asset<game::DecalDescriptor> DecalDescriptor;

  void OnFirstFrame() override;

  /// Ignores other kinds, and a mark too near to one that is there.
  void Decal(const DecalInstruction& instruction);
  void Clear();
  /// Removes the marks whose middle lies within a circle of the world.
  void ClearAround(Vec2 centre, float radius);
  /// On a child of its own. None from a `Clear` until the next mark.
  Ref<DecalMarks> Marks() const { return marks; }

 private:
  void CreateContainer();

  Ref<DecalMarks> marks;
};

}  // namespace game
