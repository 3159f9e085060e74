#pragma once

#include "engine/reflect/asset.h"

namespace engine {

/// A fader that sources are routed through. What it lets through goes on to its parent.
class AudioMixerGroup : public Resource {
 public:
  static constexpr float kSilent = -80;

  Asset<AudioMixerGroup> parent;
  float volume = 0;    // decibels; nothing passes at kSilent
  float highPass = 0;  // hertz; 0 for none
  /// Untouched by the listener's volume and reverb, as the interface should be.
  bool bypassListener = false;
};

enum class MixerControl { Volume, HighPass };

struct MixerParameter {
  std::string name;
  Asset<AudioMixerGroup> group;
  MixerControl control = MixerControl::Volume;
};

/// The controls of some groups, by name.
class AudioMixer : public Resource {
 public:
  std::vector<MixerParameter> parameters;

  /// A name that is not exposed is ignored.
  void SetParameter(std::string_view parameter, float value);
};

}  // namespace engine
