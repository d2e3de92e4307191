// The eight animals as pieces: their touch rectangles, bodies and bands, the
// drop handler, settling into the band (with a leap for the back row), the
// two depth rows, and the spacing that keeps the front row off one line.

#include "levels/frame/bodies.hpp"
#include "levels/frame/touch_rects.hpp"
#include "levels/jungle/jungle_scene.hpp"

namespace tam::levels::jungle {

using engine::TouchPhase;
using toolkit::DropResult;

namespace {

// The speeds chain off one another, so a change to the first scales them all: 0.4 * 8.7 = 3.48 for
// the middle row, 2.784 for the lion and about 2.45 for the elephant. 3.48 is also the speed
// wireDriveLayers gives the front ground and the middle grass, which keeps the front-row animals
// in step with them.
constexpr double middleSpeed = 0.4 * Figures::baseMoveSpeed;
constexpr double lionSpeed = 0.8 * middleSpeed;
constexpr double elephantSpeed = 0.88 * lionSpeed;

struct AnimalTraits {
    Animal kind;
    const char* name;
    bool include;  // the rectangles are where a drag may begin; else where it may not
    std::vector<TouchRect> rects;
    toolkit::RectInset inset;
    // The band in which the animal comes to rest. Equal values, as for the elephant's 172, pin it
    // to a single line.
    float minY, maxY;
    double speed;
    // Chooses the depth row in sortAnimalDepth and also whether a drop is followed by spaceAnimal.
    bool frontRow;
    // y grows downwards, so a greater y is lower on the screen. Without a value there is no leap
    // and leapTo is not read.
    std::optional<float> leapAbove;  // leap first when y is greater
    float leapTo;
    double fallSpeed;
    bool bounce;
};

// The rows must stand in the order of the Animal values, because traitsOf looks them up by
// position while buildAnimals goes by each row's kind. The vectors rule out a constexpr table, so
// it is built once, on the first call.
const std::array<AnimalTraits, animalCount>& traitsTable()
{
    static const std::array<AnimalTraits, animalCount> table{{
        {Animal::elephant,
         "elephant",
         false,
         {{-156, -22.5F, 38, 35}, {-132.5F, 62.5F, 85, 145}, {63.5F, 97.5F, 57, 65}},
         {40, -20, 35, -25},
         172,
         172,
         elephantSpeed,
         false,
         260,
         128,
         25,
         false},
        {Animal::rhino,
         "rhino",
         false,
         {{130, 37, 80, 94}, {-18.5F, 65, 53, 50}},
         {90, -110, 40, -5},
         180,
         220,
         elephantSpeed,
         false,
         260,
         130,
         30,
         false},
        {Animal::giraffe,
         "giraffe",
         false,
         {{22.5F, -100, 105, 90}},
         {40, -50, 120, -10},
         235,
         292,
         middleSpeed,
         true,
         std::nullopt,
         0,
         15,
         false},
        {Animal::zebra,
         "zebra",
         true,
         {{-123, -147.5F, 142, 85}, {-112, -55, 126, 100}, {-10, -20, 140, 110}, {-13, 89, 100, 108}},
         {120, -80, 50, -10},
         220,
         300,
         middleSpeed,
         true,
         std::nullopt,
         0,
         15,
         true},
        {Animal::lion,
         "lion",
         true,
         {{12.5F, 10, 185, 140}, {122.5F, -122.5F, 175, 165}},
         {90, -110, 80, -5},
         240,
         250,
         lionSpeed,
         false,
         270,
         135,
         20,
         true},
        {Animal::gorilla,
         "gorilla",
         false,
         {},
         {100, -60, 80, -60},
         220,
         300,
         middleSpeed,
         true,
         std::nullopt,
         0,
         15,
         false},
        {Animal::croc,
         "croc",
         false,
         {},
         {130, -160, 10, -10},
         303,
         390,
         middleSpeed,
         true,
         std::nullopt,
         0,
         15,
         false},
        {Animal::tiger, "tiger", false, {}, {90, -110, 80, -5}, 240, 250, lionSpeed, false, 250, 125, 25, true},
    }};
    return table;
}

// Converts each part to a handle on the base Object and leaves the unused places of the six as
// default handles; a seventh part would not compile. The order of the arguments matters, since
// settled reads the tiger's tail as parts[1].
template <class... T>
std::array<engine::Handle<engine::Object>, 6> partsOf(const std::shared_ptr<T>&... p)
{
    return {engine::Handle<engine::Object>(std::shared_ptr<engine::Object>(p))...};
}

const AnimalTraits& traitsOf(Animal a)
{
    return traitsTable().at(static_cast<std::size_t>(a));
}

}  // namespace

// Has to run before wireDriveLayers, which reads each piece's group and moveSpeed when it
// registers the drifters. Within the loop the figure must be complete before its size and content
// bounds are taken, because both the start position and the body derive from them.
void JungleScene::buildAnimals()
{
    const toolkit::Metrics& m = common().metrics;
    for (const AnimalTraits& s : traitsTable()) {
        AnimalPiece& a = animals_.at(static_cast<std::size_t>(s.kind));
        a.kind = s.kind;
        switch (s.kind) {
        case Animal::zebra: {
            Zebra z = figures_.zebra();
            a.group = z.group;
            a.parts = partsOf(z.head, z.earLeft, z.earRight);
            break;
        }
        case Animal::giraffe: {
            Giraffe g = figures_.giraffe();
            a.group = g.group;
            a.parts = partsOf(g.neck, g.head, g.tail);
            break;
        }
        case Animal::croc: {
            Croc c = figures_.croc();
            a.group = c.group;
            a.parts = partsOf(c.head);
            break;
        }
        case Animal::gorilla: {
            Gorilla g = figures_.gorilla();
            a.group = g.group;
            a.parts = partsOf(g.upper, g.leftArm, g.leftForearm, g.rightArm, g.rightForearm, g.head);
            break;
        }
        case Animal::lion: {
            Lion l = figures_.lion();
            a.group = l.group;
            a.parts = partsOf(l.head);
            break;
        }
        case Animal::tiger: {
            Tiger t = figures_.tiger();
            a.group = t.group;
            a.parts = partsOf(t.head, t.tail);
            break;
        }
        case Animal::elephant: {
            Elephant e = figures_.elephant();
            a.group = e.group;
            a.parts = partsOf(e.head);
            a.trunk = e.trunk;
            break;
        }
        case Animal::rhino: {
            Rhino r = figures_.rhino();
            a.group = r.group;
            a.parts = partsOf(r.head);
            break;
        }
        }
        engine::Group& g = *a.group;
        toolkit::SceneObject& f = fields(g);
        // The gorilla, croc and tiger have no rectangles, and for them both lists stay as they
        // were. For the others the include flag decides which of the two lists is filled, so no
        // animal gets both.
        const auto rects = touchRects(engine(), g, s.rects);
        if (!rects.empty()) {
            (s.include ? f.includeRects : f.excludeRects) = rects;
        }
        // The legs image is centred at y 90 and 128 high, so it ends at 154. The hidden 5 by 5
        // foot ends at 150, a little inside it, and stands in for the whole group as the lower
        // bound.
        if (s.kind == Animal::gorilla) {
            auto foot = engine().newRect(5, 5);
            foot->setPosition(32.5F, 147.5F);
            foot->isVisible = false;
            g.insert(2, foot);
            f.bottomBoundObject = handleOf(foot);
        }
        if (s.kind == Animal::croc) {
            f.bottomBoundOffset = 5;
        }
        const float w = g.width();
        const float h = g.height();
        // Where h / 2 + 10 is used, a group centred on its origin starts with its upper edge 10
        // below the top of the screen; w / 2 + 10 does the same at the sides. Some animals share a
        // start place, such as the lion and the rhino.
        switch (s.kind) {
        case Animal::zebra:
            g.setPosition(250, m.topEdge + h / 2 + 10);
            break;
        case Animal::giraffe:
        case Animal::croc:
            g.setPosition(m.fullW - w / 2 - 10, m.topEdge + 180);
            break;
        case Animal::gorilla:
            g.setPosition(550, m.topEdge + 180);
            break;
        case Animal::lion:
        case Animal::rhino:
            g.setPosition(w / 2 + 10, m.topEdge + h / 2 + 10);
            break;
        case Animal::tiger:
            g.setPosition(m.halfW, m.topEdge + h / 2 + 10);
            break;
        case Animal::elephant:
            g.setPosition(m.fullW - w / 2 - 10, m.topEdge + h / 2 + 10);
            break;
        }
        const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(g, s.inset);
        const engine::FixtureParams fixture = standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter);
        engine().physics().addBody(
            g, {.fixtures = {fixture}, .isFixedRotation = true, .linearDamping = 1, .angularDamping = 0.1F});
        f.valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
        a.minY = s.minY;
        a.maxY = s.maxY;
        a.moveSpeed = s.speed;
        common().initObject(g, s.name);
    }
}

