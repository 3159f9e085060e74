#pragma once

#include <memory>

#include "engine/physics/solver/shape.h"

namespace engine::solver {

/// Two colliders that touch or overlap, however many of their pieces do. It outlasts the rebuilding of
/// either, so that resizing or freezing something is not reported as leaving and coming back.
struct Touch {
  Shape* a = nullptr;
  Shape* b = nullptr;
  SmallVector<b2Contact*, 2> contacts;
  uint32_t listIndex = 0;
  bool isTrigger = false;
  bool overlapping = false;  // a trigger's, in this step
  bool entered = false;

  Shape& Other(const Shape& own) const { return &own == a ? *b : *a; }

  /// Calls `use` with each contact point as `own` sees it.
  template <class Use>
  void ForEachPoint(const Shape& own, Use use) const {
    for (b2Contact* contact : contacts) {
      for (const ContactPoint& point : PointsOf(*contact, own)) use(point);
    }
  }

 private:
  SmallVector<ContactPoint, b2_maxManifoldPoints> PointsOf(b2Contact& contact, const Shape& own) const;
};

/// Keeps track of what touches what, and turns the changes into messages.
class Touches final : public b2ContactListener {
 public:
  static Touch* Find(const Shape& a, const Shape& b, bool isTrigger);

  void NoteOverlap(Shape& a, Shape& b) { FindOrAdd(a, b, true).overlapping = true; }
  /// Sends the reports of the step that was just solved.
  void ReportStep();
  /// Ends the touches of a shape that has left the world.
  void ReportGone(Shape& shape);

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  enum Stage { kEnter, kStay, kExit };

  /// Written down before any handler runs, since handlers change the world.
  struct Report {
    MessageId message;
    bool isTrigger;
    Ref<GameObject> receivers[2];
    Collision collision;
    size_t firstPoint;
    size_t pointCount;
  };

  Touch& FindOrAdd(Shape& a, Shape& b, bool isTrigger);
  void Remove(Touch& touch);
  void Note(const Touch& touch, Stage stage);
  void NoteSide(const Touch& touch, const Shape& own, Stage stage);
  void Deliver();

  std::vector<std::unique_ptr<Touch>> touches;  // those from `count` on wait to be used again
  size_t count = 0;
  std::vector<Report> reports;
  std::vector<ContactPoint> points;
  bool delivering = false;
};

}  // namespace engine::solver
