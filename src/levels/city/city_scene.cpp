// The city on the level frame: what is built and stacked at create, the sun
// and its sky, the words and sounds, the idle list, what a hide and the
// destroy add, and the celebration's photos.

#include "levels/city/city_scene.hpp"

#include "levels/frame/bodies.hpp"

namespace tam::levels::city {

namespace {

// The names in order of play. The taxi comes last here but second in the stacking and the depth
// list below, so the two orders must not be mixed up.
const toolkit::OrderTable pieceOrder{"sun",         "backBuild1",  "backBuild2", "backBuild3", "frontBuild1",
                                     "frontBuild2", "frontBuild3", "girl",       "boy",        "light",
                                     "schoolBus",   "fireTruck",   "ambulance",  "truck",      "taxi"};

constexpr LevelValues values{.mDropIndexFromEnd = 2, .firstIdleDelay = 10000, .idleMinDivisor = 1.3};

// Serves both as the sky's first alpha and as the dimmest value given to sunTouch, so the first
// touch starts from the brightness already on screen.
constexpr float skyDimmest = 0.5F;
constexpr float sunRegionBottom = 170;

using sound::TouchMoment;
using H = engine::Handle<engine::Object>;

}  // namespace

CityScene::CityScene(navigation::Navigation& nav)
    : LevelScene(nav, "city", pieceOrder, values), figures_(art()), drive_(nav.common(), liveOrder(), {}, {})
{
}

Cover CityScene::bookCover()
{
    return {.figure = figures_.cover(), .placement = {.y = -3, .sc = 0.42F}};
}

void CityScene::buildLevel()
{
    buildStreet();
    buildRows();
    buildSun();
    buildScooters();
    buildKids();
    buildLight();
    buildVehicles();
    drive_.setup(driveOptions(), driveHooks());
    wireDriveLayers();
    // Needs the groups that the builders above have made: a builder moved below this call would
    // leave it an empty pointer to insert.
    stackLevel();

    // The same order as the vehicles' inserts in stackLevel, so the list starts out matching the
    // drawing order. A change in one belongs in the other too.
    for (const VehicleKind k : {VehicleKind::schoolBus, VehicleKind::taxi, VehicleKind::fireTruck,
                                VehicleKind::ambulance, VehicleKind::truck}) {
        vehicleDepthList_.emplace_back(std::shared_ptr<engine::Object>(vehicle(k).fig.group));
    }
    std::vector<IdleEntry> idle;
    for (const VehicleKind k : {VehicleKind::schoolBus, VehicleKind::taxi, VehicleKind::fireTruck,
                                VehicleKind::ambulance, VehicleKind::truck}) {
        idle.push_back({.obj = H(std::shared_ptr<engine::Object>(vehicle(k).fig.group))});
    }
    setIdleList(std::move(idle));
}

void CityScene::stackLevel()
{
    engine::Group& v = view();
    // Runs from back to front, since what goes in later is drawn over what is already there: the
    // road lies over both rows of houses, and the light and the scooters over the road.
    for (const GroupPtr& g : {background_,
                              skyline_,
                              backPavement_,
                              backBuild1_.group,
                              backBuild2_.group,
                              backTrees1_,
                              backTrees2_,
                              middlePavement_,
                              frontBuild1_.group,
                              frontBuild2_.group,
                              frontTrees1_,
                              frontTrees2_,
                              road_,
                              grassBack_,
                              ledgeBack_,
                              grassFr_,
                              kolones_,
                              pavem_,
                              ledgeFr_,
                              light_.group,
                              light_.top.group,
                              girlScooter_.fig.group,
                              boyScooter_.fig.group}) {
        v.insert(g);
    }
    // The pieces leave their rows for their start spots, back row first.
    for (BuildingPiece& p : pieces_) {
        initBuildingPiece(p);
    }
    // The children go in after the scooters and so stand in front of them; the vehicles follow and
    // pass before both.
    for (const GroupPtr& g : {girl_.group, sun_.group, boy_.group}) {
        v.insert(g);
    }
    for (const VehicleKind k : {VehicleKind::schoolBus, VehicleKind::taxi, VehicleKind::fireTruck,
                                VehicleKind::ambulance, VehicleKind::truck}) {
        v.insert(vehicle(k).fig.group);
    }
    fields(v).myName = "screenGroup";
}

void CityScene::buildSun()
{
    const toolkit::Metrics& m = metrics();
    background_ = figures_.sky();
    background_->alpha = skyDimmest;
    // A tiled row rather than two panels that recur every two screen
    // widths: two pairs cover a 5:3 screen, and a wider one showed bare sky.
    skyline_ = figures_.skylineRow(157);

    sun_ = sunFigure(common(), true);
    engine::Group& s = *sun_.group;
    // Puts the sun's top one unit below the visible edge: a figure 120 high would have its centre
    // 61 down. The physics body is added afterwards, with the sun already in place.
    s.setPosition(400, m.topEdge + s.height() / 2 + 1);
    engine().physics().addBody(s, {.fixtures = {standardFixture(engine::Circle{.radius = 55}, defaultFilter)},
                                   .linearDamping = 1,
                                   .angularDamping = 0.1F});
    // Starts from an empty list, so this is the one region set here: the full width, from the top
    // edge down to 170. onSunTouch passes a lowY 100 further down, at 270.
    fields(s).valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, sunRegionBottom);
    common().initObject(s, "sun");
}

