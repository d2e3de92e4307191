/*
 * Runs a picture book scene: sceneCreate turns each row of the page table into a page, joins the
 * pages into a ring and sets the boy and the girl as arrows for turning it. Each item is a group
 * of a figure and its caption, and a touch on it plays its sounds, moves the caption and starts
 * the figure's reaction. items_ keeps weak handles to the items in page order, which the lookup by
 * page number relies on. Sounds are loaded when the scene shows and unloaded when it hides, while
 * the touch handlers are set on the first show only.
 */
#include "levels/frame/book_scene.hpp"

#include "toolkit/common.hpp"

namespace tam::levels {

namespace {
// The slot for an item's usual reaction; reactions that turn several parts also take the slots
// after it, one per part.
constexpr int reactionSlot = 3;
}  // namespace

// The language is read once here, so captions built later follow it as it was when the scene was
// made.
BookScene::BookScene(navigation::Navigation& nav, toolkit::CommonBook& commonBook, std::string label)
    : ShellScene(nav, std::move(label)),
      commonBook_(&commonBook),
      swedish_(nav.getLanguage() == navigation::Language::swedish)
{
}

// Pages count from 1, so page 1 is items_[0]. A number out of range gives an empty list, and items
// already gone are left out.
std::vector<engine::Object*> BookScene::pageItems(int page) const
{
    std::vector<engine::Object*> out;
    if (page < 1 || page > static_cast<int>(items_.size())) {
        return out;
    }
    for (const auto& h : items_[static_cast<std::size_t>(page - 1)]) {
        if (auto* obj = h.get()) {
            out.push_back(obj);
        }
    }
    return out;
}

std::shared_ptr<engine::Group> BookScene::buildItem(const PageItem& item)
{
    auto group = engine().newGroup();
    common().createTransitions(*group);
    auto figure = item.figure();
    figure->x = item.x;
    figure->y = item.y;
    // The figure must go in first: react takes child 0 of the group as the figure.
    group->insert(figure);
    const auto caption =
        commonBook().bookShadowText(figure.get(), swedish_ ? item.swedish : item.english, item.offX, item.offY);
    group->insert(caption.group);
    if (item.captionWidth) {
        fitCaption(caption, *item.captionWidth);
    }
    auto& f = common().objects().of(*group);
    // The item is copied into the handler, which may be called long after the caller's page table
    // is gone.
    f.touch = [this, caption, spec = item](toolkit::SceneObject& self, const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::began) {
            sounds().playSounds(self.sounds, sound::SoundKind::both, spec.soundIndex);
            caption.animate();
            if (auto* g = self.obj.get(); g != nullptr && g->isGroup()) {
                react(static_cast<engine::Group&>(*g), spec);
            }
        }
        return false;  // the ring beneath takes the same touch as a swipe
    };
    common().addTouchListener(group.get());
    return group;
}

// Its three texts drawn smaller, so that the group's own scale stays free for
// the pulse.
void BookScene::fitCaption(const toolkit::BookCaption& caption, float width)
{
    // Measured at the size the caption grows to when it animates, not at rest, so that it still
    // fits at its largest.
    const float grown = caption.group->width() * toolkit::CommonBook::captionScale;
    if (grown <= width) {
        return;
    }
    // For a grown width of 250 and a limit of 200, k is 0.8. The places shrink along with the
    // texts, so a text at x 10 moves to 8 and the three keep their spacing in proportion.
    const float k = width / grown;
    for (const auto& text : caption.group->children()) {
        text->setScale(k);
        text->setPosition(text->x * k, text->y * k);
    }
}

// Picks what moves: the listed parts if there are any and the figure is a group, else the first
// child for a shake with its own innerX, else the whole figure. The last argument of reactOn is
// how many levels up the item lies, 1 from the figure and 2 from its parts, since the transitions
// are kept on the item.
void BookScene::react(engine::Group& item, const PageItem& spec)
{
    engine::Object* figure = item.child(0);
    if (figure == nullptr) {
        return;
    }
    if (!spec.partReactions.empty() && figure->isGroup()) {
        auto& whole = static_cast<engine::Group&>(*figure);
        for (const PartReaction& p : spec.partReactions) {
            // A child number the figure does not have is passed over.
            if (engine::Object* part = whole.child(p.child)) {
                reactOn(*part, p.reaction, part->x, p.slot, 2);
            }
        }
        return;
    }
    const ReactionSpec& r = spec.reaction;
    if (r.kind == Reaction::shake && r.innerX && figure->isGroup()) {
        // The slot stays on the item.
        if (engine::Object* inner = static_cast<engine::Group*>(figure)->child(0)) {
            reactOn(*inner, r, *r.innerX, reactionSlot, 2);
        }
        return;
    }
    reactOn(*figure, r, spec.x, reactionSlot, 1);
}

