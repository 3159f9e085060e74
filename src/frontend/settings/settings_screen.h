#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/reflect/value.h"
#include "engine/scene/routine.h"
#include "frontend/settings/setting_marks.h"

namespace engine {
struct Member;
class Button;
class Image;
class ScrollView;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SettingsTabsController;

/// The colour of the chosen buttons and tabs; the others are black.
inline constexpr Color kSettingHighlight{0.01960784f, 0.5921569f, 0.007843138f, 1};

/// One row of the settings screen: its title, description and controls.
class SettingTemplateBehaviour : public Component {
 public:
  Ref<engine::Text> Label;
  Ref<engine::Text> Description;
  Ref<GameObject> ControlContainer;
  SettingCategory Category = SettingCategory::GeneralSettings;

  void SetTitle(const std::string& text);
  /// An empty description hides its object.
  void SetDescription(const std::string& text);
  void SetHeight(float height);
};

/// One choice of a row: stores its `Value` in the preference named by `Key` when clicked.
class SettingButtonBehaviour : public Component {
 public:
  Ref<engine::Button> Button;
  Ref<engine::Text> Label;
  /// Of the field's type.
  engine::Value Value;
  std::string Key;

  ~SettingButtonBehaviour() override = default;
  /// Highlights the label when the field holds `Value`.
  virtual void SetChecked();

 protected:
  bool IsChosen() const;
};

/// A choice shown as a picture, with a border that is highlighted as its label is.
class ImagePreviewSettingButton : public SettingButtonBehaviour {
 public:
  Ref<GameObject> image;
  Ref<engine::Image> Border;

  void SetChecked() override;
};

/// Shows its row only while `GetShouldBeActive` holds. The tabs call `Sync` as they show the row's category.
class ConditionalSettingBehaviour : public Component {
 public:
  ~ConditionalSettingBehaviour() override = default;
  virtual bool GetShouldBeActive() = 0;
  void Sync() { object->SetActive(GetShouldBeActive()); }
};

class ActiveSettingIfNotVsync : public ConditionalSettingBehaviour {
 public:
  bool GetShouldBeActive() override;
};

/// Kept so that old scenes still load; it does nothing.
class FavouriteSettingBehaviour : public Component {
 public:
  Ref<GameObject> QuickAccessContainer;
  Color Unfavourite = colors::kBlack;
  Color Favourite{1, 0.92156863f, 0.015686275f, 1};
  std::string Identity;
  Ref<engine::Image> Image;
  Ref<GameObject> copy;
};

/// One tab of the settings screen. Its button calls one of the controller's `SetCategory...`.
class SettingsTabButton : public Component {
 public:
  SettingCategory category = SettingCategory::GeneralSettings;
  Ref<SettingsTabsController> tabsController;

  void OnCreate() override;
  void SetMarked(bool marked);

 private:
  Ref<engine::Text> label;
};

/// Shows one category of rows at a time, behind a row of tabs.
class SettingsTabsController : public Component {
 public:
  std::vector<Ref<GameObject>> tabs;
  SettingCategory StartingCategory = SettingCategory::GeneralSettings;
  Ref<engine::ScrollView> ScrollRect;
  std::vector<Ref<SettingTemplateBehaviour>> Settings;

  void OnFirstFrame() override;
  void OnPageSelected();

  void SetCategory(int category);
  void SetCategoryGeneral() { SetCategory(0); }
  void SetCategoryGore() { SetCategory(1); }
  void SetCategoryVisualEffects() { SetCategory(2); }
  void SetCategoryUserInterface() { SetCategory(3); }
  void SetCategoryVideo() { SetCategory(4); }
  void SetCategoryAudio() { SetCategory(5); }
  void SetCategoryBackground() { SetCategory(7); }

 private:
  Routine ResetView();
};

/// Builds the settings screen from the marks on the fields of `Preferences`, once, on its first frame.
class SettingsGeneratorBehaviour : public Component {
 public:
  Ref<GameObject> Container;
  Ref<game::SettingsTabsController> SettingsTabsController;
  Asset<Prefab> SettingTemplate;
  Asset<Prefab> ImageSettingTemplate;
  Asset<Prefab> ButtonTemplate;
  Asset<Prefab> SliderTemplate;
  Asset<Prefab> ImageButtonTemplate;
  Asset<Prefab> DropdownTemplate;

  void OnFirstFrame() override { Generate(); }
  void Generate();
  /// After every change: applies the preferences and saves them.
  static void ApplySetting(bool updateVideo);
  /// The label of a number, as the field's `FormatAttribute` has it.
  static std::string FormatValue(const Member& field, float value);

 private:
  Ref<SettingTemplateBehaviour> CreateNewSetting(const Member& field, const SettingAttribute& setting,
                                                 bool withImages = false);
  Ref<SettingButtonBehaviour> CreateRadioButton(const Member& field, Ref<SettingTemplateBehaviour> row,
                                                const engine::Value& value, const std::string& label);
  void GenerateNumberSetting(const Member& field, Ref<SettingTemplateBehaviour> row);
  void GenerateImageSetting(const Member& field, Ref<SettingTemplateBehaviour> row);
  void GenerateDropDown(const Member& field, Ref<SettingTemplateBehaviour> row);
};

}  // namespace game
