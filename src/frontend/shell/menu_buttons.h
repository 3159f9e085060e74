#pragma once

// What the menus' buttons can do, besides changing the page or the scene.

#include <string>

#include "core/optional_values.h"
#include "core/prelude.h"

namespace game {

class ApplicationQuitButtonBehaviour : public Component {
 public:
  void Quit();
};

class URLOpenBehaviour : public Component {
 public:
  void OpenURL(const std::string& url);
  /// `path` is appended to the working folder as it stands, so it starts with "/".
  void OpenLocal(const std::string& path);
};

/// Shows a prepared dialog with one button.
class ShowDialogBehaviour : public Component {
 public:
  bool ShouldShowOnStart = false;
  OptionalFloat Width;
  OptionalFloat Height;
  /// Both are translated if they are keys of the text table.
  std::string Title = "Untitled";
  std::string Message = "Tobrin please add details";
  bool PlayErrorSound = false;
  bool PlayWarningSound = false;

  void OnFirstFrame() override;
  void ShowDialog();
};

// These two do nothing.
class BugReportFormBehaviour : public Component {};
class DiscordLinkButtonBehaviour : public Component {};

}  // namespace game
