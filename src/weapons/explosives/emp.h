#pragma once

#include "core/prelude.h"

namespace game {

/// Sends "OnEMPHit" to most of the bodies in range, each time it is used.
class EMPBehaviour : public Component {
 public:
  /// In spite of the name, each body's chance of being spared.
  float DamageChance = 0.25f;
  float Range = 0;
  /// Nothing reads it.
  LayerMask ObjectLayers;
  Asset<Prefab> Effect;
  Ref<GameObject> Killzone;

  void Activate();
  void SetRange(float radius);

  void Use();
  void OnCreate() override;
  /// A saved range is restored after creation.
  void OnFirstFrame() override { SetRange(Range); }
};

}  // namespace game
