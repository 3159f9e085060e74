#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/platform/window.h"
#include "engine/reflect/type_of.h"
#include "engine/reflect/value.h"
#include "frontend/settings/preferences.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The numbers of these are those of the platform.
enum class AntiAliasing { Off, TimesTwo, TimesFour, TimesEight };
enum class WindowMode { Windowed, Borderless, Fullscreen };

/// One button of a group placed by hand. Its check mark is the image on its second child.
class RadioButtonBehaviour : public Component {
 public:
  Ref<engine::Image> toggleImage;
  Ref<engine::Button> button;
  Event<Ref<RadioButtonBehaviour>> OnClick;

  ~RadioButtonBehaviour() override = default;
  /// The value that this button stands for.
  virtual engine::Value GetValue() const = 0;

  void OnCreate() override;
  void OnEnable() override;
  void Click() { OnClick(this); }
  void Check();
  void Uncheck();
};

template <class T>
class TypedRadioButton : public RadioButtonBehaviour {
 public:
  T Value{};

  engine::Value GetValue() const override { return Box(Value); }
};

class AntiAliasingRadioButton : public TypedRadioButton<AntiAliasing> {};
class BloomModeRadioButton : public TypedRadioButton<BloomMode> {};
class BooleanRadioButton : public TypedRadioButton<bool> {};
class CollisionQualityRadioButton : public TypedRadioButton<CollisionQuality> {};
class FloatRadioButton : public TypedRadioButton<float> {};
class IntRadioButton : public TypedRadioButton<int> {};
class ResolutionRadioButton : public TypedRadioButton<std::optional<ScreenSize>> {};
class TemperatureUnitRadioButton : public TypedRadioButton<TemperatureUnit> {};
class TonemappingModeRadioButton : public TypedRadioButton<TonemappingMode> {};
class WindowModeRadioButton : public TypedRadioButton<WindowMode> {};

/// A group of radio buttons that stores the value of the one clicked in the preference named by `Key`.
class RadioUserPreferenceControllerBehaviour : public Component {
 public:
  std::string Key;
  std::vector<Ref<RadioButtonBehaviour>> Buttons;

  void OnFirstFrame() override;
  /// Checks the buttons that stand for the value, and unchecks the others.
  void SetChecked(const engine::Value& value);
  void ButtonClicked(Ref<RadioButtonBehaviour> sender);
};

/// Equal when width and height are; the refresh rate does not count.
struct ResolutionComparer {
  bool operator()(const engine::window::Resolution& a, const engine::window::Resolution& b) const;
  size_t operator()(const engine::window::Resolution& resolution) const;
};

/// Fills its group with a button for each of the display's resolutions, the largest first.
class ResolutionButtonGenerator : public Component {
 public:
  Asset<Prefab> Template;

  void OnCreate() override;
  /// Without repeats of a width and height, by descending pixel count.
  static std::vector<engine::window::Resolution> Distinct(
      const std::vector<engine::window::Resolution>& resolutions);
};

/// A slider placed by hand over one number of the preferences. It does not write the file.
class SliderUserPreferenceBehaviour : public Component {
 public:
  Ref<engine::Slider> Slider;
  Ref<engine::Text> Display;
  std::string Formatting = "{x}";
  bool MultiplyDisplayByHundred = false;
  std::string Key;
  bool ShowInteger = false;
  int MaxDisplayLength = 4;
  bool IsInteger = false;

  void OnCreate() override;
  void OnFirstFrame() override { SetFromRemote(); }

  void Save(float value);
  void SetDisplayText();
  bool HasDisplay() const { return Display != nullptr; }
  float GetValueFromConfig() const;
  void SetFromRemote();
};

/// For a button of the scene: sets the graphics quality level.
class QualityButtonBehaviour : public Component {
 public:
  void SetLevel(int level);
};

}  // namespace game
