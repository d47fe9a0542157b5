// Hands a painter the shared catalogue's tiles for every tile its placement rules set: the
// water, the cliff face, the rule tiles and the animated tiles that replace placeholders.
#pragma once

namespace game {

class AutoPickCreateTilesScripts;
class CreateTilesScript;

void useCatalogueTiles(CreateTilesScript& painter);
void useCatalogueTiles(AutoPickCreateTilesScripts& painter);

}  // namespace game
