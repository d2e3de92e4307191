// Turns the shapes of FixtureParams into Box2D fixtures.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/physics_world.hpp"

namespace tam::engine {

namespace {

// Below these, Box2D cannot give a shape mass or a normal.
constexpr float minSize = 1.0F;          // units
// Tested on each piece after conversion to metres, so content units play no part in it.
constexpr float minPolygonArea = 1e-6F;  // square metres

// Joins several lambdas into one visitor, so std::visit picks a branch by the alternative's type.
// A shape kind without a matching lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Shoelace formula: the modulo closes the outline and the absolute value makes either winding do.
// A square of side 1 sums to 2 and gives 1.
float area(const b2Vec2* points, std::size_t count)
{
    float twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const b2Vec2& p = points[i];
        const b2Vec2& q = points[(i + 1) % count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

// Box2D takes at most eight vertices a polygon; a longer convex outline is
// cut into a fan of pieces that share its first vertex.
template <class Emit>
void polygonPieces(const std::vector<b2Vec2>& points, Emit emit)
{
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    constexpr std::size_t maxVertices = b2_maxPolygonVertices;
    // Each piece ends on the vertex where the next begins, so neighbours share an edge and leave
    // no gap. With the usual limit of eight, ten points give 0 to 7, then 0, 7, 8, 9.
    for (std::size_t first = 1; first + 1 < n; first += maxVertices - 2) {
        const std::size_t last = std::min(first + maxVertices - 2, n - 1);
        std::vector<b2Vec2> piece{points.front()};
        piece.insert(piece.end(), points.begin() + static_cast<std::ptrdiff_t>(first),
                     points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        // A run of points nearly in line makes a sliver; only that piece is dropped and the fan
        // goes on.
        if (area(piece.data(), piece.size()) < minPolygonArea) {
            continue;
        }
        b2PolygonShape shape;
        shape.Set(piece.data(), static_cast<int32>(piece.size()));
        emit(shape);
    }
}

}  // namespace

void addFixtures(b2Body& body, const std::vector<FixtureParams>& fixtures, Vec2 centre, Vec2 objectSize)
{
    const Vec2 c = centre;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        const FixtureParams& p = fixtures[i];
        b2FixtureDef def;
        def.density = p.density;
        def.friction = p.friction;
        def.restitution = p.bounce;
        def.isSensor = p.isSensor;
        def.filter.categoryBits = p.filter.categoryBits;
        def.filter.maskBits = p.filter.maskBits;
        def.filter.groupIndex = p.filter.groupIndex;
        // Every piece of a cut polygon carries the same index, which fixtureIndexOf() reads back.
        def.userData.pointer = i;
        // CreateFixture copies the shape, so the callers' local shapes may go as soon as this
        // returns.
        const auto emit = [&](const b2Shape& shape) {
            def.shape = &shape;
            body.CreateFixture(&def);
        };
        const auto box = [&](float w, float h, float x, float y, float angle) {
            b2PolygonShape shape;
            // SetAsBox wants half sizes. The minimum applies in units before converting, so a
            // width of 0 becomes 1 unit, or half a unit each side.
            shape.SetAsBox(std::max(w, minSize) * metresPerUnit / 2, std::max(h, minSize) * metresPerUnit / 2,
                           toMetres(c.x + x, c.y + y), toRadians(angle));
            emit(shape);
        };
        std::visit(Overloaded{
                       [&](const ObjectRect&) { box(objectSize.x, objectSize.y, 0, 0, 0); },
                       [&](const Box& b) { box(b.width, b.height, b.x, b.y, b.angle); },
                       [&](const Circle& circle) {
                           b2CircleShape shape;
                           // Half the minimum, since this is a radius: the circle is then at least
                           // one unit across, like a box.
                           shape.m_radius = std::max(circle.radius, minSize / 2) * metresPerUnit;
                           shape.m_p = toMetres(c.x + circle.x, c.y + circle.y);
                           emit(shape);
                       },
                       [&](const Polygon& polygon) {
                           std::vector<b2Vec2> points;
                           // Vertices are flat x, y pairs. A lone last number is ignored, and
                           // fewer than three points yield no fixture.
                           for (std::size_t k = 0; k + 1 < polygon.vertices.size(); k += 2) {
                               points.push_back(toMetres(c.x + polygon.vertices[k], c.y + polygon.vertices[k + 1]));
                           }
                           polygonPieces(points, emit);
                       },
                   },
                   p.shape);
    }
}

}  // namespace tam::engine