// Returns false only for a touch that begins and is refused. dragPiece comes first so that it sees
// each phase, even when the group is already gone. Only an ended or cancelled touch with result 1
// goes on to settle the animal.
bool JungleScene::onAnimalTouch(AnimalPiece& a, toolkit::SceneObject& f, const engine::TouchEvent& e)
{
    const int r = dragPiece(e);
    engine::Group* g = a.group.get();
    if (g == nullptr || g->isRemoved()) {
        return true;
    }
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        if (a.trunk) {
            a.trunk->pause();
        }
        return true;
    }
    if ((e.phase != TouchPhase::ended && e.phase != TouchPhase::cancelled) || r != 1) {
        return true;
    }
    // The zebra is sorted here, at the y where it was let go, because fallAnimal leaves it out.
    // The others are sorted there, at the y where they will rest.
    if (a.kind == Animal::zebra) {
        sortAnimalDepth(a);
    }
    settleAnimal(a);
    // Spacing comes after settling because its callback settles the animal again from the shifted
    // position.
    if (traitsOf(a.kind).frontRow) {
        spaceAnimal(a);
    }
    startIdle(a);
    // The glow is for the animal whose drop name heads the order table; the test for empty guards
    // front().
    if (!orderTable().empty() && orderTable().front() == f.myDropName) {
        drive_.helpGlow(true);
    }
    return true;
}

