#include "levels/theme_park/shapes.hpp"

namespace tam::levels::theme_park {

const ShapeTable& themeParkShapes()
{
    // Near-rectangles over each picture, slightly rounded at the corners
    // where the picture is; the duck's right side slants out to its breast.
    static const ShapeTable table{
        {.name = "moon",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0.2F,
         .polygons = {{-47.5F, -51.2F, 45.5F, -51.2F, 45.5F, 53.2F, -47.5F, 53.2F}}},
        {.name = "balloon",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0.2F,
         .polygons = {{-43.2F, -67, 48.2F, -67, 48.2F, 84, -43.2F, 84}}},
        {.name = "girl",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0.2F,
         .polygons = {{-50.7F, -106.3F, 57.5F, -106.3F, 57.5F, 145.3F, -50.7F, 145.3F}}},
        {.name = "boy",
         .density = 2,
         .friction = 0.5F,
         .bounce = 0.2F,
         .polygons = {{-60.3F, -97, 58.7F, -97, 58.7F, 157.3F, -60.3F, 157.3F}}},
        {.name = "box",
         .density = 2,
         .friction = 0.1F,
         .bounce = 0.2F,
         .polygons = {{-62.7F, -31.7F, 63.7F, -31.7F, 63.7F, 31.7F, -62.7F, 31.7F}}},
        {.name = "duck",
         .density = 1,
         .friction = 0.8F,
         .bounce = 0.2F,
         .polygons = {{-21.86F, -27, 18.96F, -27, 26.83F, -0.66F, 26.8F, 26, -21.9F, 26}}},
    };
    return table;
}

const std::array<TrackPoint, Coaster::rideLength>& coasterRide()
{
    static const std::array<TrackPoint, Coaster::rideLength> ride{{
#include "levels/theme_park/coaster_track.inc"
    }};
    return ride;
}

namespace {

// Car 1 rides first and waits at the exit while car 2 finishes; car 2 waits
// at the start for the gap, then rides; both rest at the start.
Track makeTrack(int delay)
{
    Track track{};
    const auto& ride = coasterRide();
    for (int i = 0; i < Coaster::length; ++i) {
        const int r = i - delay;
        if (r < 0) {
            track.at(static_cast<std::size_t>(i)) = Coaster::waitPoint;
        } else if (r < Coaster::rideLength) {
            track.at(static_cast<std::size_t>(i)) = ride.at(static_cast<std::size_t>(r));
        } else if (i < Coaster::rideLength + Coaster::carGap) {
            track.at(static_cast<std::size_t>(i)) = Coaster::exitPoint;
        } else {
            track.at(static_cast<std::size_t>(i)) = Coaster::waitPoint;
        }
    }
    return track;
}

}  // namespace

const Track& coast1()
{
    static const Track track = makeTrack(0);
    return track;
}

const Track& coast2()
{
    static const Track track = makeTrack(Coaster::carGap);
    return track;
}

}  // namespace tam::levels::theme_park
