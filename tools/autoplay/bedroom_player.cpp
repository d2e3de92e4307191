// The bedroom's stand-in child: puts the train on its rail, two toys on each
// shelf and the rest on the floor, Mip and Tavo into their beds, and when
// the alarm clock glows in the night, taps it for the morning, which
// completes the level. From any other state it plays on the same way: the
// piece due goes where it fits, a child out of bed goes back in, and the
// glowing clock is tapped.

#include "autoplay/play_core.hpp"
#include "levels/bedroom/bedroom_scene.hpp"

namespace tam::autoplay {

namespace {

using engine::Vec2;
using levels::bedroom::BedroomScene;
using levels::bedroom::KidState;
using levels::bedroom::Occupancy;

class BedroomPlayer : public PlayCore {
public:
    BedroomPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 12, .scene = "bedroom", .book = "bedroomBook"})
    {
    }

private:
    void play() override;
    // The piece of the head's name still to place, shown; null: none yet.
    engine::Object* due(BedroomScene& scene, const std::string& name);
    [[nodiscard]] Vec2 spotFor(const BedroomScene& scene, const std::string& name);
    // One move towards the goal once the pieces are out; false: nothing to do now.
    bool playOn(BedroomScene& scene);
    bool shotNight_ = false;
};

engine::Object* BedroomPlayer::due(BedroomScene& scene, const std::string& name)
{
    for (const auto& child : scene.view().children()) {
        auto* obj = child.get();
        if (dueAndShown(obj, name) && !app_->common().objects().find(obj)->isFocus) {
            return obj;
        }
    }
    return nullptr;
}

Vec2 BedroomPlayer::spotFor(const BedroomScene& scene, const std::string& name)
{
    const auto& m = app_->common().metrics;
    const auto jitter = [&](int r) { return static_cast<float>(random_.between(-r, r)); };
    const auto& p = scene.pieces();
    const auto shelfFree = [](const levels::bedroom::Shelf& s) { return s.occup != Occupancy::both; };
    if (name == "boy") {
        return {110 + jitter(10), 250};
    }
    if (name == "girl") {
        return {690 + jitter(10), 250};
    }
    if (name == "train") {
        return {560 + jitter(40), m.botEdge - 80};
    }
    if (name != "drum" && name != "croc" && shelfFree(p.selfb) && p.selfb.occup != Occupancy::left) {
        return {100 + jitter(10), 80};
    }
    if (name != "drum" && name != "croc" && shelfFree(p.selfg)) {
        return {690 + jitter(10), 90};
    }
    return {400 + jitter(60), 380};
}

bool BedroomPlayer::playOn(BedroomScene& scene)
{
    const auto& p = scene.pieces();
    if (p.alarmActive) {
        if (!shotNight_) {
            shotNight_ = true;
            shot("12-night-dreams");
        }
        auto* alarm = p.alarm.group.get();
        if (alarm != nullptr) {
            finger_.tap(middle(*alarm));
            engine_->run(1500);
            shot("13-morning");
            engine_->run(3000);
        }
        return true;
    }
    if (scene.night()) {
        return false;  // the clock is not awake yet
    }
    for (const auto* kid : {&p.boy, &p.girl}) {
        auto* fig = kid->fig.group.get();
        const auto* f = fig != nullptr ? app_->common().objects().find(fig) : nullptr;
        if (fig == nullptr || f == nullptr || kid->state != KidState::standing || f->isFocus ||
            !f->beenPlacedOnce.has_value()) {
            continue;
        }
        if (f->beenPlacedOnce.value_or(false) || fig->isVisible) {
            if (dragTo(*fig, {kid->girl ? 690.0F : 110.0F, 250})) {
                engine_->run(2500);
            }
            return true;
        }
    }
    return false;
}

void BedroomPlayer::play()
{
    auto* scene = dynamic_cast<BedroomScene*>(level());
    if (scene == nullptr) {
        return;
    }
    placeInTurn({
        // At night no piece is due: the clock is.
        .due = [&](const std::string& name) { return scene->night() ? nullptr : due(*scene, name); },
        .otherwise = [&] { return playOn(*scene); },
        .waitMs = 300,
        .place =
            [&](engine::Object& piece, const std::string& name) {
                if (name == "girl") {
                    engine_->run(600);
                    shot("09-girl-comes");
                }
                return dragTo(piece, spotFor(*scene, name));
            },
        .shots = {{4, "05-half-the-toys"}, {8, "07-toys-placed"}},
    });
}

}  // namespace

LevelReport playBedroom(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<BedroomPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay
