/*
 * Ties the engine's services into one fixed-frame loop. Real time comes in through advance, which
 * turns it into whole steps and returns the fraction of a frame left over, while run steps
 * straight to a given time. Touches, keys and loss of focus are queued as they arrive and handed
 * out inside the next step, so their handlers run at a frame's time. Each step moves the clock
 * once and then the services in a fixed order that later ones rely on. Drawing is separate and
 * leaves the engine's state alone.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace tam::engine {

namespace {

// Beyond this many frames behind, the clock lets time go rather than catch up.
constexpr int maxCatchUpFrames = 4;
// A frame's share of picture and text uploads, in ms of the app's thread: a
// third of the frame, so the scene on screen keeps its pace while the next
// one loads.
constexpr double uploadBudgetMs = 12;

void rememberPoses(Object& o)
{
    o.rememberPose();
    if (o.isGroup()) {
        for (const auto& c : static_cast<Group&>(o).children()) {
            rememberPoses(*c);
        }
    }
}

// Gathers the animating objects below o, not o itself. The shared pointers keep them alive if an
// animation takes others out of the tree.
void collectAnimating(Object& o, std::vector<std::shared_ptr<Object>>& out)
{
    if (o.isGroup()) {
        for (const auto& c : static_cast<Group&>(o).children()) {
            if (c->animates()) {
                out.push_back(c);
            }
            collectAnimating(*c, out);
        }
    }
}

}  // namespace

// Each service left null gets a built-in one that the engine owns. Those passed in are kept as
// plain pointers, so they must outlive the engine. The parts are then built in order of need:
// Scenes comes last because it takes the scene layer, the touches, the pictures and the text
// shaper.
Engine::Engine(EngineOptions options, Services services)
    : assets_(std::move(options.assets)), screen_(options.screen), random_(options.seed)
{
    if (services.images == nullptr) {
        ownImages_ = std::make_unique<HeaderOnlyDecoder>();
        services.images = ownImages_.get();
    }
    if (services.text == nullptr) {
        ownText_ = std::make_unique<MeasuringTextShaper>();
        services.text = ownText_.get();
    }
    if (services.audio == nullptr) {
        ownAudio_ = std::make_unique<SilentAudioDevice>();
        services.audio = ownAudio_.get();
    }
    if (services.system == nullptr) {
        ownSystem_ = std::make_unique<RecordingSystem>();
        services.system = ownSystem_.get();
    }
    if (services.http == nullptr) {
        ownHttp_ = std::make_unique<OfflineHttpClient>();
        services.http = ownHttp_.get();
    }
    if (services.web == nullptr) {
        ownWeb_ = std::make_unique<HeadlessWebViews>();
        services.web = ownWeb_.get();
    }
    if (services.video == nullptr) {
        ownVideo_ = std::make_unique<MeasuringVideoDecoder>();
        services.video = ownVideo_.get();
    }
    imageDecoder_ = services.images;
    text_ = services.text;
    audioDevice_ = services.audio;
    system_ = services.system;
    http_ = services.http;
    web_ = services.web;

    stage_ = std::make_shared<Group>();
    sceneLayer_ = std::make_shared<Group>();
    stage_->insert(sceneLayer_);
    images_ = std::make_unique<Images>(*imageDecoder_, assets_, assetLog_);
    images_->setHighResolution(screen_.wantsX2());
    images_->setPixelScale(screen_.scale());
    touches_ = std::make_unique<Touches>(*stage_);
    timers_ = std::make_unique<Timers>(clock_);
    tweens_ = std::make_unique<Tweens>(clock_);
    physics_ = std::make_unique<Physics>();
    audio_ = std::make_unique<Audio>(*audioDevice_, clock_, assetLog_, assets_);
    video_ = std::make_unique<VideoPlayer>(*services.video, assetLog_, assets_, screen_.scale());
    scenes_ = std::make_unique<Scenes>(*sceneLayer_, *touches_, images_.get(), text_);
}

Engine::~Engine()
{
    // Scenes first: their destroy events still see every service.
    scenes_->removeAll();
    stage_->removeSelf();
}

std::shared_ptr<Image> Engine::newImage(const std::string& path)
{
    const Picture p = images_->pictureAtOwnSize(path);
    return std::make_shared<Image>(p.texture, p.width, p.height);
}

std::shared_ptr<Image> Engine::newImageRect(const std::string& path, float w, float h, bool stretched)
{
    // A stretched picture is meant to lose its proportions, so only the others are checked.
    if (!stretched) {
        images_->checkProportions(path, w, h);
    }
    return std::make_shared<Image>(images_->picture(path, w, h).texture, w, h);
}

std::shared_ptr<Text> Engine::newText(const std::string& text, const std::string& font, float size)
{
    return std::make_shared<Text>(*text_, text, font, size);
}

ImageSheet Engine::newImageSheet(const std::string& path, float frameW, float frameH, int numFrames)
{
    const Picture p = images_->picture(path);
    // Guards the division below; the sheet keeps its frame count but has no texture.
    if (!p.texture || p.width <= 0) {
        return {.texture = nullptr, .frameWidth = 0, .frameHeight = 0, .numFrames = numFrames};
    }
    // Frame sizes come in content units and the sheet wants pixels. A texture 200 pixels wide
    // shown 100 units wide has 2 pixels a unit, so a 32-unit frame becomes 64.
    const float pixelsPerUnit = static_cast<float>(p.texture->pixelWidth()) / p.width;
    return {.texture = p.texture,
            .frameWidth = static_cast<int>(std::lround(frameW * pixelsPerUnit)),
            .frameHeight = static_cast<int>(std::lround(frameH * pixelsPerUnit)),
            .numFrames = numFrames};
}

// Runs the frames that are due and keeps the rest for the next call: 50 ms from empty runs one
// step, keeps 16.7 ms and returns 0.5. While suspended, time is dropped.
float Engine::advance(double realMs)
{
    if (suspended_) {
        return 1;
    }
    pending_ += std::max(0.0, realMs);
    int frames = 0;
    while (pending_ + timeEpsilon >= Clock::frameMs && frames < maxCatchUpFrames) {
        pending_ -= Clock::frameMs;
        step();
        ++frames;
    }
    // Still a frame or more behind after the cap, so whole frames are let go. After 250 ms, four
    // steps leave 116.7, which is cut to 16.7.
    if (pending_ >= Clock::frameMs) {
        pending_ = std::fmod(pending_, Clock::frameMs);
    }
    // The loop accepts a frame that is short by up to timeEpsilon, so pending_ can be a hair below
    // 0.
    return static_cast<float>(std::clamp(pending_ / Clock::frameMs, 0.0, 1.0));
}

void Engine::run(double ms)
{
    const double until = now() + ms;
    // The epsilon keeps a rounding error from adding a frame: 100 ms is three steps.
    while (now() + timeEpsilon < until) {
        step();
    }
}

// Pictures first, then the texts in what is left of the frame's share: the
// texts still take at least one that is ready.
void Engine::uploadAhead()
{
    const auto start = std::chrono::steady_clock::now();
    images_->uploadDecoded(uploadBudgetMs);
    const double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    text_->uploadShaped(std::max(0.0, uploadBudgetMs - spent));
}

void Engine::step()
{
    // Must come before anything moves, so the remembered poses are those of the frame before.
    rememberPoses(*stage_);
    // All that follows reads the new time. Input comes next, so a sound started by a touch is
    // already there when the audio steps.
    clock_.tick();
    deliverInput();
    uploadAhead();
    audio_->step();
    http_->poll();
    web_->step();
    video_->step();
    timers_->step();
    tweens_->step();
    std::vector<std::shared_ptr<Object>> animating;
    collectAnimating(*stage_, animating);
    for (const auto& o : animating) {
        // An earlier object's animation may have removed this one since the list was made.
        if (!o->isRemoved()) {
            o->advanceAnimation(Clock::frameMs);
        }
    }
    physics_->step();
    // Collisions go out after the physics step has returned, not from inside it.
    physics_->dispatchCollisions();
    scenes_->step(Clock::frameMs);
    frameEvent.emit(now());
}

void Engine::draw(Renderer& renderer, float between) const
{
    stage_->draw(renderer, screen_.contentToScreen(), 1, between);
    web_->draw(renderer, screen_.contentToScreen());    // web views lie above everything
    video_->draw(renderer, screen_.contentToScreen());  // videos lie above everything
}

void Engine::touch(TouchPhase phase, int id, Vec2 contentPos)
{
    input_.push_back({.kind = Input::Kind::touch, .phase = phase, .id = id, .pos = contentPos});
}

void Engine::key(Key k)
{
    input_.push_back({.kind = Input::Kind::key, .key = k});
}

void Engine::focusLost()
{
    input_.push_back({.kind = Input::Kind::focusLost});
}

void Engine::deliverInput()
{
    while (!input_.empty()) {
        // Copied and taken off the queue before delivery, as a handler may queue more input. That
        // input is delivered in this same loop.
        const Input in = input_.front();
        input_.pop_front();
        switch (in.kind) {
        case Input::Kind::touch:
            // Web views get a touch first; the stage sees only those they do not take.
            if (!web_->touch(in.phase, in.id, in.pos)) {
                touches_->deliver(in.phase, in.id, in.pos, now());
            }
            break;
        case Input::Kind::key: {
            bool handled = false;
            keyEvent.emit(in.key, handled);
            break;
        }
        case Input::Kind::focusLost:
            touches_->cancelAll(now());
            break;
        }
    }
}

// Touches are cancelled and listeners told while the sound still runs. A second call does nothing,
// so the event goes out once.
void Engine::suspend()
{
    if (suspended_) {
        return;
    }
    touches_->cancelAll(now());
    systemEvent.emit(SystemEvent::applicationSuspend);
    audio_->suspend();
    suspended_ = true;
}

void Engine::resume()
{
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    // Drops the part of a frame left from before, so play starts on a fresh one.
    pending_ = 0;
    // Before the event, so listeners find the audio running again.
    audio_->resume();
    systemEvent.emit(SystemEvent::applicationResume);
}

TextShaper::Result MeasuringTextShaper::shape(const std::string& text, const std::string& /*font*/, float size)
{
    // Count code points, not bytes, so Swedish letters measure as one.
    std::size_t glyphs = 0;
    for (const unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "på" is three
        // bytes but two glyphs, so at size 20 it measures 22 by 24.
        glyphs += (c & 0xC0U) != 0x80U ? 1 : 0;
    }
    return {nullptr, static_cast<float>(glyphs) * size * 0.55F, size * 1.2F};
}

}  // namespace tam::engine
