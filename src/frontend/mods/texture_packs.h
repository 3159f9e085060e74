#pragma once

// Texture packs are not loaded: these are the record of a pack and the parts of a page that would list packs,
// which hold their references and do nothing.

#include <functional>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct TextureOverride {
  std::string Id;
  std::vector<std::string> Textures;
  std::vector<std::string> Random;
};

/// What a texture pack says of itself.
struct TexturePack {
  std::string Name;
  std::string Author;
  std::string Description;
  std::string Thumbnail;
  std::string GameVersion;
  std::string Version;
  float ResolutionMultiplier = 1;
  std::vector<TextureOverride> Overrides;
  /// Where it was found; not part of its file.
  std::string MetaLocation;
};

class TexturepackLoader {
 public:
  using Listener = std::function<void(const TexturePack&)>;

  /// Nothing raises it.
  static Event<TexturePack>& OnPackChange();
  static void Subscribe(Ref<Entity> owner, Listener listener) {
    OnPackChange().Add(owner, std::move(listener));
  }
  static void Unsubscribe(Ref<Entity> owner) { OnPackChange().Remove(owner); }
};

class TexturepackInitialisationBehaviour : public Component {
 public:
  std::string TexturePackFolder = "TexturePacks";
  std::string MetaFileName = "pack.json";
};

class TexturePackListBehaviour : public Component {
 public:
  Ref<GameObject> Container;
  Asset<Prefab> EntryTemplate;
};

class TexturepackEntryBehaviour : public Component {
 public:
  Ref<GameObject> AppliedMark;
  Ref<engine::Text> Title;
  Ref<engine::Text> Subtitle;
  Ref<engine::Text> Description;
  Ref<engine::Image> Thumbnail;
};

class DisposeActiveTexturePack : public Component {
 public:
  Ref<GameObject> AppliedMark;
};

}  // namespace game
