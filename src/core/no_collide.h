#pragma once

// Components with which a template says which of its colliders pass through each other.

#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace game {

/// Each collider of one set with each of another, for as long as the component lives.
class NoCollide : public Component {
 public:
  std::vector<Ref<Collider>> NoCollideSetA;
  std::vector<Ref<Collider>> NoCollideSetB;
  /// Pairs the first set with itself instead.
  bool BisA = false;

  void OnFirstFrame() override { Ignore(true); }
  void OnDestroy() override;

 private:
  void Ignore(bool ignore);

  bool requested = false;
};

/// All on and below one object with all on and below another, for as long as the component lives.
class NoCollideGm : public Component {
 public:
  Ref<GameObject> A;
  Ref<GameObject> B;

  void OnFirstFrame() override { Ignore(true); }
  void OnDestroy() override;

 private:
  void Ignore(bool ignore);

  bool requested = false;
};

/// All on and below its object with each other, for good.
class NoChildrenCollide : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace game
