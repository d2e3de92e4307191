// The two pieces of scenery that run by frame counts: the roller coaster,
// whose two cars ride the track painted on the background, placed every
// frame from the track table, and the chaser light, a lamp that runs along
// the bulbs of the tent's front while a won round hands out its toy.

#include "levels/theme_park/shapes.hpp"
#include "levels/theme_park/theme_park_scene.hpp"

namespace tam::levels::theme_park {

namespace {
constexpr float lampSize = 54;
constexpr float lampRise = 96;  // above the tent's middle
constexpr int lampFrames = 4;   // lit for two, dark for two, then one bulb on
}  // namespace

void ThemeParkScene::buildCoaster()
{
    const Figures f = figures();
    auto background = f.back();
    p_.background = background;
    hold(background);
    // Inside the picture's group, so they scale and move with it.
    auto car1 = f.coaster(1, background->x);
    auto car2 = f.coaster(2, background->x);
    background->insert(car1);
    background->insert(car2);
    p_.coaster1 = car1;
    p_.coaster2 = car2;
}

void ThemeParkScene::buildChaserLight()
{
    auto lamp = figures().own("park_red_light.png", lampSize, lampSize);
    ChaserLight& light = p_.redlight;
    // Six bulbs 50 apart, then four 52 apart after a wider gap at the middle.
    float x = p_.tent->contentBounds().xMin + lampSize / 2 + 10;
    for (std::size_t i = 0; i < light.coordX.size(); ++i) {
        light.coordX.at(i) = x;
        x += i < 5 ? 50 : i == 5 ? 54 : 52;
    }
    light.currPos = 11;
    lamp->setPosition(light.coordX.at(10), Layout::tentY - lampRise);
    lamp->alpha = 0;
    common().createTransitions(*lamp);
    fields(*lamp).myName = "redlight";
    light.obj = lamp;
    hold(lamp);
}

void ThemeParkScene::moveCoasterCars()
{
    const float backX = p_.background->x;
    const auto i = static_cast<std::size_t>(coasterFrame_ - 1);
    const std::pair<engine::Image*, const TrackPoint*> cars[] = {{p_.coaster1.get(), &coast1().at(i)},
                                                                 {p_.coaster2.get(), &coast2().at(i)}};
    for (const auto& [car, at] : cars) {
        // A pixel of the picture, in the group that stands on its lower middle.
        car->setPosition(at->x - backX, at->y - Layout::backH);
        car->rotation = at->rotation;
    }
    coasterFrame_ = coasterFrame_ == Coaster::length ? 1 : coasterFrame_ + 1;
}

void ThemeParkScene::stepChaserLight()
{
    ChaserLight& light = p_.redlight;
    auto* lamp = light.obj.get();
    if (!light.isOn || lamp == nullptr) {
        return;
    }
    if (light.count == 0) {
        lamp->alpha = 1;
    } else if (light.count == 2) {
        lamp->alpha = 0;
        light.currPos = light.currPos == 11 ? 1 : light.currPos + 1;
        lamp->x = light.coordX.at(static_cast<std::size_t>(light.currPos - 1));
    }
    light.count = (light.count + 1) % lampFrames;
}

void ThemeParkScene::resetChaserLight()
{
    ChaserLight& light = p_.redlight;
    light.count = 0;
    light.isOn = false;
    light.currPos = 1;
    if (auto* lamp = light.obj.get()) {
        lamp->alpha = 0;
        lamp->x = light.coordX[0];
    }
}

}  // namespace tam::levels::theme_park
