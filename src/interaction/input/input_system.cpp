/*
 * Answers questions about commands by looking up their codename in a table of bindings and testing
 * the keys of the one found. BeginScene fills that table, first from the key-value store and then
 * from the built-in actions, and Save writes the whole table back. Each answer also depends on the
 * current universe, which is shared state beside the table.
 */
#include "interaction/input/input_system.h"

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/platform/store.h"
#include "engine/reflect/json.h"

namespace game {
namespace {

std::string KeyText(Key key) {
  if (key == Key::MouseLeft) return "Left Mouse";
  if (key == Key::MouseRight) return "Right Mouse";
  if (key == Key::MouseMiddle) return "Middle Mouse";
  if (key == Key::None) return "None";
  const std::string_view name = KeyName(key);
  // A key without a name is shown as its number, so a binding never has an empty label.
  return name.empty() ? std::to_string(static_cast<int>(key)) : std::string(name);
}

const InputAction* Retrieve(std::string_view codename) {
  if (const auto* found = InputSystem::Actions().Find(codename)) return found->get();
  LogWarning("Could not retrieve control {}", codename);
  return nullptr;
}

bool Ask(std::string_view codename, bool (InputAction::*test)() const) {
  const InputAction* action = Retrieve(codename);
  return action && (action->*test)();
}

template <class Enum>
Enum ReadNumber(const Json& binding, const char* name) {
  // A missing entry reads as 0, but one of the wrong type throws, which ends the loading in Load.
  const Json value = binding.value(name, Json(0));
  if (!value.is_number_integer()) throw std::runtime_error(fmt::format("\"{}\" is not a whole number", name));
  return static_cast<Enum>(value.get<int>());
}

std::shared_ptr<InputAction> ReadBinding(const Json& binding) {
  auto action =
      std::make_shared<InputAction>(ReadNumber<Key>(binding, "Key"), ReadNumber<Key>(binding, "SecondaryKey"),
                                    ReadNumber<ActionUniverse>(binding, "Universe"));
  action->HoldRequired = binding.value("HoldRequired", false);
  return action;
}

}  // namespace

bool InputAction::Applies() const {
  // Only the binding's own modifier is checked, so a binding without one also answers while some
  // other modifier is held.
  return InputSystem::IsInUniverse(Universe) && (SecondaryKey == Key::None || input::Held(SecondaryKey));
}

// The main key must go down in this very frame, with the modifier already held. Pressing the
// modifier after the key does not count as a press.
bool InputAction::IsPressed() const { return input::Pressed(Key) && Applies(); }
bool InputAction::IsHeld() const { return input::Held(Key) && Applies(); }
bool InputAction::IsReleased() const { return input::Released(Key) && Applies(); }

std::string InputAction::GetDisplayText() const {
  return SecondaryKey == Key::None ? KeyText(Key) : KeyText(Key) + "+" + KeyText(SecondaryKey);
}

void InputSystem::BeginScene(ActionUniverse universe) {
  SetCurrentUniverse(universe);
  // The stored bindings must come before the defaults, because AddDefault leaves a codename that
  // already has a binding alone.
  Load();
  for (const ActionRepresentation& action : ActionList::BuiltIn()->Actions) AddDefault(action);
}

bool InputSystem::Down(std::string_view codename) { return Ask(codename, &InputAction::IsPressed); }
bool InputSystem::Held(std::string_view codename) { return Ask(codename, &InputAction::IsHeld); }
bool InputSystem::Up(std::string_view codename) { return Ask(codename, &InputAction::IsReleased); }
bool InputSystem::Get(std::string_view codename) { return Ask(codename, &InputAction::Evaluate); }

std::string InputSystem::GetDisplayText(std::string_view codename) {
  const InputAction* action = Retrieve(codename);
  return action ? action->GetDisplayText() : "?";
}

void InputSystem::AddDefault(const ActionRepresentation& action) {
  Actions().Add(action.Codename,
                std::make_shared<InputAction>(action.DefaultKey, action.SecondaryKey, action.Universe));
}

void InputSystem::Save() {
  // Starting from an object makes an empty table save as {} and not as null, which Load would
  // reject.
  Json scheme = Json::object();
  for (const auto& [codename, action] : Actions()) {
    scheme[codename] = {{"HoldRequired", action->HoldRequired},
                        {"Key", action->Key},
                        {"SecondaryKey", action->SecondaryKey},
                        {"Universe", action->Universe}};
  }
  // Text that is not valid UTF-8, such as in a codename, gets replacement characters here; the
  // default handler would throw and nothing would be saved.
  store::SetString(FilePath, scheme.dump(2, ' ', false, Json::error_handler_t::replace));
}

void InputSystem::Load() {
  if (!store::Has(FilePath)) return;
  try {
    // Nothing deeper is read, and copying a deeply nested value would overflow the stack.
    const Json scheme = Json::parse(store::GetString(FilePath),
                                    [](int depth, Json::parse_event_t, Json&) { return depth <= 2; });
    if (!scheme.is_object()) throw std::runtime_error("the text is not a JSON object");
    for (const auto& [codename, binding] : scheme.items()) {
      // The binding is read before the table is indexed. Were it to throw after indexing, a new
      // codename would be left with a null pointer that Ask and Save would follow. Bindings read
      // before the failure stay in place, and those after it are not read.
      auto action = ReadBinding(binding);
      Actions()[codename] = std::move(action);
    }
  } catch (const std::exception& failure) {
    LogInfo("Control scheme file not found. {}", failure.what());
  }
}

}  // namespace game
