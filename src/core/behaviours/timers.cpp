/*
 * Adds up game time, by frame or by waiting in a routine, and raises authored events when their
 * moment comes. DoAtTime measures from one common start, whereas DoAtTimeOnce counts each delay
 * from the end of the action before.
 */
#include "core/behaviours/timers.h"

#include "engine/reflect/describe.h"

namespace game {

STRUCT(DoAtTime::Event) { type.Authored(FIELDS(Name, Time, Actions, Passed)); }

COMPONENT(DoAtTime) { type.Authored(FIELDS(Events)); }

void DoAtTime::OnFrame() {
  time += Time::Delta();
  for (Event& event : Events) {
    // An event authored as Passed is skipped from the outset.
    if (event.Passed || event.Time >= time) continue;
    event.Passed = true;
    event.Actions();
  }
}

STRUCT(DoAtTimeOnce::Action) { type.Authored(FIELDS(Name, Enabled, Delay, Duration, Event)); }

COMPONENT(DoAtTimeOnce) {
  type.Authored(FIELDS(StartSequenceOnStart, Actions));
  type.Operations(METHODS(ExecuteSequence));
}

void DoAtTimeOnce::OnFirstFrame() {
  if (StartSequenceOnStart) ExecuteSequence();
}

Routine DoAtTimeOnce::Sequence() {
  // By index: the list may change while the routine waits.
  for (size_t i = 0; i < Actions.size(); ++i) {  // NOLINT(modernize-loop-convert)
    // A disabled action takes no time at all. The flag is read before the delay, so clearing it
    // during the wait does not hold the event back.
    if (!Actions[i].Enabled) continue;
    co_await Seconds(Actions[i].Delay);
    Actions.at(i).Event();
    co_await Seconds(Actions.at(i).Duration);
  }
}

STRUCT(RandomEventBehaviour::RandomEvent) { type.Authored(FIELDS(Actions, Delay)); }

COMPONENT(RandomEventBehaviour) { type.Authored(FIELDS(Events, ChancePerSecond)); }

void RandomEventBehaviour::OnFrame() {
  // Scaling by frame time keeps the rate much the same at any frame rate: 0.5 per second at 0.02 s
  // a frame is a chance of 0.01.
  const float chance = Time::Delta() * ChancePerSecond;
  if (chance <= 0 || Random::Value() > chance) return;
  // By index, which a delayed call keeps: the list may change before it comes.
  for (size_t i = 0; i < Events.size(); ++i) {  // NOLINT(modernize-loop-convert)
    if (Events[i].Delay > 0)
      CallAfter(Events[i].Delay, [this, i] { Events.at(i).Actions(); });
    else
      Events[i].Actions();
  }
}

COMPONENT(DeleteAfterTime) { type.Authored(FIELDS(Life, OnEndOfLife)); }

void DeleteAfterTime::OnFrame() {
  time += Time::Delta();
  if (time <= Life) return;
  // Raised before the destruction, so listeners still find the object there.
  OnEndOfLife();
  Destroy(object);
}

}  // namespace game
