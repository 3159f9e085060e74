#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

class LimbBehaviour;
class Liquid;

/// Holds amounts of liquids: the base of every limb's circulation, syringe, flask and tank. Once a second it
/// drops the traces that are left of a kind, lets each kind act, and mixes what there are recipes for.
///
/// Amounts are in liquid units. Null kinds, and amounts that are not above zero, are ignored everywhere.
class BloodContainer : public Component {
 public:
  enum class PressureDirection { Push, Pull, None };

  /// An amount that remembers what it was at the last deletion pass.
  class RefFloat {
   public:
    float Previous = 0;

    explicit RefFloat(float amount = 0) { SetRaw(amount); }
    float Raw() const { return raw; }
    void SetRaw(float amount) { raw = Clamp(amount, 0, kLargestFloat); }
    bool HasIncreased(float threshold) const { return raw - Previous > threshold; }

   private:
    float raw = 0;
  };
  struct Entry {
    const Liquid* liquid = nullptr;
    RefFloat amount;
  };
  /// Walk a copy wherever the hooks of the kinds can run.
  using Entries = SmallVector<Entry, 4>;

  struct SerialisableDistribution {
    std::string LiquidID;
    float Amount = 0;
  };

  static constexpr float PushPressureValue = 4096;
  static constexpr float PullPressureValue = -4096;
  /// This much or less of a kind is dropped, unless it is growing.
  static constexpr float RemovalThreshold = 0.02f;

  /// Conduits carry liquid from the higher to the lower.
  float MeasuredPressure = 0;

  /// A holder that overrides this calls it too.
  void OnFrame() override;
  virtual void OnBeforeSerialise();
  /// Runs none of the kinds' hooks.
  virtual void OnAfterDeserialise(const std::vector<Ref<GameObject>>& gameObjects);

  // ---- What kind of holder it is

  /// The lower and the upper limit of the total.
  virtual Vec2 Limits() const { return {0, 1}; }
  virtual bool AllowsOverflow() const { return true; }
  /// Whether a conduit can be attached.
  virtual bool AllowsTransfer() const { return true; }
  virtual PressureDirection Pressure() const { return PressureDirection::None; }
  /// Off, its pressure is its own and no conduit evens it out.
  virtual bool AllowPressureTransfer() const { return true; }
  /// Null unless it is a circulation.
  virtual LimbBehaviour* OwningLimb() const { return nullptr; }
  float UpperLimit() const { return AllowsOverflow() ? kLargestFloat : Limits().y; }
  float LowerLimit() const { return Limits().x; }

  // ---- Contents

  /// In order of arrival.
  const Entries& LiquidDistribution() const { return entries; }
  float TotalLiquidAmount() const { return total; }
  /// 0 at the lower limit and 1 at the upper; more when it overflows.
  virtual float ScaledLiquidAmount() const;
  float GetAmount(const Liquid* liquid) const {
    for (const Entry& entry : entries)
      if (entry.liquid == liquid) return entry.amount.Raw();
    return 0;
  }
  /// As a share of the upper limit; 0 in a holder that can overflow.
  float GetPercentageOf(const Liquid* liquid) const;
  bool IsFull(float percentage) const { return ScaledLiquidAmount() >= percentage; }
  float CalculatePressureFromContents() const { return ScaledLiquidAmount(); }
  /// The total, for old mods and templates.
  float BloodAmount() const { return total; }
  void SetBloodAmount(float amount) { ForceSetAllLiquid(amount); }

  /// Gives the amount that fitted.
  float AddLiquid(const Liquid* type, float amount);
  /// Gives the change, which is zero or negative.
  float RemoveLiquid(const Liquid* type, float amount);
  /// Takes an equal part of `amount` from each kind.
  void Drain(float amount);
  /// Scales what it holds to that total.
  void ForceSetAllLiquid(float amount);
  void ClearLiquid();
  void DeleteEmptyLiquidEntries();
  void ForceRecalculateTotalLiquidAmount();

  // Transfers need both holders enabled and give the amount taken; what does not fit the target is lost.
  // Unless `proportional`, the whole amount is moved of each kind.

  float TransferTo(const Liquid* liquid, float amount, BloodContainer& target);
  float TransferTo(float amount, BloodContainer& target, bool proportional = true);
  void CopyTo(const Liquid* liquid, float amount, BloodContainer& target);
  void CopyTo(float amount, BloodContainer& target, bool proportional = true);

  // ---- The colour of the mixture, or the fallback when it is empty

  Color GetComputedColor(Color fallback);
  /// Falls back on the last colour it had.
  Color GetComputedColor() { return GetComputedColor(computedColour); }
  Color ForceCalculateComputedColor(Color fallback);
  bool IsComputerColourCached() const { return colourCached; }

 protected:
  virtual void OnLiquidEnter(const Liquid& type);
  virtual void OnLiquidExit(const Liquid& type);

 private:
  Entry* FindEntry(const Liquid* liquid);
  float ChangeOfTotal(float wanted) const;
  void UpdatePressure(float seconds);
  void Tick();

  // Every frame reads these, so they share a line with `MeasuredPressure` and the start of the contents.
  float total = 0;
  float tickTimer = 0;  // seconds
  bool deletionDue = false;
  bool colourCached = false;
  Entries entries;
  Color computedColour = colors::kClear;

 public:
  // Past the contents, which every step reads, so that those share fewer cache lines.
  /// A kind has entered or left.
  Event<> OnDistributionChange;
  /// The contents as a snapshot keeps them.
  std::vector<SerialisableDistribution> SerialisableDistributions;
};

}  // namespace game
