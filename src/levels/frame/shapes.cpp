/*
 * Scales every polygon once, at construction, and keeps the finished fixtures by body name. get()
 * then hands out copies.
 */
#include "levels/frame/shapes.hpp"

namespace tam::levels {

ShapeSet::ShapeSet(const ShapeTable& table, float scale, engine::CollisionFilter filter)
{
    for (const ShapeBody& body : table) {
        // Two table entries with the same name add their fixtures to one list.
        auto& fixtures = data_[std::string(body.name)];
        for (std::size_t i = 0; i < body.polygons.size(); ++i) {
            // A copy is scaled, so the table can serve again at another scale.
            engine::Polygon scaled{body.polygons[i]};
            for (float& v : scaled.vertices) {
                v *= scale;
            }
            fixtures.push_back({.shape = std::move(scaled),
                                .density = body.density,
                                .friction = i < body.frictions.size() ? body.frictions[i] : body.friction,
                                .bounce = i < body.bounces.size() ? body.bounces[i] : body.bounce,
                                .filter = filter});
        }
    }
}

std::vector<engine::FixtureParams> ShapeSet::get(std::string_view name) const
{
    const auto it = data_.find(std::string(name));
    return it == data_.end() ? std::vector<engine::FixtureParams>{} : it->second;
}

}  // namespace tam::levels
