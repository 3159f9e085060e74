#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine::solver {

class Body;

/// Puts heaps of settling bodies to sleep. Limbs heaped together, held by joints and pressed on by each
/// other, keep trembling a little faster than Box2D lets a body sleep, and so stay in the solver for as long
/// as they lie there. A group of touching and jointed bodies that holds a settling one falls asleep here once
/// none of its bodies has moved faster than a tremble for half a second and no motor among them is driving.
class Settling {
 public:
  /// Bodies that settle, in the world or not.
  void Count(int change) { settlers += change; }
  void AfterStep(const std::vector<Body*>& bodies);

 private:
  /// Marks the whole group of `seed`, and tells whether all of it has lain still for long enough.
  bool Walk(b2Body& seed);

  int settlers = 0;
  int stepsToWalk = 0;
  uint32_t walk = 0;
  std::vector<b2Body*> stack;
  std::vector<b2Body*> group;
};

}  // namespace engine::solver
