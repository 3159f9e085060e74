#pragma once

#include <vector>

#include "interaction/connections/link_device.h"

namespace engine {
class Collider;
}

namespace game {

/// Makes two whole items pass through each other.
class PhaseLinkBehaviour final : public LinkDeviceBehaviour {
 public:
  static constexpr float kWidth = 0.08f;

  void OnDestroy() override;

 private:
  Asset<Sprite> GetDeviceSprite() const override;
  float GetWireWidth() const override { return kWidth; }
  Color GetWireColor() const override { return colors::kWhite; }
  Asset<Material> GetWireMaterial() const override;
  void AfterInitialise() override;

  void SetIgnored(bool ignore) const;

  // Kept, since the items may have gained or lost parts by the time the requests are to be released.
  std::vector<Ref<Collider>> ownColliders;
  std::vector<Ref<Collider>> otherColliders;
};

}  // namespace game
