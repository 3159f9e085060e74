/*
 * Lets the player rebind keys on the controls page and builds that page's list of rows. Clicking a
 * row starts a routine that listens for keys, puts them in the row and, unless it is cancelled,
 * copies them to the action stored under the row's codename and saves. Until then the row's keys
 * are a working copy, so cancelling means putting the earlier pair back. Static flags shared by
 * the rows let one listen at a time. The list editor loads the stored bindings first, then gives
 * every entry an action, and only then creates rows, which read their keys from those actions.
 */
#include "frontend/settings/trigger_editor.h"

#include <algorithm>
#include <cctype>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/type_of.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/input/input_system.h"
#include "mods/mod_api.h"

namespace game {
namespace {

constexpr Color kConflictTint{0.25f, 0, 0, 0.25f};
constexpr Color kPlainTint{0, 0, 0, 0.25f};

bool AnyKeyHeld() {
  return std::ranges::any_of(AllKeys(), [](Key key) { return input::Held(key); });
}

}  // namespace

COMPONENT(TriggerEditorBehaviour) {
  type.Authored(FIELDS(ActionName, UnbindButton, Text, Image));
  type.Runtime(FIELDS(SetKey, SetSecondaryKey, Universe));
  type.Operations(METHODS(StartWaiting, Unbind));
}

void TriggerEditorBehaviour::OnCreate() { button = object->GetComponent<Button>(); }

void TriggerEditorBehaviour::SetText() {
  std::string label;
  if (SetSecondaryKey != Key::None) label = fmt::format("{} + ", KeyName(SetSecondaryKey));
  label += KeyName(SetKey);
  if (Text) Text->SetText(label);
  if (UnbindButton) UnbindButton->SetActive(SetKey != Key::None);
}

bool TriggerEditorBehaviour::AreConflicting(const TriggerEditorBehaviour& row, const InputAction& action) {
  if (!Utils::UniverseMatches(row.Universe, action.Universe)) return false;
  // Past this check both main keys are set, so the first three comparisons below cannot match on
  // `Key::None`. Only modifier against modifier needs its own test. In matching universes, a row
  // with LeftShift + A conflicts with an action on LeftShift alone, because the row's modifier is
  // that action's key.
  if (row.SetKey == Key::None || action.Key == Key::None) return false;
  return row.SetKey == action.Key || row.SetSecondaryKey == action.Key || row.SetKey == action.SecondaryKey ||
         (row.SetSecondaryKey != Key::None && row.SetSecondaryKey == action.SecondaryKey);
}

void TriggerEditorBehaviour::OnFrame() {
  // Every row looks at every binding each frame: keep this to comparisons of numbers.
  const auto* own = InputSystem::Actions().Find(ActionName);
  bool conflicting = false;
  for (const auto& [codename, action] : InputSystem::Actions()) {
    if ((own && action == *own) || !AreConflicting(*this, *action)) continue;
    if (!own && codename == ActionName) continue;
    conflicting = true;
    break;
  }
  // The colour is written only when the state changes, so a row that has not yet been in conflict
  // keeps the colour its image came with.
  if (conflicting == conflicted && Image) return;
  conflicted = conflicting;
  if (Image) Image->color = conflicting ? kConflictTint : kPlainTint;
}

void TriggerEditorBehaviour::Unbind() {
  SetKey = SetSecondaryKey = Key::None;
  if (auto* action = InputSystem::Actions().Find(ActionName))
    (*action)->Key = (*action)->SecondaryKey = Key::None;
  InputSystem::Save();
  SetText();
}

bool TriggerEditorBehaviour::HasReceivedUserInput() {
  // Both keys are overwritten on every call, even one that returns false, which is why `Wait`
  // remembers the earlier pair. With LeftShift held and A let go, the result is LeftShift + A.
  // "First" and "last" follow the order of `AllKeys`, not the order of pressing; if both keys are
  // let go in the same frame, the earlier one in that order becomes the key and there is no
  // modifier.
  SetSecondaryKey = Key::None;
  for (const Key key : AllKeys())
    if (input::Held(key)) SetSecondaryKey = key;
  const auto released = std::ranges::find_if(AllKeys(), [](Key key) { return input::Released(key); });
  SetKey = released == AllKeys().end() ? Key::None : *released;
  return SetKey != Key::None;
}

void TriggerEditorBehaviour::StartWaiting() {
  // The flag is shared, so a click on a second row is dropped until the listening one calls
  // `StopWaiting`.
  if (someoneIsWaiting) return;
  someoneIsWaiting = waiting = true;
  if (button) button->SetInteractable(false);
  StartRoutine(Wait());
}

Routine TriggerEditorBehaviour::Wait() {
  previousKey = SetKey;
  previousSecondaryKey = SetSecondaryKey;
  const Vec2 pointer = input::PointerPosition();
  const auto strayed = [pointer] { return Distance(input::PointerPosition(), pointer) > kCancelDistance; };
  if (Text) Text->SetText(Translated("Press any button..."));
  window::SetCursorVisible(false);
  IsBeingEdited = true;

  co_await Until([] { return !AnyKeyHeld(); });
  // Not the release of the click that started listening.
  co_await NextFrame();
  co_await Until([&] { return HasReceivedUserInput() || strayed(); });
  // Checked again because the wait above ends for either reason. If a key arrives in the same
  // frame as the pointer strays, the cancel wins and the key is discarded.
  if (strayed()) {
    StopWaiting(false);
    co_return;
  }
  SetText();
  // The modifier is usually still down here. `IsBeingEdited` stays set until everything is let go,
  // so the keys of the new binding do not act while they are being chosen.
  co_await Until([] { return !AnyKeyHeld(); });
  StopWaiting(true);
}

void TriggerEditorBehaviour::StopWaiting(bool keep) {
  if (!keep) {
    SetKey = previousKey;
    SetSecondaryKey = previousSecondaryKey;
    SetText();
  }
  waiting = someoneIsWaiting = IsBeingEdited = false;
  if (button) button->SetInteractable(true);
  window::SetCursorVisible(true);
  if (!keep) return;
  // Indexing creates an empty entry for an unknown codename. The reference lets the new action be
  // stored in that same entry before its keys are filled in.
  auto& action = InputSystem::Actions()[ActionName];
  if (!action) action = std::make_shared<InputAction>(Key::None, Key::None, Universe);
  action->Key = SetKey;
  action->SecondaryKey = SetSecondaryKey;
  InputSystem::Save();
}

void TriggerEditorBehaviour::OnDisable() {
  // A row that is hidden or destroyed while it listens (the menu closed, the list rebuilt, the scene
  // left) gives up, or the pointer would stay hidden and every key ignored.
  if (!waiting) return;
  // The routine has to end before the state is reset; if it resumed later, it could overwrite the
  // restored keys or save them.
  StopAllRoutines();
  StopWaiting(false);
}

COMPONENT(ActionControlBehaviour) { type.Authored(FIELDS(Action, Trigger)); }

COMPONENT(ControlSchemeEditorBehaviour) {
  type.Authored(FIELDS(Actions, RowTemplate, HeaderTemplate, Container));
  type.Operations(METHODS(InitialiseControlScheme));
}

void ControlSchemeEditorBehaviour::OnCreate() {
  // Loading comes first because `InitialiseControlScheme` gives defaults to the entries that have
  // no stored action.
  LoadInputSystem();
  InitialiseControlScheme();
  // The page is built once per scene, so a language chosen in the settings would not reach its rows.
  OnLanguageChanged(this, [this] { InitialiseControlScheme(); });
}

void ControlSchemeEditorBehaviour::OnFrame() {
  if (!shouldReinitialiseForModdedEntry) return;
  // Lowered before the rebuild, so one request causes one rebuild rather than one every frame.
  shouldReinitialiseForModdedEntry = false;
  LoadInputSystem();
  InitialiseControlScheme();
}

void ControlSchemeEditorBehaviour::LoadInputSystem() { InputSystem::Load(); }
void ControlSchemeEditorBehaviour::SaveInputSystem() { InputSystem::Save(); }

std::vector<ActionRepresentation> ControlSchemeEditorBehaviour::Entries() const {
  std::vector<ActionRepresentation> entries;
  if (Actions) entries = Actions->Actions;
  const auto& modded = ModAPI::ModdedControlInputEntries();
  entries.insert(entries.end(), modded.begin(), modded.end());
  return entries;
}

std::string ControlSchemeEditorBehaviour::CategoryTitle(ActionCategory category) {
  const std::string name = EnumName(category);
  std::string title;
  for (size_t i = 0; i < name.size(); ++i) {
    const bool startsWord = i == 0 || name[i - 1] == ' ';
    if (!startsWord && std::isupper(static_cast<unsigned char>(name[i]))) title += ' ';
    title += name[i];
  }
  return title;
}

void ControlSchemeEditorBehaviour::InitialiseControlScheme() {
  if (!Container) return;
  for (const auto child : Container->Children()) Destroy(child);
  const std::vector<ActionRepresentation> entries = Entries();

  // Every entry is bound here, also those that the list leaves out, so that none of them is left
  // without a binding or answers in the wrong scenes. Stored keys win.
  for (const ActionRepresentation& entry : entries) {
    if (auto* action = InputSystem::Actions().Find(entry.Codename)) {
      (*action)->Universe = entry.Universe;
      LogInfo("Action {} is in universe {}", entry.Codename, EnumName(entry.Universe));
    } else {
      InputSystem::AddDefault(entry);
    }
  }

  // Categories are visited by number from 0 to `Modded`, so one numbered above `Modded` would get
  // no header and no rows.
  for (int number = 0; number <= static_cast<int>(ActionCategory::Modded); ++number) {
    const auto category = static_cast<ActionCategory>(number);
    if (category == ActionCategory::MapEditor) continue;
    const auto listed = [category](const ActionRepresentation& entry) {
      return entry.Category == category && !entry.InvisibleInMenu;
    };
    // A category whose entries are all hidden gets no header either.
    if (std::ranges::none_of(entries, listed)) continue;
    const Ref<GameObject> header = Instantiate(HeaderTemplate, Container);
    if (const auto label = header->GetComponentInChildren<engine::Text>())
      label->SetText(Translated(CategoryTitle(category)));
    for (const ActionRepresentation& entry : entries)
      if (listed(entry)) CreateControlObject(entry);
  }
  // Once for the whole list, rather than once a row: the store writes its file each time.
  SaveInputSystem();
}

void ControlSchemeEditorBehaviour::CreateControlObject(const ActionRepresentation& entry) {
  const Ref<GameObject> row = Instantiate(RowTemplate, Container);
  const auto control = row->GetComponent<ActionControlBehaviour>();
  if (!control) return;
  if (control->Action) control->Action->SetText(Translated(entry.Name));
  const auto editor = control->Trigger ? control->Trigger->GetComponent<TriggerEditorBehaviour>() : nullptr;
  if (!editor) return;
  editor->ActionName = entry.Codename;
  editor->Universe = entry.Universe;
  // Relies on the binding loop in `InitialiseControlScheme`, which has given every entry an action
  // by now. The row's text is not set here: its `OnFirstFrame` builds it from the keys assigned
  // below.
  const auto& action = InputSystem::Actions().at(entry.Codename);
  editor->SetKey = action->Key;
  editor->SetSecondaryKey = action->SecondaryKey;
}

}  // namespace game