// What v1 and v2 mean depends on the kind: offsets from restX for a shake, angles for the turning
// kinds, scales for a pulse. Only the shake uses restX.
void BookScene::reactOn(engine::Object& target, const ReactionSpec& r, float restX, int slot, int parentLvl)
{
    switch (r.kind) {
    case Reaction::shake:
        common().moveXLoop({.obj = target,
                            .v1 = restX + r.v1,
                            .v2 = restX + r.v2,
                            .dur = r.dur,
                            .spd = r.spd,
                            .transIndex = slot,
                            .parentLvl = parentLvl,
                            .times = r.times,
                            .restoreToX = restX});
        break;
    case Reaction::wobble:
        common().rotateLoop({.obj = target,
                             .v1 = r.v1,
                             .v2 = r.v2,
                             .dur = r.dur,
                             .spd = r.spd,
                             .transIndex = slot,
                             .parentLvl = parentLvl,
                             .times = r.times,
                             .decr = r.decr});
        break;
    case Reaction::spin:  // a whole turn, ending upright
    case Reaction::turn:
        common().rotateObj({.obj = target,
                            .v1 = r.kind == Reaction::spin ? toolkit::Common::closestRot0(target.rotation + 360)
                                                           : target.rotation + r.v1,
                            .dur = r.dur,
                            .spd = r.spd,
                            .ease = engine::Ease::outQuad,
                            .transIndex = slot,
                            .parentLvl = parentLvl});
        break;
    case Reaction::turnToRest:
        common().rotateObj({.obj = target,
                            .v1 = r.v1,
                            .dur = r.dur,
                            .spd = r.spd,
                            .ease = engine::Ease::outQuad,
                            .transIndex = slot,
                            .parentLvl = parentLvl,
                            .func = [h = engine::Handle<engine::Object>(target.shared()), rest = r.v2] {
                                // After the turn to v1 the rotation is set to v2 at once. With 360
                                // and 0 the picture looks the same, but the next touch has a full
                                // turn to make again. A handle is held because the target may be
                                // gone by then.
                                if (auto* o = h.get()) {
                                    o->rotation = static_cast<float>(rest);
                                }
                            }});
        break;
    case Reaction::turnParts:
    case Reaction::spinParts:
        if (target.isGroup()) {
            auto& parts = static_cast<engine::Group&>(target);
            // Parts beyond the list of durations stay still. Each part has its own slot, so from
            // slot 3 the first takes 3 and the second 4, and none stops another's turn.
            for (std::size_t i = 0; i < parts.numChildren() && i < r.partMs.size(); ++i) {
                engine::Object* part = parts.child(i);
                const double by = part->rotation + r.v1;
                common().rotateObj(
                    {.obj = part,
                     .v1 = r.kind == Reaction::spinParts ? toolkit::Common::closestRot0(static_cast<float>(by)) : by,
                     .dur = r.partMs[i],
                     .ease = engine::Ease::outQuad,
                     .transIndex = slot + static_cast<int>(i),
                     .parentLvl = parentLvl + 1});
            }
        }
        break;
    case Reaction::pulse:
        common().scaleLoop({.obj = target,
                            .v1 = r.v1,
                            .v2 = r.v2,
                            .dur = r.dur,
                            .spd = r.spd,
                            .transIndex = slot,
                            .parentLvl = parentLvl,
                            .times = 2});
        break;
    }
}

// Builds one page and its sound loaders. Handles are listed in the order of the spec, as load
// matches the two by index.
toolkit::BookPage BookScene::buildPage(const PageSpec& spec)
{
    auto page = engine().newGroup();
    std::vector<engine::Handle<engine::Object>> handles;
    if (spec.size() == 1) {
        auto item = buildItem(spec.front());
        // A page of one item is the item itself: its parts move into the page.
        page = item;
    } else {
        for (const PageItem& item : spec) {
            page->insert(buildItem(item));
        }
    }
    if (spec.size() == 1) {
        handles.emplace_back(page);
    } else {
        for (const auto& child : page->children()) {
            handles.emplace_back(child);
        }
    }
    // Pushed for an empty page too, so that page numbers and items_ stay in step.
    items_.push_back(handles);
    // The loaders hold handles and not owning pointers, so they do not keep a page alive, and an
    // item already gone is skipped.
    auto load = [this, handles, spec] {
        for (std::size_t i = 0; i < handles.size() && i < spec.size(); ++i) {
            if (auto* obj = handles[i].get()) {
                auto& f = common().objects().of(*obj);
                sounds().initWord(f.sounds, spec[i].wordKey, {.interval = 0});
                // Stored under the same soundIndex that the item's touch handler plays.
                sounds().initSound(f.sounds, spec[i].soundKey, spec[i].soundIndex, spec[i].soundOptions);
            }
        }
    };
    auto unload = [this, handles] {
        for (const auto& h : handles) {
            if (auto* obj = h.get()) {
                sounds().unloadObjSounds(common().objects().of(*obj).sounds);
            }
        }
    };
    return {.content = page, .loadSounds = load, .unloadSounds = unload};
}

