#pragma once

// A second model of activation, by channel masks. No tool makes use of it; it is here for saved objects and
// for mods.

#include <string>
#include <vector>

#include "core/prelude.h"

namespace game::Activations {

class NodeBehaviour;

/// Flags, and so not the numbers of a signal's channels.
enum class Channel : uint8_t { None = 0, Green = 1, Red = 2, Blue = 4, All = 255 };

constexpr bool Overlap(Channel a, Channel b) { return static_cast<uint8_t>(a) & static_cast<uint8_t>(b); }

enum class ActivationEventType { Start = 0, Stop = 1 };

struct ActivationEvent {
  int Depth = 0;
  Channel Channels = Channel::None;
  ActivationEventType EventType = ActivationEventType::Start;

  ActivationEvent GetBranch() const { return {Depth + 1, Channels, EventType}; }
};

struct ActivationTarget {
  Ref<NodeBehaviour> Node;
  Channel Channels = Channel::None;

  std::string ToString() const;
  bool operator==(const ActivationTarget&) const = default;
};

struct ScheduledActivation {
  float TimeRemaining = 0;
  ActivationEvent Activation;

  bool HasExpired() const { return TimeRemaining < kSmallestFloat; }
  static bool HasExpiredPredicate(const ScheduledActivation& entry) { return entry.HasExpired(); }
};

/// A `ScheduledActivation` as a snapshot keeps it.
struct SerialisableActivation {
  float RemainingTime = 0;
  Channel ActivationChannels = Channel::None;
  int ActivationDepth = 0;
  ActivationEventType EventType = ActivationEventType::Start;
};

/// Every body has one. Nothing raises its events.
class NodeBehaviour : public Component {
 public:
  static constexpr int MaxSignalsPerFrame = 512;

  float DelaySeconds = 0.1f;
  Channel CurrentlyActive = Channel::None;
  Channel Started = Channel::None;
  Channel Ended = Channel::None;
  std::vector<ActivationTarget> Targets;
  std::vector<SerialisableActivation> SerialisableState;
  Event<Channel> OnUseStart;
  Event<Channel> OnUseEnd;
  Event<Channel> OnEmit;
};

}  // namespace game::Activations
