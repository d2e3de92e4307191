#include "app.hpp"

namespace tam {

void registerScenes(engine::Engine& /*engine*/, const AppFolders& /*folders*/)
{
    // No scenes yet: the app shows its empty, letterboxed stage.
}

}  // namespace tam
