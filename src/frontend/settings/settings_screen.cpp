/*
 * Builds the rows of the settings screen from the reflected fields of `Preferences`, and writes
 * the player's choices back. `Generate` picks a control for a field by its type and marks, then
 * hands the rows to the tabs controller, which shows one category at a time. A control's handler
 * changes the live record first and then calls `ApplySetting`, which passes the change on to other
 * systems and saves the file. The handlers keep pointers to the reflected members, so these must
 * outlive the controls.
 */
#include "frontend/settings/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/messages.h"
#include "core/utils/numbers.h"
#include "engine/base/numbers.h"
#include "engine/reflect/describe.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/localization/localization.h"
#include "frontend/localization/localized_labels.h"
#include "frontend/settings/mixer_controller.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/preferences.h"
#include "frontend/settings/video_settings_init.h"
#include "interaction/dialogs/ui_sound.h"
#include "interaction/widgets/pointer_relays.h"

namespace game {
namespace {

constexpr std::string_view kLanguageTitle = "language";

// Empty text counts as blank. The characters are taken as unsigned because `isspace` is undefined
// for negative values, which the bytes of UTF-8 text can be.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

/// Shows a key's text in a label, and again after every change of language.
void Localise(Ref<engine::Text> label, const std::string& key) {
  if (!label) return;
  const auto localised = label->object->GetOrAddComponent<TextMeshLocalizedUI>();
  localised->LocalizedString = key;
  localised->SetText();
}

// Writes both the colour and the underline in either state, so a call with false undoes an earlier
// mark.
void Mark(Ref<engine::Text> label, bool marked) {
  if (!label) return;
  label->color = marked ? kSettingHighlight : colors::kBlack;
  label->Restyle(&TextStyle::underline, marked);
}

// Empty values and values of different types are unequal. Floats are compared exactly, so a number
// in the file that lies between two options leaves all the buttons of that row unmarked.
bool SameValue(const engine::Value& a, const engine::Value& b) {
  if (!a || !b || a.Type() != b.Type()) return false;
  const TypeInfo& type = *a.Type();
  if (&type == &TypeOf<float>()) return *Unbox<float>(a) == *Unbox<float>(b);
  if (&type == &TypeOf<bool>()) return *Unbox<bool>(a) == *Unbox<bool>(b);
  return type.ReadInteger(a.Data()) == type.ReadInteger(b.Data());
}

/// A number as a value of the field's type: float, int or an enumeration.
engine::Value AsFieldValue(const Member& field, double number) {
  // The value is made with the field's own type, since `SameValue` calls values of different types
  // unequal. For an int or an enumeration the number is cut to a whole one.
  engine::Value value(*field.type);
  if (field.type == &TypeOf<float>())
    *static_cast<float*>(value.Data()) = static_cast<float>(number);
  else
    field.type->WriteInteger(value.Data(), static_cast<int64_t>(number));
  return value;
}

// With 2 digits, 1.237 becomes 123.7, then 124, then 1.24. A negative count of digits is taken as
// 0.
float RoundTo(float value, int digits) {
  const float scale = std::pow(10.0f, static_cast<float>(Max(digits, 0)));
  return Round(value * scale) / scale;
}

}  // namespace

std::string FormatAttribute::FormatString(float value) const {
  // With a multiplier of 100, no decimals and the format "{0}%", a value of 0.257 becomes 25.7, is
  // rounded to 26 and shows as "26%".
  return Replaced(FormatFloat(RoundTo(Multiplier * value, DigitCount)));
}

std::string FormatAttribute::FormatString(int value) const {
  return Replaced(FormatFloat(Multiplier * static_cast<float>(value)));
}

std::string FormatAttribute::Replaced(const std::string& number) const {
  std::string text = Format;
  // Replaces every placeholder. The search goes on behind the number just put in, so inserted text
  // is not searched again. A format without a placeholder comes back unchanged.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

COMPONENT(SettingTemplateBehaviour) {
  type.Authored(FIELDS(Label, Description, ControlContainer));
  type.Runtime(FIELDS(Category));
}

void SettingTemplateBehaviour::SetTitle(const std::string& text) {
  if (Label) Label->SetText(text);
}

void SettingTemplateBehaviour::SetDescription(const std::string& text) {
  if (!Description) return;
  Description->SetText(text);
  // A blank description hides its label's object, and a later text that is not blank shows it
  // again.
  Description->object->SetActive(!IsBlank(text));
}

void SettingTemplateBehaviour::SetHeight(float height) {
  if (const auto rect = object->GetComponent<RectTransform>()) rect->SetHeight(height);
}

COMPONENT(SettingButtonBehaviour) {
  type.Authored(FIELDS(Button, Label));
  type.Runtime(FIELDS(Key, Value));
}

bool SettingButtonBehaviour::IsChosen() const {
  // Compares with the live record at the moment of the call. The look of a button does not follow
  // by itself: `SetChecked` has to be called after a change.
  return SameValue(PreferenceExtensions::GetByName(UserPreferenceManager::Current(), Key), Value);
}

void SettingButtonBehaviour::SetChecked() { Mark(Label, IsChosen()); }

COMPONENT(ImagePreviewSettingButton) { type.Authored(FIELDS(image, Border)); }

void ImagePreviewSettingButton::SetChecked() {
  const bool chosen = IsChosen();
  Mark(Label, chosen);
  if (Border) Border->color = chosen ? kSettingHighlight : colors::kBlack;
}

COMPONENT(ConditionalSettingBehaviour) { type.Operations(METHODS(Sync)); }
COMPONENT(ActiveSettingIfNotVsync) {}

bool ActiveSettingIfNotVsync::GetShouldBeActive() { return !UserPreferenceManager::Current().VSync; }

COMPONENT(FavouriteSettingBehaviour) {
  type.Authored(FIELDS(QuickAccessContainer, Unfavourite, Favourite, Identity, Image, copy));
}

COMPONENT(SettingsTabButton) {
  type.Authored(FIELDS(category));
  type.Runtime(FIELDS(tabsController));
}

void SettingsTabButton::OnCreate() {
  label = object->GetComponentInChildren<engine::Text>(Search::IncludeInactive);
}

void SettingsTabButton::SetMarked(bool marked) { Mark(label, marked); }

COMPONENT(SettingsTabsController) {
  type.Authored(FIELDS(tabs, StartingCategory, ScrollRect));
  type.Runtime(FIELDS(Settings));
  type.Receives<msg::OnPageSelected>(&SettingsTabsController::OnPageSelected);
  type.Operations(METHODS(SetCategory, SetCategoryGeneral, SetCategoryGore, SetCategoryVisualEffects,
                          SetCategoryUserInterface, SetCategoryVideo, SetCategoryAudio,
                          SetCategoryBackground));
}

// Tabs that are null or have no button are skipped. The last call reaches only the rows that
// `Settings` holds by then.
void SettingsTabsController::OnFirstFrame() {
  for (const Ref<GameObject> tab : tabs) {
    if (!tab) continue;
    const auto button = tab->GetComponent<SettingsTabButton>();
    if (!button) continue;
    button->tabsController = this;
    button->SetMarked(button->category == StartingCategory);
  }
  SetCategory(static_cast<int>(StartingCategory));
}

void SettingsTabsController::OnPageSelected() {
  // The component is passed as a parameter and not captured, because the parameter is kept in the
  // coroutine's frame while the lambda itself is gone after this statement. It is tested after the
  // wait, since the component may have been destroyed in the meantime.
  StartRoutine([](Ref<SettingsTabsController> self) -> Routine {
    co_await EndOfFrame();
    if (self) self->SetCategory(static_cast<int>(self->StartingCategory));
  }(this));
}

void SettingsTabsController::SetCategory(int category) {
  // The number is not checked; one that belongs to no category hides all the rows and leaves all
  // the tabs unmarked.
  const auto chosen = static_cast<SettingCategory>(category);
  for (const auto row : Settings) {
    if (!row) continue;
    row->object->SetActive(row->Category == chosen);
    if (row->Category != chosen) continue;
    // Comes after `SetActive`, which would otherwise override the condition. Rows of other
    // categories have been passed over by now, so a condition that holds cannot bring them back
    // into view.
    if (const auto condition = row->object->GetComponent<ConditionalSettingBehaviour>()) condition->Sync();
  }
  for (const Ref<GameObject> tab : tabs) {
    const auto button = tab ? tab->GetComponent<SettingsTabButton>() : nullptr;
    if (button) button->SetMarked(button->category == chosen);
  }
  StartRoutine(ResetView());
}

Routine SettingsTabsController::ResetView() {
  // The rows have only just been switched on and off, so the scroll position is set once this
  // frame is over.
  co_await EndOfFrame();
  if (ScrollRect) ScrollRect->SetPosition(1);
}

COMPONENT(SettingsGeneratorBehaviour) {
  type.Authored(FIELDS(Container, SettingsTabsController, SettingTemplate, ImageSettingTemplate,
                       ButtonTemplate, SliderTemplate, ImageButtonTemplate, DropdownTemplate));
  type.Operations(METHODS(Generate));
}

// Components that are not found are skipped. The file is saved last, on every call, and so also
// with each change of a slider while it is dragged. `updateVideo` is false during such a drag,
// which leaves the video settings alone until the slider is let go.
void SettingsGeneratorBehaviour::ApplySetting(bool updateVideo) {
  if (const auto game = FindComponent<GameSettingsInitBehaviour>()) game->Sync();
  if (updateVideo)
    if (const auto video = FindComponent<VideoSettingsInitBehaviour>()) video->Sync();
  if (const auto mixer = FindComponent<MixerControllerBehaviour>()) mixer->Sync();
  LocalizationSystem::SetLanguageDefault(UserPreferenceManager::Current().Language);
  UserPreferenceManager::Save();
}

std::string SettingsGeneratorBehaviour::FormatValue(const Member& field, float value) {
  const auto* format = field.marks.Find<FormatAttribute>();
  if (field.type == &TypeOf<int>()) {
    // The callers here pass an int field's value as a float that is already whole, so the cast
    // loses nothing.
    const int whole = static_cast<int>(value);
    return format ? format->FormatString(whole) : std::to_string(whole);
  }
  return format ? format->FormatString(value) : FormatFloat(value);
}

void SettingsGeneratorBehaviour::Generate() {
  std::vector<const Member*> fields;
  // Pointers to the reflected members themselves are collected, not to copies, because the
  // handlers made below go on using them.
  for (const Member& field : TypeOf<Preferences>().members) fields.push_back(&field);
  const auto orderOf = [](const Member* field) {
    const auto* sort = field->marks.Find<SortAttribute>();
    // Fields without an order get the largest int and so come last.
    return sort ? sort->Order : std::numeric_limits<int>::max();
  };
  // The sort is stable, so fields of equal order, and those without one, stay in the order of
  // declaration. Orders of 2, none and 1 come out as 1, 2, none.
  std::stable_sort(fields.begin(), fields.end(),
                   [&](const Member* a, const Member* b) { return orderOf(a) < orderOf(b); });

  for (const Member* fieldPointer : fields) {
    const Member& field = *fieldPointer;
    const auto* setting = field.marks.Find<SettingAttribute>();
    // From here the first branch that fits decides the control. Pictures go before options, and
    // options before the slider, which takes the numbers that are left. Options count for float
    // fields only. A field of any other type, such as the optional `Resolution`, gets no row even
    // if it is marked.
    if (!setting || field.marks.Find<HideInSettingsMenuAttribute>()) continue;
    const TypeInfo& type = *field.type;
    const bool isNumber = &type == &TypeOf<int>() || &type == &TypeOf<float>();
    if (type.kind == TypeKind::Enum) {
      const auto row = CreateNewSetting(field, *setting);
      if (field.marks.Find<DropDownAttribute>()) {
        GenerateDropDown(field, row);
        continue;
      }
      // The enumerator's number becomes the button's value, and its name serves as the
      // localisation key of the caption.
      for (const Enumerator& value : type.enumerators)
        CreateRadioButton(field, row, AsFieldValue(field, static_cast<double>(value.value)), value.name);
    } else if (&type == &TypeOf<bool>()) {
      const auto row = CreateNewSetting(field, *setting);
      CreateRadioButton(field, row, Box(true), "Enabled");
      CreateRadioButton(field, row, Box(false), "Disabled");
    } else if (isNumber && field.marks.Find<ImageAttribute>()) {
      GenerateImageSetting(field, CreateNewSetting(field, *setting, true));
    } else if (&type == &TypeOf<float>() && field.marks.Find<OptionAttribute>()) {
      const auto row = CreateNewSetting(field, *setting);
      const auto* format = field.marks.Find<FormatAttribute>();
      for (const float option : field.marks.Find<OptionAttribute>()->Options)
        CreateRadioButton(field, row, Box(option),
                          format ? format->FormatString(option) : FormatFloat(option));
    } else if (isNumber) {
      GenerateNumberSetting(field, CreateNewSetting(field, *setting));
    }
  }

  if (SettingsTabsController && Container) {
    SettingsTabsController->Settings.clear();
    // Gathers all the container's children that are setting rows, so rows that stood there before
    // are switched by the tabs as well. The list is cleared first so that no row is in it twice.
    for (const Ref<GameObject> row : Container->Children())
      if (const auto setting = row->GetComponent<SettingTemplateBehaviour>())
        SettingsTabsController->Settings.push_back(setting);
    // Opens on `GeneralSettings`, whatever the controller's `StartingCategory` is.
    SettingsTabsController->SetCategory(static_cast<int>(SettingCategory::GeneralSettings));
  }
  UISoundBehaviour::Refresh();
}

Ref<SettingTemplateBehaviour> SettingsGeneratorBehaviour::CreateNewSetting(const Member& field,
                                                                           const SettingAttribute& setting,
                                                                           bool withImages) {
  const Ref<GameObject> made = Instantiate(withImages ? ImageSettingTemplate : SettingTemplate, Container);
  made->SetName(setting.Title);
  // Added before the row is shown in a category, because `SetCategory` looks for the condition on
  // the row's object each time.
  if (field.marks.Find<HiddenWithVsyncAttribute>()) made->AddComponent<ActiveSettingIfNotVsync>();
  const auto row = made->GetComponent<SettingTemplateBehaviour>();
  row->Category = setting.Category;
  Localise(row->Label, setting.Title);
  if (row->Description) {
    Localise(row->Description, setting.Description);
    // Reads the localised text back out of the label, so that the row hides its description when
    // the text shown is blank, not just when the key is.
    row->SetDescription(std::string(row->Description->GetText()));
    // The language row has something extra below its description, which is switched on for this
    // title only.
    if (setting.Title == kLanguageTitle && row->Description->object->ChildCount() > 0)
      row->Description->object->Child(0)->SetActive(true);
  }
  return row;
}

Ref<SettingButtonBehaviour> SettingsGeneratorBehaviour::CreateRadioButton(const Member& field,
                                                                          Ref<SettingTemplateBehaviour> row,
                                                                          const engine::Value& value,
                                                                          const std::string& label) {
  const Ref<GameObject> made = Instantiate(ButtonTemplate, row->ControlContainer);
  const auto button = made->GetComponent<SettingButtonBehaviour>();
  button->Key = field.name;
  button->Value = value;
  Localise(button->Label, label);
  // Needs `Key` and `Value`, which are therefore set above.
  button->SetChecked();
  if (field.marks.Find<ImageNearTextAttribute>()) {
    // The button's own image is its face; the flag is the first one below it.
    for (const auto flag : made->GetComponentsInChildren<engine::Image>(Search::IncludeInactive)) {
      if (flag->object == made) continue;
      flag->object->SetActive(true);
      // `label` is the name as passed in, not its translation, so the same sprite is loaded in
      // every language.
      flag->sprite = Load<Sprite>(label);
      break;
    }
  }
  const Ref<SettingTemplateBehaviour> owner = row;
  // The click comes after this call has returned, so the handler keeps the address of the
  // reflected member.
  const Member* target = &field;
  button->Button->onClick.Add(button, [button, owner, target] {
    // The record has to change before the marks are refreshed, since each button compares itself
    // with it. All the buttons of the row are refreshed, because the one chosen before must lose
    // its mark. The event goes out last, so listeners find the new value applied.
    PreferenceExtensions::SetByName(UserPreferenceManager::Current(), button->Key, button->Value);
    for (const auto sibling : owner->ControlContainer->GetComponentsInChildren<SettingButtonBehaviour>())
      sibling->SetChecked();
    ApplySetting(true);
    UserPreferenceManager::OnSettingsChangedEvent()(*target);
  });
  return button;
}

void SettingsGeneratorBehaviour::GenerateImageSetting(const Member& field,
                                                      Ref<SettingTemplateBehaviour> row) {
  // The mark is not tested, so call this only for fields that have an `ImageAttribute`, as
  // `Generate` does.
  const auto& images = field.marks.Find<ImageAttribute>()->ImagesPath;
  const auto* names = field.marks.Find<SettingNameAttribute>();
  const Member* target = &field;
  // Only the first half of the list gives buttons: six paths make three, with the values 0, 1 and
  // 2. The second half is not used here.
  for (size_t i = 0; i < images.size() / 2; ++i) {
    LogInfo("LOAD IMAGE FOR BUTTON");
    const Ref<GameObject> made = Instantiate(ImageButtonTemplate, row->ControlContainer);
    const auto button = made->GetComponent<ImagePreviewSettingButton>();
    button->Key = field.name;
    // The picture's place in the list is the value stored in the field.
    button->Value = AsFieldValue(field, static_cast<double>(i));
    if (button->image)
      if (const auto picture = button->image->GetComponent<engine::Image>())
        picture->sprite = Load<Sprite>(images[i]);
    // A picture without a name of its own gets an empty key instead of a read past the end of the
    // list.
    Localise(button->Label, names && i < names->Names.size() ? names->Names[i] : std::string());
    button->SetChecked();
    button->Button->onClick.Add(button, [button, row, target] {
      PreferenceExtensions::SetByName(UserPreferenceManager::Current(), button->Key, button->Value);
      // Only fields with this mark raise the event. It goes out before `ApplySetting`, so
      // listeners see the new value in the record while the other systems and the file still await
      // it.
      if (target->marks.Find<DelegateAttribute>()) UserPreferenceManager::OnSettingsChangedEvent()(*target);
      for (const auto sibling : row->ControlContainer->GetComponentsInChildren<SettingButtonBehaviour>())
        sibling->SetChecked();
      ApplySetting(true);
    });
  }
}

void SettingsGeneratorBehaviour::GenerateNumberSetting(const Member& field,
                                                       Ref<SettingTemplateBehaviour> row) {
  const Ref<GameObject> made = Instantiate(SliderTemplate, row->ControlContainer);
  const Ref<Slider> slider = made->GetComponentInChildren<Slider>(Search::IncludeInactive);
  const Ref<GameObject> labelObject = made->Find("Value");
  const Ref<engine::Text> label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
  const bool isInteger = field.type == &TypeOf<int>();
  // Brings int and float fields to the float that the slider works with. It reads the record anew
  // at each call.
  const auto read = [&field] {
    const Preferences& preferences = UserPreferenceManager::Current();
    return field.type == &TypeOf<int>()
               ? static_cast<float>(*static_cast<const int*>(field.Address(&preferences)))
               : *static_cast<const float*>(field.Address(&preferences));
  };
  const auto* range = field.marks.Find<RangeAttribute>();
  // A field without a range gets 0 to 1. The limits and the whole-number setting come before the
  // value, so that the value meets the right limits.
  slider->SetMinValue(range ? range->Min : 0);
  slider->SetMaxValue(range ? range->Max : 1);
  slider->SetWholeNumbers(isInteger);
  // The handler is added only further down, so showing the stored value neither writes to the
  // record nor saves the file.
  slider->SetValue(read());
  // Taken from the record and not from the slider, so a stored number outside the range is shown
  // as it is.
  if (label) label->SetText(FormatValue(field, read()));

  const Member* target = &field;
  slider->onValueChanged.Add(slider, [slider, label, target](float moved) {
    float v = moved;
    if (const auto* step = target->marks.Find<StepAttribute>()) v = Utils::Snap(v, step->Step);
    Preferences& preferences = UserPreferenceManager::Current();
    if (target->type == &TypeOf<int>()) {
      // Rounding follows the snapping, because a fractional step can leave a fraction. The cast
      // alone would cut 59.99 down to 59, where rounding gives 60.
      v = Round(v);
      *static_cast<int*>(target->Address(&preferences)) = static_cast<int>(v);
    } else {
      *static_cast<float*>(target->Address(&preferences)) = v;
    }
    // Moves the handle to the value that was stored. Should this call the handler again, the
    // comparison ends the loop as soon as the slider holds `v`.
    if (slider->Value() != v) slider->SetValue(v);
    if (label) label->SetText(FormatValue(*target, v));
    // Skips the video settings on every small movement; letting go of the pointer applies them
    // below. Sliders do not raise the settings-changed event.
    ApplySetting(false);
  });
  const auto released = slider->object->GetOrAddComponent<OnPointerUpEvent>();
  released->onPointerUp.Add(slider, [] { ApplySetting(true); });
}

void SettingsGeneratorBehaviour::GenerateDropDown(const Member& field, Ref<SettingTemplateBehaviour> row) {
  const Ref<GameObject> made = Instantiate(DropdownTemplate, row->ControlContainer);
  const Ref<Dropdown> dropdown = made->GetComponentInChildren<Dropdown>(Search::IncludeInactive);
  LogInfo("drop down count {}", field.type->enumerators.size());
  std::vector<std::string> options;
  // The names go into the list as they are, without passing through `Localise`.
  for (const Enumerator& value : field.type->enumerators) options.push_back(value.name);
  dropdown->SetOptions(options);
  const Member* target = &field;
  dropdown->onValueChanged.Add(dropdown, [target](int picked) {
    Preferences& preferences = UserPreferenceManager::Current();
    // The index of the picked entry is written as the enumeration's number, so this fits
    // enumerations that count 0, 1, 2 in the order of their enumerators.
    target->type->WriteInteger(target->Address(&preferences), picked);
    ApplySetting(true);
    UserPreferenceManager::OnSettingsChangedEvent()(*target);
  });
}

}  // namespace game
