/*
 * Registers the authored fields of the texture pack components and provides the shared event
 * behind `Subscribe` and `Unsubscribe`, so both reach the same list of listeners.
 */
#include "frontend/mods/texture_packs.h"

#include "engine/reflect/describe.h"

namespace game {

Event<TexturePack>& TexturepackLoader::OnPackChange() { return Service<Event<TexturePack>>(); }

COMPONENT(TexturepackInitialisationBehaviour) { type.Authored(FIELDS(TexturePackFolder, MetaFileName)); }
COMPONENT(TexturePackListBehaviour) { type.Authored(FIELDS(Container, EntryTemplate)); }
COMPONENT(TexturepackEntryBehaviour) {
  type.Authored(FIELDS(AppliedMark, Title, Subtitle, Description, Thumbnail));
}
COMPONENT(DisposeActiveTexturePack) { type.Authored(FIELDS(AppliedMark)); }

}  // namespace game
