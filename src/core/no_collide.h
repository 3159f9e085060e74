#pragma once

// Components with which a template says which of its colliders pass through each other.

#include <span>
#include <utility>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Collider;
}

namespace game {

/// The base of those whose requests end with them.
class IgnoredPairsOwner : public Component {
 public:
  void OnDestroy() override;

 protected:
  /// Each of `a` with each of `b`.
  void Ignore(std::span<const Ref<Collider>> a, std::span<const Ref<Collider>> b);

 private:
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
};

/// Each collider of one set with each of another.
class NoCollide : public IgnoredPairsOwner {
 public:
  std::vector<Ref<Collider>> NoCollideSetA;
  std::vector<Ref<Collider>> NoCollideSetB;
  /// Pairs the first set with itself instead.
  bool BisA = false;

  void OnFirstFrame() override { Ignore(NoCollideSetA, BisA ? NoCollideSetA : NoCollideSetB); }
};

/// All on and below one object with all on and below another.
class NoCollideGm : public IgnoredPairsOwner {
 public:
  Ref<GameObject> A;
  Ref<GameObject> B;

  void OnFirstFrame() override;
};

/// All on and below its object with each other, for good.
class NoChildrenCollide : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace game
