/*
 * Gives the blast tests one fixture that spawns bodies, counts the explosions of the explosives it
 * watches, and counts root objects by name, so that a test can see what a blast has left in the
 * scene.
 */
#pragma once

#include <algorithm>
#include <string>

#include "core/physical/physical_behaviour.h"
#include "engine/physics/physics.h"
#include "support/engine_test.h"
#include "weapons/explosions/explosive_behaviour.h"

namespace game {

class BlastTest : public SandboxTest {
 protected:
  Ref<PhysicalBehaviour> Spawn(std::string_view item, Vec2 position) {
    return SpawnItem(item, position)->GetComponent<PhysicalBehaviour>();
  }

  /// It hangs where it is put until something pushes it.
  Ref<PhysicalBehaviour> Hang(std::string_view item, Vec2 position) {
    const auto body = Spawn(item, position);
    body->rigidbody->SetGravityScale(0);
    return body;
  }

  /// Adds the explosive's blasts to `blasts`.
  Ref<ExplosiveBehaviour> Watch(Ref<PhysicalBehaviour> body) {
    const auto explosive = body->object->GetOrAddComponent<ExplosiveBehaviour>();
    // The handler holds the fixture itself, so all watched explosives add to one counter; tests
    // with several cases zero it in between.
    explosive->OnExplode.Add(nullptr, [this] { ++blasts; });
    return explosive;
  }

  static long CountRoots(std::string_view name) {
    const Found<GameObject> roots = RootObjects();
    return std::count_if(roots.begin(), roots.end(), [&](auto root) { return root->Name() == name; });
  }

  int blasts = 0;
};

}  // namespace game
