#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/pools/pool.h"
#include "core/prelude.h"

namespace game {

/// The root objects that a signal has passed.
struct TraversalSet : Pooled {
  std::vector<Ref<GameObject>> roots;
};

/// One activation signal. It stays live, and a reference to it good, until the clock's sweep finds
/// that nothing has used it for a second; whoever keeps it for longer takes a `Hold`.
class ActivationPropagation : public std::enable_shared_from_this<ActivationPropagation> {
 public:
  /// Wires stop relaying at this many live signals, and after this many hops.
  static constexpr int MaximumPropagations = 10000;
  static constexpr uint16_t Green = 0;
  static constexpr uint16_t Red = 1;
  static constexpr uint16_t Blue = 2;
  static constexpr std::array<uint16_t, 3> AllChannels{Green, Red, Blue};

  /// The player's own activation of an object.
  static ActivationPropagation& FromUser(uint16_t channel = Green, Ref<GameObject> sender = nullptr);
  /// A machine's signal, which never comes back to `root`.
  static ActivationPropagation& FromSource(Ref<GameObject> root, uint16_t channel,
                                           Ref<GameObject> sender = nullptr);
  /// A green signal that has been nowhere.
  static ActivationPropagation& Plain();

  static int CurrentlyActiveSignals();
  /// Disposes the signals that were neither used since the last sweep nor are held.
  static void Sweep();

  int TraversedCount = 0;  // hops, counting the source as the first
  bool Direct = false;     // made by the player
  /// Each wire that relays a direct signal changes this to its own.
  mutable uint16_t Channel = Green;
  Ref<GameObject> Sender;
  Ref<GameObject> Target;  // to which a wire last delivered it
  mutable int ActivityIntensity = 0;

  /// The signal for the next hop, which has also passed `root`.
  ActivationPropagation& Branch(Ref<GameObject> root) const;
  bool Contains(Ref<GameObject> root) const;
  /// False once it is disposed.
  bool HasPath() const { return Path != nullptr; }
  /// Shares the signal; the sweep spares it for as long as any such share exists.
  std::shared_ptr<ActivationPropagation> Hold() const;

 private:
  void Dispose();

  std::unique_ptr<TraversalSet> Path;
  int PreviousActivityIntensity = -1;
};

}  // namespace game
