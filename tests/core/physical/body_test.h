#pragma once

#include <gmock/gmock.h>

#include <algorithm>

#include "core/global.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/particles/particle_system.h"
#include "frontend/settings/preferences.h"
#include "support/engine_test.h"

namespace game {

/// The sandbox, with the plain bodies of tests/content/bodies.json.
class BodyTest : public SandboxTest {
 protected:
  using Body = Ref<PhysicalBehaviour>;

  /// A "Block" of foam one unit wide, a "Plank", a steel "Beam", or a "Blade" that points to the right.
  /// It joins the hub with the next frame.
  static Body Make(std::string_view kind, Vec2 position, std::string_view profile = "") {
    const Ref<GameObject> object = Instantiate(Load<Prefab>(fmt::format("Tests/Bodies/{}", kind)), position);
    const Body body = object->GetComponent<PhysicalBehaviour>();
    if (!profile.empty())
      body->Properties = Load<PhysicalProperties>(fmt::format("PhysicalProperties/{}", profile));
    return body;
  }

  /// The same, hanging in the air.
  static Body Float(std::string_view kind, Vec2 position, std::string_view profile = "") {
    const Body body = Make(kind, position, profile);
    body->rigidbody->SetGravityScale(0);
    return body;
  }

  /// The volumes of those clips started since the last call whose names begin so.
  static std::vector<float> TakeSounds(std::string_view prefix) {
    std::vector<float> volumes;
    for (const audio::StartedClip& started : audio::TakeStarted())
      if (started.clip->name.starts_with(prefix)) volumes.push_back(started.volume);
    return volumes;
  }

  /// Of the effect that is a child of the body by that name.
  static int ParticlesOf(Body body, std::string_view effect) {
    const Ref<GameObject> child = body->object->Find(effect);
    return child ? child->GetComponent<ParticleSystem>()->ParticleCount() : 0;
  }
};

}  // namespace game
