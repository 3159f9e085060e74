/*
 * Passes changes of a component's switches on to the scene and logs exceptions that escape from
 * callbacks. Assigning to the `enabled` member and calling `SetEnabled` end in the same code, and
 * a value that stays the same causes no work in the scene.
 */
#include "engine/scene/component.h"

#include "engine/base/service.h"
#include "engine/platform/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_state.h"

namespace engine {

COMPONENT(Component) {
  type.Authored(ACCESSORS(Enabled));
  type.Operations(METHODS(SetEnabled));
}

Component::Component() : object(Scene::ObjectUnderConstruction()) {}

void EnabledFlag::operator=(bool on) {
  // Steps back from the flag to the component around it, which works only for the `enabled` member
  // itself.
  auto* owner = reinterpret_cast<std::byte*>(this) - offsetof(Component, enabled);
  reinterpret_cast<Component*>(owner)->SetEnabled(on);
}

void Component::SetEnabled(bool on) {
  if (enabled.value == on) return;
  enabled.value = on;
  if (life.created) Service<Scene>().Refresh(*this);
}

void Component::SetTicking(Phase phase, bool ticking) {
  const int bit = 1 << static_cast<int>(phase);
  // A set bit means idle: switching off `Frame` turns 0 into 2, switching it on again gives 0.
  const auto idle = static_cast<uint8_t>(ticking ? idlePhases & ~bit : idlePhases | bit);
  if (std::exchange(idlePhases, idle) != idle) Service<Scene>().UpdateTickLists(*this);
}

std::string Component::Describe() const { return fmt::format("{} ({})", object->Path(), GetType().name); }

void ReportCurrentException(const Component* component, std::string_view where) {
  std::string what = "Unknown exception";
  try {
    // Rethrows to learn the type, so this must be called from inside a catch block.
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  Log(LogLevel::Exception,
      fmt::format("{}\n  in {}{}", what, where, component ? " of " + component->Describe() : ""));
}

}  // namespace engine
