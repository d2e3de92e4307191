/*
 * Shows a white frame on a desktop or a short film elsewhere, then tells navigation that the
 * splash is over. On a desktop the frame and a touch overlay are built at once and a timer ends
 * the splash; elsewhere a backdrop comes first, and the film and overlay follow after a delay. A
 * film that cannot play falls back to the frame and its timer. Taps, timers and the film's end all
 * lead to finishSplash, where finished_ lets only the first through.
 */
#include "misc/navSplash/nav_splash.hpp"

#include "toolkit/common.hpp"

namespace tam::misc {

namespace {

constexpr const char* splashDir = "misc/navSplash/";
constexpr int fadeSlot = 1;
constexpr int overlaySlot = 2;
constexpr double tapFadeMs = 360;
constexpr double endFadeMs = 100;

}  // namespace

NavSplash::NavSplash(navigation::Navigation& nav, PlaySplashVideo playVideo)
    : ShellScene(nav, "splash"), playVideo_(std::move(playVideo)), desktop_(isDesktop(nav.getPlatform()))
{
}

void NavSplash::sceneCreate()
{
    if (desktop_) {
        buildFrame();
        buildOverlay();
        return;
    }
    const toolkit::Metrics& m = common().metrics;
    auto backdrop = engine().newRect(m.screenW, m.screenH);
    backdrop->setPosition(m.halfW, m.halfH);
    view().insert(backdrop);
    // Prepares the backdrop for the transition that endVideo stores on it.
    common().createTransitions(*backdrop);
    backdrop_ = backdrop;
}

void NavSplash::sceneDidShow()
{
    const bool simulator = engine().system().info().simulator;
    if (desktop_) {
        // A film or overlay already there means startVideo has run, so showing the scene again
        // does not start a second film.
        frameTimer_ = engine().timers().after(
            simulator ? simulatorMs : desktopMs, [this] { finishSplash(); }, 1, frame_.get());
    } else if (!video_ && !overlay_) {
        backdropTimer_ = engine().timers().after(
            videoDelayMs, [this] { startVideo(); }, 1, backdrop_.get());
    }
}

// The film goes first, as its callbacks hold this. The timers hold it too and are cancelled, so
// none fires into a destroyed scene.
void NavSplash::sceneDestroy()
{
    removeVideo();
    common().cleanUpDisplayObjects(&view(), true);
    backdropTimer_.cancel();
    frameTimer_.cancel();
    backdrop_.reset();
    overlay_.reset();
    frame_.reset();
}

// A white centre with bars around it that reach the visible edges.
void NavSplash::buildFrame()
{
    const toolkit::Metrics& m = common().metrics;
    const bool landscape = m.screenW > m.screenH;
    float w = 1300;
    float h = 254;
    if (landscape) {
        w = m.fullW == 800 ? 553 : 1500;
        h = m.fullW == 800 ? 110 : 293;
    }
    auto frame = engine().newGroup();
    const auto bar = [this, &frame](float x1, float y1, float x2, float y2) {
        // A centre wider or taller than the visible area leaves no room for some bars. With halfW
        // 512 and w 1300, left is 512 - 650 = -138; if leftEdge is 0, the left bar would end
        // before it begins and is skipped.
        if (x2 <= x1 || y2 <= y1) {
            return;
        }
        auto rect = engine().newRect(x2 - x1, y2 - y1);
        rect->setPosition((x1 + x2) / 2, (y1 + y2) / 2);
        frame->insert(rect);
    };
    const float left = m.halfW - w / 2;
    const float right = m.halfW + w / 2;
    const float top = m.halfH - h / 2;
    const float bottom = m.halfH + h / 2;
    bar(left, top, right, bottom);
    // The top and bottom bars take the full visible width and the side bars only the centre's
    // height, so the corners are not covered twice.
    bar(m.leftEdge, m.topEdge, m.rightEdge, top);
    bar(m.leftEdge, bottom, m.rightEdge, m.botEdge);
    bar(m.leftEdge, top, left, bottom);
    bar(right, top, m.rightEdge, bottom);
    view().insert(frame);
    frame_ = frame;
}

void NavSplash::buildOverlay()
{
    const toolkit::Metrics& m = common().metrics;
    auto overlay = engine().newRect(m.screenW, m.screenH);
    overlay->setPosition(m.leftEdge + m.screenW / 2, m.topEdge + m.screenH / 2);
    overlay->isHitTestable = true;
    view().insert(overlay);
    common().createTransitions(*overlay);
    common().objects().of(*overlay).touch = [this](toolkit::SceneObject& /*fields*/, const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::began) {
            overlayTouched();
        }
        // Only the beginning of a touch acts, but every phase is taken, so nothing under the
        // overlay receives the rest.
        return true;
    };
    common().addTouchListener(overlay.get());
    overlay_ = overlay;
}

