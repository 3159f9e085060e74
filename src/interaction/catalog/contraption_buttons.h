#pragma once

#include <memory>

#include "core/prelude.h"

namespace game {

struct ContraptionMetaData;

/// The button on a contraption's tile that removes its files.
class DeleteContraptionButtonBehaviour : public Component {
 public:
  std::shared_ptr<game::ContraptionMetaData> ContraptionMetaData;
  uint64_t PublishedFileId = 0;

  /// Asks first.
  void CreateDialogBoxAndRemove();
};

/// There is nowhere to publish to, so it does nothing.
class PublishButtonBehaviour : public Component {
 public:
  std::shared_ptr<game::ContraptionMetaData> ContraptionMetaData;

  void Publish() {}
};

}  // namespace game
