// The toys, the two shelves and the floor. A toy falls from the top until a
// finger takes it; let go on a shelf it slides into a free slot, on the floor
// it settles at a depth chosen by where it stands, and the train on the rail
// shuttles from end to end. Each comes alive where it lands.

#include <cmath>

#include "levels/bedroom/bedroom_scene.hpp"
#include "levels/bedroom/shapes.hpp"
#include "levels/frame/bodies.hpp"
#include "levels/frame/screen_fit.hpp"

namespace tam::levels::bedroom {

using engine::TouchPhase;
using toolkit::Place;

namespace {

struct ToySpec {
    ToyKind kind;
    const char* name;
    float x;
    float topOffset;  // below the visible top edge
    float offsetL, offsetR, offsetY;
    std::vector<Region> regions;
};

const std::vector<Region> shelvesAndFloor{Region::selfb, Region::selfg, Region::floor};

}  // namespace

void BedroomScene::buildToys()
{
    const Art a = art();
    const auto& m = metrics();
    auto& c = common();
    const ToySpec specs[] = {
        {ToyKind::train, "train", 550, 70, 25, 15, 26, {Region::rail, Region::selfb, Region::selfg, Region::floor}},
        {ToyKind::clown, "clown", 250, 70, 27, 12, -12, shelvesAndFloor},
        {ToyKind::bear, "bear", 100, 70, 20, 5, 0, shelvesAndFloor},
        {ToyKind::doll, "doll", 700, 70, 20, 8, -16, shelvesAndFloor},
        {ToyKind::drum, "drum", 260, 60, 0, 0, 0, {Region::floor}},
        {ToyKind::horn, "horn", 360, 85, 28, 12, 30, shelvesAndFloor},
        {ToyKind::duck, "duck", 150, 70, 15, 11, 29 - 125.0F / 2, shelvesAndFloor},
        {ToyKind::croc, "croc", 450, 200, 30, 10, 27, shelvesAndFloor},
    };
    for (const ToySpec& s : specs) {
        Toy& toy = toyOf(s.kind);
        toy.kind = s.kind;
        toy.regions = s.regions;
        toy.offsetL = s.offsetL;
        toy.offsetR = s.offsetR;
        toy.offsetY = s.offsetY;
        std::shared_ptr<engine::Group> group;
        switch (s.kind) {
        case ToyKind::train: {
            TrainFigure t = bedTrain(a);
            group = t.group;
            toy.wheels = {engine::Handle<engine::Object>(t.wheel1), engine::Handle<engine::Object>(t.wheel2)};
            break;
        }
        case ToyKind::clown: {
            ClownFigure f = bedClown(a);
            group = f.group;
            toy.jack = engine::Handle<engine::Object>(f.jack);
            toy.box = engine::Handle<engine::Object>(f.box);
            break;
        }
        case ToyKind::croc:
        case ToyKind::bear:
        case ToyKind::doll: {
            PartsFigure f = s.kind == ToyKind::croc ? bedCroc(a) : s.kind == ToyKind::bear ? bedBear(a) : bedDoll(a);
            group = f.group;
            (s.kind == ToyKind::croc ? toy.jaw : toy.head) = engine::Handle<engine::Object>(f.head);
            toy.lFoot = engine::Handle<engine::Object>(f.leftFoot);
            toy.rFoot = engine::Handle<engine::Object>(f.rightFoot);
            break;
        }
        default: {
            // A single picture, held in a group like the others.
            group = engine().newGroup();
            auto img = s.kind == ToyKind::drum ? bedDrum(a) : s.kind == ToyKind::horn ? bedTrumpet(a) : bedDuck(a);
            if (s.kind == ToyKind::drum) {
                img->setAnchor(0.5F, 0.26F);
            } else if (s.kind == ToyKind::duck) {
                img->setAnchor(0.5F, 1);
            }
            group->insert(img);
            break;
        }
        }
        group->setPosition(s.x, m.topEdge + s.topOffset);
        if (s.kind == ToyKind::clown) {
            engine::FixtureParams box =
                standardFixture(engine::Polygon{{-55, -75, 55, -75, 55, 0, -55, 0}}, defaultFilter);
            // The physics lays shapes about the picture's middle.
            const auto b = group->localBounds();
            auto& poly = std::get<engine::Polygon>(box.shape);
            for (std::size_t k = 0; k + 1 < poly.vertices.size(); k += 2) {
                poly.vertices[k] -= (b.xMin + b.xMax) / 2;
                poly.vertices[k + 1] -= (b.yMin + b.yMax) / 2;
            }
            engine().physics().addBody(
                *group, {.fixtures = {box}, .isFixedRotation = true, .linearDamping = 1, .angularDamping = 0.1F});
        } else {
            engine().physics().addBody(
                *group, {.fixtures = bodyAboutOrigin(*group, s.name, defaultFilter), .isFixedRotation = true});
        }
        c.createTransitions(*group);
        c.initObject(*group, s.name);
        std::vector<toolkit::ValidRegion> regions;
        for (Region r : s.regions) {
            regions.push_back(levelRegion(*group, r, s.kind));
        }
        fields(*group).valRegs = std::move(regions);
        toy.obj = hold(group);
    }
}

bool BedroomScene::onToyTouch(Toy& toy, const engine::TouchEvent& e)
{
    auto* obj = toy.obj.get();
    if (obj == nullptr) {
        return false;
    }
    const bool jack = toy.kind == ToyKind::clown;
    if (jack && e.phase == TouchPhase::began) {
        if (toy.isOnSelf != nullptr) {
            leaveShelf(toy, *toy.isOnSelf);
        } else {
            common().cancelTrans(*obj, 2);
            common().cancelTrans(*obj, 4);
            obj->rotation = 0;
        }
    }
    const int r = dragPiece(e, {.keepTransitions = jack});
    fields(*obj).valPosName.clear();
    if (e.phase == TouchPhase::began) {
        if (!jack && toy.isOnSelf != nullptr) {
            leaveShelf(toy, *toy.isOnSelf);
        }
        toyBegan(toy);
        return true;
    }
    if (!released(e) || r < 1 || static_cast<std::size_t>(r) > toy.regions.size()) {
        return true;
    }
    const Region region = toy.regions[static_cast<std::size_t>(r) - 1];
    if (region == Region::selfb || region == Region::selfg) {
        toyOnShelf(toy, shelfOf(region));
    } else if (region == Region::rail) {
        trainOnRail(toy);
    } else {
        toyOnFloor(toy);
    }
    return true;
}

// The named parts turn upright as the finger takes the toy.
void BedroomScene::toyBegan(Toy& toy)
{
    auto* obj = toy.obj.get();
    switch (toy.kind) {
    case ToyKind::drum:
    case ToyKind::horn:
        common().rotateObj({.obj = obj, .v1 = 0, .dur = 300, .transIndex = 2});
        break;
    case ToyKind::duck:
        turnBack(*obj, 2, 5);
        break;
    case ToyKind::croc:
        turnBack(*toy.jaw, 2, 5);
        break;
    case ToyKind::doll:
        turnBack(*toy.head, 2, 5);
        turnBack(*toy.lFoot, 3, 5);
        turnBack(*toy.rFoot, 4, 5);
        break;
    default:
        break;
    }
}

void BedroomScene::turnBack(engine::Object& part, int slot, double speed)
{
    const bool whole = part.parent() == &view();
    common().rotateObj({.obj = part, .v1 = 0, .spd = speed, .transIndex = slot, .parentLvl = whole ? 0 : 1});
}

void BedroomScene::toyOnShelf(Toy& toy, Shelf& shelf)
{
    if (toy.kind == ToyKind::clown) {
        // An open jack starts closing on the way and pops open again on
        // landing, where the screen leaves it room; where it does not, it
        // stays shut and rattles its box.
        toggleJack(true);
        setJackShelfOffsets(toy);
        placeOnShelf(toy, shelf, std::nullopt, [this, &shelf] {
            if (jackOpensOn(shelf)) {
                toggleJack(false);
            } else {
                rattleJack();
            }
        });
        return;
    }
    const bool lively = toy.kind != ToyKind::train;
    placeOnShelf(toy, shelf, std::nullopt, [this, &toy, lively] {
        if (lively) {
            animateToy(toy, false);
        }
    });
}

void BedroomScene::setJackShelfOffsets(Toy& jack)
{
    // Both sets put the foot of the box 25.5 above the shelf's bottom edge,
    // for the open figure and for the closed one.
    if (jack.state != JackState::close) {
        jack.offsetL = 23;
        jack.offsetR = 6;
        jack.offsetY = -62;
    } else {
        jack.offsetL = 27;
        jack.offsetR = 12;
        jack.offsetY = -12;
    }
}

void BedroomScene::toyOnFloor(Toy& toy)
{
    auto* obj = toy.obj.get();
    switch (toy.kind) {
    case ToyKind::train:
        toy.floorX = obj->x;
        settleOnFloor(*obj, 0, 0, [this, &toy] {
            common().moveXLoop(
                {.obj = toy.obj, .v1 = toy.floorX - 7, .v2 = toy.floorX + 7, .spd = 5, .transIndex = 2, .times = 8});
        });
        break;
    case ToyKind::clown:
        settleOnFloor(*obj, 10, 0, [this] { toggleJack(false); });
        break;
    case ToyKind::drum:
        common().rotateLoop(
            {.obj = obj, .v1 = -7, .v2 = 7, .dur = 80, .transIndex = 2, .times = 20, .restoreToRot = 0});
        settleOnFloor(*obj, -8, -15, {});
        break;
    case ToyKind::horn:
        settleOnFloor(*obj, -10, 0, {});
        animateToy(toy, true);
        break;
    case ToyKind::duck:
        settleOnFloor(*obj, 125.0F / 2 - 10, 35, [this, &toy] { animateToy(toy, true); });
        break;
    case ToyKind::croc:
        toy.floorX = obj->x;
        settleOnFloor(*obj, 0, 0, [this, &toy] { animateToy(toy, true); });
        break;
    case ToyKind::doll:
        settleOnFloor(*obj, 10, 0, [this, &toy] { animateToy(toy, true); });
        break;
    case ToyKind::bear:
        settleOnFloor(*obj, 0, 0, [this, &toy] { animateToy(toy, true); });
        break;
    }
}

// Each toy's own life once it has landed.
void BedroomScene::animateToy(Toy& toy, bool onFloor)
{
    auto& c = common();
    auto* obj = toy.obj.get();
    if (obj == nullptr) {
        return;
    }
    switch (toy.kind) {
    case ToyKind::horn:
        if (onFloor) {
            engine::Handle<engine::Object> handle(obj->shared());
            c.rotateObj(
                {.obj = obj, .v1 = 360, .dur = 600, .ease = engine::Ease::outQuad, .transIndex = 2, .func = [handle] {
                     if (auto* h = handle.get()) {
                         h->rotation = 0;
                     }
                 }});
        }
        break;
    case ToyKind::duck:
        c.rotateLoop({.obj = obj, .v1 = -15, .v2 = 15, .spd = 3, .transIndex = 2, .decr = 0.5});
        break;
    case ToyKind::croc:
        c.rotateLoop({.obj = toy.jaw, .v1 = 0, .v2 = -8, .dur = 500, .transIndex = 2, .parentLvl = 1, .times = 16});
        if (onFloor) {
            c.moveXLoop(
                {.obj = obj, .v1 = toy.floorX - 10, .v2 = toy.floorX + 10, .dur = 500, .transIndex = 3, .times = 16});
        }
        break;
    case ToyKind::bear:
        c.rotateLoop({.obj = toy.head, .v1 = -8, .v2 = 8, .dur = 600, .transIndex = 2, .parentLvl = 1, .times = 14});
        c.rotateLoop({.obj = toy.lFoot, .v1 = 0, .v2 = 45, .dur = 600, .transIndex = 3, .parentLvl = 1, .times = 10});
        c.rotateLoop({.obj = toy.rFoot, .v1 = 0, .v2 = -45, .dur = 600, .transIndex = 4, .parentLvl = 1, .times = 10});
        break;
    case ToyKind::doll:
        c.rotateLoop({.obj = toy.head, .v1 = -8, .v2 = 8, .spd = 3, .transIndex = 2, .parentLvl = 1, .times = 13});
        c.rotateLoop({.obj = toy.lFoot, .v1 = -12, .v2 = 12, .spd = 4, .transIndex = 3, .parentLvl = 1, .times = 10});
        c.rotateLoop({.obj = toy.rFoot, .v1 = 12, .v2 = -12, .spd = 4, .transIndex = 4, .parentLvl = 1, .times = 10});
        break;
    default:
        break;
    }
}

void BedroomScene::placeOnShelf(Toy& toy, Shelf& shelf, std::optional<double> time, std::function<void()> onLanded)
{
    auto* obj = toy.obj.get();
    auto* img = shelf.img.get();
    if (obj == nullptr || img == nullptr) {
        return;
    }
    const bool croc = toy.kind == ToyKind::croc;
    const auto s = img->contentBounds();
    const float w = obj->width();
    // The jack's place is reckoned from the figure it shows, open or closed.
    const float h = toy.kind == ToyKind::clown
                        ? (toy.state == JackState::close ? ClownFigure::closedH : ClownFigure::openH)
                        : obj->height();
    auto stackBy = [&](const Toy* other) {
        auto* ref = other != nullptr ? other->obj.get() : nullptr;
        if (ref == nullptr) {
            common().reorderGroup(&view(), obj, img, Place::aft);
            return;
        }
        const bool soft = other->kind == ToyKind::bear || other->kind == ToyKind::doll;
        common().reorderGroup(&view(), obj, ref, soft ? Place::bef : Place::aft);
    };
    float x = 0;
    if (shelf.occup == Occupancy::none) {
        shelf.lcont = &toy;
        shelf.occup = croc ? Occupancy::both : Occupancy::left;
        common().reorderGroup(&view(), obj, img, Place::aft);
        x = s.xMin + w / 2 + toy.offsetL;
    } else if (shelf.occup == Occupancy::right && !croc) {
        shelf.lcont = &toy;
        shelf.occup = Occupancy::both;
        stackBy(shelf.rcont);
        x = s.xMin + w / 2 + toy.offsetL;
    } else if (shelf.occup == Occupancy::left && !croc) {
        shelf.rcont = &toy;
        shelf.occup = Occupancy::both;
        stackBy(shelf.lcont);
        x = s.xMax - w / 2 - toy.offsetR;
    } else {
        // Full, or too small for the crocodile: the toy falls, and the
        // sequencer waits for the next landing.
        if (auto* body = obj->body()) {
            body->setActive(true);
        }
        fields(*obj).corrPos = false;
        return;
    }
    toy.isOnSelf = &shelf;
    const float y = s.yMax - h / 2 - toy.offsetY;
    // The back button takes every touch that begins on it: a toy that would
    // rest under it (the jack on the boy's shelf from 16:10 on) rests just
    // right of it instead. Its box where it lands, the jack's as tall as it
    // will stand there: dropped by hand it pops open on landing where the
    // screen leaves it room (`toyOnShelf`); else, and tidied away at
    // nightfall, it stays shut.
    const auto b = obj->contentBounds();
    const bool popsOpen = onLanded && jackOpensOn(shelf);
    const float jackH = popsOpen ? ClownFigure::openH : ClownFigure::closedH;
    const engine::Bounds landed{.xMin = b.xMin + x - obj->x,
                                .yMin = toy.kind == ToyKind::clown ? y - jackH : b.yMin + y - obj->y,
                                .xMax = b.xMax + x - obj->x,
                                .yMax = b.yMax + y - obj->y};
    x += clearRightOfBackButton(landed, metrics());
    const double ms = time ? *time : common().setDuration(obj->x, obj->y, x, y, shelfSpeed);
    engine::Handle<engine::Object> handle(obj->shared());
    common().storeTrans(*obj, 1,
                        engine().tweens().to(*obj, {.x = x,
                                                    .y = y,
                                                    .time = ms,
                                                    .ease = engine::Ease::inQuad,
                                                    .onComplete = [this, handle, onLanded](engine::Object&) {
                                                        if (handle.get() == nullptr) {
                                                            return;
                                                        }
                                                        if (onLanded) {
                                                            onLanded();
                                                        }
                                                        advance();
                                                    }}));
}

void BedroomScene::leaveShelf(Toy& toy, Shelf& shelf)
{
    if (shelf.lcont == &toy) {
        toy.isOnSelf = nullptr;
        shelf.lcont = nullptr;
        shelf.occup = shelf.rcont == nullptr ? Occupancy::none : Occupancy::right;
    } else if (shelf.rcont == &toy) {
        toy.isOnSelf = nullptr;
        shelf.rcont = nullptr;
        shelf.occup = shelf.lcont == nullptr ? Occupancy::none : Occupancy::left;
    }
}

void BedroomScene::settleOnFloor(engine::Object& piece, float offA, float offB, std::function<void()> onLanded)
{
    fields(piece).valPosName = "floor";
    const auto b = piece.contentBounds();
    const auto bedB = p_.bedBFront->contentBounds();
    const auto bedG = p_.bedGFront->contentBounds();
    const auto komo = p_.komo->contentBounds();
    const auto rail = p_.rail->contentBounds();
    const float y = piece.y;
    const auto y440 = static_cast<int>(std::floor(y + 440 - b.yMax));
    const auto yRail = static_cast<int>(std::ceil(y + (rail.yMin + 2) - b.yMax));
    const auto between = [&] { return static_cast<float>(engine().random().between(y440, yRail)); };
    float target = y;
    if (b.xMin < bedB.xMax - 4 && b.yMax < 440) {
        target = between();  // over the boy's bed: in front of it
    } else if (b.xMax > bedG.xMin + 5 && b.yMax < 440) {
        target = between();
    } else if (b.xMin < komo.xMax - 10 && b.yMax < komo.yMax + 10) {
        target = 305 + offA;  // at the nightstand
    } else if (b.xMax > rail.xMin && b.yMax > rail.yMin - 2) {
        target = between();  // down at the rail
    } else if (b.xMin >= komo.xMax - 10) {
        target = std::max(p_.edge->contentBounds().yMax - 15 + offB, y);
    }
    engine::Handle<engine::Object> handle(piece.shared());
    common().storeTrans(
        piece, 1,
        engine().tweens().to(piece, {.y = target,
                                     .time = common().setDuration(piece.x, y, piece.x, target, floorSpeed),
                                     .ease = engine::Ease::inQuad,
                                     .onComplete = [this, handle, onLanded](engine::Object&) {
                                         auto* obj = handle.get();
                                         if (obj == nullptr) {
                                             return;
                                         }
                                         common().reorderGroupMulti(&view(), obj, depthList_, p_.rail.get(), Place::bef,
                                                                    std::string("floor"));
                                         advance();
                                         if (onLanded) {
                                             onLanded();
                                         }
                                     }}));
}

void BedroomScene::trainOnRail(Toy& toy)
{
    auto* train = toy.obj.get();
    auto* rail = p_.rail.get();
    if (train == nullptr || rail == nullptr) {
        return;
    }
    common().reorderGroup(&view(), train, rail, Place::aft);
    const auto r = rail->contentBounds();
    const auto t = train->contentBounds();
    const float w = train->width();
    const float xL = r.xMin + w / 2;
    const float xR = r.xMax - w / 2;
    toy.rot = std::abs(train->x - xL) > std::abs(train->x - xR) ? toolkit::Dir::decr : toolkit::Dir::incr;
    float x = train->x;
    if (t.xMin < r.xMin) {
        x = xL;
    } else if (t.xMax > r.xMax) {
        x = xR;
    }
    const float y = r.yMax - train->height() / 2 - 12;
    engine::Handle<engine::Object> handle(train->shared());
    common().storeTrans(
        *train, 1,
        engine().tweens().to(
            *train, {.x = x,
                     .y = y,
                     .time = common().setDuration(train->x, train->y, x, y, 10),
                     .onComplete = [this, handle, &toy, xL, xR](engine::Object&) {
                         if (handle.get() == nullptr) {
                             return;
                         }
                         common().moveXLoop(
                             {.obj = handle, .v1 = xL, .v2 = xR, .spd = 7, .transIndex = 2, .loopFunc = [this, &toy] {
                                  auto* tr = toy.obj.get();
                                  if (tr != nullptr) {
                                      for (int slot : {1, 3, 4}) {
                                          common().cancelTrans(*tr, slot);
                                      }
                                      toy.rot = toy.rot == toolkit::Dir::incr ? toolkit::Dir::decr : toolkit::Dir::incr;
                                      spinWheels(toy);
                                  }
                                  return toolkit::LoopResult::goOn;
                              }});
                         spinWheels(toy);
                         advance();
                     }}));
}

void BedroomScene::spinWheels(Toy& toy)
{
    int slot = 3;
    for (const auto& wheel : toy.wheels) {
        common().rotateInfinitely({.obj = wheel, .spd = 10, .transIndex = slot++, .parentLvl = 1, .dir = toy.rot});
    }
}

// The open jack reaches 175 above the foot of its box, which rests 25.5
// above the shelf's bottom edge: from 4:3 on, the boy's shelf leaves no room
// for its head under the top of the screen, and from 16:10 on the girl's
// neither.
bool BedroomScene::jackOpensOn(const Shelf& shelf)
{
    constexpr float boxRest = 25.5F;
    return shelf.img->contentBounds().yMax - boxRest - ClownFigure::openH >= metrics().topEdge;
}

// Shut, or shutting if it was open or popping; a shut jack shakes its box.
void BedroomScene::rattleJack()
{
    Toy& toy = toyOf(ToyKind::clown);
    if (toy.state == JackState::opening) {
        toy.state = JackState::open;  // turned back from where it has got to
    }
    if (toy.state == JackState::open) {
        toggleJack(true);
        return;
    }
    if (toy.state == JackState::close) {
        common().rotateLoop(
            {.obj = toy.obj, .v1 = -4, .v2 = 4, .spd = 6, .transIndex = 2, .times = 10, .restoreToRot = 0});
    }
}

void BedroomScene::toggleJack(bool forceClose)
{
    Toy& toy = toyOf(ToyKind::clown);
    auto* group = toy.obj.get();
    auto* jack = toy.jack.get();
    if (group == nullptr || jack == nullptr) {
        return;
    }
    auto& c = common();
    const bool opening = toy.state == JackState::close && !forceClose;
    if (!opening && toy.state != JackState::open) {
        return;
    }
    toy.state = opening ? JackState::opening : JackState::closing;
    if (!opening) {
        c.cancelTrans(*group, 4);
    }
    c.rotateLoop({.obj = group, .v1 = -3, .v2 = 3, .spd = 6, .transIndex = 2});
    engine::Handle<engine::Object> handle(group->shared());
    const float scale = opening ? 1 : ClownFigure::closeScale;
    auto done = [this, handle, opening](engine::Object&) {
        auto* g = handle.get();
        if (g == nullptr) {
            return;
        }
        Toy& t = toyOf(ToyKind::clown);
        common().cancelTrans(*g, 2);
        g->rotation = 0;
        t.state = opening ? JackState::open : JackState::close;
        if (opening) {
            common().moveYLoop({.obj = t.jack,
                                .v1 = ClownFigure::openY,
                                .v2 = ClownFigure::openY + 5,
                                .spd = 1,
                                .transIndex = 4,
                                .parentLvl = 1});
        }
    };
    c.storeTrans(*group, 3,
                 c.improvedTrans().to(*jack, {.y = opening ? ClownFigure::openY : ClownFigure::closeY,
                                              .xScale = scale,
                                              .yScale = scale,
                                              .transition = "outBounce",
                                              .time = 700,
                                              .onComplete = done}));
}

}  // namespace tam::levels::bedroom
