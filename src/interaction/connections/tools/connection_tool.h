#pragma once

#include <string>

#include "interaction/tools/tool_behaviour.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

struct WireSnapController {
  static constexpr int DirectionCount = 8;

  /// While the snap action is held, `end` turned about `start` to the nearest of those directions.
  static Vec2 GetTransformedWorldEndPoint(Vec2 end, Vec2 start);
};

/// Lets the player hear a connection that was just placed fasten, by one of the clips in the folder `sounds`
/// played on its body, and undo it.
void RegisterPlacedConnection(Ref<Component> connection, std::string label, std::string_view sounds);

/// The base of the tools that are dragged from one place to another. It shows a line while the drag lasts,
/// and calls `Connect` at the end. A tool sets its look in `OnCreate`.
class ConnectionTool : public ToolBehaviour {
 public:
  /// Of the preview, and of the wire that it makes.
  Asset<Material> WireMaterial;
  float WireWidth = 0.05f;
  Color WireColor = colors::kWhite;

  /// Overrides must call these.
  void OnToolChosen() override;
  void OnToolUnchosen() override { EndDrag(); }
  void OnSelect() override;
  void OnHold() override;
  void OnDeselect() override;

 protected:
  struct End {
    /// None for a point of the world.
    Ref<engine::Rigidbody> body;
    Vec2 position;  // in the world

    Vec2 LocalPosition() const;
  };

  /// Makes whatever those ends allow, which may be nothing.
  virtual void Connect(const End& start, const End& end) = 0;
  /// The pointer, snapped.
  virtual Vec2 GetEndPoint() const;
  /// The body under the pointer.
  virtual Ref<engine::Rigidbody> GetEndObject() const;

  /// The folder of the clips of its fastening.
  virtual std::string_view AttachSounds() const { return "Sounds/Attach/Metal"; }

  void SetLook(std::string_view material, float width);
  void SetLook(std::string_view material) { SetLook(material, WireWidth); }
  static void CountWireLaid();

  /// The preview. All tools share it, and each sets it up anew when it is chosen.
  Ref<LineRenderer> lineRenderer;

 private:
  void FollowStartBody();
  void DrawPreview();
  void EndDrag();

  Vec2 startPos;
  Vec2 startOffset;  // in the space of the start body
  bool hasDragged = false;
};

}  // namespace game
