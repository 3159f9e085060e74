#include "mods/mod_meta_data.h"

#include "core/prelude.h"
#include "engine/render/text/utf8.h"

namespace game {

std::string ModMetaData::GetUniqueName() const {
  const std::string creator = utf8::IsBlank(CreatorUGCIdentity) ? "local" : CreatorUGCIdentity;
  return utf8::Normalize(fmt::format("{}-{}-{}", Author, Name, creator));
}

}  // namespace game
