#pragma once

#include "core/prelude.h"
#include "frontend/localization/language.h"

namespace engine {
class Image;
struct Member;
}  // namespace engine

namespace game {

class TextLocalizedUI;
class TextMeshLocalizedUI;

/// Sets the language when the game starts: the player's choice, or the system's until they have made one.
class InitLanguage : public Component {
 public:
  void OnFirstFrame() override;
};

/// Refreshes the labels of its scene when the player picks a language, and remembers that they did.
class LocalizationSceneManager : public Component {
 public:
  static Ref<LocalizationSceneManager> Current();

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void OnSettingChanged(const Member& field);
};

/// Shows the current language's flag, and its name in the `TextMeshLocalizedUI` on the same object.
class SelectedLanguageText : public Component {
 public:
  Ref<Image> Flag;

  void OnEnable() override { Show(); }
  void OnFirstFrame() override;

 private:
  void Show();
};

/// Shows the labels that were in the scene at its creation afresh whenever `ChangeLanguage` is raised.
class LocalizedSettings : public Component {
 public:
  /// The game never raises it; a mod may.
  static Event<Language>& ChangeLanguage();

  void OnCreate() override;

 private:
  void OnLanguageChanged(Language language);

  Found<TextLocalizedUI> simpleLabels;
  Found<TextMeshLocalizedUI> richLabels;
};

}  // namespace game
