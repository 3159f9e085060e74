#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/prelude.h"

namespace game {

/// An entry of the undo history. There is no redo.
class IUndoableAction {
 public:
  virtual ~IUndoableAction() = default;

  virtual void Undo() = 0;
  virtual void Redo();
  virtual bool IsValid() const = 0;
  virtual bool IsRelatedTo(Ref<Entity> entity) const = 0;
};

/// An entry that is undone by destroying what was made.
class CreationAction : public IUndoableAction {
 public:
  /// Objects or components. Whoever replaces one of them by others rewrites this.
  std::vector<Ref<Entity>> RelevantObjects;

  void Undo() override;
  bool IsValid() const override { return !RelevantObjects.empty(); }
  bool IsRelatedTo(Ref<Entity> entity) const override { return Contains(RelevantObjects, entity); }

 protected:
  explicit CreationAction(std::string name) : displayName(std::move(name)) {}

 private:
  std::string displayName;
};

/// One spawned item or placed connection.
class ObjectCreationAction : public CreationAction {
 public:
  ObjectCreationAction(Ref<Entity> created, std::string name);
  explicit ObjectCreationAction(Ref<GameObject> created) : ObjectCreationAction(created, created->Name()) {}
};

/// A paste, or a placed contraption.
class PasteLoadAction : public CreationAction {
 public:
  PasteLoadAction(std::span<const Ref<GameObject>> roots, std::string name);
};

/// The scene's undo history: a list with a cursor on the entry that is undone next.
class UndoControllerBehaviour : public Component {
 public:
  static inline Ref<UndoControllerBehaviour> main;

  void OnCreate() override { main = this; }
  void OnFrame() override;

  /// Inserts behind the cursor; entries that were undone stay above it.
  static void RegisterAction(std::unique_ptr<IUndoableAction> action);
  /// Ends the entry, if the history holds it.
  static void DeregisterAction(const IUndoableAction* action);
  /// The oldest entry that concerns `entity`, or null.
  static IUndoableAction* FindRelevantAction(Ref<Entity> entity);
  static void Undo();
  static void ClearHistory();

 private:
  std::vector<std::unique_ptr<IUndoableAction>> history;
  int currentHistoryPosition = -1;
};

/// Takes its object's entry out of the history when the object goes.
class DeregisterBehaviour : public Component {
 public:
  void OnDestroy() override;
};

}  // namespace game