bool CityScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r = sunTouch(e,
                           {.sun = sun_,
                            .sky = background_.get(),
                            .dimmest = skyDimmest,
                            .lowY = sunRegionBottom + 100,
                            .glow = {.minSc = 0.7F, .maxSc = 0.9F, .speed = 2, .slot = 1}},
                           autoAdvance_);
    // A release that sunTouch answers with 1 or more brings in the back row. Alpha alone is not
    // enough of a test, as it is still 0 during the delay of 500; the check on transition 1 keeps
    // a second release in that time from starting the fade again.
    if (released(e) && r >= 1 && backBuild1_.group->alpha == 0 && !common().transActive(backBuild1_.group.get(), 1)) {
        common().gradualAlpha({.obj = backBuild1_.group, .v1 = 1, .dur = 1300, .del = 500, .transIndex = 1});
    }
    return taken(e, r);
}

void CityScene::firstShowWiring()
{
    drive_.listen();
    listen(*sun_.group, [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onSunTouch(e); });
    for (Kid* k : {&girl_, &boy_}) {
        listen(*k->group,
               [this, k](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onKidTouch(*k, e); });
    }
    for (CityVehicle& v : vehicles_) {
        // The handler keeps this address, which holds because vehicles_ is a fixed array inside
        // the scene. A container that moved its elements would leave the handler with a dangling
        // pointer; the same goes for pieces_ below.
        CityVehicle* p = &v;
        listen(*v.fig.group,
               [this, p](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onVehicleTouch(*p, e); });
    }
    listen(*light_.top.group,
           [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onLightHeadDrop(e); });
    listen(*light_.group,
           [this](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onDriveControlTouch(e); });
    for (BuildingPiece& p : pieces_) {
        BuildingPiece* piece = &p;
        listen(*p.group, [this, piece](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
            return onPieceTouch(*piece, e);
        });
    }
}

