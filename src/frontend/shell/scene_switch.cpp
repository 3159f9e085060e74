#include "frontend/shell/scene_switch.h"

#include "engine/reflect/describe.h"
#include "engine/ui/text.h"
#include "frontend/shell/menu_controller.h"

namespace game {

COMPONENT(LoadingBarBehaviour) { type.Authored(FIELDS(background, text)); }

void LoadingBarBehaviour::SetProgress(float progress) {
  background->SetLocalScale({progress, 1});
  text->SetText(fmt::format("{}%", CeilToInt(progress * 100)));
}

COMPONENT(SceneSwitchBehaviour) {
  type.Authored(FIELDS(SceneName));
  type.Operations(METHODS(Switch));
}

void SceneSwitchBehaviour::Switch() {
  LoadSceneGradually(SceneName);
  const auto loadingBar = FindComponent<LoadingBarBehaviour>(Search::IncludeInactive);
  if (!loadingBar) return;
  MenuController::SetPage("Loading");
  StartRoutine(ShowProgress(loadingBar));
}

Routine SceneSwitchBehaviour::ShowProgress(Ref<LoadingBarBehaviour> loadingBar) {
  while (SceneLoadProgress()) {
    loadingBar->SetProgress(*SceneLoadProgress());
    // The load moves on at the start of a frame, so this way the frame shows how far it has come.
    co_await NextFrame();
  }
}

COMPONENT(GoToScene) { type.Authored(FIELDS(Scene)); }

Routine GoToScene::Leave() {
  co_await EndOfFrame();
  co_await EndOfFrame();
  LoadScene(Scene);
}

}  // namespace game
