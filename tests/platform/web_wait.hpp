#pragma once
// Web pages are parsed and painted on the views' own thread and arrive in a
// later frame: a test steps frames until every view has come to rest.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/engine.hpp"
#include "platform/web_view.hpp"

namespace tam::test {

// Steps the engine (each step passed to `frame`, if given) until no view
// waits for the network, the worker or an upload, then `after` steps more.
// The first step always comes: a touch or a load given since the last one
// reaches the views only in it. False when ten seconds pass first.
inline bool untilPagesShown(engine::Engine& engine, const platform::LiteWebViews& views, int after = 1,
                            const std::function<void()>& frame = {})
{
    const auto step = [&] { frame ? frame() : engine.step(); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool rested = false;
    do {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rested = !views.busy();
    } while (!rested && std::chrono::steady_clock::now() < until);
    for (int i = 0; i < after; ++i) {
        step();
    }
    return rested;
}

}  // namespace tam::test