// The placement must hold a figure, as it is used unchecked. Its rotation is also kept as initRot,
// the angle the arrow has at rest.
toolkit::PageArrow BookScene::placeArrow(const ArrowPlacement& placement, int dir)
{
    auto& figure = *placement.figure;
    figure.x = placement.x;
    figure.y = placement.y;
    figure.setScale(placement.scale);
    figure.rotation = placement.rotation;
    common().createTransitions(figure);
    return {.figure = placement.figure, .dir = dir, .initRot = placement.rotation};
}

// The decor is built first, so the boy and the girl stand in front of it.
void BookScene::stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl)
{
    buildDecor();
    view().insert(boy);
    view().insert(girl);
}

ArrowPlacement BookScene::girlFigure()
{
    const toolkit::Metrics& m = metrics();
    return {
        .figure = common().girlStand().group, .x = m.leftEdge + 34, .y = m.botEdge - 15, .scale = 1.1F, .rotation = 28};
}

ArrowPlacement BookScene::boyFigure()
{
    const toolkit::Metrics& m = metrics();
    return {.figure = common().boyStand().group,
            .x = m.rightEdge - 38,
            .y = m.botEdge - 28,
            .scale = 1.1F,
            .rotation = -28};
}

void BookScene::sceneCreate()
{
    // Set anew at each create, since the ring and the arrows are new objects that need their touch
    // handlers again.
    firstShow_ = true;
    std::vector<toolkit::BookPage> pages;
    for (const PageSpec& spec : pageTable()) {
        pages.push_back(buildPage(spec));
    }
    ring_ = commonBook().book(std::move(pages));
    view().insert(ring_->group);
    const ArrowPlacement boy = boyFigure();
    const ArrowPlacement girl = girlFigure();
    boy_ = placeArrow(boy, 1);
    girl_ = placeArrow(girl, -1);
    stackDecor(boy.figure, girl.figure);
    // Inserted last, so that the paper's grain lies over the ring, the decor and the arrows alike.
    auto paper = common().paperTexture();
    paper->alpha = common().settings.papTexBookAlpha;
    view().insert(paper);
}

// Sounds are loaded at every show, as sceneWillHide unloads them. The rest runs once per create; a
// second round would add the listeners again.
void BookScene::sceneDidShow()
{
    commonBook().loadPageSounds(*ring_);
    if (!firstShow_) {
        return;
    }
    firstShow_ = false;
    auto& ringFields = common().objects().of(*ring_->group);
    ringFields.touch = [this](toolkit::SceneObject& /*self*/, const engine::TouchEvent& event) {
        // The ring is tested first because sceneDestroy lets go of it.
        return ring_ && commonBook().onBookTouch(*ring_, event);
    };
    common().addTouchListener(ring_->group.get());
    for (toolkit::PageArrow* arrow : {&girl_, &boy_}) {
        if (auto* fig = arrow->figure.get()) {
            // The pointer is to girl_ or boy_, members of the scene, so it stays good after the
            // loop ends.
            common().objects().of(*fig).touch = [this, arrow](toolkit::SceneObject&, const engine::TouchEvent& e) {
                if (e.phase == engine::TouchPhase::began && ring_) {
                    commonBook().clickToChangePage(*ring_, *arrow);
                }
                // Taken here, so that a tap on an arrow is not also read as a swipe by the ring
                // beneath.
                return true;
            };
            common().addTouchListener(fig);
        }
    }
    // The first show ends with a page change as if the girl had been tapped; later shows return
    // before this.
    commonBook().clickToChangePage(*ring_, girl_);
}

void BookScene::sceneWillHide()
{
    commonBook().unloadPageSounds(*ring_);
}

void BookScene::sceneDestroy()
{
    // The ring must still exist for this call, so it is let go only after the book is destroyed.
    // With items_ cleared, pageItems answers with empty lists.
    commonBook().destroyBook(*ring_, &view());
    common().clearCommon();
    ring_.reset();
    items_.clear();
}

}  // namespace tam::levels
