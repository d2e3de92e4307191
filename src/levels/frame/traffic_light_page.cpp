/*
 * Describes the light's page as plain data: how to build its picture, where its caption goes, how
 * it reacts and which sounds it uses.
 */
#include "levels/frame/traffic_light_page.hpp"

#include "levels/frame/traffic_light.hpp"

namespace tam::levels {

PageItem trafficLightPage(const Art& art, float x, float y, bool swedish)
{
    // The art is captured by value, so the figure can be built after this function has returned.
    return {.figure =
                [art] {
                    Light l = trafficLight(art, true);
                    l.top.green->isVisible = true;
                    return shifted(l.group, 0, -150);
                },
            .x = x,
            .y = y,
            .english = "traffic light",
            .swedish = "trafikljus",
            // Centred further right for the longer English word: both clear the head.
            .offX = swedish ? 200.0F : 235.0F,
            .offY = -480,
            .reaction = {.kind = Reaction::wobble, .v1 = -4, .v2 = 4, .dur = 100, .decr = 2},
            .wordKey = "light",
            .soundKey = "light"};
}

}  // namespace tam::levels
