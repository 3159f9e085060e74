// The reader of a contraption's metadata file. Whatever the text, it either throws or gives a record
// whose four files lie in the folder of the metadata file, and which reads back from its own text.

#include <cstdint>
#include <cstdlib>

#include "state/contraptions/contraption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = "/store/Cart/Cart.json";
  game::ContraptionMetaData metadata;
  try {
    metadata = game::ContraptionMetaData::Parse({reinterpret_cast<const char*>(data), size}, file);
  } catch (const std::exception&) {
    return 0;
  }
  for (const std::filesystem::path& path : metadata.Files())
    if (path.parent_path() != file.parent_path() || path.filename().empty()) std::abort();
  if (game::ContraptionMetaData::Parse(metadata.ToJsonText(), file).Name != metadata.Name) std::abort();
  return 0;
}
