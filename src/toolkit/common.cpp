/*
 * Sets up the shared toolkit object and builds two pieces of full-screen art. The constructor
 * starts physics, then fills the metrics that the art builders read later, so a Common must exist
 * before either builder runs. Both builders return art that is not yet in any scene, and the
 * caller inserts it.
 */
#include "toolkit/common.hpp"

#include <algorithm>
#include <cstdio>

namespace tam::toolkit {

// anim_ keeps to the members declared before it: metrics, mOut and objects_ must stay above it in
// the class, as members are built in declaration order. The metrics get their values only in the
// body, after anim_ is built.
Common::Common(engine::Engine& engine, sound::Sounds& sounds, ImprovedTrans& improvedTrans)
    : engine_(&engine),
      sounds_(&sounds),
      improvedTrans_(&improvedTrans),
      anim_(engine, improvedTrans, metrics, mOut, objects_, [this](const engine::Object* obj) { return nameOf(obj); })
{
    engine.physics().start();
    metrics.fullW = engine.screen().contentWidth;
    metrics.fullH = engine.screen().contentHeight;
    metrics.halfW = metrics.fullW / 2;
    metrics.halfH = metrics.fullH / 2;
    // A square screen counts as vertical.
    metrics.appOrientation = metrics.fullW > metrics.fullH ? "horizontal" : "vertical";
    setScreenDims();
    prune_ = engine.frameEvent.connect([this](double /*now*/) { objects_.prune(); });
}

std::string Common::nameOf(const engine::Object* obj)
{
    const SceneObject* fields = objects_.find(obj);
    return fields != nullptr ? fields->myName : std::string();
}

Common::~Common() = default;

void Common::setScreenDims()
{
    metrics.measure(engine_->screen());
}

std::string Common::getDotDir(const std::string& path)
{
    std::string out = path;
    std::replace(out.begin(), out.end(), '/', '.');
    return out;
}

void Common::printRect(const engine::Object* obj) const
{
    if (obj != nullptr) {
        std::fprintf(stderr, "%g %g\n", static_cast<double>(obj->x), static_cast<double>(obj->y));
    }
}

std::shared_ptr<engine::Image> Common::cardboardFullScreen()
{
    // The top edge counts twice because the image is centred on halfH and so grows equally up and
    // down.
    const float h = metrics.fullH + Metrics::artBleedHeight + 2 * metrics.visEdgeTopOr0();
    auto img = engine_->newImageRect(folders.cImgDir + "cardboard.jpg", metrics.screenW, h, true);
    img->setPosition(metrics.halfW, metrics.halfH);
    return img;
}

std::shared_ptr<engine::Group> Common::paperTexture()
{
    auto group = engine_->newGroup();
    for (int i = 0; i < 2; ++i) {
        auto half = engine_->newImageRect(folders.cImgDir + "paper_texture.jpg", 400, 500);
        half->blendMode = engine::Blend::multiply;
        half->setAnchor(0, 0);
        if (i == 1) {
            // Mirrored, directly right of the first: anchored at its right edge.
            half->xScale = -1;
            // The flip makes the half extend left from its anchor, so x = 800 covers 400 to 800
            // and meets the first half at 400.
            half->x = 800;
        }
        group->insert(half);
    }
    const auto& screen = engine_->screen();
    group->setPosition(screen.screenOriginX(), screen.screenOriginY());
    // The halves together measure 800 by 500; a screen 1000 wide gives xScale 1.25. Each axis
    // scales on its own, so proportions may change.
    group->xScale = screen.actualContentWidth() / 800;
    group->yScale = screen.actualContentHeight() / 500;
    objects_.of(*group).myName = "paperTexture";
    return group;
}

}  // namespace tam::toolkit