void NavSplash::startVideo()
{
    const toolkit::Metrics& m = common().metrics;
    if (playVideo_) {
        // In landscape the scale makes the film exactly as high as the screen; in portrait it
        // keeps its own size.
        video_ = playVideo_({.path = std::string(splashDir) + videoFile,
                             .x = m.halfW,
                             .y = m.halfH,
                             .width = videoW,
                             .height = videoH,
                             .scale = m.screenW > m.screenH ? m.screenH / videoH : 1.0F,
                             .onEnded = [this] { videoEnded(); },
                             .onError = [this](const std::string& /*why*/) { videoFailed(); }});
    }
    backdropTimer_.cancel();
    buildOverlay();
    // Reached with no player function or when it gives back nothing. The overlay is built before
    // this, so videoFailed can lift it above the frame.
    if (!video_) {
        videoFailed();
    }
}

// The white frame instead; the splash ends at a tap or by itself after the
// desktop's time, so it can never stay.
void NavSplash::videoFailed()
{
    removeVideo();
    // A frame means an earlier failure was handled; a second report must not start the timer
    // again.
    if (frame_) {
        return;
    }
    buildFrame();
    if (auto* overlay = overlay_.get()) {
        view().insert(*overlay);  // keep the overlay above the frame
    }
    frameTimer_ = engine().timers().after(
        desktopMs, [this] { finishSplash(); }, 1, frame_.get());
}

void NavSplash::videoEnded()
{
    // Nothing waits for this fade: endVideo goes on at once.
    hideOverlay(endFadeMs, {});
    endVideo();
}

void NavSplash::removeVideo()
{
    if (video_) {
        video_->pause();
        video_.reset();
    }
}

void NavSplash::endVideo()
{
    removeVideo();
    engine::Rect* backdrop = backdrop_.get();
    if (backdrop == nullptr) {
        finishSplash();
        return;
    }
    common().cancelTrans(*backdrop, fadeSlot);
    // The tween serves as a delay: its work is done in onStart, after endDelayMs, and it is
    // cancelled there.
    engine::TweenParams wait{.alpha = 1, .time = 2, .delay = endDelayMs};
    wait.onStart = [this](engine::Object& obj) {
        common().cancelTrans(obj, fadeSlot);
        finishSplash();
    };
    common().storeTrans(*backdrop, fadeSlot, engine().tweens().to(*backdrop, wait));
}

void NavSplash::hideOverlay(double ms, std::function<void()> then)
{
    engine::Rect* overlay = overlay_.get();
    if (overlay == nullptr) {
        // Without an overlay, then is not called, so a caller must not count on it.
        return;
    }
    // Removed before the fade, so a second tap cannot start it again.
    common().removeTouchTapListener(overlay);
    common().gradualAlpha({.obj = overlay, .v1 = 0, .dur = ms, .transIndex = overlaySlot, .func = std::move(then)});
}

void NavSplash::overlayTouched()
{
    hideOverlay(tapFadeMs, [this] {
        // Tested when the fade is over, not at the tap, since the film may have ended or failed
        // meanwhile.
        if (video_) {
            endVideo();
        } else {
            frameTimer_.cancel();
            finishSplash();
        }
    });
}

void NavSplash::finishSplash()
{
    if (finished_) {
        return;
    }
    // Set before the call, so a call that comes back here during it returns at once.
    finished_ = true;
    nav().splashVideoEnded();
}

}  // namespace tam::misc
