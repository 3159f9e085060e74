/*
 * Runs coroutines that belong to components. StartRoutine wraps one in a RunningRoutine and runs
 * it to its first wait, which files a Sleeper in one of three lists; ResumeDue goes through a list
 * and resumes what is due. Awaiting another routine makes that one the leaf, the frame to resume,
 * until it ends and its caller takes over again. Sleepers hold weak references, so the entry of a
 * deleted routine turns false and is dropped.
 */
#include "engine/scene/routine.h"

#include <vector>

#include "engine/base/block_pool.h"
#include "engine/base/service.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr size_t kFrameGranule = 64;
constexpr size_t kLargestPooledFrame = 1024;

/// Null for a size that is not worth pooling.
BlockPool* PoolFor(size_t size) {
  // Never destroyed, so a frame freed during exit still finds its pool.
  static auto& pools = *new std::vector<BlockPool>;
  if (size > kLargestPooledFrame) return nullptr;
  // Sizes 1 to 64 give pool 0, 65 gives pool 1 with blocks of 128, and 1024 gives pool 15. The
  // pointer holds until the vector next grows, so callers look it up each time.
  const size_t index = (size - 1) / kFrameGranule;
  while (pools.size() <= index) pools.emplace_back((pools.size() + 1) * kFrameGranule);
  return &pools[index];
}

struct Sleeper {
  Ref<detail::RunningRoutine> routine;
  Wait wait;
  double due;
  int frame;

  bool TimeIsUp() const {
    switch (wait.kind) {
      case Wait::Kind::Step:
      case Wait::Kind::EndOfFrame: return true;
      // A later frame is required even when the time is up: a wait of zero seconds begun in frame
      // 10 ends in frame 11 at the earliest.
      case Wait::Kind::GameTime: return frame < Time::FrameCount() && Time::PreciseNow() >= due;
      case Wait::Kind::RealTime: return frame < Time::FrameCount() && Time::PreciseRealNow() >= due;
      default: return frame < Time::FrameCount();
    }
  }
};

struct Sleepers {
  std::vector<Sleeper> step;
  std::vector<Sleeper> timed;
  std::vector<Sleeper> endOfFrame;
};

}  // namespace

/// A started routine, in its owner's list. It deletes itself when it ends.
struct detail::RunningRoutine final : Entity {
  RunningRoutine(Component& owner, Routine started)
      : owner(&owner), next(owner.firstRoutine), root(std::move(started)), leaf(root.frame) {
    if (next) next->previous = this;
    owner.firstRoutine = this;
    leaf.promise().running = this;
  }

  static void* operator new(size_t size) { return PoolFor(size)->Allocate(); }
  static void operator delete(void* memory, size_t size) { PoolFor(size)->Free(memory); }

  /// Runs until the next wait. Nested routines come back here rather than resuming one another, so
  /// that a long loop over them cannot fill the stack.
  void Resume() {
    // Kept aside because Stop clears `owner`, and an error must still be reported against the
    // component.
    const Component* component = owner;
    executing = true;
    waiting = false;
    // Control also comes back without a wait when a nested routine starts or ends; the loop then
    // goes straight on with the new leaf.
    while (!waiting && !root.frame.done()) {
      leaf.resume();
      if (leaf.done() && leaf.promise().caller) leaf = leaf.promise().caller;
    }
    executing = false;
    if (const std::exception_ptr error = root.frame.promise().error)
      Guarded(component, "a routine", [&] { std::rethrow_exception(error); });
    if (root.frame.done() || !owner) Stop();
  }

  void Stop() {
    if (owner) {
      (previous ? previous->next : owner->firstRoutine) = next;
      if (next) next->previous = previous;
      owner = nullptr;
    }
    // A routine stopped while it runs cannot be deleted under its own feet. It is just unlinked
    // here and runs on to its next wait or its end, where Resume sees that the owner is gone and
    // calls Stop again to delete it.
    if (!executing) delete this;
  }

