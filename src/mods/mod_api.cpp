#include "mods/mod_api.h"

#include "interaction/dialogs/notifications.h"
#include "world/view/light_sprite.h"

namespace game {

void ModAPI::Notify(std::string_view text) { NotificationControllerBehaviour::Show(text); }

Ref<LightSprite> ModAPI::CreateLight(Ref<GameObject> parent, Color color, float radius, float brightness) {
  const Ref<GameObject> light = Instantiate(Load<Prefab>("Prefabs/ModLightPrefab"), parent);
  light->SetLocalPosition({});
  const Ref<LightSprite> sprite = light->GetComponent<LightSprite>();
  sprite->SetColor(color);
  sprite->SetRadius(radius);
  sprite->SetBrightness(brightness);
  return sprite;
}

}  // namespace game
