/*
 * Builds the environment panel from the reflected members of EnvironmentalSettings and keeps it in
 * place on the screen. Each bool or float member becomes a row filled from the map's current
 * settings, and an edit goes through SetValue, which applies a changed copy. Restart has to find
 * the map before it builds the rows, since they take their first values from it. While the panel
 * is open, each frame fits it beside and below its neighbours and then looks for the key that
 * closes it.
 */
#include "world/environment/environment_settings_controller.h"

#include <algorithm>

#include "core/global.h"
#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/value.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/settings/setting_marks.h"
#include "interaction/catalog/catalog_text.h"
#include "interaction/dialogs/dialog_box.h"
#include "interaction/dialogs/tooltip.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/input/input_system.h"
#include "interaction/widgets/room_beside.h"
#include "world/maps/map_config.h"

namespace game {
namespace {

// The result is also the text that PrepareControl hands to Translated, so a renamed member needs a
// new translation entry.
std::string LabelOf(std::string_view name) {
  std::string label(name);
  std::replace(label.begin(), label.end(), '_', ' ');
  return label;
}

/// Canvas units kept between the panel and one it stands beside.
constexpr float kBesideGap = 24;
/// Canvas units kept between the panel and what stands over it.
constexpr float kBelowGap = 10;
/// The narrowest that the panel gets beside another, in canvas units: the words of its rows still fit.
constexpr float kNarrowest = 440;

// A member without a RangeAttribute takes whatever value is typed.
float ClampToRange(const Member& field, float value) {
  const auto* range = field.marks.Find<RangeAttribute>();
  return range ? Clamp(value, range->Min, range->Max) : value;
}

}  // namespace

COMPONENT(EnvironmentControlBehaviour) { type.Authored(FIELDS(Label, Tooltip, Toggle, Button, NumberInput)); }

// `blocking` records that this row holds a blocker, so selecting the field twice adds one, and a
// row that added none removes none.
void EnvironmentControlBehaviour::HoldBlocker() {
  if (blocking || !Global::main) return;
  blocking = true;
  Global::main->AddUiBlocker();
}

void EnvironmentControlBehaviour::ReleaseBlocker() {
  // The flag is cleared even when the hub is gone. OnDisable comes here too, so a row that is
  // switched off in mid-edit does not leave its blocker behind.
  if (!std::exchange(blocking, false) || !Global::main) return;
  Global::main->RemoveUiBlocker();
}

COMPONENT(EnvironmentSettingsController) {
  type.Authored(FIELDS(CheckboxControl, NumberControl, TooltipTarget, Container, Above));
  type.Runtime(FIELDS(currentMapConfig, Shown));
  type.Operations(METHODS(Show, Hide, Restart));
  // After the catalog and the tool bar, which leave the key that closes the panel alone while it is open.
  type.Order(1);
}

void EnvironmentSettingsController::Restart() {
  Hide();
  currentMapConfig = FindComponent<MapConfig>();
  RegenerateControls();
}

void EnvironmentSettingsController::Show() {
  object->SetActive(true);
  // Forgetting the old room keeps StayBesidePanel from closing the panel as it opens. `Shown` is
  // raised before the room is measured, so that whatever makes way at once is already counted.
  roomBefore.reset();
  Shown();
  StayBesidePanel();
  StayBelowAbove();
}

std::optional<float> EnvironmentSettingsController::Room() const {
  return RoomBeside(RectTransform::Of(*object), besidePanel.Get(), kBesideGap);
}

bool EnvironmentSettingsController::HasRoomBeside() const {
  const std::optional<float> room = Room();
  return !room || *room >= kNarrowest;
}

void EnvironmentSettingsController::StayBesidePanel() {
  RectTransform& panel = RectTransform::Of(*object);
  // Taken before the first SetWidth, so that the panel can return to its full width later.
  if (!authoredWidth) authoredWidth = panel.Width();
  const std::optional<float> room = Room();
  // A panel at the left that comes out or widens after this one opened takes the place.
  if (room && *room < kNarrowest && roomBefore && *room < *roomBefore) {
    Hide();
    return;
  }
  // Kept for the next frame, which closes the panel only if the room is too small and has shrunk.
  // With 300 units from the start it stays open at 440; if 500 units drop to 300 while it is open,
  // it hides.
  roomBefore = room;
  const float width = room ? Clamp(*room, kNarrowest, *authoredWidth) : *authoredWidth;
  if (panel.Width() != width) panel.SetWidth(width);
}

void EnvironmentSettingsController::StayBelowAbove() {
  RectTransform& panel = RectTransform::Of(*object);
  if (!authoredOffset) authoredOffset = panel.Offset();
  // Starts from the authored offset each time, so the panel moves back up once `Above` shrinks or
  // goes.
  Vec2 offset = *authoredOffset;
  const RectTransform* screen = panel.ParentRect();
  if (Above && Above->IsActiveAndEnabled() && screen && screen->Height() > 0) {
    // Measured down from the top of the screen, where the panel's anchor holds its top edge.
    const Bounds shown = screen->ScreenBounds();
    // Screen bounds are in pixels and offsets in canvas units. For a canvas 1000 units high on
    // 2000 pixels this is 2, so an `Above` that ends 300 pixels below the top gives 150 + 10 =
    // 160, and an authored offset of -100 becomes -160.
    const float pixelsPerUnit = shown.Size().y / screen->Height();
    const float below = (shown.max.y - Above->ScreenBounds().min.y) / pixelsPerUnit + kBelowGap;
    offset.y = Min(offset.y, -below);
  }
  if (panel.Offset() != offset) panel.SetOffset(offset);
}

void EnvironmentSettingsController::OnFrame() {
  StayBesidePanel();
  // StayBesidePanel may just have hidden the panel.
  if (!object->IsActive()) return;
  StayBelowAbove();
  const Ref<Global> hub = Global::main;
  if (hub && hub->GetPausedMenu()) return;
  if (DialogBox::IsAnyDialogboxOpen() || Global::ActiveUiBlock()) return;
  if (InputSystem::Up("toybox")) Hide();
}

void EnvironmentSettingsController::RegenerateControls() {
  if (!Container) return;
  for (const Ref<GameObject> row : Container->Children()) {
    // Gone at once for the player, so that a field that had the keyboard lets go of it now.
    row->SetActive(false);
    Destroy(row);
  }
  // The rows' callbacks keep references to these members, so the list has to outlive the rows and
  // must not be reallocated. Members of other types get no row.
  for (const Member& field : TypeOf<EnvironmentalSettings>().members) {
    if (field.type == &TypeOf<bool>()) {
      CreateToggle(field);
    } else if (field.type == &TypeOf<float>()) {
      CreateNumberInput(field);
    }
  }
  UISoundBehaviour::Refresh();
}

Ref<EnvironmentControlBehaviour> EnvironmentSettingsController::PrepareControl(const Member& field,
                                                                               Ref<GameObject> row) {
  // Both row prefabs must carry this component, as it is used without a check.
  const auto control = row->GetComponent<EnvironmentControlBehaviour>();
  row->SetName(LabelOf(field.name));
  if (const Ref<Text> label = control->Label) {
    // Keeps the untranslated name, so that each change of language translates from the source and
    // not from the last translation.
    const auto relabel = [label, name = LabelOf(field.name)] {
      if (label) label->SetText(Translated(name));
    };
    relabel();
    OnLanguageChanged(control, relabel);
  }
  const auto* tooltip = field.marks.Find<TooltipAttribute>();
  if (control->Tooltip) control->Tooltip->Text = tooltip ? tooltip->Text : std::string();
  return control;
}

void EnvironmentSettingsController::CreateToggle(const Member& field) {
  const auto control = PrepareControl(field, Instantiate(CheckboxControl, Container));
  if (!control->Toggle || !currentMapConfig) return;
  // Set before the callback is added, so that filling the row does not count as an edit.
  control->Toggle->SetIsOn(*static_cast<const bool*>(field.Address(&currentMapConfig->Settings)));
  control->Toggle->onValueChanged.Add(
      this, [this, &field](bool on) { SetValue(field, Value(TypeOf<bool>(), &on)); });
}

void EnvironmentSettingsController::CreateNumberInput(const Member& field) {
  const auto control = PrepareControl(field, Instantiate(NumberControl, Container));
  const Ref<InputField> input = control->NumberInput;
  if (!input || !currentMapConfig) return;
  input->contentType = InputContentType::Decimal;
  float shown = *static_cast<const float*>(field.Address(&currentMapConfig->Settings));
  if (field.marks.Find<TemperatureSettingAttribute>())
    shown = TemperatureSettingAttribute::ToPreference(shown);
  input->SetTextWithoutNotify(FormatFloat(shown));
  input->onSelect.Add(control, [control] { control->HoldBlocker(); });
  input->onDeselect.Add(control, [control] { control->ReleaseBlocker(); });
  input->onEndEdit.Add(this, [this, &field, input](const std::string&) { EndNumberEdit(field, input); });
}

void EnvironmentSettingsController::EndNumberEdit(const Member& field, Ref<InputField> input) {
  const std::optional<float> typed = ParseFloat(input->GetText());
  // Text that is not a number leaves the setting unchanged and stays in the field.
  if (!typed) {
    LogError("Environment value input cannot be parsed");
    return;
  }
  const bool isTemperature = field.marks.Find<TemperatureSettingAttribute>() != nullptr;
  float value = isTemperature ? TemperatureSettingAttribute::ToCelsius(*typed) : *typed;
  // The range is in the setting's own unit, so the clamp follows the conversion. With a maximum of
  // 50 Celsius, a typed 212 Fahrenheit becomes 100, is held to 50 and is shown as 122.
  value = ClampToRange(field, value);
  SetValue(field, Value(TypeOf<float>(), &value));
  input->SetTextWithoutNotify(
      FormatFloat(isTemperature ? TemperatureSettingAttribute::ToPreference(value) : value));
}

void EnvironmentSettingsController::SetValue(const Member& field, const Value& value) {
  if (!currentMapConfig) return;
  // The live settings are left alone here, so that every edit reaches the map through
  // ApplySettings.
  EnvironmentalSettings copy = currentMapConfig->Settings;
  field.Set(&copy, value);
  currentMapConfig->ApplySettings(copy);
}

}  // namespace game
