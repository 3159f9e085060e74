#pragma once

#include "engine/reflect/asset.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;

/// A template: a tree of objects that stands outside the scene, gets no callbacks, and is there to
/// be instantiated. docs/architecture.md gives its notation.
class Prefab : public Resource {
 public:
  /// A template that is a copy of `original` as it is now.
  static Asset<Prefab> CopyOf(const GameObject& original);

  /// Built from its definition on first use; throws `ContentError` if that is broken.
  /// It can be read like any object, and a change to it shows in later instances.
  Ref<GameObject> Root() const;

 private:
  mutable Ref<GameObject> root;
  mutable bool building = false;
};

}  // namespace engine
