#pragma once

#include "bake/sound/synthesiser.h"

namespace bake::sound {

/// A PNG picture of the clips: for each its length, its loudness, its waveform, and its spectrogram from
/// 30 Hz to 20 kHz with marks at 100 Hz, 1 kHz and 10 kHz.
std::string DrawSoundSheet(const std::vector<Clip>& clips);

}  // namespace bake::sound
