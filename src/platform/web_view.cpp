#include "platform/web_view.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/object.hpp"
#include "engine/touch.hpp"
#include "platform/page_worker.hpp"
#include "platform/sdl_texture.hpp"
#include "platform/web_page.hpp"

namespace tam::platform {

namespace {

constexpr float lineHeight = 40;    // content units a wheel notch scrolls
constexpr float flingDecay = 0.9F;  // of the speed kept each frame
constexpr std::size_t pageLimit = std::size_t{1} << 20U;
constexpr std::size_t pictureLimit = std::size_t{2} << 20U;
constexpr std::size_t styleSheetLimit = std::size_t{128} << 10U;

// Rows of a page's pixels that go up to the GPU in one frame, as one
// texture: making a texture costs the frame in proportion to its size.
constexpr int tileRows = 1024;

std::string withoutFragment(const std::string& url)
{
    return url.substr(0, url.find('#'));
}

}  // namespace

class LiteWebViews::View final : public engine::WebView {
public:
    View(const WebViewsOptions& context, const engine::WebViewOptions& options, std::weak_ptr<std::vector<View*>> list,
         PageWorker& worker, std::shared_ptr<FontFiles> fonts)
        : context_(context),
          frame_(options.frame),
          external_(options.externalLink),
          list_(std::move(list)),
          worker_(worker),
          job_(worker.open({.renderer = context.renderer,
                            .pixelsPerUnit = context.screen.scale(),
                            .localRoot = context.localRoot,
                            .fonts = std::move(fonts)}))
    {
        load(options.url);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    View(View&&) = delete;
    View& operator=(View&&) = delete;
    ~View() override
    {
        worker_.drop(*job_);  // a page in the worker's hands is finished there and thrown away
        if (auto list = list_.lock()) {
            std::erase(*list, this);
        }
    }

    void load(const std::string& url) override
    {
        url_ = url;
        scroll_ = 0;
        speed_ = 0;
        requests_.clear();
        asked_.clear();
        resources_ = std::make_shared<const PageResources>();
        html_.reset();
        taps_.clear();
        ++page_;
        ++content_;
        const std::string address = withoutFragment(url);
        asked_.insert(address);
        local_ = localSiteFile(context_.localRoot, address).has_value();
        if (local_) {
            dirty_ = true;  // the worker reads it
        } else if (context_.http != nullptr && engine::isAllowedUrl(address)) {
            const std::uint64_t page = page_;
            requests_.push_back(context_.http->get({.url = address, .timeoutMs = 10000, .maxBytes = pageLimit},
                                                   [this, page](const engine::HttpResult& r) {
                                                       // A page that fails shows nothing new, as a browser would.
                                                       if (r.ok() && page == page_) {
                                                           html_ = std::make_shared<const std::string>(r.body);
                                                           ++content_;
                                                           dirty_ = true;
                                                       }
                                                   }));
        }
    }
    [[nodiscard]] const std::string& url() const override { return url_; }
    void setFrame(engine::Bounds frame) override
    {
        dirty_ = dirty_ || std::lround(frame.width()) != std::lround(frame_.width()) ||
                 std::lround(frame.height()) != std::lround(frame_.height());
        frame_ = frame;
    }
    [[nodiscard]] engine::Bounds frame() const override { return frame_; }
    [[nodiscard]] float scrollY() const override { return scroll_; }
    void scrollBy(float dy) override
    {
        const float most = std::max(0.0F, static_cast<float>(pageHeight_) - frame_.height());
        scroll_ = std::clamp(scroll_ + dy, 0.0F, most);
    }

    // --- from the views ------------------------------------------------
    void step()
    {
        if (std::abs(speed_) > 0.5F) {
            scrollBy(speed_);
            speed_ *= flingDecay;
        } else {
            speed_ = 0;
        }
        if (auto result = worker_.take(*job_)) {
            accept(*result);
        }
        // What came in this frame goes to the worker together: a page or a
        // style sheet is parsed again there (style sheets apply at parse
        // time), pictures only lay it out again.
        if (dirty_) {
            submit();
        }
        upload();
    }
    [[nodiscard]] bool busy() const
    {
        return dirty_ || incoming_.pixels || worker_.busy(*job_) ||
               std::any_of(requests_.begin(), requests_.end(), [](const auto& r) { return r.pending(); });
    }
    void draw(engine::Renderer& renderer, const engine::Transform& toScreen) const
    {
        const engine::Vec2 a = toScreen.apply({frame_.xMin, frame_.yMin});
        const engine::Vec2 b = toScreen.apply({frame_.xMax, frame_.yMax});
        const SDL_Color bg = background_;
        const engine::Color back{bg.r / 255.0F, bg.g / 255.0F, bg.b / 255.0F, 1};
        const engine::Quad full{.pos = {{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}}, .color = back};
        renderer.drawQuad(nullptr, engine::Blend::normal, full);
        const float pageH = textureHeight_;  // of the page as painted
        if (tiles_.empty() || pageH <= 0) {
            return;
        }
        // The part of the page inside the frame; a short page leaves the rest plain.
        const float shownH = std::min(frame_.height(), pageH - scroll_);
        if (shownH <= 0) {
            return;  // scrolled into what is not painted yet
        }
        // Each tile holds a band of the page's rows; the frame shows the
        // rows from scroll_ down, shownH of them.
        const float perUnit = static_cast<float>(tilesPixelHeight_) / pageH;
        const float top = scroll_ * perUnit;
        const float bottom = (scroll_ + shownH) * perUnit;
        const float toScreenY = (b.y - a.y) / frame_.height() / perUnit;
        float tileTop = 0;
        for (const auto& tile : tiles_) {
            const auto rows = static_cast<float>(tile->pixelHeight());
            const float r0 = std::max(top, tileTop);
            const float r1 = std::min(bottom, tileTop + rows);
            if (r1 > r0) {
                const float y0 = a.y + (r0 - top) * toScreenY;
                const float y1 = a.y + (r1 - top) * toScreenY;
                const float v0 = (r0 - tileTop) / rows;
                const float v1 = (r1 - tileTop) / rows;
                renderer.drawQuad(tile.get(), engine::Blend::normal,
                                  {.pos = {{{a.x, y0}, {b.x, y0}, {b.x, y1}, {a.x, y1}}},
                                   .uv = {{{0, v0}, {1, v0}, {1, v1}, {0, v1}}},
                                   .color = {1, 1, 1, 1}});
            }
            tileTop += rows;
        }
    }
    void touch(engine::TouchPhase phase, engine::Vec2 pos)
    {
        switch (phase) {
        case engine::TouchPhase::began:
            start_ = last_ = pos;
            speed_ = 0;
            moved_ = 0;
            break;
        case engine::TouchPhase::moved:
            moved_ = pos.y - last_.y;
            scrollBy(-moved_);
            last_ = pos;
            break;
        case engine::TouchPhase::ended:
            if (std::hypot(pos.x - start_.x, pos.y - start_.y) <= engine::Touches::tapDistance) {
                // The page lives in the worker: the tap goes there, and a
                // link it hit comes back with the page's next result.
                taps_.emplace_back(static_cast<int>(pos.x - frame_.xMin),
                                   static_cast<int>(pos.y - frame_.yMin + scroll_));
                dirty_ = true;
            } else {
                speed_ = -moved_;  // the last move carries on and slows
            }
            break;
        case engine::TouchPhase::cancelled:
            break;
        }
    }

private:
    void submit()
    {
        dirty_ = false;
        if (!html_ && !local_) {
            taps_.clear();  // nothing to parse yet, nor to tap
            return;
        }
        const auto hash = url_.find('#');
        worker_.submit(*job_, {.generation = ++generation_,
                               .page = page_,
                               .url = withoutFragment(url_),
                               .fragment = hash != std::string::npos ? url_.substr(hash + 1) : std::string(),
                               .html = html_,
                               .content = content_,
                               .pictures = pictures_,
                               .resources = resources_,
                               .width = static_cast<int>(std::lround(frame_.width())),
                               .height = static_cast<int>(std::lround(frame_.height())),
                               .taps = std::exchange(taps_, {})});
    }

    void accept(PageResult& result)
    {
        if (result.page != page_) {
            return;  // of a page since replaced
        }
        for (const auto& [url, picture] : result.wanted) {
            fetch(url, picture);
        }
        // Only the newest request's paint shows; an older one was overtaken.
        if (result.generation == generation_ && result.painted) {
            pageHeight_ = result.height;
            if (result.fragmentTop && scroll_ == 0) {
                scrollBy(static_cast<float>(*result.fragmentTop));
            }
            if (result.pixels != shownPixels_ && result.pixels != incoming_.pixels) {
                incoming_.pixels = result.pixels;
                incoming_.tiles.clear();
            }
            incoming_.height = static_cast<float>(result.height);
            incoming_.background = result.background;
            if (!result.pixels) {
                // An empty page: nothing to upload.
                tiles_.clear();
                shownPixels_.reset();
                incoming_ = {};
                textureHeight_ = 0;
                background_ = result.background;
            }
        }
        const std::uint64_t page = page_;
        for (const auto& click : result.clicked) {
            if (page != page_) {
                break;  // a link opened another page: the later taps were on this one
            }
            follow(click);
        }
    }

    // The painted pixels go to the GPU a tile at a time, so that no frame
    // makes or fills a whole tall page's texture; what was shown before
    // stays until the last tile is up.
    void upload()
    {
        Incoming& in = incoming_;
        if (!in.pixels) {
            return;
        }
        const PagePixels& px = *in.pixels;
        const int row = static_cast<int>(in.tiles.size()) * tileRows;
        const int rows = std::min(tileRows, px.height - row);
        SDL_Texture* t =
            SDL_CreateTexture(context_.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, rows);
        if (t == nullptr) {
            in = {};
            return;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_UpdateTexture(t, nullptr, px.argb.data() + static_cast<std::size_t>(row) * px.width, px.width * 4);
        in.tiles.push_back(std::make_shared<SdlTexture>(t, px.width, rows));
        if (row + rows < px.height) {
            return;
        }
        tiles_ = std::move(in.tiles);
        for (const auto& tile : tiles_) {
            tile->changed();
        }
        tilesPixelHeight_ = px.height;
        // A page taller than the renderer's largest texture is painted only
        // down to there.
        textureHeight_ = std::min(in.height, static_cast<float>(px.height) / context_.screen.scale());
        background_ = in.background;
        shownPixels_ = std::move(in.pixels);
        in = {};
    }

    // What the page asks for and the view has not: fetched, unless the
    // page's site may not give it.
    void fetch(const std::string& url, bool picture)
    {
        if (!asked_.insert(url).second || context_.http == nullptr || !mayLoad(url)) {
            return;
        }
        const std::uint64_t page = page_;
        requests_.push_back(
            context_.http->get({.url = url, .timeoutMs = 10000, .maxBytes = picture ? pictureLimit : styleSheetLimit},
                               [this, url, picture, page](const engine::HttpResult& r) {
                                   // One that fails shows nothing, as a browser would; so does
                                   // one that a redirect fetched from somewhere else.
                                   if (!r.ok() || !mayLoad(r.url) || page != page_) {
                                       return;
                                   }
                                   auto more = std::make_shared<PageResources>(*resources_);
                                   (*more)[url] = std::make_shared<const std::string>(r.body);
                                   resources_ = std::move(more);
                                   ++(picture ? pictures_ : content_);
                                   dirty_ = true;
                               }));
    }
    // A page from a site loads its pictures and style sheets from that site
    // alone, by the page's own scheme; a page installed with the app loads
    // only files beside it.
    [[nodiscard]] bool mayLoad(const std::string& url) const { return engine::mayLoadFrom(withoutFragment(url_), url); }

    // A tapped link: within the site it opens here, elsewhere the app decides.
    void follow(const PageResult::Click& click)
    {
        const std::string& url = click.url;
        const std::string here = withoutFragment(url_);
        if (withoutFragment(url) == here) {
            if (click.anchorTop) {
                scrollBy(static_cast<float>(*click.anchorTop) - scroll_);
            }
            return;
        }
        const auto target = engine::parseUrl(url);
        const auto current = engine::parseUrl(here);
        if (localSiteFile(context_.localRoot, url) ||
            (target && current && target->origin() == current->origin() && engine::isAllowedUrl(url))) {
            load(url);
        } else if (engine::isAllowedUrl(url) && external_) {
            external_(url);
        }
    }

    // Pixels on their way to the GPU.
    struct Incoming {
        std::shared_ptr<const PagePixels> pixels;
        std::vector<std::shared_ptr<SdlTexture>> tiles;  // up so far
        float height = 0;                                // content units
        SDL_Color background{255, 255, 255, 255};
    };

    const WebViewsOptions& context_;
    std::string url_;
    engine::Bounds frame_;
    std::function<void(const std::string&)> external_;
    std::weak_ptr<std::vector<View*>> list_;
    PageWorker& worker_;
    std::shared_ptr<PageWorker::Job> job_;
    // What the worker gets: the page, what came for it, and how it stands.
    std::shared_ptr<const std::string> html_;
    std::shared_ptr<const PageResources> resources_ = std::make_shared<const PageResources>();
    std::set<std::string> asked_;
    std::vector<engine::HttpRequest> requests_;
    std::vector<std::pair<int, int>> taps_;
    std::uint64_t page_ = 0;
    std::uint64_t content_ = 0;
    std::uint64_t pictures_ = 0;
    std::uint64_t generation_ = 0;
    bool local_ = false;
    bool dirty_ = false;
    // What is shown, and what comes next.
    int pageHeight_ = 0;
    std::vector<std::shared_ptr<SdlTexture>> tiles_;  // from the page's top down
    int tilesPixelHeight_ = 0;
    std::shared_ptr<const PagePixels> shownPixels_;
    Incoming incoming_;
    float textureHeight_ = 0;
    SDL_Color background_{255, 255, 255, 255};
    float scroll_ = 0;
    float speed_ = 0;
    float moved_ = 0;
    engine::Vec2 start_;
    engine::Vec2 last_;
};

LiteWebViews::LiteWebViews(WebViewsOptions options)
    : options_(std::move(options)), fonts_(std::make_shared<FontFiles>(true))
{
    SDL_AddEventWatch(&LiteWebViews::watch, this);
}

LiteWebViews::~LiteWebViews()
{
    SDL_DelEventWatch(&LiteWebViews::watch, this);
}

int LiteWebViews::watch(void* self, SDL_Event* event)
{
    if (event->type == SDL_MOUSEWHEEL && event->wheel.which != SDL_TOUCH_MOUSEID) {
        auto* views = static_cast<LiteWebViews*>(self);
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        const engine::Vec2 pos = views->options_.screen.screenToContent({static_cast<float>(x), static_cast<float>(y)});
        const float lines = event->wheel.preciseY != 0 ? event->wheel.preciseY : static_cast<float>(event->wheel.y);
        views->wheel(pos, event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? lines : -lines);
    }
    return 1;
}

std::unique_ptr<engine::WebView> LiteWebViews::open(const engine::WebViewOptions& options)
{
    auto view = std::make_unique<View>(options_, options, views_, worker_, fonts_);
    views_->push_back(view.get());
    return view;
}

LiteWebViews::View* LiteWebViews::viewAt(engine::Vec2 pos) const
{
    // The newest view lies on top.
    for (auto it = views_->rbegin(); it != views_->rend(); ++it) {
        if ((*it)->frame().contains(pos)) {
            return *it;
        }
    }
    return nullptr;
}

bool LiteWebViews::touch(engine::TouchPhase phase, int id, engine::Vec2 pos)
{
    auto held = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (phase == engine::TouchPhase::began && held == fingers_.end()) {
        View* view = viewAt(pos);
        if (view == nullptr) {
            return false;
        }
        fingers_.push_back({id, view});
        view->touch(phase, pos);
        return true;
    }
    if (held == fingers_.end()) {
        return false;
    }
    View* view = held->view;
    const bool alive = std::find(views_->begin(), views_->end(), view) != views_->end();
    if (phase == engine::TouchPhase::ended || phase == engine::TouchPhase::cancelled) {
        fingers_.erase(held);
    }
    if (alive) {
        view->touch(phase, pos);  // may load another page, never removes a view
    }
    return true;
}

void LiteWebViews::wheel(engine::Vec2 pos, float lines)
{
    if (View* view = viewAt(pos)) {
        view->scrollBy(lines * lineHeight);
    }
}

void LiteWebViews::step()
{
    for (View* view : std::vector<View*>(*views_)) {
        view->step();
    }
}

bool LiteWebViews::busy() const
{
    return std::any_of(views_->begin(), views_->end(), [](const View* v) { return v->busy(); });
}

void LiteWebViews::draw(engine::Renderer& renderer, const engine::Transform& contentToScreen) const
{
    for (const View* view : *views_) {
        view->draw(renderer, contentToScreen);
    }
}

}  // namespace tam::platform
