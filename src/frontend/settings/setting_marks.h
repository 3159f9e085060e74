#pragma once

// Marks on the fields of `Preferences`, from which the settings screen makes its rows:
// `member.marks.Find<RangeAttribute>()`.

#include <string>
#include <vector>

namespace game {

enum class SettingCategory {
  GeneralSettings,
  Gore,
  VisualEffects,
  UserInterface,
  Video,
  Audio,
  HidedCategory,
  Background,
  GameplayMechanics,
};

/// Gives the field a row. The texts are localisation keys.
struct SettingAttribute {
  SettingCategory Category;
  std::string Title;
  std::string Description;
};

/// The row's place within its category. Rows without one come last.
struct SortAttribute {
  int Order;
};

struct RangeAttribute {
  float Min;
  float Max;
};

struct StepAttribute {
  float Step = 0.1f;
};

/// Shows `Multiplier` times the value, rounded to `DigitCount` decimals, in the place of "{0}".
struct FormatAttribute {
  std::string Format;
  float Multiplier = 1;
  int DigitCount = 0;

  /// `Multiplier` times the value to `DigitCount` decimals, halves to even, in its shortest form.
  std::string FormatString(float value) const;
  std::string FormatString(int value) const;

 private:
  std::string Replaced(const std::string& number) const;
};

/// The only values on offer.
struct OptionAttribute {
  std::vector<float> Options;
};

/// The choices are pictures, named by their resources.
struct ImageAttribute {
  std::vector<std::string> ImagesPath;
  std::string PreviewPath;
};

/// The captions of the pictures.
struct SettingNameAttribute {
  std::vector<std::string> Names;
};

/// Choosing a picture raises the settings-changed event.
struct DelegateAttribute {};
struct DropDownAttribute {};
/// Each choice shows the sprite that is named after its value.
struct ImageNearTextAttribute {};
struct HideInSettingsMenuAttribute {};
/// The row shows only while Vsync is off, since the field does nothing under it.
struct HiddenWithVsyncAttribute {};

/// A temperature held in degrees Celsius and shown in the player's `TemperatureUnit`.
struct TemperatureSettingAttribute {
  /// Degrees Celsius in the player's unit, to 2 decimals.
  static float ToPreference(float celsius);
  /// A value in the player's unit in degrees Celsius, to 2 decimals.
  static float ToCelsius(float value);
};

/// The hover text of a field's control, outside the settings screen.
struct TooltipAttribute {
  std::string Text;
};

}  // namespace game
