/*
 * Builds the light from shared pictures, makes its loose head a physics piece, glides that head
 * onto the pole and answers taps on the finished light. A light built without its head goes
 * through makeHeadPiece and then mountHead; one built with it needs neither step to look complete.
 * The head's group ties the steps together, since its body, valid region, word sounds and corrPos
 * flag all hang on it. tapLight does nothing until that flag is true.
 */
#include "levels/frame/traffic_light.hpp"

#include "levels/frame/figure_parts.hpp"
#include "sound/sounds.hpp"

namespace tam::levels {

Light trafficLight(const Art& art, bool withHead)
{
    engine::Engine& e = art.engine();
    Light l{.group = e.newGroup(),
            .pile = art.shared("train_traffic_light_pile.png", 40, 260),
            .top = {.group = at(e.newGroup(), 0, lightHeadY),
                    .body = art.shared("train_traffic_light_top.png", 123, 138),
                    .green = at(art.shared("train_traffic_light_green.png", 120, 120), 0, 25),
                    .red = at(art.shared("train_traffic_light_red.png", 120, 120), 0, -36)},
            .outline = at(art.shared("train_traffic_light_outline.png", 123, 389), 0, -68)};
    // Both lamps start hidden; mountHead shows the red one, and green is left to the callers.
    for (auto* lamp : {l.top.green.get(), l.top.red.get()}) {
        lamp->alpha = 0.8F;
        lamp->isVisible = false;
    }
    stackParts(*l.top.group, l.top.body, l.top.green, l.top.red);
    l.outline->blendMode = engine::Blend::add;
    l.outline->alpha = 0;
    l.group->insert(l.pile);
    // Inserted between pile and outline, so that the glow lies over the head as well. Without it
    // the head group has no parent yet.
    if (withHead) {
        l.group->insert(l.top.group);
    }
    l.group->insert(l.outline);
    return l;
}

void makeHeadPiece(toolkit::Common& common, const Light& light, float x, float y, engine::CollisionFilter filter)
{
    engine::Group& head = *light.top.group;
    head.setPosition(x, y);
    // Shapes are laid about the picture's centre, which the lamps shift.
    const engine::Bounds b = head.localBounds();
    // With the lamps reaching from y -96 to 85, for instance, cy is -5.5, and the box's top edge
    // moves from -69 to -63.5.
    const float cx = (b.xMin + b.xMax) / 2;
    const float cy = (b.yMin + b.yMax) / 2;
    const engine::FixtureParams box{
        .shape = engine::Polygon{{-61 - cx, -69 - cy, 61 - cx, -69 - cy, 61 - cx, 69 - cy, -61 - cx, 69 - cy}},
        .density = 0.9F,
        .friction = 1,
        .bounce = 0.1F,
        .filter = filter};
    common.engine().physics().addBody(head, {.fixtures = {box}, .isFixedRotation = true, .linearDamping = 0.5F});
    common.objects().of(head).valRegs =
        toolkit::addValidRegion({}, -90, -250, 90, 40, engine::Handle<engine::Group>(light.group));
    common.initObject(head, "light");
}

void mountHead(toolkit::Common& common, const Light& light, double spd, std::function<void()> mounted)
{
    engine::Group& head = *light.top.group;
    // Taken before the insert below, because afterwards the head's x and y count in the pole's
    // space.
    const engine::Vec2 pos = toolkit::Common::xyLocalToGroup(head, *light.group);
    light.group->insert(light.top.group);
    head.setPosition(pos.x, pos.y);
    // Inserted again to bring it back above the head, which has just gone on top.
    light.group->insert(light.outline);
    common.cancelTrans(&head, headSlot);
    // The start point is read after the move into the light's group, so both ends of the distance
    // share one space.
    engine::TweenParams tp{.x = 0,
                           .y = headOnPoleY,
                           .time = common.setDuration(head.x, head.y, 0, headOnPoleY, spd),
                           .ease = engine::Ease::inQuad};
    tp.onComplete = [red = engine::Handle<engine::Object>(std::shared_ptr<engine::Object>(light.top.red)),
                     mounted = std::move(mounted)](engine::Object& /*head*/) {
        if (auto* lamp = red.get()) {
            lamp->isVisible = true;
        }
        if (mounted) {
            mounted();
        }
    };
    common.storeTrans(head, headSlot, common.engine().tweens().to(head, tp));
}

bool tapLight(toolkit::Common& common, const engine::Group& view, const Light& light, Drive& drive, double stopSpeed)
{
    const toolkit::SceneObject* head = common.objects().find(light.top.group.get());
    // An unset flag is refused just like a false one.
    if (head == nullptr || head->corrPos != true) {
        return false;
    }
    common.sounds().playSounds(common.objects().of(*light.top.group).sounds, sound::SoundKind::word);
    const DriveMachine& m = drive.machine();
    if (m.driving()) {
        // A ride slower than stopSpeed goes on, and the tap has played just the word.
        if (m.speed() >= stopSpeed) {
            common.sounds().playSounds(common.objects().of(*light.group).sounds, sound::SoundKind::sound, 1);
            drive.stop();
        }
        return false;
    }
    return drive.currentObjectPlaced(view);
}

}  // namespace tam::levels
