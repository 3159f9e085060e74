#pragma once

#include <array>
#include <string>

#include "core/prelude.h"

namespace engine {
class AudioSource;
class LineRenderer;
class WorldText;
}  // namespace engine

namespace game {

class LimbBehaviour;

/// Shows the heart rate of the limb that a liquid conduit joins it to, beeps with each beat and draws the
/// trace: a spike as high as the blood flow for each beat, noise in between, and one long tone once the
/// heart stops.
class HeartMonitorBehaviour : public Component {
 public:
  static constexpr int HistoryLength = 20;
  static constexpr float SamplingInterval = 1.f / 24;  // seconds

  /// Both are kept up to date by the conduit, in every physics step.
  Ref<LimbBehaviour> ConnectedLimb;
  /// Its looping tone.
  Ref<AudioSource> BeepSource;
  bool IsConnected = false;

  std::string NoWireAttachedText = "Attach Blood Wire";
  Ref<WorldText> HeartRateText;
  Ref<LineRenderer> Trace;

  /// Of a full spike, in the trace's own units.
  float Amplitude = 0.2f;
  /// Where the trace starts and ends along its x axis.
  Vec2 LineBounds{0, 0.8f};

  bool Activated = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Use();

  /// The rate that the screen shows: nothing or a heart that is not joined to the body reads 0.
  float MeasuredBeatsPerMinute() const;

 private:
  void ApplyActivation();
  void Sample();
  void StartBeep();
  void StopBeep();
  bool IsBeeping() const;

  std::array<float, HistoryLength> history{};
  std::array<Vec2, HistoryLength> points{};
  float samplingTimer = 0;  // seconds
  float beatTimer = 0;      // seconds
};

}  // namespace game
