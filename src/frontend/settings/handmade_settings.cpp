/*
 * Ties settings controls placed by hand to fields of the current preferences, found by name. A
 * radio group gathers its buttons on the first frame; a click stores the button's value, moves the
 * check marks, calls the game and video settings to sync, and saves. A slider stores its number in
 * the same way but syncs the mixer and does not save. Both go through PreferenceExtensions, which
 * throws when the key or the type does not fit a field.
 */
#include "frontend/settings/handmade_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/base/numbers.h"
#include "engine/platform/window.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/settings/mixer_controller.h"
#include "frontend/settings/preference_extensions.h"
#include "frontend/settings/video_settings_init.h"

namespace game {
namespace {

// The margin grows with the larger operand: near 100 it is 0.0001, so 100 and 100.00005 match. The
// tiny floor is for zeros; without it, two zeros would test 0 < 0 and count as different.
bool NearlyEqual(float a, float b) {
  return std::abs(a - b) <
         Max(0.000001f * Max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// Types must match before values can, so an int 1 never equals a float 1. That check also lets b
// be unboxed without a null test. An empty value matches nothing, not even another empty one.
bool SameValue(const engine::Value& a, const engine::Value& b) {
  if (!a || !b || a.Type() != b.Type()) return false;
  if (const float* x = Unbox<float>(a)) return NearlyEqual(*x, *Unbox<float>(b));
  if (const bool* x = Unbox<bool>(a)) return *x == *Unbox<bool>(b);
  using MaybeSize = std::optional<ScreenSize>;
  if (const MaybeSize* x = Unbox<MaybeSize>(a)) return *x == *Unbox<MaybeSize>(b);
  return a.Type()->ReadInteger(a.Data()) == b.Type()->ReadInteger(b.Data());
}

}  // namespace

ENUM(AntiAliasing, Off, TimesTwo, TimesFour, TimesEight);
ENUM(WindowMode, Windowed, Borderless, Fullscreen);

COMPONENT(RadioButtonBehaviour) {
  type.Runtime(FIELDS(toggleImage, button, OnClick));
  type.Operations(METHODS(Click, Check, Uncheck));
}

void RadioButtonBehaviour::OnCreate() {
  button = object->GetComponent<engine::Button>();
  if (button) button->onClick.Add(this, [this] { Click(); });
}

void RadioButtonBehaviour::OnEnable() {
  // With fewer than two children the image is null, and Check and Uncheck then do nothing.
  toggleImage = object->ChildCount() > 1 ? object->Child(1)->GetComponent<engine::Image>() : nullptr;
}

void RadioButtonBehaviour::Check() {
  if (toggleImage) toggleImage->object->SetActive(true);
}

void RadioButtonBehaviour::Uncheck() {
  if (toggleImage) toggleImage->object->SetActive(false);
}

COMPONENT(AntiAliasingRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(BloomModeRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(BooleanRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(CollisionQualityRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(FloatRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(IntRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(ResolutionRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(TemperatureUnitRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(TonemappingModeRadioButton) { type.Authored(FIELDS(Value)); }
COMPONENT(WindowModeRadioButton) { type.Authored(FIELDS(Value)); }

COMPONENT(RadioUserPreferenceControllerBehaviour) {
  type.Authored(FIELDS(Key));
  type.Runtime(FIELDS(Buttons));
}

// By the first frame, buttons that a ResolutionButtonGenerator made in OnCreate below this object
// can be found too.
void RadioUserPreferenceControllerBehaviour::OnFirstFrame() {
  Buttons.clear();
  for (const auto found : object->GetComponentsInChildren<RadioButtonBehaviour>(Search::IncludeInactive)) {
    Buttons.push_back(found);
    found->OnClick.Add(this, &RadioUserPreferenceControllerBehaviour::ButtonClicked);
  }
  SetChecked(PreferenceExtensions::GetByName(UserPreferenceManager::Current(), Key));
}

void RadioUserPreferenceControllerBehaviour::SetChecked(const engine::Value& value) {
  for (const auto button : Buttons) {
    if (!button) continue;
    if (SameValue(button->GetValue(), value))
      button->Check();
    else
      button->Uncheck();
  }
}

// Storing comes first: if the type does not fit the field it throws, and neither the marks nor the
// file change. Marks follow the value, so two buttons with equal values are both checked.
void RadioUserPreferenceControllerBehaviour::ButtonClicked(Ref<RadioButtonBehaviour> sender) {
  const engine::Value value = sender->GetValue();
  PreferenceExtensions::SetByName(UserPreferenceManager::Current(), Key, value);
  SetChecked(value);
  if (const auto game = FindComponent<GameSettingsInitBehaviour>()) game->Sync();
  if (const auto video = FindComponent<VideoSettingsInitBehaviour>()) video->Sync();
  UserPreferenceManager::Save();
}

bool ResolutionComparer::operator()(const engine::window::Resolution& a,
                                    const engine::window::Resolution& b) const {
  return a.width == b.width && a.height == b.height;
}

// Has to ignore the refresh rate as equality does, or equal sizes could hash apart and both
// survive. 1920x1080 and 1080x1920 share a hash, which costs only an extra comparison.
size_t ResolutionComparer::operator()(const engine::window::Resolution& resolution) const {
  return std::hash<int>()(resolution.height) ^ std::hash<int>()(resolution.width);
}

COMPONENT(ResolutionButtonGenerator) { type.Authored(FIELDS(Template)); }

// The first entry of a size wins: 1920x1080 at 60 Hz and then at 144 Hz leaves the 60 Hz one.
// Pixel counts are multiplied in 64 bits to avoid overflow, and sizes with equal counts keep their
// incoming order.
std::vector<engine::window::Resolution> ResolutionButtonGenerator::Distinct(
    const std::vector<engine::window::Resolution>& resolutions) {
  std::unordered_set<engine::window::Resolution, ResolutionComparer, ResolutionComparer> seen;
  std::vector<engine::window::Resolution> distinct;
  for (const engine::window::Resolution& resolution : resolutions)
    if (seen.insert(resolution).second) distinct.push_back(resolution);
  std::stable_sort(distinct.begin(), distinct.end(), [](const auto& a, const auto& b) {
    return int64_t{a.width} * a.height > int64_t{b.width} * b.height;
  });
  return distinct;
}

void ResolutionButtonGenerator::OnCreate() {
  for (const engine::window::Resolution& resolution : Distinct(window::Resolutions())) {
    const Ref<GameObject> made = Instantiate(Template, object);
    if (const auto button = made->GetComponent<ResolutionRadioButton>())
      button->Value = ScreenSize{resolution.width, resolution.height};
    if (const auto label = made->GetComponentInChildren<engine::Text>(Search::IncludeInactive))
      label->SetText(std::to_string(resolution.width) + "x" + std::to_string(resolution.height));
  }
}

COMPONENT(SliderUserPreferenceBehaviour) {
  type.Authored(FIELDS(Slider, Display, Formatting, MultiplyDisplayByHundred, Key, ShowInteger,
                       MaxDisplayLength, IsInteger));
  type.Operations(METHODS(Save, SetDisplayText, SetFromRemote));
}

void SliderUserPreferenceBehaviour::OnCreate() {
  if (!Slider) Slider = object->GetComponent<engine::Slider>();
  if (Slider) Slider->onValueChanged.Add(this, &SliderUserPreferenceBehaviour::Save);
  SetDisplayText();
}

// IsInteger has to agree with the field's type, since GetByName throws on a mismatch instead of
// converting.
float SliderUserPreferenceBehaviour::GetValueFromConfig() const {
  const Preferences& preferences = UserPreferenceManager::Current();
  return IsInteger ? static_cast<float>(PreferenceExtensions::GetByName<int>(preferences, Key))
                   : PreferenceExtensions::GetByName<float>(preferences, Key);
}

void SliderUserPreferenceBehaviour::SetFromRemote() {
  if (Slider) Slider->SetValue(GetValueFromConfig());
  SetDisplayText();
}

// Whole-number fields are rounded because the cast alone would cut 2.9 to 2. The display reads the
// preference back, so the store has to come before SetDisplayText.
void SliderUserPreferenceBehaviour::Save(float value) {
  Preferences& preferences = UserPreferenceManager::Current();
  if (IsInteger)
    PreferenceExtensions::SetByName(preferences, Key, static_cast<int>(Round(value)));
  else
    PreferenceExtensions::SetByName(preferences, Key, value);
  SetDisplayText();
  if (const auto mixer = FindComponent<MixerControllerBehaviour>()) mixer->Sync();
}

// Scaling comes before rounding: 0.756 becomes 75.6 and then 76, while rounding first would give
// 100. The length limit cuts without rounding, so a text of 3.14159 ends as 3.14 at length 4. A
// negative limit counts as 0, as the cast would turn it into a huge length.
void SliderUserPreferenceBehaviour::SetDisplayText() {
  if (!HasDisplay()) return;
  float value = GetValueFromConfig();
  if (MultiplyDisplayByHundred) value *= 100;
  if (ShowInteger) value = Round(value);
  const std::string number = FormatFloat(value).substr(0, static_cast<size_t>(Max(MaxDisplayLength, 0)));
  std::string text = Formatting;
  // Resumes after the inserted number, so that each placeholder in the format is filled once.
  for (size_t at = text.find("{x}"); at != std::string::npos; at = text.find("{x}", at + number.size()))
    text.replace(at, 3, number);
  Display->SetText(text);
}

COMPONENT(QualityButtonBehaviour) { type.Operations(METHODS(SetLevel)); }

void QualityButtonBehaviour::SetLevel(int level) { window::SetQualityLevel(level); }

}  // namespace game