  Component* owner;  // null once stopped
  RunningRoutine* previous = nullptr;
  RunningRoutine* next;
  Routine root;
  Routine::Frame leaf;  // the innermost routine, which is the one to resume
  bool executing = false;
  bool waiting = false;
};

void* Routine::promise_type::operator new(size_t size) {
  BlockPool* pool = PoolFor(size);
  return pool ? pool->Allocate() : ::operator new(size);
}

void Routine::promise_type::operator delete(void* memory, size_t size) {
  BlockPool* pool = PoolFor(size);
  pool ? pool->Free(memory) : ::operator delete(memory);
}

// Resumes nothing itself: it records the way back to the caller and makes this routine the leaf,
// which the loop in Resume picks up.
void Routine::await_suspend(Frame caller) {
  frame.promise().caller = caller;
  frame.promise().running = caller.promise().running;
  caller.promise().running->leaf = frame;
}

void Wait::await_suspend(Routine::Frame frame) const {
  Sleepers& sleepers = Service<Sleepers>();
  auto& list = kind == Kind::Step         ? sleepers.step
               : kind == Kind::EndOfFrame ? sleepers.endOfFrame
                                          : sleepers.timed;
  const double now = kind == Kind::RealTime ? Time::PreciseRealNow() : Time::PreciseNow();
  list.push_back({frame.promise().running, *this, now + seconds, Time::FrameCount()});
  frame.promise().running->waiting = true;
}

void RoutineHandle::Stop() {
  if (Entity* routine = handle.Resolve()) static_cast<detail::RunningRoutine*>(routine)->Stop();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object->IsActive() || life.destroyed) return {};
  auto* running = new detail::RunningRoutine(*this, std::move(routine));
  // Taken before Resume, since a routine that ends without waiting deletes itself there. The
  // handle then resolves to null and its Stop does nothing.
  const RoutineHandle handle(running->GetHandle());
  running->Resume();
  return handle;
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action) {
  // The values are passed as parameters, which are copied into the coroutine's frame. Captures
  // would live in the lambda object, which is gone before the delay is over.
  return StartRoutine([](float delay, std::function<void()> call) -> Routine {
    co_await Seconds(delay);
    call();
  }(seconds, std::move(action)));
}

// Each Stop unlinks the head of the list, even when that routine is running, so the loop ends.
void Component::StopAllRoutines() {
  while (firstRoutine) firstRoutine->Stop();
}

namespace {

/// A condition that throws ends its routine.
bool ConditionHolds(const Sleeper& sleeper) {
  bool holds = false;
  const bool tested = Guarded(sleeper.routine->owner, "a routine's condition",
                              [&] { holds = sleeper.wait.test(sleeper.wait.context); });
  if (!tested && sleeper.routine) sleeper.routine->Stop();
  // The condition may itself have stopped the routine, so the reference is tested again.
  return holds && sleeper.routine;
}

/// Routines that wait again are appended behind those that were there, and so wait a whole turn.
void ResumeDue(std::vector<Sleeper>& list) {
  // Goes by index up to the old count, because a resumed routine may append to this list and move
  // its storage. The entry is copied below for the same reason.
  for (size_t i = 0, count = list.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
    if (!list[i].TimeIsUp() || !list[i].routine) continue;
    const Sleeper sleeper = list[i];
    if (sleeper.wait.test && !ConditionHolds(sleeper)) continue;
    // Marks the entry for removal before resuming; a routine that waits again has a new entry of
    // its own, and keeping both would resume it twice.
    list[i].routine = nullptr;
    sleeper.routine->Resume();
  }
  std::erase_if(list, [](const Sleeper& sleeper) { return !sleeper.routine; });
}

}  // namespace

void detail::ResumeStepRoutines() { ResumeDue(Service<Sleepers>().step); }
void detail::ResumeTimedRoutines() { ResumeDue(Service<Sleepers>().timed); }
void detail::ResumeEndOfFrameRoutines() { ResumeDue(Service<Sleepers>().endOfFrame); }

}  // namespace engine
