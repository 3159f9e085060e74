/*
 * Provides the timed flush and the fill display that laboratory machines call on their containers.
 */
#include "bodies/liquids/lab/liquid_flush.h"

#include "bodies/liquids/blood_container.h"
#include "bodies/liquids/containers/liquid_container_controller.h"
#include "core/physical/physical_behaviour.h"
#include "engine/audio/audio_clip.h"

namespace game {
namespace {

/// Seconds in which a flush drains what there was at its start.
constexpr float kFlushTime = 1.521f;
constexpr float kLongestFlush = 5;  // seconds

}  // namespace

Routine FlushLiquid(BloodContainer& holder, PhysicalBehaviour* body, const Asset<AudioClip>& sound,
                    bool& busy) {
  if (busy) co_return;
  // Set before the first wait, so a second call finds the flush already under way.
  busy = true;
  if (body && sound) body->PlayClipOnce(sound);
  // Read once, so the drain is even. A share of the current amount would slow down as the holder
  // empties.
  const float start = holder.TotalLiquidAmount();
  const float soundLength = sound ? sound->length : 0;
  float spent = 0;
  // The time limit ends the flush even if liquid keeps flowing in.
  while (spent < kLongestFlush && (holder.TotalLiquidAmount() >= kSmallestFloat || spent <= soundLength)) {
    holder.Drain(start * Time::Delta() / kFlushTime);
    co_await EndOfFrame();
    spent += Time::Delta();
  }
  holder.DeleteEmptyLiquidEntries();
  busy = false;
}

void ShowFill(BloodContainer& holder, LiquidContainerController* fill) {
  if (!fill) return;
  // An overfilled holder shows as just full.
  fill->FillPercentage = Clamp01(holder.ScaledLiquidAmount());
  fill->SetColor(holder.GetComputedColor());
}

}  // namespace game
