#include "levels/bedroom/shapes.hpp"

namespace tam::levels::bedroom {

namespace {

ShapeBody toy(std::string_view name, std::vector<float> polygon)
{
    return {.name = name, .density = 2, .friction = 0.2F, .bounce = 0.2F, .polygons = {std::move(polygon)}};
}

}  // namespace

const ShapeTable& bedroomShapes()
{
    static const ShapeTable table{
        // The engine, its cab and its wheels.
        toy("train", {-45, -44.7F, 50, -44.7F, 64.2F, 0, 64.2F, 43.3F, -63.2F, 43.3F, -63.2F, -10}),
        // The rubber duck stands on its rocker: the outline rests on the
        // picture's bottom edge, where the duck's origin lies.
        toy("duck", {-20, -119.4F, 25, -119.4F, 54.5F, -50, 40, 0, -45, 0, -60.5F, -55}),
        // The crocodile's back, snout and feet; the jaw swings free.
        toy("croc", {-60, -31.7F, 50, -31.7F, 82.8F, 10, 70, 40.8F, -80, 40.8F, -87, 0}),
        toy("bear", {46.2F, -68.5F, 46.2F, 33.7F, -49, 33.7F, -49, -68.5F}),
        toy("doll", {44.7F, -56.8F, 44.7F, 30.3F, -46.8F, 30.3F, -46.8F, -56.8F}),
        // Only the horn's bell and grip; the mouthpiece reaches past them.
        toy("horn", {41.8F, 5.2F, 41.8F, 71.5F, -43.5F, 71.5F, -43.5F, 5.2F}),
        toy("drum", {71.3F, -22, 71.3F, 66, -73.5F, 66, -73.5F, -22}),
        toy("boy", {48.2F, -176.5F, 48.2F, 97, -48.5F, 97, -48.5F, -176.5F}),
        toy("girl", {52, -187, 52, 97, -53, 97, -53, -187}),
    };
    return table;
}

std::vector<engine::FixtureParams> bodyAboutOrigin(const engine::Object& obj, std::string_view name,
                                                   engine::CollisionFilter filter)
{
    return levels::bodyAboutOrigin(bedroomShapes(), obj, name, filter);
}

}  // namespace tam::levels::bedroom
