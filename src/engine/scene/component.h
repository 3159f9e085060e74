#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class GameObject;

/// The callbacks that come round again and again.
enum class Phase : uint8_t { PhysicsStep, Frame, AfterFrame, BeforeDraw };
inline constexpr int kPhaseCount = 4;

/// A component's own switch. Reads and assigns like a bool; assigning runs `OnEnable` or `OnDisable`.
class EnabledFlag {
 public:
  EnabledFlag(const EnabledFlag&) = delete;
  operator bool() const { return value; }
  void operator=(bool on);
  void operator=(const EnabledFlag& other) { *this = other.value; }

 private:
  friend class Component;
  EnabledFlag() = default;

  bool value = true;
};

/// The base of everything that sits on an object. Derive from it first, describe the class with
/// `COMPONENT` in its source file, and override the callbacks it needs: no other is ever called.
///
/// Constructors and destructors do nothing to the scene. They also run for the components of
/// templates, which get no callback at all.
class Component : public Entity {
 public:
  /// The object it sits on; never null.
  GameObject* const object;
  EnabledFlag enabled;

  /// Once, as soon as the object is active, even when the component is disabled. The engine's own
  /// components of a new tree come first, then the others; parents before children.
  virtual void OnCreate() {}
  /// Whenever it starts or stops being enabled on an active object; also before it is destroyed.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, before its first step or frame callback, after its creator could set its fields.
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnBeforeDraw() {}
  /// Only if `OnCreate` was due. Everything that is destroyed along with it is still there.
  virtual void OnDestroy() {}

  // The next four reach disabled components too, from `OnCreate` on.

  /// The object or an ancestor is being moved, turned or scaled by something other than the
  /// simulation. Only take note: the new pose is not there yet. It is not told again until someone
  /// has read the object's world pose.
  virtual void OnMoved() {}
  /// The object or an ancestor has a new parent.
  virtual void OnParentChanged() {}
  /// A direct child was added, removed or put in another place among the others.
  virtual void OnChildrenChanged() {}
  virtual void OnLayerChanged() {}

  /// `enabled`, in the form that templates and event bindings reach.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool on);
  /// Enabled, on an active object: between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return life.running; }
  /// Its destruction was asked for, or has begun.
  bool IsBeingDestroyed() const { return life.doomed; }
  /// "Crate/Lid (HingeJoint)", for the log.
  std::string Describe() const;

  /// Switches one repeating callback off or on again, so that an idle component costs nothing.
  void SetTicking(Phase phase, bool ticking);

  /// Runs the routine up to its first wait. It ends when stopped, when this component is destroyed
  /// or when the object is deactivated, but not by disabling. On an inactive object it never starts.
  RoutineHandle StartRoutine(Routine routine);
  /// A routine that waits for game time and then calls `action`.
  RoutineHandle CallAfter(float seconds, std::function<void()> action);
  void StopAllRoutines();

 protected:
  Component();

 private:
  friend class GameObject;
  friend class Scene;
  friend detail::RunningRoutine;

  struct Life {
    bool created : 1 = false;
    bool running : 1 = false;
    bool queued : 1 = false;  // for its first frame
    bool started : 1 = false;
    bool doomed : 1 = false;
    bool destroyed : 1 = false;
  };
  static constexpr uint32_t kUnlisted = ~0u;

  Life life;
  uint8_t idlePhases = 0;
  uint32_t tickIndex[kPhaseCount] = {kUnlisted, kUnlisted, kUnlisted, kUnlisted};
  detail::RunningRoutine* firstRoutine = nullptr;
};

/// Logs the exception that is being handled, as an error of `where` in `component` (which may be null).
void ReportCurrentException(const Component* component, std::string_view where);

/// Runs `action` so that an exception ends only it, and is logged. False if there was one.
template <class Action>
bool Guarded(const Component* component, std::string_view where, Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    ReportCurrentException(component, where);
    return false;
  }
}

}  // namespace engine
