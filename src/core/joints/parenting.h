#pragma once

// Components that take an object out of its parent, or tie it to one that it is not under.

#include "core/prelude.h"

namespace game {

/// Gives its object the position and rotation of another, as if it were its child, but none of its scale.
class ParentConstraint : public Component {
 public:
  /// Without one, nothing is moved.
  Ref<GameObject> Source;
  /// Along the source's axes, in world units.
  Vec2 TranslationOffset;

  void OnAfterFrame() override;
};

/// Leaves its parent on the first frame to keep a size of its own, but follows it and ends with it.
/// Needs a `ParentConstraint` beside it.
class IgnoreParentSize : public Component {
 public:
  Vec2 DesiredSize{1, 1};

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Ref<GameObject> oldParent;
};

/// Makes its object a root on the first frame.
class DetachFromParentOnStart : public Component {
 public:
  bool DestroyIfParentDestroyed = false;

  void OnFirstFrame() override;
};

}  // namespace game
