#pragma once

// Components that act after a while, or now and then. All count in game time.

#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

/// Raises each of its events once, at its time since creation.
class DoAtTime : public Component {
 public:
  struct Event {
    std::string Name;
    float Time = 0;  // seconds
    engine::Event<> Actions;
    bool Passed = false;
  };

  std::vector<Event> Events;

  void OnFrame() override;

 private:
  float time = 0;
};

/// Raises its events one after the other.
class DoAtTimeOnce : public Component {
 public:
  struct Action {
    std::string Name;
    bool Enabled = true;
    /// Seconds to wait before the event, and after it.
    float Delay = 0;
    float Duration = 0;
    engine::Event<> Event;
  };

  bool StartSequenceOnStart = false;
  std::vector<Action> Actions;

  void OnFirstFrame() override;
  /// Each call starts a run of its own.
  void ExecuteSequence() { StartRoutine(Sequence()); }

 private:
  Routine Sequence();
};

/// Raises all its events at random moments.
class RandomEventBehaviour : public Component {
 public:
  struct RandomEvent {
    Event<> Actions;
    float Delay = 0;  // seconds after the moment
  };

  std::vector<RandomEvent> Events;
  float ChancePerSecond = 0;

  void OnFrame() override;
};

class DeleteAfterTime : public Component {
 public:
  float Life = 1;  // seconds
  Event<> OnEndOfLife;

  /// The share of its life that has passed.
  float Progress() const { return time / Life; }

  void OnFrame() override;

 private:
  float time = 0;
};

}  // namespace game
