/*
 * Carries a level through its life as a scene: built once, given its sounds at each show, stripped
 * of them at each hide, and taken down at the end. The level fills in the steps through its own
 * build, load, show, hide and destroy methods, which are called from here at fixed points. Touches
 * on pieces go through the shared drag code and come back as a result that decides the layering
 * and the next reveal. A single timer picks idle sounds while the level is shown, each turn
 * setting the next.
 */
#include "levels/frame/level_scene.hpp"

#include <algorithm>

namespace tam::levels {

LevelScene::LevelScene(navigation::Navigation& nav, std::string label, toolkit::OrderTable order, LevelValues values)
    : ShellScene(nav, std::move(label)), orderTable_(std::move(order)), values_(values)
{
}

void LevelScene::sceneCreate()
{
    firstShow_ = true;
    engine().physics().start();
    endAnimGroup_ = engine().newGroup();
    const Cover cover = bookCover();
    nav().setBookCover(cover.figure, cover.placement);
    buildLevel();
    held_.clear();
    // The top layers: the celebration's group, the help circle, the paper.
    view().insert(endAnimGroup_);
    view().insert(common().circle());
    view().insert(common().paperTexture());
    // The depth counts places from the top, from 1, as the sequencer's does:
    // 2 is the celebration's group, so a dragged piece goes just below it.
    const auto anchorIndex = view().numChildren() - static_cast<std::size_t>(values_.mDropIndexFromEnd) - 1;
    // With 10 children and a depth of 2 this is index 7, the celebration's group, under the circle
    // at 8 and the paper at 9. The object is kept rather than its index, so pieces that change
    // places later do not shift the anchor.
    dragAnchor_ = view().child(anchorIndex)->shared();
}

void LevelScene::sceneDidShow()
{
    loadLevelSounds();
    levelDidShow();
    if (values_.idleSounds) {
        scheduleRandomSound(values_.firstIdleDelay);
    }
    if (!firstShow_) {
        return;
    }
    // From here on runs at the first show alone. Coming back to the level reloads its sounds and
    // restarts the idle timer, but must not wire it twice or reveal the first piece again.
    firstShow_ = false;
    firstShowWiring();
    common().activateNextObject(&view(), orderTable_,
                                {.stepDelay = firstRevealDelay,
                                 .callType = toolkit::CallType::first,
                                 .mDropIndexFromEnd = values_.mDropIndexFromEnd});
}

void LevelScene::sceneWillHide()
{
    // Listeners added with onFrameWhileShown end here, so a level that wants them at every show
    // must add them at every show. Those from onFrame stay until the scene is destroyed.
    showListeners_.clear();
    unloadLevelSounds();
    idleTimer_.cancel();
    levelWillHide();
}

void LevelScene::sceneDestroy()
{
    // The frame listeners go first, so that none of them can run on objects the level is about to
    // take down.
    frameListeners_.clear();
    showListeners_.clear();
    idleTimer_.cancel();
    idleList_.clear();
    levelDestroy();
    // The celebration keeps its copy of the main theme on its group.
    if (auto* group = endAnimGroup_.get()) {
        if (auto* f = common().objects().find(group)) {
            sounds().unloadObjSounds(f->sounds);
        }
    }
    common().cleanUpDisplayObjects(&view(), true);
    common().clearCommon();
    endAnimGroup_.reset();
    soundObjects_.clear();
}

void LevelScene::word(engine::Object& obj, std::string_view key, sound::WordOptions options)
{
    auto& f = fields(obj);
    sounds().initWord(f.sounds, key, options);
    // An object with both a word and a sound is listed once, so that hiding unloads it once.
    if (std::none_of(soundObjects_.begin(), soundObjects_.end(), [&](const auto& h) { return h.is(&obj); })) {
        soundObjects_.emplace_back(obj.shared());
    }
}

void LevelScene::sound(engine::Object& obj, std::string_view key, int n, sound::SoundOptions options)
{
    auto& f = fields(obj);
    sounds().initSound(f.sounds, key, n, options);
    if (std::none_of(soundObjects_.begin(), soundObjects_.end(), [&](const auto& h) { return h.is(&obj); })) {
        soundObjects_.emplace_back(obj.shared());
    }
}

void LevelScene::clone(engine::Object& obj, engine::Object& source)
{
    sounds().cloneSound(fields(obj).sounds, fields(source).sounds);
    soundObjects_.emplace_back(obj.shared());
}

void LevelScene::unloadLevelSounds()
{
    for (const auto& handle : soundObjects_) {
        // An object removed during play leaves an empty handle and is passed over. The list is
        // then emptied, because the next show fills it again.
        if (auto* obj = handle.get()) {
            sounds().unloadObjSounds(fields(*obj).sounds);
        }
    }
    soundObjects_.clear();
}

void LevelScene::listen(engine::Object& obj, toolkit::TouchHandler handler)
{
    fields(obj).touch = std::move(handler);
    common().addTouchListener(&obj);
}

void LevelScene::onFrame(std::function<void(double)> listener)
{
    frameListeners_.push_back(engine().frameEvent.connect(std::move(listener)));
}

void LevelScene::onFrameWhileShown(std::function<void(double)> listener)
{
    showListeners_.push_back(engine().frameEvent.connect(std::move(listener)));
}

void LevelScene::advance(double delaySeconds)
{
    common().activateNextObject(&view(), orderTable_, {.stepDelay = delaySeconds});
}

void LevelScene::toDragAnchor(engine::Object& piece)
{
    common().reorderGroup(&view(), &piece, dragAnchor_.get(), toolkit::Place::bef);
}

int LevelScene::dragPiece(const engine::TouchEvent& event, toolkit::DragOptions options)
{
    // The handle is taken before the drag code runs, since that call may remove the target; an
    // empty handle then skips the move to the anchor.
    engine::Handle<engine::Object> piece;
    if (event.target != nullptr) {
        piece = event.target->shared();
    }
    const int result = common().onTouchDrag(event, options);
    if (event.phase == engine::TouchPhase::began && result != toolkit::DropResult::refused && piece) {
        toDragAnchor(*piece);
    }
    return result;
}

void LevelScene::skyFollowsSun(const SunSky& s)
{
    auto* sky = s.sky;
    if (sky != nullptr && s.sun.group) {
        sky->alpha = static_cast<float>(toolkit::Common::twoDistMatch(s.sun.group->y, 100, s.lowY, s.dimmest, 1, true));
    }
}

void LevelScene::dropCloud(engine::Object& cloud, const CloudDrop& drop)
{
    common().reorderGroup(&view(), &cloud, drop.beside, toolkit::Place::bef);
    // The drift waits until the cloud has turned upright. The callback holds a handle, not the
    // reference, because the cloud may be gone by then.
    turnUpright(common(), cloud, drop.turn, [this, handle = cloud.handleAs<engine::Object>(), drift = drop.drift] {
        if (auto* c = handle.get()) {
            driftCloud(common(), *c, drift);
        }
    });
}

int LevelScene::sunTouch(const engine::TouchEvent& event, const SunSky& s, bool advanceOnPlace)
{
    const int r = dragPiece(event);
    auto* sun = s.sun.group.get();
    if (sun == nullptr) {
        return r;
    }
    // The sky follows the sun only while the sun is the piece being held; a move event without
    // that focus changes nothing.
    if (event.phase == engine::TouchPhase::moved && fields(*sun).isFocus) {
        skyFollowsSun(s);
    } else if (released(event) && r == toolkit::DropResult::missed) {
        // A missed drop undoes what the drag lit: the glow is hidden and the sky returns to its
        // dimmest.
        if (auto* glow = s.sun.glow.get()) {
            glow->isVisible = false;
        }
        if (auto* sky = s.sky) {
            sky->alpha = s.dimmest;
        }
    } else if (released(event) && r >= 1) {
        // It shines just in front of the sky, behind all else.
        common().reorderGroup(&view(), sun, s.sky, toolkit::Place::aft);
        pulseGlow(common(), s.sun, s.glow);
        // Set again after the drop, because the sun's resting height can differ from that of the
        // last move event.
        skyFollowsSun(s);
        if (advanceOnPlace) {
            advance();
        }
    }
    return r;
}

void LevelScene::levelCompleted()
{
    // The flag is set after this test, so a call made while there is no celebration group does not
    // use up the one completion.
    if (completedOnce_ || !endAnimGroup_) {
        return;
    }
    completedOnce_ = true;
    // The celebration's pictures arrive over the next frames instead of all
    // in this one: its photos and stars start hidden and its big star tiny.
    engine::Images& images = engine().images();
    images.setDecodeAhead(true);
    nav().levelCompleted(completionItems(), *endAnimGroup_);
    images.setDecodeAhead(false);
}

// --- idle sounds ----------------------------------------------------------

void LevelScene::scheduleRandomSound(std::optional<double> delayMs)
{
    // At most one idle timer is pending: a new request replaces the old one.
    idleTimer_.cancel();
    double delay = 0;
    if (delayMs) {
        delay = *delayMs;
    } else {
        const auto& s = common().settings;
        // The divisor shortens both ends of the range. With settings of 6000 and 12000 and a
        // divisor of 2, the delay is drawn between 3000 and 6000 ms.
        const int lo = static_cast<int>(s.randomSoundMin / values_.idleMinDivisor);
        const int hi = static_cast<int>(s.randomSoundMax / values_.idleMinDivisor);
        delay = engine().random().between(lo, hi);
    }
    idleDueAt_ = engine().now() + delay;
    idleTimer_ = engine().timers().after(delay, [this] { playRandomSound(); });
}

bool LevelScene::idleQualifies(const IdleEntry& entry)
{
    auto* obj = entry.obj.get();
    if (obj == nullptr) {
        return false;
    }
    const auto* f = common().objects().find(obj);
    if (f != nullptr && f->isFocus) {
        return false;
    }
    float x = obj->x;
    // An object's own x is relative to its parent, so one that sits inside a moved group is judged
    // by the middle of its drawn bounds instead.
    if (entry.byPicture) {
        const engine::Bounds b = obj->contentBounds();
        x = (b.xMin + b.xMax) / 2;
    }
    const toolkit::Metrics& m = metrics();
    const float left = values_.idleBand.visibleLeft ? m.leftEdge : 0;
    const float right = values_.idleBand.visibleRight ? m.rightEdge : m.fullW;
    if (x <= left || x >= right) {
        return false;
    }
    // A piece with a drop name stays silent until it stands in its correct place; things without a
    // name or a record may sound at once.
    const bool placedOrFree = f == nullptr || f->myDropName.empty() || f->corrPos.value_or(false);
    return placedOrFree && idleAllowed(entry);
}

void LevelScene::playRandomSound()
{
    // Returning without a new timer ends the chain; it begins again when something schedules a
    // sound, as the next show does where idle sounds are on.
    if (idleHalted()) {
        return;
    }
    if (idleList_.empty()) {
        scheduleRandomSound(idleRetryMs);
        return;
    }
    const auto pick = engine().random().between(0, static_cast<int>(idleList_.size()) - 1);
    const IdleEntry entry = idleList_[static_cast<std::size_t>(pick)];
    if (!idleQualifies(entry)) {
        // No other entry is tried in this turn. A poor pick costs one short retry delay, and the
        // next turn draws afresh from the whole list.
        scheduleRandomSound(idleRetryMs);
        return;
    }
    int n = 1;
    // The object is known to exist here, because idleQualifies has just refused an empty handle.
    // The current sound takes precedence over the entry's list, and an empty list means sound 1.
    if (entry.currentSound) {
        n = fields(*entry.obj).sounds->currSound;
    } else if (entry.sounds.size() == 1) {
        n = entry.sounds.front();
    } else if (entry.sounds.size() > 1) {
        n = common().randChoose(entry.sounds);
    }
    sounds().playSounds(fields(*entry.obj).sounds, sound::SoundKind::sound, n);
    // The next delay counts from this call, not from the end of the sound.
    scheduleRandomSound();
}

}  // namespace tam::levels
