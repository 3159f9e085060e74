#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

/// Liquid leaving a holder through one opening, as a draining tank, an outlet and a hole show it: a spray
/// into the air, heard while it flows, or a cloud where the opening is under water. How fast it leaves, and
/// the droplets that fly with the spray, are the holder's own.
struct Outflow {
  ParticleSystem* spray = nullptr;
  /// Its place tells whether the opening is under water; without one the liquid always leaves into the air.
  ParticleSystem* cloud = nullptr;
  AudioSource* sound = nullptr;
  /// Particles a second of the spray while liquid flows.
  float sprayRate = 0;

  /// Plays the spray or the cloud in `colour`, emitting while `flowing`, and stops the other. Returns whether
  /// the liquid leaves into the air.
  bool Show(Color colour, bool flowing) const;
};

}  // namespace game
