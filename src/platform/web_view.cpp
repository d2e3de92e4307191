#include "platform/web_view.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/object.hpp"
#include "engine/touch.hpp"
#include "platform/web_page.hpp"

namespace tam::platform {

namespace {

constexpr float lineHeight = 40;    // content units a wheel notch scrolls
constexpr float flingDecay = 0.9F;  // of the speed kept each frame
constexpr std::size_t pageLimit = std::size_t{1} << 20U;
constexpr std::size_t pictureLimit = std::size_t{2} << 20U;
constexpr std::size_t styleSheetLimit = std::size_t{128} << 10U;

std::string withoutFragment(const std::string& url)
{
    return url.substr(0, url.find('#'));
}

}  // namespace

class LiteWebViews::View final : public engine::WebView {
public:
    View(const WebViewsOptions& context, const engine::WebViewOptions& options, std::weak_ptr<std::vector<View*>> list,
         std::shared_ptr<FontFiles> fonts)
        : context_(context),
          frame_(options.frame),
          external_(options.externalLink),
          list_(std::move(list)),
          page_(context.renderer, context.screen.scale(),
                {.resource = [this](const std::string& url, bool picture) { return resource(url, picture); },
                 .link = [this](const std::string& url) { follow(url); }},
                {}, std::move(fonts))
    {
        load(options.url);
    }
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    View(View&&) = delete;
    View& operator=(View&&) = delete;
    ~View() override
    {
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
        resources_.clear();
        html_.reset();
        if (const std::string* html = resource(withoutFragment(url), false)) {
            show(*html);
        }
    }
    [[nodiscard]] const std::string& url() const override { return url_; }
    void setFrame(engine::Bounds frame) override { frame_ = frame; }
    [[nodiscard]] engine::Bounds frame() const override { return frame_; }
    [[nodiscard]] float scrollY() const override { return scroll_; }
    void scrollBy(float dy) override
    {
        const float most = std::max(0.0F, static_cast<float>(page_.height()) - frame_.height());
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
        // What came in this frame, together: a page or style sheet is parsed
        // again (style sheets apply at parse time), pictures only lay out again.
        bool parsed = false;
        if (std::exchange(reparse_, false)) {
            relayout_ = false;
            if (html_) {
                show(*html_);
                parsed = true;
            }
        } else if (std::exchange(relayout_, false)) {
            page_.invalidate();
        }
        page_.layout(static_cast<int>(std::lround(frame_.width())), static_cast<int>(std::lround(frame_.height())));
        // A page that arrived is parsed in this frame and painted in the
        // next: each frame bears one of the two, and what was painted before
        // shows until then. (A page opened in a scene's logic is parsed
        // there, after this frame's step.)
        if (parsed) {
            return;
        }
        texture_ = page_.paint();
        textureHeight_ = static_cast<float>(page_.height());
    }
    void draw(engine::Renderer& renderer, const engine::Transform& toScreen) const
    {
        const engine::Vec2 a = toScreen.apply({frame_.xMin, frame_.yMin});
        const engine::Vec2 b = toScreen.apply({frame_.xMax, frame_.yMax});
        const SDL_Color bg = page_.background();
        const engine::Color back{bg.r / 255.0F, bg.g / 255.0F, bg.b / 255.0F, 1};
        const engine::Quad full{.pos = {{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}}, .color = back};
        renderer.drawQuad(nullptr, engine::Blend::normal, full);
        const float pageH = textureHeight_;  // of the page as painted
        if (!texture_ || pageH <= 0) {
            return;
        }
        // The part of the page inside the frame; a short page leaves the rest plain.
        const float shownH = std::min(frame_.height(), pageH - scroll_);
        if (shownH <= 0) {
            return;  // scrolled into what is not painted yet
        }
        const float v0 = scroll_ / pageH;
        const float v1 = (scroll_ + shownH) / pageH;
        const float yb = a.y + (b.y - a.y) * shownH / frame_.height();
        renderer.drawQuad(texture_.get(), engine::Blend::normal,
                          {.pos = {{{a.x, a.y}, {b.x, a.y}, {b.x, yb}, {a.x, yb}}},
                           .uv = {{{0, v0}, {1, v0}, {1, v1}, {0, v1}}},
                           .color = {1, 1, 1, 1}});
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
                page_.tap(static_cast<int>(pos.x - frame_.xMin), static_cast<int>(pos.y - frame_.yMin + scroll_));
            } else {
                speed_ = -moved_;  // the last move carries on and slows
            }
            break;
        case engine::TouchPhase::cancelled:
            break;
        }
    }
    [[nodiscard]] bool loaded() const { return page_.loaded(); }

