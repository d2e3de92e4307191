#include "train_life_test.hpp"

namespace tam::levels::train::test {

TrainLife::TrainLife() : LevelLife(4, "train", 7), scene(dynamic_cast<TrainScene*>(level)) {}

engine::Object* TrainLife::due(const std::string& name)
{
    for (const auto& child : scene->view().children()) {
        const auto* f = fields(child.get());
        if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
            return child.get();
        }
    }
    return nullptr;
}

engine::Vec2 TrainLife::spotFor(engine::Object& piece, const std::string& name)
{
    const auto& m = app.common().metrics;
    auto seat = [&](int slot, Rider r) {
        const engine::Object* w = scene->slotWagon(slot);
        const Passenger& p = scene->rider(r);
        return w == nullptr ? engine::Vec2{300, 440} : engine::Vec2{w->x + p.fixXinVagon, w->y + p.fixYinVagon};
    };
    if (name == "sun") {
        return {550, m.topEdge + 90};
    }
    if (name == "cloud") {
        return {&piece == scene->cloud(1) ? 250.F : 550.F, m.topEdge + 70};
    }
    if (name == "leaf") {
        return scene->trunk()->localToContent({0, -140});
    }
    if (name.starts_with("vagon")) {
        return {250, 330};
    }
    if (name == "light") {
        return scene->pole()->localToContent({0, -190});
    }
    if (name == "elikas") {
        return scene->windmill()->localToContent({0, -215.5F});
    }
    if (name == "girl") {
        return seat(1, Rider::girl);
    }
    if (name == "dog") {
        return seat(2, Rider::dog);
    }
    if (name == "horse") {
        return seat(3, Rider::horse);
    }
    if (name == "boy") {
        return {300, 440};
    }
    if (name == "cow") {
        return {430, 330};
    }
    return {460, 300};  // the windmill
}

void TrainLife::placeDue()
{
    const std::string name = head();
    while (engine::Object* piece = due(name)) {
        dragPiece(*piece, spotFor(*piece, name));
        engine.run(1500);
        if (due(name) == piece) {
            return;  // missed: the caller's wait shows it
        }
    }
}

void TrainLife::playUntil(const std::string& name)
{
    for (int guard = 0; guard < 20 && head() != name; ++guard) {
        const std::string now = head();
        waitFor([&] { return due(now) != nullptr; }, 4000);
        engine.run(300);
        placeDue();
        waitFor([&] { return head() != now; }, 4500);
    }
    ASSERT_EQ(head(), name);
    waitFor([&] { return due(name) != nullptr; }, 4000);
}

void TrainLife::tapLight()
{
    // The head, or the pole where nothing stands before it (the locomotive,
    // a seated horse).
    for (float y = -190; y <= 120; y += 10) {
        const engine::Vec2 at = scene->pole()->localToContent({0, y});
        if (listenerAt(at) == scene->pole()) {
            tap(at);
            return;
        }
    }
    ADD_FAILURE() << "the light is covered";
}

void TrainLife::rideAndPlace()
{
    const std::string now = head();
    tapLight();
    ASSERT_TRUE(scene->drive().ridePending()) << now;
    ASSERT_TRUE(waitFor([&] { return head() != now && due(head()) != nullptr; }, 7500)) << now;
    waitFor([&] { return scene->drive().machine().state() == DriveState::stop; }, 3000);
    engine.run(1500);  // it falls and lies still
    placeDue();
}

}  // namespace tam::levels::train::test
