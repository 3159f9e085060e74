/*
 * Keeps a mixture of liquids as one entry per kind, beside a running total that has to match their
 * sum. Additions and removals pass through a clamp on that total, and a removal leaves its entry
 * in place, even at zero, until a deletion pass. Each frame moves the measured pressure towards
 * the fill level and then towards a pumping value; about once a second the liquids also get their
 * updates and are mixed. Whatever changes an amount must drop the cached colour.
 */
#include "bodies/liquids/blood_container.h"

#include "bodies/liquids/liquid.h"
#include "bodies/liquids/liquid_recipes.h"
#include "core/messages.h"
#include "core/utils/numbers.h"
#include "engine/reflect/describe.h"
#include "frontend/settings/goreless.h"

namespace game {
namespace {

constexpr float kTickInterval = 1;  // seconds
/// A trace of a kind that grew by more than this since the last deletion pass is spared.
constexpr float kNoticeableGrowth = 0.0001f;
// Blend factors per second.
constexpr float kSettlingRate = 0.6f;
constexpr float kPumpingRate = 0.95f;
constexpr float kMinAlpha = 0.1f;
constexpr float kMaxChannel = 10;

/// False for NaN too.
bool IsSomething(float amount) { return amount > kSmallestFloat; }

/// Every holder asks with the same frame time, so the power is worked out once for all of them.
float SettlingFactor(float seconds) {
  // Shared by all containers without a lock, so it must stay on one thread. A frame time of zero
  // matches the initial values and gives a factor of 0, which means no settling.
  static float lastSeconds = 0, factor = 0;
  if (seconds != lastSeconds) {
    lastSeconds = seconds;
    factor = Utils::GetLerpFactorDeltaTime(kSettlingRate, seconds);
  }
  return factor;
}

}  // namespace

ENUM(BloodContainer::PressureDirection, Push, Pull, None);
STRUCT(BloodContainer::SerialisableDistribution) { type.Saved(FIELDS(LiquidID, Amount)); }

COMPONENT(BloodContainer) {
  // Live entries are not saved themselves. OnBeforeSerialise copies them into
  // SerialisableDistributions, and OnAfterDeserialise rebuilds them from there.
  type.Saved(FIELDS(MeasuredPressure, SerialisableDistributions));
  type.Authored(FIELDS(OnDistributionChange));
  type.Runtime(GETTERS(TotalLiquidAmount));
  type.Operations(METHODS(ClearLiquid, Drain, ForceSetAllLiquid));
  type.Receives<msg::OnBeforeSerialise>(&BloodContainer::OnBeforeSerialise);
  type.Receives<msg::OnAfterDeserialise>(&BloodContainer::OnAfterDeserialise);
}

void BloodContainer::OnFrame() {
  const float seconds = Time::Delta();
  UpdatePressure(seconds);
  tickTimer += seconds;
  if (tickTimer > kTickInterval) Tick();
  // Tick has its own deletion pass; this one catches what was removed since, by the updates, the
  // mixing or a transfer.
  if (deletionDue) DeleteEmptyLiquidEntries();
}

void BloodContainer::UpdatePressure(float seconds) {
  const bool isGradual = AllowPressureTransfer();
  const float fill = ScaledLiquidAmount();
  // Without gradual transfer the pressure jumps to its target at once, here and below.
  MeasuredPressure = isGradual ? Lerp(MeasuredPressure, fill, SettlingFactor(seconds)) : fill;

  const PressureDirection direction = Pressure();
  if (direction == PressureDirection::None) return;
  const float pumped = direction == PressureDirection::Push ? PushPressureValue : PullPressureValue;
  MeasuredPressure =
      isGradual ? Lerp(MeasuredPressure, pumped, Utils::GetLerpFactorDeltaTime(kPumpingRate, seconds))
                : pumped;
}

void BloodContainer::Tick() {
  // The timer restarts from zero, so a long frame gives one tick and its surplus time is dropped.
  tickTimer = 0;
  DeleteEmptyLiquidEntries();
  for (const Entry& entry : Entries(entries)) entry.liquid->OnUpdate(*this);
  LiquidMixingController::Mix(*this);
}

void BloodContainer::OnLiquidEnter(const Liquid& type) {
  OnDistributionChange();
  type.OnEnterContainer(*this);
}

void BloodContainer::OnLiquidExit(const Liquid& type) {
  OnDistributionChange();
  type.OnExitContainer(*this);
}

// ---- Contents

BloodContainer::Entry* BloodContainer::FindEntry(const Liquid* liquid) {
  // Kinds are compared by address. The pointer returned is good only until an entry is added or
  // erased.
  for (Entry& entry : entries)
    if (entry.liquid == liquid) return &entry;
  return nullptr;
}

float BloodContainer::ScaledLiquidAmount() const {
  const Vec2 limits = Limits();
  // With limits of 0 and 5, a total of 2 gives 0.4. The result is not clamped.
  return (total - limits.x) / (limits.y - limits.x);
}

float BloodContainer::GetPercentageOf(const Liquid* liquid) const {
  return AllowsOverflow() ? 0 : GetAmount(liquid) / Limits().y;
}

float BloodContainer::ChangeOfTotal(float wanted) const {
  // With a total of 4 and limits of 0 and 5, a wish for 3 gives 1 and a wish for -6 gives -4.
  return Clamp(total + wanted, LowerLimit(), UpperLimit()) - total;
}

float BloodContainer::AddLiquid(const Liquid* type, float amount) {
  if (!type || !IsSomething(amount)) return 0;
  const float added = ChangeOfTotal(amount);
  if (!IsSomething(added)) return 0;

  colourCached = false;
  total += added;
  if (Entry* entry = FindEntry(type)) {
    entry->amount.SetRaw(entry->amount.Raw() + added);
  } else {
    entries.push_back({type, RefFloat(added)});
    // Only a new kind triggers the entry hooks, and by then the total and the entry are already up
    // to date.
    OnLiquidEnter(*type);
  }
  return added;
}

float BloodContainer::RemoveLiquid(const Liquid* type, float amount) {
  Entry* entry = FindEntry(type);
  if (!entry || !IsSomething(amount)) return 0;
  const float allowed = -ChangeOfTotal(-amount);
  if (!IsSomething(allowed)) return 0;

  // Bounded by the lower limit of the whole and by what this kind holds: asking for 3 where it
  // holds 1 removes 1.
  const float removed = Min(allowed, entry->amount.Raw());
  total -= removed;
  entry->amount.SetRaw(entry->amount.Raw() - removed);
  colourCached = false;
  deletionDue = true;
  // Negative, as a change of the contents; TransferTo takes the absolute value.
  return -removed;
}

void BloodContainer::Drain(float amount) {
  if (!IsSomething(amount) || entries.empty()) return;
  const float each = amount / static_cast<float>(entries.size());
  // Equal shares, so a scarce kind can fall short: draining 4 from amounts of 1 and 5 removes 1 +
  // 2 = 3. RemoveLiquid erases nothing, which keeps this loop valid.
  for (const Entry& entry : entries) RemoveLiquid(entry.liquid, each);
  deletionDue = true;
}

void BloodContainer::ForceSetAllLiquid(float amount) {
  // An empty container has no proportions to scale, and the factor would divide by zero.
  if (Approximately(total, 0) || std::isnan(amount)) return;
  const float factor = Clamp(amount, LowerLimit(), UpperLimit()) / total;
  total *= factor;
  for (Entry& entry : entries) entry.amount.SetRaw(entry.amount.Raw() * factor);
  colourCached = false;
  deletionDue = true;
}

void BloodContainer::ClearLiquid() {
  // The exit hooks run while the contents are still there. Anything they add is cleared with the
  // rest.
  for (const Entry& entry : Entries(entries)) OnLiquidExit(*entry.liquid);
  entries.clear();
  total = 0;
  colourCached = false;
}

void BloodContainer::DeleteEmptyLiquidEntries() {
  // Reset first, so that a removal made by an exit hook below can ask for another pass.
  deletionDue = false;
  SmallVector<const Liquid*, 4> spent;
  for (auto& [liquid, amount] : entries) {
    const bool isGrowing = amount.HasIncreased(kNoticeableGrowth);
    if (amount.Raw() <= RemovalThreshold && !isGrowing && Liquid::HasLiquid(liquid)) spent.push_back(liquid);
    // Sets the mark against which the next pass measures growth.
    amount.Previous = amount.Raw();
  }

  for (const Liquid* liquid : spent) {
    Entry* entry = FindEntry(liquid);
    if (!entry) continue;  // the hook of another has cleared it
    entries.erase(entry);
    // Summing again also sheds the rounding errors that the running total has gathered.
    ForceRecalculateTotalLiquidAmount();
    colourCached = false;
    // Called last, when the entry is gone and the total is right again.
    OnLiquidExit(*liquid);
  }
}

void BloodContainer::ForceRecalculateTotalLiquidAmount() {
  total = 0;
  for (const Entry& entry : entries) total += entry.amount.Raw();
}

// ---- Transfers

float BloodContainer::TransferTo(const Liquid* liquid, float amount, BloodContainer& target) {
  if (!enabled || !target.enabled) return 0;
  // The result is what left this container. The target may take up less if it reaches its upper
  // limit.
  const float taken = std::abs(RemoveLiquid(liquid, amount));
  target.AddLiquid(liquid, taken);
  return taken;
}

float BloodContainer::TransferTo(float amount, BloodContainer& target, bool proportional) {
  // Kept because total shrinks during the loop. Moving 2 out of amounts 3 and 1 takes 1.5 and 0.5;
  // with the live total the second share would be 0.8. If the whole is zero, the share is NaN,
  // which RemoveLiquid turns away.
  const float whole = total;
  float taken = 0;
  for (const Entry& entry : Entries(entries))
    taken += TransferTo(entry.liquid, proportional ? amount * (entry.amount.Raw() / whole) : amount, target);
  return taken;
}

void BloodContainer::CopyTo(const Liquid* liquid, float amount, BloodContainer& target) {
  if (enabled && target.enabled) target.AddLiquid(liquid, amount);
}

void BloodContainer::CopyTo(float amount, BloodContainer& target, bool proportional) {
  const float whole = total;
  if (proportional && !IsSomething(whole)) return;
  for (const Entry& entry : Entries(entries))
    CopyTo(entry.liquid, proportional ? amount * (entry.amount.Raw() / whole) : amount, target);
}

// ---- Colour

Color BloodContainer::GetComputedColor(Color fallback) {
  if (colourCached) return computedColour;
  // The fallback is not cached, so each caller gets its own.
  if (entries.empty() || Approximately(total, 0)) return fallback;

  Color mix = colors::kClear;
  // Weighted by share: amounts of 3 and 1 count for 0.75 and 0.25.
  for (const Entry& entry : entries) mix = mix + entry.liquid->Color * (entry.amount.Raw() / total);
  computedColour = Censored({Clamp(mix.r, 0, kMaxChannel), Clamp(mix.g, 0, kMaxChannel),
                             Clamp(mix.b, 0, kMaxChannel), Clamp(mix.a, kMinAlpha, 1)});
  colourCached = true;
  return computedColour;
}

Color BloodContainer::ForceCalculateComputedColor(Color fallback) {
  colourCached = false;
  return GetComputedColor(fallback);
}

// ---- Snapshots

void BloodContainer::OnBeforeSerialise() {
  SerialisableDistributions.clear();
  for (const Entry& entry : entries)
    SerialisableDistributions.push_back({Liquid::GetIdentity(entry.liquid), entry.amount.Raw()});
}

void BloodContainer::OnAfterDeserialise(const std::vector<Ref<GameObject>>&) {
  entries.clear();
  colourCached = false;
  for (const SerialisableDistribution& saved : SerialisableDistributions) {
    // Entries without an identity, with an amount that is not finite or of an unknown kind are
    // dropped, and of duplicates the first is kept. No entry hooks run while loading.
    if (saved.LiquidID.empty() || !std::isfinite(saved.Amount)) continue;
    const Liquid* liquid = Liquid::GetLiquid(saved.LiquidID);
    if (liquid && !FindEntry(liquid)) entries.push_back({liquid, RefFloat(saved.Amount)});
  }
  ForceRecalculateTotalLiquidAmount();
}

}  // namespace game
