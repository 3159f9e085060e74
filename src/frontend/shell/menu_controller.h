#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/prelude.h"

namespace game {

/// Shows one page of a menu at a time. The others stay active, at scale 0.
class MenuController : public Component {
 public:
  static inline Ref<MenuController> main;

  /// Shows the page of that name, if `main` has one.
  static void SetPage(std::string_view pageName);

  /// The first is shown at the start.
  std::vector<Ref<GameObject>> pages;
  std::string ControlPageName;

  void OnCreate() override;

  Ref<GameObject> CurrentPage() const { return currentPage; }
  /// The page and all below it hear `msg::OnPageSelected`.
  void SetCurrentPage(Ref<GameObject> page);
  Ref<GameObject> GetPageByName(std::string_view name) const;

 private:
  Ref<GameObject> currentPage;
};

class PageSwitchButtonBehaviour : public Component {
 public:
  std::string pageName;

  void Switch() { MenuController::SetPage(pageName); }
};

/// On the page that it sits on, Escape goes back to the page of that name, as the page's Back button does.
/// A dialog over the page, or a key field waiting for its key, takes the key instead.
class BackOnEscapeBehaviour : public Component {
 public:
  std::string pageName = "Main";

  void OnFrame() override;
};

}  // namespace game
