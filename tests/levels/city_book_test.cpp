// The city's book through real touches: it opens on the fire truck, the last
// page of its list, and the boy turns on to the taxi; the truck and the
// ambulance shrink to 0.9 and grow back while the taxi spins a whole turn;
// the traffic light shows its green lamp whatever is touched.

#include <cmath>

#include "city_life_test.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::levels::city::test {

namespace {

class CityBookLife : public CityLife {
protected:
    void SetUp() override
    {
        book = finishAndOpenBook("city");
        ASSERT_NE(book, nullptr);
    }
    int page() { return pageInView(*book); }
    void next() { turnPage(book->boyArrow()); }
    void touch(engine::Object& item) { touchPageItem(item); }
    // The smallest scale the item takes within the time given.
    float smallest(engine::Object& item, double ms)
    {
        float low = item.xScale;
        const double end = engine.now() + ms;
        while (engine.now() < end) {
            engine.step();
            low = std::min(low, item.xScale);
        }
        return low;
    }

    BookScene* book = nullptr;
};

}  // namespace

TEST_F(CityBookLife, OpensOnTheFireTruckAndTheBoyTurnsOnToTheTaxi)
{
    ASSERT_EQ(page(), 8);
    next();
    EXPECT_EQ(page(), 1);
    engine::Object* item = book->pageItems(1).front();
    engine::Object* taxi = static_cast<engine::Group*>(item)->child(0);  // the picture answers
    touch(*item);
    engine.run(300);
    EXPECT_NE(taxi->rotation, 0);  // spinning
    engine.run(3000);
    EXPECT_NEAR(std::fmod(taxi->rotation, 360.F), 0, 0.01);
    for (int n = 2; n <= 3; ++n) {  // the truck, the ambulance
        next();
        ASSERT_EQ(page(), n);
        engine::Object* page = book->pageItems(n).front();
        engine::Object& figure = *static_cast<engine::Group*>(page)->child(0);
        touch(*page);
        EXPECT_NEAR(smallest(figure, 1500), 0.9F, 0.02F) << n;
        EXPECT_FLOAT_EQ(figure.xScale, 1) << n;
    }
}

TEST_F(CityBookLife, TheTrafficLightAlwaysShowsGreen)
{
    for (int n = 1; n <= 5; ++n) {
        next();
    }
    ASSERT_EQ(page(), 5);
    auto& item = static_cast<engine::Group&>(*book->pageItems(5).front());
    auto& light = static_cast<engine::Group&>(*item.child(0));
    auto& head = static_cast<engine::Group&>(*light.child(1));
    touch(item);
    engine.run(2000);
    EXPECT_TRUE(head.child(1)->isVisible);   // green
    EXPECT_FALSE(head.child(2)->isVisible);  // red
}

}  // namespace tam::levels::city::test
