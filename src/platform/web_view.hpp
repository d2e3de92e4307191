#pragma once
// Web views drawn with litehtml: the page is parsed, laid out and painted
// on the views' own thread into pixels as tall as the page, which go up to a
// texture in strips, and is scrolled by showing a part of it, above
// everything else. No scripts ever run. Pictures, style sheets and pages
// come through the HTTP client (https, or http on this machine) or, for the
// copy of the site installed with the app, from its folder and nowhere else.

#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/screen.hpp"
#include "engine/web.hpp"
#include "platform/page_worker.hpp"

namespace tam::platform {

class FontFiles;

struct WebViewsOptions {
    SDL_Renderer* renderer = nullptr;
    engine::ScreenMetrics screen;        // content units to pixels, for the wheel
    engine::HttpClient* http = nullptr;  // null: local pages only
    std::filesystem::path localRoot;     // the installed site; pages outside it are refused
};

class LiteWebViews final : public engine::WebViews {
public:
    explicit LiteWebViews(WebViewsOptions options);
    LiteWebViews(const LiteWebViews&) = delete;
    LiteWebViews& operator=(const LiteWebViews&) = delete;
    LiteWebViews(LiteWebViews&&) = delete;
    LiteWebViews& operator=(LiteWebViews&&) = delete;
    ~LiteWebViews() override;

    std::unique_ptr<engine::WebView> open(const engine::WebViewOptions& options) override;
    bool touch(engine::TouchPhase phase, int id, engine::Vec2 pos) override;
    void step() override;
    void draw(engine::Renderer& renderer, const engine::Transform& contentToScreen) const override;

    // The mouse wheel, in lines (positive: towards the page's end), at a
    // point in content units. SDL's wheel events arrive here by themselves.
    void wheel(engine::Vec2 pos, float lines);
    // Whether a view waits for the network, for the worker or to upload
    // what it painted: a test steps frames until it does not.
    [[nodiscard]] bool busy() const override;

    class View;

private:
    static int watch(void* self, SDL_Event* event);
    View* viewAt(engine::Vec2 pos) const;

    WebViewsOptions options_;
    // Found on a thread of their own from the start, so the first page
    // waits for none of them.
    std::shared_ptr<FontFiles> fonts_;
    PageWorker worker_;
    std::shared_ptr<std::vector<View*>> views_ = std::make_shared<std::vector<View*>>();
    struct Finger {
        int id = 0;
        View* view = nullptr;
    };
    std::vector<Finger> fingers_;
};

}  // namespace tam::platform
