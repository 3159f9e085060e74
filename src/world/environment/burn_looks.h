#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "engine/render/shader_values.h"

namespace engine {
class Mesh;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// Leaves that brown with their body's charring and are gone once it is nearly burnt through. It belongs on
/// a child of the body, which it switches off then. The map tints and sways all foliage through the shared
/// foliage materials.
class FoliageBehaviour : public Component {
 public:
  std::string ShaderPropertyName = "_BurnProgress";
  /// Its own when not set.
  Ref<SpriteRenderer> Renderer;
  /// Follows the body on its object or the nearest one above.
  bool SyncWithParentPhysicalBehaviour = true;
  float BurnProgress = 0;
  Ref<PhysicalBehaviour> phys;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnBeforeDraw() override;

  /// Shows a change of 0.01 or more.
  void SetBurnProgress(float value);

 private:
  void Apply(float value);

  Symbol property;
};

/// Marks a body whose sprite chars as it burns, through the material "BurnableSpriteShader", which reads
/// the burn progress that the body gives its renderer. It only checks that material.
class BurnableSpriteBehaviour : public Component {
 public:
  void OnCreate() override;

 private:
  Ref<PhysicalBehaviour> phys;
  Ref<SpriteRenderer> spriteRenderer;
};

/// A mesh of tongues of flame, kept on a child "fire_renderer" that is never saved. Nothing adds triangles
/// to it, so it draws nothing.
class FireMeshBehaviour : public Component {
 public:
  Vec2 Wind{0.5f, 1.5f};
  float NoiseIntensity = 1;
  float NoiseFrequency = 1;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Does nothing.
  void AddTriangle(Vec2 a, Vec2 b, Vec2 c);

 private:
  Asset<Mesh> mesh;
  Ref<GameObject> child;
  Ref<MeshRenderer> meshRenderer;
  std::vector<Vec2> vertices;
  std::vector<Color> colours;
  std::vector<uint32_t> indices;
  std::vector<int> pointyIndices;
};

}  // namespace game
