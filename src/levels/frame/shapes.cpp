#include "levels/frame/shapes.hpp"

#include <variant>

namespace tam::levels {

ShapeSet::ShapeSet(const ShapeTable& table, float scale, engine::CollisionFilter filter)
{
    for (const ShapeBody& body : table) {
        auto& fixtures = data_[std::string(body.name)];
        for (std::size_t i = 0; i < body.polygons.size(); ++i) {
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

std::vector<engine::FixtureParams> bodyAboutOrigin(const ShapeTable& table, const engine::Object& obj,
                                                   std::string_view name, engine::CollisionFilter filter)
{
    auto fixtures = physicsData(table, filter).get(name);
    const engine::Bounds b = obj.localBounds();
    const float cx = b.empty() ? 0 : (b.xMin + b.xMax) / 2;
    const float cy = b.empty() ? 0 : (b.yMin + b.yMax) / 2;
    for (auto& f : fixtures) {
        if (auto* poly = std::get_if<engine::Polygon>(&f.shape)) {
            for (std::size_t k = 0; k + 1 < poly->vertices.size(); k += 2) {
                poly->vertices[k] -= cx;
                poly->vertices[k + 1] -= cy;
            }
        }
    }
    return fixtures;
}

}  // namespace tam::levels