void CityScene::loadLevelSounds()
{
    const sound::SoundOptions silent{.onTouch = TouchMoment::never};
    word(*sun_.group, "sun");
    sound(*sun_.group, "sun", 1);
    engine::Group& building = *frontBuild1_.group;
    word(building, "building", {.interval = 8});
    sound(building, "building", 1);
    // frontBuild1_ is the source that the other rows and the loose pieces copy, so its word and
    // sound must be set before these calls, and it is left out of the list.
    for (engine::Group* g : {frontBuild2_.group.get(), backBuild1_.group.get(), backBuild2_.group.get()}) {
        clone(*g, building);
    }
    for (BuildingPiece& p : pieces_) {
        clone(*p.group, building);
    }
    const double names = common().settings.tavoMipInterval;
    word(*girl_.group, "tavo", {.interval = names});
    word(*boy_.group, "mip", {.interval = names});
    word(*girlScooter_.fig.group, "scooter", {.onTouch = TouchMoment::never, .interval = 15});
    sound(*girlScooter_.fig.group, "scooter", 1);
    word(*light_.top.group, "light", {.interval = 15});
    sound(*light_.top.group, "light_top", 1);
    sound(*light_.group, "light", 1, silent);
    sound(*light_.group, "light", 2, silent);
    for (CityVehicle& v : vehicles_) {
        word(*v.fig.group, v.name);
        sound(*v.fig.group, v.name, 1);
    }
    sound(*road_, "horn", 1, {.onTouch = TouchMoment::never, .volume = 0.8});
    sound(*road_, "horn", 2, {.onTouch = TouchMoment::never, .volume = 0.8});
    // The street's hum, last.
    sound(*background_, "backSound", 1, {.onTouch = TouchMoment::never, .loops = -1, .volume = 0.4, .fadeIn = 2000});
    // No touch starts the hum, so it is started here; it loops without end and fades in over 2000.
    sounds().playSounds(fields(*background_).sounds, sound::SoundKind::sound, 1);
}

void CityScene::levelWillHide()
{
    // Cleared before the stop, so whatever the drive calls while stopping already finds the scene
    // marked as hidden. levelDidShow sets it again.
    sceneShown_ = false;
    drive_.stop();
}

void CityScene::levelDestroy()
{
    // Listening, ride and timers end first, so that none of them calls into the scene after the
    // pointers below are dropped.
    drive_.stopListening();
    drive_.cancelRide();
    scooterBoostTimer_.cancel();
    girlScooter_.delayTimer.cancel();
    boyScooter_.delayTimer.cancel();
    vehicleDepthList_.clear();
    girlScooter_.kid = nullptr;
    boyScooter_.kid = nullptr;
    parked_ = nullptr;
}

// False for null and for an object the registry does not know, as well as for a piece not yet in
// its place.
bool CityScene::placed(const engine::Object* obj)
{
    const toolkit::SceneObject* f = obj != nullptr ? common().objects().find(obj) : nullptr;
    return f != nullptr && f->corrPos == true;
}

navigation::CompletionItems CityScene::completionItems()
{
    // Builds new figures and leaves those on the street alone. A vehicle's body is centred at
    // minus its size, so x and y roughly undo that at the drawn scale: the fire truck, 375 by 279
    // at 0.2, would need 75 and 55.8, and gets 76 and 55.
    return {
        {figures_.vehicle(VehicleKind::fireTruck).group, {.x = 76, .y = 55, .sc = 0.2F}},
        {image("city_building_white.jpg", 160, 180), {.sc = 0.27F}},
        {figures_.vehicle(VehicleKind::truck).group, {.x = 73, .y = 30, .sc = 0.15F}},
        {figures_.vehicle(VehicleKind::ambulance).group, {.x = 73, .y = 50, .sc = 0.21F}},
        {figures_.vehicle(VehicleKind::schoolBus).group, {.x = 73, .y = 30, .sc = 0.15F}},
        {figures_.cover(), {.y = -5, .sc = 0.88F}},
    };
}

BuildingPiece& CityScene::piece(const std::string& name)
{
    for (BuildingPiece& p : pieces_) {
        if (p.name == name) {
            return p;
        }
    }
    // An unknown name gives the first piece, since a reference has to name something; a caller who
    // is unsure can compare the name.
    return pieces_.front();
}

}  // namespace tam::levels::city
