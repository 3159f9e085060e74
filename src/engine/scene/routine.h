#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/scene/ref.h"

namespace engine {

class Component;

namespace detail {
struct RunningRoutine;
}

/// A coroutine that a component runs over frames: `StartRoutine(Blink())`. It may await the waits
/// below, another `Routine` (which then runs as a part of it) or a `RoutineHandle`.
/// Write routines as member functions and take parameters by value: references and a lambda's
/// captures are gone after the first wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    detail::RunningRoutine* running = nullptr;
    std::coroutine_handle<promise_type> caller;
    std::exception_ptr error;
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  ~Routine() {
    if (frame) frame.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Frame caller);
  void await_resume() const {
    if (frame.promise().error) std::rethrow_exception(frame.promise().error);
  }

 private:
  friend detail::RunningRoutine;
  explicit Routine(Frame frame) : frame(frame) {}

  Frame frame;
};

/// What a routine waits for. Made by the functions below.
struct Wait {
  enum class Kind { Frame, GameTime, RealTime, Condition, Step, EndOfFrame };

  Kind kind = Kind::Frame;
  float seconds = 0;
  bool (*test)(const void* context) = nullptr;
  const void* context = nullptr;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Frame frame) const;
  void await_resume() const {}
};

/// These three resume after the frame callbacks of a later frame, never within the same one.
inline Wait NextFrame() { return {Wait::Kind::Frame}; }
inline Wait Seconds(float seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, seconds}; }
/// Resumes at the end of the next physics step.
inline Wait NextStep() { return {Wait::Kind::Step}; }
/// Resumes after drawing.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

/// Goes on at once if the condition holds, else tests it every frame.
template <class Condition>
class Until {
  // GCC 12 destroys the captures of a lambda inside a co_await expression twice.
  static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference");

 public:
  explicit Until(Condition condition) : condition(condition) {}

  bool await_ready() const { return static_cast<bool>(condition()); }
  void await_suspend(Routine::Frame frame) const {
    const auto test = [](const void* self) { return static_cast<const Until*>(self)->await_ready(); };
    Wait{Wait::Kind::Condition, 0, test, this}.await_suspend(frame);
  }
  void await_resume() const {}

 private:
  Condition condition;
};

/// A started routine. True while it runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Handle handle) : handle(handle) {}

  explicit operator bool() const { return handle.Resolve() != nullptr; }
  /// A routine that stops itself runs on to its next wait.
  void Stop();

  auto operator co_await() const {
    return Until([routine = handle] { return !routine.Resolve(); });
  }

 private:
  Handle handle;
};

namespace detail {

/// For the frame loop.
void ResumeStepRoutines();
void ResumeTimedRoutines();
void ResumeEndOfFrameRoutines();

}  // namespace detail
}  // namespace engine
