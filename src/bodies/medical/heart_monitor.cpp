/*
 * Draws a scrolling trace of the joined limb's heartbeat, shows its rate and beeps. While the
 * monitor is on and a limb is joined, each frame advances two timers; one decides when to take a
 * sample, and the sample uses the other to decide whether a beat is due. Samples pass through
 * `history`, whose values become the heights of the trace.
 */
#include "bodies/medical/heart_monitor.h"

#include <fmt/format.h>

#include "bodies/circulation/circulation_behaviour.h"
#include "bodies/limb/limb_behaviour.h"
#include "bodies/person/person_behaviour.h"
#include "core/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/shapes/line_renderer.h"
#include "engine/render/text/world_text.h"
#include "frontend/localization/localization.h"

namespace game {
namespace {

/// A beat's spike is drawn at a random share of the blood flow between these.
constexpr float kLeastSpike = 0.8f;
constexpr float kNoise = 0.02f;

}  // namespace

COMPONENT(HeartMonitorBehaviour) {
  type.Saved(FIELDS(Activated));
  type.Authored(FIELDS(BeepSource, NoWireAttachedText, HeartRateText, Trace, Amplitude, LineBounds));
  type.Runtime(FIELDS(ConnectedLimb, IsConnected));
  type.Receives<msg::Use>(&HeartMonitorBehaviour::Use);
}

void HeartMonitorBehaviour::OnCreate() {
  // Dividing by one less than the length makes the first point fall on `LineBounds.x` and the last
  // exactly on `LineBounds.y`.
  for (int i = 0; i < HistoryLength; ++i)
    points[i] = {Lerp(LineBounds.x, LineBounds.y, static_cast<float>(i) / (HistoryLength - 1)), 0};
  history.fill(0);
}

void HeartMonitorBehaviour::OnFirstFrame() {
  if (Trace) {
    Trace->worldSpace = false;
    // Gives the trace its full number of points; `Sample` leaves a trace of any other size alone.
    Trace->positions.assign(points.begin(), points.end());
  }
  ApplyActivation();
}

void HeartMonitorBehaviour::OnEnable() { ApplyActivation(); }

void HeartMonitorBehaviour::OnDisable() {
  // Unlike a pause, this switches the monitor off, so it stays dark after being enabled until it
  // is used again.
  Activated = false;
  ApplyActivation();
}

void HeartMonitorBehaviour::Use() {
  if (!enabled) return;
  Activated = !Activated;
  ApplyActivation();
}

void HeartMonitorBehaviour::ApplyActivation() {
  // Switching on does not show the trace here, since `OnFrame` does so once it knows that a limb
  // is joined.
  if (!Activated) {
    StopBeep();
    if (Trace) Trace->enabled = false;
  }
  if (HeartRateText) HeartRateText->enabled = Activated;
}

bool HeartMonitorBehaviour::IsBeeping() const { return BeepSource && BeepSource->IsPlaying(); }

void HeartMonitorBehaviour::StartBeep() {
  if (BeepSource) BeepSource->Play();
}

void HeartMonitorBehaviour::StopBeep() {
  if (IsBeeping()) BeepSource->Stop();
}

void HeartMonitorBehaviour::OnFrame() {
  if (!Activated) return;
  // A limb that has been deleted counts as one that was never joined.
  const bool connected = IsConnected && ConnectedLimb;
  if (Trace) Trace->enabled = connected;
  if (!connected) {
    if (HeartRateText) {
      const std::string& translated = LocalizationSystem::GetLocalizedValue(NoWireAttachedText);
      HeartRateText->SetText(translated.empty() ? NoWireAttachedText : translated);
    }
    StopBeep();
    return;
  }
  const float seconds = Time::Delta();
  samplingTimer += seconds;
  beatTimer += seconds;
  if (samplingTimer >= SamplingInterval) {
    samplingTimer = 0;
    Sample();
  }
}

float HeartMonitorBehaviour::MeasuredBeatsPerMinute() const {
  const LimbBehaviour* limb = ConnectedLimb.Get();
  // A limb that has been severed from the root reads as 0, which draws a flat line and sounds the
  // steady tone.
  if (!limb || !limb->IsConnectedToRoot() || !limb->Person) return 0;
  return limb->Person->Heartbeat;
}

void HeartMonitorBehaviour::Sample() {
  const float bpm = MeasuredBeatsPerMinute();
  const int shown = RoundToInt(bpm);
  if (HeartRateText) HeartRateText->SetText(fmt::format("{} BPM", shown));

  const bool flat = shown <= 0;
  if (flat && !IsBeeping()) StartBeep();  // and it keeps sounding

  float sample = 0;
  // At 75 beats a minute a beat is due every 60 / 75 = 0.8 s. At 0 the division gives infinity, so
  // none ever is. Beats are tested only when a sample is taken, so they fall on the sampling
  // interval.
  if (beatTimer > 60 / bpm) {
    beatTimer = 0;
    // The rate can round to 0 and still bring a beat: 0.4 is shown as 0, yet one falls due after
    // 150 s. The steady tone is then left as it is.
    if (!flat && !IsBeeping()) StartBeep();
    // `OnFrame` has already made sure that the limb exists. A flow of 0.5 gives a spike between
    // 0.4 and 0.5.
    sample = Random::Range(kLeastSpike, 1) * Clamp01(ConnectedLimb->CirculationBehaviour->BloodFlow);
  } else {
    // Ends the last beat's beep at the first sample without a beat; on a flat line the tone must
    // go on.
    if (!flat) StopBeep();
    sample = Random::Value() * kNoise;
  }

  // Drops the oldest sample and moves the rest one place down, so the newest appears at the
  // `LineBounds.y` end.
  std::copy(history.begin() + 1, history.end(), history.begin());
  history.back() = sample;
  if (!Trace || Trace->positions.size() != points.size()) return;
  for (int i = 0; i < HistoryLength; ++i)
    Trace->positions[i] = {points[i].x, Clamp(history[i], -1, 1) * Amplitude};
}

}  // namespace game
