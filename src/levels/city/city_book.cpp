/*
 * Lists the pages of a picture-word book and draws the street under them. pageTable gives each
 * page its figure as a callable that builds new art from figures_ when it is called. These
 * callables keep pointers into the book, so they must not outlive it. houses assembles the one
 * figure made of several buildings, and buildDecor lays the strips along the bottom edge.
 */
#include "levels/city/city_book.hpp"

#include "levels/frame/traffic_light_page.hpp"

namespace tam::levels::city {

namespace {

const ReactionSpec shake{.kind = Reaction::shake, .v1 = -8, .v2 = 8, .spd = 12, .times = 5};
const ReactionSpec pulse{.kind = Reaction::pulse, .v1 = 0.9, .v2 = 1, .spd = 4};

}  // namespace

CityBook::CityBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "city book"), figures_(art())
{
}

std::vector<PageSpec> CityBook::pageTable()
{
    const toolkit::Metrics& m = metrics();
    const float halfW = m.halfW;
    const bool sv = swedish();
    const Figures* f = &figures_;
    // A vehicle hangs by its body's bottom-right corner; moved by its size it
    // stands centred on its origin.
    auto centred = [f](VehicleKind k, float lift = 0) {
        return [f, k, lift] {
            Vehicle v = f->vehicle(k);
            // The body's centre lies at minus its width and height, so the taxi's goes from (-291,
            // -230) to (0, -1): a lift of 1 leaves it one unit above the origin.
            return shifted(v.group, v.width, v.height - lift);
        };
    };
    const float vehicleY = 155;
    return {
        onePage({.figure = centred(VehicleKind::taxi, 1),
                 .x = halfW,
                 .y = vehicleY,
                 .english = "taxi",
                 .swedish = "taxi",
                 .reaction = {.kind = Reaction::spin, .spd = 35},
                 .wordKey = "taxi",
                 .soundKey = "taxi"}),
        onePage({.figure = centred(VehicleKind::truck),
                 .x = halfW,
                 .y = vehicleY,
                 .english = "truck",
                 .swedish = "lastbil",
                 .reaction = pulse,
                 .wordKey = "truck",
                 .soundKey = "truck"}),
        onePage({.figure = centred(VehicleKind::ambulance),
                 .x = halfW,
                 .y = vehicleY,
                 .english = "ambulance",
                 .swedish = "ambulans",
                 .reaction = pulse,
                 .wordKey = "ambulance",
                 .soundKey = "ambulance"}),
        onePage({.figure = centred(VehicleKind::schoolBus),
                 .x = halfW,
                 .y = vehicleY,
                 .english = "school bus",
                 .swedish = "skolbuss",
                 .reaction = {.kind = Reaction::shake, .v1 = -10, .v2 = 10, .spd = 7, .times = 4},
                 .wordKey = "schoolBus",
                 .soundKey = "schoolBus"}),
        onePage(trafficLightPage(art(), halfW - 80, m.botEdge - 37, sv)),
        onePage({.figure = [f] { return f->scooter(Rider::boy).group; },
                 .x = halfW,
                 .y = 215,
                 .english = "scooter",
                 .swedish = "sparkcykel",
                 .reaction = shake,
                 .wordKey = "scooter",
                 .soundKey = "scooter"}),
        onePage({.figure = [this] { return houses(); },
                 .x = halfW,
                 .y = 170,
                 .english = "buildings",
                 .swedish = "byggnader",
                 // Higher in Swedish, whose two g reach down to the railing's
                 // posts at 22:9.
                 .offY = sv ? -44.0F : -30.0F,
                 .reaction = shake,
                 .wordKey = "buildings",
                 .soundKey = "building"}),
        onePage({.figure = centred(VehicleKind::fireTruck),
                 .x = halfW,
                 .y = vehicleY,
                 .english = "fire truck",
                 .swedish = "brandbil",
                 .reaction = {.kind = Reaction::wobble, .v1 = -9, .v2 = 9, .spd = 10, .decr = 3},
                 .wordKey = "fireTruck",
                 .soundKey = "fireTruck"}),
    };
}

GroupPtr CityBook::houses()
{
    auto row = art().engine().newGroup();
    // The step of 160 equals the width of a front house, so the walls meet: red covers 20 to 180
    // and yellowB 180 to 340.
    for (const auto& [kind, x] : {std::pair{FrontHouse::red, 100.F},
                                  {FrontHouse::yellowB, 260.F},
                                  {FrontHouse::white, 420.F},
                                  {FrontHouse::green, 580.F}}) {
        House h = figures_.front(kind, x, 100);
        if (kind == FrontHouse::green) {
            // Brings the green house from 178 to 208, a factor of about 1.17. Picture and shadow
            // are both anchored at the bottom, so they grow upwards from the same ground line;
            // scaling one alone would leave the shadow at another height than its wall.
            const float stretch = 208 / h.height;
            h.picture->yScale = stretch;
            h.shadow->yScale = stretch;
        }
        row->insert(h.group);
    }
    // Centred on its origin: from x 20 to 660 and from 320 above the line.
    shifted(row, -340, 60);
    // Scaled about the origin after the shift, so the row stays centred: 640 by 320 becomes 544 by
    // 272.
    row->setScale(0.85F);
    return row;
}

void CityBook::buildDecor()
{
    const toolkit::Metrics& m = metrics();
    const float y = m.botEdge - 52;
    auto grass = figures_.grass(y);
    auto columns = figures_.columns(y);
    // Replaces the default of columns(), 34 below the grass line; the pavement's default of 32 is
    // replaced in the same way.
    columns->y = y + 35;
    auto pavement = figures_.pavement(y, false);
    pavement->y = y + 30;
    auto ledge = figures_.ledge(y + 25);
    // Later strips are drawn over earlier ones: the pavement, whose top is at y + 30, covers the
    // columns' feet at y + 35, and the ledge, from y + 25 to y + 37, covers the seam.
    for (const GroupPtr& g : {grass, columns, pavement, ledge}) {
        view().insert(g);
    }
}

}  // namespace tam::levels::city
