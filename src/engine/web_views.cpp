// The headless web views: frames without pages.
#include <algorithm>

#include "engine/web.hpp"

namespace tam::engine {

class HeadlessWebViews::View final : public WebView {
public:
    View(const WebViewOptions& options, std::weak_ptr<std::vector<View*>> list)
        : url_(options.url), frame_(options.frame), list_(std::move(list))
    {
    }
    // The list keeps this object's address, so a copied or moved view would leave it pointing at
    // the wrong one.
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    View(View&&) = delete;
    View& operator=(View&&) = delete;
    ~View() override
    {
        // A view may outlive the list it was opened into; the lock then fails and there is nothing
        // to leave.
        if (auto list = list_.lock()) {
            std::erase(*list, this);
        }
    }
    void load(const std::string& url) override
    {
        url_ = url;
        scroll_ = 0;
    }
    [[nodiscard]] const std::string& url() const override { return url_; }
    void setFrame(Bounds frame) override { frame_ = frame; }
    [[nodiscard]] Bounds frame() const override { return frame_; }
    [[nodiscard]] float scrollY() const override { return scroll_; }
    // Stops at the top but has no lower limit: from 20, a dy of -50 gives 0.
    void scrollBy(float dy) override { scroll_ = std::max(0.0F, scroll_ + dy); }

private:
    std::string url_;
    Bounds frame_;
    float scroll_ = 0;
    std::weak_ptr<std::vector<View*>> list_;
};

std::unique_ptr<WebView> HeadlessWebViews::open(const WebViewOptions& options)
{
    auto view = std::make_unique<View>(options, views_);
    // The list only borrows the pointer. The caller owns the view, and its destructor takes the
    // entry out again.
    views_->push_back(view.get());
    return view;
}

bool HeadlessWebViews::touch(TouchPhase phase, int id, Vec2 pos)
{
    // Read before the id is erased below, so the closing ended or cancelled still returns true. A
    // touch that began on a view stays held even when it moves outside the frame.
    const bool held = std::find(held_.begin(), held_.end(), id) != held_.end();
    if (phase == TouchPhase::began) {
        const bool hit =
            std::any_of(views_->begin(), views_->end(), [pos](const View* v) { return v->frame().contains(pos); });
        if (hit && !held) {
            held_.push_back(id);
        }
        return hit;
    }
    if (held && (phase == TouchPhase::ended || phase == TouchPhase::cancelled)) {
        std::erase(held_, id);
    }
    return held;
}

std::vector<const WebView*> HeadlessWebViews::openViews() const
{
    return {views_->begin(), views_->end()};
}

}  // namespace tam::engine
