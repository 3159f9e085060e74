#pragma once

#include <string>
#include <vector>

#include "machines/linkage/linked_body.h"
#include "machines/linkage/mechanism.h"

namespace game::Harrowick::Linkage {

/// Couples chosen axes of several rigid bodies into the shared coordinates of its mechanisms. After each
/// physics step it gathers what pushed the bodies, spreads it over all of them, averages their motion into
/// each coordinate, applies limits, drag and drive, and writes every body's pose and velocity back.
class Linkage : public Component {
 public:
  static constexpr float twoPI = 6.283185f;

  /// A mechanism's place here is its channel number.
  std::vector<Mechanism> mechanisms;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// None when no mechanism has the name.
  Mechanism* GetMechanism(const std::string& name);
  /// Couples the bodies as the links say; bodies attached before keep their reference pose.
  void CreateLinkages();

  void PrepareMechanisms();
  void GatherMassesAndForces();
  void RedistributeForces();
  void GatherVelocitiesAndDisplacements();
  void RedistributeVelocitiesAndDisplacements();

 private:
  using LinkedBody = LinkedBody_NoManualAdd::LinkedBody;

  Routine ProcessForces();
  Mechanism* At(int channel);

  std::vector<Ref<LinkedBody>> bodies;    // in order of attachment
  OrderedMap<std::string, int> mechDict;  // to the place in `mechanisms`
  RoutineHandle processing;
};

}  // namespace game::Harrowick::Linkage
