#pragma once
// Where the app's scenes meet the engine: main calls this once, before the
// first frame, and starts the splash if it is there.

#include <filesystem>

#include "engine/engine.hpp"

namespace tam {

struct AppFolders {
    std::filesystem::path documents;  // the stored progress, language and review counter
    std::filesystem::path temporary;  // downloads
};

// Gives the scene manager each scene's factory by name.
void registerScenes(engine::Engine& engine, const AppFolders& folders);

}  // namespace tam
