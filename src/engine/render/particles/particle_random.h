#pragma once

#include "engine/base/service.h"
#include "engine/math/random.h"

namespace engine {

/// Particles have a stream of their own, so that what is on screen never changes how a game goes.
inline RandomStream& ParticleRandom() {
  struct Own {
    RandomStream stream{~Random::RunSeed()};
  };
  return Service<Own>().stream;
}

}  // namespace engine