// Brings a dropped animal into its band. An elephant let go at y 300 is below 260, so it leaps to
// 128 and then falls to 172; one let go at 200 goes straight to fallAnimal and moves up to 172.
void JungleScene::settleAnimal(AnimalPiece& a)
{
    const AnimalTraits& s = traitsOf(a.kind);
    engine::Group& g = *a.group;
    // The clamp keeps the input within 180 to 220, so a rhino at y 240 counts as 220 and gets the
    // lion's speed. The layers hold their own speed for the drifter, so both copies are set
    // together.
    auto rhinoSpeed = [&](float y) {
        a.moveSpeed = toolkit::Common::twoDistMatch(std::clamp(y, a.minY, a.maxY), 180, 220, elephantSpeed, lionSpeed);
        drive_.layers().setSpeed(g, a.moveSpeed);
    };
    if (a.kind == Animal::rhino) {
        rhinoSpeed(g.y);
    }
    if (s.leapAbove && g.y > *s.leapAbove) {
        engine::TweenParams tp{
            .y = s.leapTo, .time = common().setDuration(0, g.y, 0, s.leapTo, 45), .ease = engine::Ease::outQuad};
        // The callback keeps a reference to the piece, so the pieces must stay where they are in
        // memory while a tween is pending. fallAnimal then reads y afresh, from the top of the
        // leap.
        tp.onComplete = [this, &a](engine::Object& /*obj*/) { fallAnimal(a); };
        common().storeTrans(g, 1, engine().tweens().to(g, tp));
        return;
    }
    fallAnimal(a);
}

void JungleScene::fallAnimal(AnimalPiece& a)
{
    const AnimalTraits& s = traitsOf(a.kind);
    engine::Group& g = *a.group;
    // The clamp works both ways: with the zebra's band of 220 to 300, a drop at 150 falls to 220,
    // one at 340 rises to 300 and one at 260 stays.
    const float rest = std::clamp(g.y, a.minY, a.maxY);
    // A leap changes where the rhino rests, so its speed is worked out again. Dropped at 265 it
    // first gets the speed for 220, but it leaps to 130 and rests at 180, which calls for the
    // elephant's speed.
    if (a.kind == Animal::rhino) {
        a.moveSpeed = toolkit::Common::twoDistMatch(rest, 180, 220, elephantSpeed, lionSpeed);
        drive_.layers().setSpeed(g, a.moveSpeed);
    }
    // The sort has to see the resting y, so the group is put there for the moment and then set
    // back; otherwise the tween below would have no distance to cover.
    if (a.kind != Animal::zebra) {
        const float y = g.y;
        g.y = rest;
        sortAnimalDepth(a);
        g.y = y;
    }
    engine::TweenParams tp{
        .y = rest, .time = common().setDuration(0, g.y, 0, rest, s.fallSpeed), .ease = engine::Ease::inQuad};
    tp.onComplete = [this, &a, rest](engine::Object& /*obj*/) { settled(a, rest); };
    common().storeTrans(g, 1, engine().tweens().to(g, tp));
}

