#pragma once

#include <vector>

#include "core/prelude.h"
#include "engine/base/guid.h"

namespace game {

class SpawnableAsset;
struct ObjectState;

/// Names its object within a batch of snapshots, so that references to it survive. Every capture
/// draws a new identity.
class SerialisableIdentity : public Component {
 public:
  Guid UniqueIdentity;

  void Regenerate() { UniqueIdentity = Guid::New(); }
  std::string IdentityForInspector() const { return UniqueIdentity.ToString(); }
};

/// On the root of every spawned item. Without it a root cannot be copied or saved.
class SerialiseInstructions : public Component {
 public:
  Asset<SpawnableAsset> OriginalSpawnableAsset;
  /// What is captured below the root. Fixed on the first frame: later children are left out.
  std::vector<Ref<GameObject>> RelevantTransforms;

  void OnFirstFrame() override;

  /// Throws if two children have the same path.
  ObjectState GetCurrentState(Vec2 origin) const;
};

}  // namespace game
