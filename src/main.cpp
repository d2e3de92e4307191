// Entry point; the window and the app's wiring come with the platform layer.
#include "engine/engine.hpp"

int main()
{
    tam::engine::Engine engine({});
    engine.run(100);
    return 0;
}