// Runs when the fall ends. Animals without a bounce are sorted once more and are done; the others
// bob between the resting line and 15 above it, and for the tiger the end of the bobbing also
// completes the level.
void JungleScene::settled(AnimalPiece& a, float restY)
{
    const AnimalTraits& s = traitsOf(a.kind);
    engine::Group* g = a.group.get();
    if (!s.bounce) {
        sortAnimalDepth(a);
        if (a.kind == Animal::gorilla) {
            animateGorilla(a);
        }
        return;
    }
    const bool tiger = a.kind == Animal::tiger;
    common().moveYLoop(
        {.obj = g,
         .v1 = restY,
         .v2 = restY - 15,
         .spd = 12,
         .transIndex = 1,
         .func =
             [this, &a, restY, tiger] {
                 // This runs long after the drop, so the group is looked up again and may be gone.
                 engine::Group* grp = a.group.get();
                 if (grp == nullptr) {
                     return;
                 }
                 if (tiger) {
                     common().rotateLoop(
                         {.obj = a.parts[1], .v1 = -20, .v2 = 10, .spd = 3, .transIndex = 4, .parentLvl = 1});
                 }
                 // Ends the bob on the resting line, wherever the loop left the animal. It uses
                 // transition index 1, as the leap, the fall and the loop do.
                 engine::TweenParams tp{
                     .y = restY, .time = 80, .ease = tiger ? engine::Ease::outQuad : engine::Ease::inQuad};
                 common().storeTrans(*grp, 1, engine().tweens().to(*grp, tp));
                 if (tiger) {
                     levelCompleted();
                 }
             },
         .times = 10});
    // Runs as soon as the loop has been started, not after its ten rounds.
    sortAnimalDepth(a);
}

// Reorders the whole row the animal belongs to, itself included, against a fixed neighbour:
// treeType4a_ for the front row and backTrees2_ for the back row. The two rows therefore never mix
// in one sort.
void JungleScene::sortAnimalDepth(AnimalPiece& a)
{
    engine::Group* g = a.group.get();
    if (g == nullptr || g->isRemoved()) {
        return;
    }
    const bool front = traitsOf(a.kind).frontRow;
    toolkit::ObjectList row;
    for (AnimalPiece& other : animals_) {
        if (traitsOf(other.kind).frontRow == front) {
            row.emplace_back(other.group);
        }
    }
    common().reorderGroupMulti(&view(), g, row, front ? treeType4a_.get() : backTrees2_.get(), toolkit::Place::aft);
}

// The rules cover each ordered pair of the four front-row animals, 4 * 3 = 12. A pair's values
// depend on which one was dropped: zebra near giraffe uses -120 to 125, giraffe near zebra -120 to
// 155. One drop can match up to three rules, one for each neighbour already placed.
void JungleScene::spaceAnimal(AnimalPiece& a)
{
    struct Rule {
        Animal dropped, neighbour;
        double dist, dxMin, dxMax;
        bool onScreen;
    };
    static constexpr std::array<Rule, 12> rules{{
        {Animal::zebra, Animal::giraffe, 30, -120, 125, true},
        {Animal::zebra, Animal::croc, 30, -120, 125, true},
        {Animal::zebra, Animal::gorilla, 50, -155, 190, true},
        {Animal::giraffe, Animal::zebra, 30, -120, 155, false},
        {Animal::giraffe, Animal::croc, 30, -120, 155, false},
        {Animal::giraffe, Animal::gorilla, 50, -130, 170, false},
        {Animal::croc, Animal::zebra, 30, -120, 170, true},
        {Animal::croc, Animal::giraffe, 30, -120, 155, true},
        {Animal::croc, Animal::gorilla, 50, -130, 170, true},
        {Animal::gorilla, Animal::zebra, 50, -120, 155, false},
        {Animal::gorilla, Animal::croc, 50, -185, 120, false},
        {Animal::gorilla, Animal::giraffe, 70, -130, 50, false},
    }};
    for (const Rule& r : rules) {
        AnimalPiece& n = animal(r.neighbour);
        if (r.dropped != a.kind || !placed(n.group.get())) {
            continue;
        }
        // A shift may carry the animal out of its band, so the callback settles it again. It calls
        // settleAnimal and not spaceAnimal, so the rules are not applied a second time.
        common().moveYUpOrDown(a.group, n.group, r.dist, r.dxMin, r.dxMax, 15, r.onScreen, 1,
                               [this, &a] { settleAnimal(a); });
    }
}

}  // namespace tam::levels::jungle
