#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/utils/geometry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Joint;
class Rigidbody;
class SketchRenderer;
class SpringJoint;
}  // namespace engine

namespace game {

class BloodContainer;

/// Strands of tissue by which a torn limb hangs on its neighbour. They snap one by one as the two drift
/// apart, and all at once when the spring between them breaks.
class GoreStringBehaviour : public Component {
 public:
  struct TissueString {
    /// Where it leaves `OriginLine` and meets `OtherLine`, 0..1.
    float Pos1 = 0;
    float Pos2 = 0;
    /// 0 once it has snapped.
    float Thickness = 0;
    float Strength = 0;
  };

  Ref<Rigidbody> Other;
  /// The torn edges, each in the space of its own body.
  LineSegment OriginLine;
  LineSegment OtherLine;
  bool CreateJointOnStart = false;

  float JointDampening = 0.5f;
  float JointFreq = 4;  // hertz
  /// The spring breaks at one and a half times this force.
  float JointBreakThreshold = 4;
  /// Seconds before anything can snap.
  float InvincibilityTime = 0.8f;

  Color TissueColour;
  /// Optional: its liquids colour the strands instead.
  Ref<BloodContainer> ColourSource;
  float LineWidthMultiplier = 1;
  Layer LayerToDrawOn = Layer::Default;
  int RenderOrder = 3000;

  std::vector<Asset<AudioClip>> TissueSnapClips;
  /// Optional: without it, the body on its object plays the snaps.
  Ref<engine::AudioSource> AudioSource;

  Ref<SpringJoint> Joint;
  bool HadJointWhenSerialised = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override { DestroyJoint(); }

  /// Throws unless both ends have a rigid body.
  void CreateJoint();
  void DestroyJoint();
  /// Ends the time in which nothing can snap.
  void SetBreakForce();
  void TryPlaySnapSound();
  void OnJointBreak2D(Ref<engine::Joint> broken);
  const std::vector<TissueString>& Strands() const { return lineData; }

 private:
  void GrowStrands();
  void SnapOverstretched(float gap);
  void DrawStrands(float gap);

  Ref<SketchRenderer> lines;
  std::vector<TissueString> lineData;
  RoutineHandle gracePeriod;
};

}  // namespace game
