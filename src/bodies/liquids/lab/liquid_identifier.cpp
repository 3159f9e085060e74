/*
 * Runs a scan or a flush of the held liquid as a coroutine and writes its progress to the screen.
 * Both give up at once if `isBusy` is set. A scan warms up, flickers the lights and then prints
 * the shares, while the total in litres is refreshed frame by frame on a text of its own.
 * Disabling cuts a coroutine short and does the tidying that it can no longer reach.
 */
#include "bodies/liquids/lab/liquid_identifier.h"

#include <algorithm>

#include <fmt/format.h>

#include "bodies/liquids/containers/liquid_container_controller.h"
#include "bodies/liquids/lab/liquid_flush.h"
#include "bodies/liquids/liquid.h"
#include "core/messages.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/world_text.h"
#include "machines/signals/activation_propagation.h"

namespace game {
namespace {

constexpr float kWarmUp = 1.123f;  // seconds
constexpr int kScanFlickers = 30;
constexpr float kFlickerInterval = 0.0682f;  // seconds
/// Litres in a unit, as the screen has always worked them out, in single precision: in double a full
/// identifier would read 2.6.
constexpr float kLitresPerUnit = 0.35714287f;
constexpr const char* kHeading = "<align=\"center\"><#fff>LIQUID CONTENTS\n</align></color>\n\n";

}  // namespace

COMPONENT(LiquidIdentifierBehaviour) {
  type.Authored(FIELDS(FlushSound, Clips, Lights, TextMesh, StateMesh, PhysicalBehaviour, LiquidContainer));
  type.Runtime(FIELDS(isBusy));
  type.Operations(METHODS(TryFlush, Scan));
  type.Receives<msg::Use>(&LiquidIdentifierBehaviour::Use);
}

void LiquidIdentifierBehaviour::OnFirstFrame() { AddFlushButton(*this); }

void LiquidIdentifierBehaviour::Use(const ActivationPropagation& signal) {
  if (!enabled) return;
  signal.Channel == ActivationPropagation::Red ? TryFlush() : Scan();
}

void LiquidIdentifierBehaviour::TryFlush() { StartRoutine(Flushing()); }
void LiquidIdentifierBehaviour::Scan() { StartRoutine(Scanning()); }

void LiquidIdentifierBehaviour::Show(std::string_view text) {
  if (TextMesh) TextMesh->SetText(text);
}

void LiquidIdentifierBehaviour::SetLights(bool on) {
  for (const Ref<SpriteRenderer>& light : Lights)
    if (light) light->enabled = on;
}

Routine LiquidIdentifierBehaviour::Flushing() {
  // `TryFlush` and `Scan` start a routine without asking, so the test for a busy machine has to
  // stand in the routines. Here the flag is handed to `FlushLiquid` instead of being set on the
  // spot.
  if (isBusy) co_return;
  Show("FLUSHING...");
  co_await FlushLiquid(*this, PhysicalBehaviour.Get(), FlushSound, isBusy);
  Show("Flushed :)");
}

Routine LiquidIdentifierBehaviour::Scanning() {
  if (isBusy) co_return;
  isBusy = true;
  SetLights(true);
  if (PhysicalBehaviour && !Clips.empty())
    PhysicalBehaviour->PlayClipOnce(Clips[Random::RangeInt(0, static_cast<int>(Clips.size()))]);
  Show("INITIALISING...");
  co_await Seconds(kWarmUp);

  Show("SCANNING...");
  // 30 flickers of 0.0682 s take about 2.05 s, so with the warm-up a scan lasts some 3.2 s.
  for (int i = 0; i < kScanFlickers; ++i) {
    for (const Ref<SpriteRenderer>& light : Lights)
      if (light) light->enabled = Random::Value() > 0.5f;
    co_await Seconds(kFlickerInterval);
  }

  // Read after the waiting, so liquid that came or went during the scan is accounted for.
  const std::string text = DescribeContents();
  // The last flicker leaves a random set of lights on.
  SetLights(false);
  Show(text);
  isBusy = false;
}

std::string LiquidIdentifierBehaviour::DescribeContents() {
  DeleteEmptyLiquidEntries();
  std::string text = kHeading;
  const float total = TotalLiquidAmount();
  // Written as a negation so that a total that is not a number also reads as empty.
  if (!(total > kSmallestFloat)) return text + "<#222>(EMPTY)";

  Entries sorted = LiquidDistribution();
  // Stable, so that equal amounts keep the order in which the distribution gave them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry& a, const Entry& b) { return a.amount.Raw() > b.amount.Raw(); });
  // The last gets what the others leave of 100, so that the list adds up, unless one was left out.
  int printed = 0, sum = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // `printed` equals `i` only if no earlier liquid was skipped. Three equal amounts give 33, 33
    // and then 100 - 66 = 34.
    const bool isLast = i + 1 == sorted.size() && printed == static_cast<int>(i);
    const int percentage = isLast ? 100 - sum : RoundToInt(sorted[i].amount.Raw() / total * 100);
    // Drops shares that round to nothing, and a remainder of nothing: 99.8% and 0.2% give 100 and
    // then 100 - 100 = 0, so one line is printed.
    if (percentage <= 0) continue;
    ++printed;
    sum += percentage;
    text += fmt::format("{}% {}\n", percentage, sorted[i].liquid->GetDisplayName());
  }
  return text;
}

std::string LiquidIdentifierBehaviour::DescribeTotal() const {
  // One unit is 0.357 litres, or 3.57 tenths, which rounds up to 4 and reads 0.4. A full 7 units
  // come to exactly 25 tenths and read 2.5.
  const float litres = TotalLiquidAmount() * kLitresPerUnit;
  const float tenths = litres * 10;
  const float shown = static_cast<float>(CeilToInt(tenths)) * 0.1f;
  return fmt::format("{:.7g} LITER", shown);
}

void LiquidIdentifierBehaviour::OnFrame() {
  BloodContainer::OnFrame();
  if (StateMesh) StateMesh->SetText(DescribeTotal());
  ShowFill(*this, LiquidContainer.Get());
}

void LiquidIdentifierBehaviour::OnDisable() {
  // A stopped scan never gets to its own last lines, so the lights and `isBusy` are reset here.
  // With the flag left set, every later scan and flush would return at once.
  StopAllRoutines();
  SetLights(false);
  if (PhysicalBehaviour)
    if (const Ref<AudioSource> source = PhysicalBehaviour->MainAudioSource()) source->Stop();
  isBusy = false;
  Show("ABRUPT SHUTDOWN RECOVERY");
}

}  // namespace game
