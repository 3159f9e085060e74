#pragma once

#include <vector>

#include "bake/sound/stages.h"

namespace bake::sound {

/// One way in which a solid vibrates.
struct Mode {
  float frequency;  // hertz
  float gain;
  float seconds;  // to fall by 60 dB
};

/// From the arguments HZ SECONDS DAMPING RATIO[:GAIN]...
std::vector<Mode> ListedModes(const Call& call);
/// From the arguments LOW HIGH COUNT SECONDS [DAMPING]: the irregular spectrum of a plate or a shell.
std::vector<Mode> ScatteredModes(const Call& call);

/// Replaces the layer by the ringing that it excites in the modes.
void Resonate(Layer& layer, const std::vector<Mode>& modes);

}  // namespace bake::sound
