#pragma once

#include "core/prelude.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

/// Adds to `gun` the source that its shots sound from: wide and heard far, at `volume`, and known to the hub,
/// so that it plays among the sound effects and slow motion lowers its pitch.
Ref<AudioSource> AddGunshotSource(GameObject& gun, float volume = 1);

}  // namespace game