private:
    void show(const std::string& html)
    {
        const float keep = scroll_;
        page_.setHtml(html, withoutFragment(url_));
        page_.layout(static_cast<int>(std::lround(frame_.width())), static_cast<int>(std::lround(frame_.height())));
        scroll_ = keep;
        if (const auto hash = url_.find('#'); hash != std::string::npos && keep == 0) {
            if (auto top = page_.anchorTop(url_.substr(hash + 1))) {
                scrollBy(static_cast<float>(*top));
            }
        }
    }

    // A local file of the installed site: only inside its folder.
    [[nodiscard]] std::optional<std::filesystem::path> localFile(const std::string& url) const
    {
        if (context_.localRoot.empty() || url.find(':') != std::string::npos) {
            return std::nullopt;
        }
        std::error_code ec;
        const auto root = std::filesystem::weakly_canonical(context_.localRoot, ec);
        const auto file = std::filesystem::weakly_canonical(std::filesystem::path(url), ec);
        const auto rel = file.lexically_relative(root);
        if (ec || rel.empty() || rel.begin()->string() == "..") {
            return std::nullopt;
        }
        return file;
    }

    // What the page asks for: from the cache, from the folder, or fetched
    // (null until it arrives, then the page is parsed again).
    const std::string* resource(const std::string& url, bool picture)
    {
        if (auto it = resources_.find(url); it != resources_.end()) {
            return it->second ? &*it->second : nullptr;
        }
        const bool isPage = !html_ && withoutFragment(url_) == url;
        auto& slot = resources_[url];
        if (const auto file = localFile(url)) {
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (in) {
                slot = bytes.str();
            }
        } else if (context_.http != nullptr && (isPage ? engine::isAllowedUrl(url) : mayLoad(url))) {
            const std::size_t limit = isPage ? pageLimit : picture ? pictureLimit : styleSheetLimit;
            requests_.push_back(context_.http->get(
                {.url = url, .timeoutMs = 10000, .maxBytes = limit},
                [this, url, isPage, picture](const engine::HttpResult& r) { arrived(url, isPage, picture, r); }));
            return nullptr;
        }
        if (isPage && slot) {
            html_ = *slot;
        }
        return slot ? &*resources_[url] : nullptr;
    }
    // A page from a site loads its pictures and style sheets from that site
    // alone, by the page's own scheme; a page installed with the app loads
    // only files beside it.
    [[nodiscard]] bool mayLoad(const std::string& url) const { return engine::mayLoadFrom(withoutFragment(url_), url); }
    void arrived(const std::string& url, bool isPage, bool picture, const engine::HttpResult& r)
    {
        // A page or picture that fails shows nothing, as a browser would; so
        // does one that a redirect fetched from somewhere else.
        if (!r.ok() || (!isPage && !mayLoad(r.url))) {
            return;
        }
        resources_[url] = r.body;
        if (isPage) {
            html_ = r.body;
        }
        (picture ? relayout_ : reparse_) = true;
    }

    // A tapped link: within the site it opens here, elsewhere the app decides.
    void follow(const std::string& url)
    {
        const std::string here = withoutFragment(url_);
        if (withoutFragment(url) == here) {
            if (const auto hash = url.find('#'); hash != std::string::npos) {
                if (auto top = page_.anchorTop(url.substr(hash + 1))) {
                    scrollBy(static_cast<float>(*top) - scroll_);
                }
            }
            return;
        }
        const auto target = engine::parseUrl(url);
        const auto current = engine::parseUrl(here);
        if (localFile(url) ||
            (target && current && target->origin() == current->origin() && engine::isAllowedUrl(url))) {
            load(url);
        } else if (engine::isAllowedUrl(url) && external_) {
            external_(url);
        }
    }

    const WebViewsOptions& context_;
    std::string url_;
    engine::Bounds frame_;
    std::function<void(const std::string&)> external_;
    std::weak_ptr<std::vector<View*>> list_;
    std::map<std::string, std::optional<std::string>> resources_;
    std::optional<std::string> html_;
    std::vector<engine::HttpRequest> requests_;
    bool reparse_ = false;
    bool relayout_ = false;
    WebPage page_;
    std::shared_ptr<SdlTexture> texture_;
    float textureHeight_ = 0;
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
    auto view = std::make_unique<View>(options_, options, views_, fonts_);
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

void LiteWebViews::draw(engine::Renderer& renderer, const engine::Transform& contentToScreen) const
{
    for (const View* view : *views_) {
        view->draw(renderer, contentToScreen);
    }
}

}  // namespace tam::platform
