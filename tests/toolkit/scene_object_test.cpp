/*
 * Checks the extra fields that the toolkit keeps beside engine objects. They are made by of(),
 * looked up by find() and tied to the life of their object, so removal hides them before prune()
 * clears the entry.
 */
#include "toolkit/scene_object.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::toolkit {
namespace {

TEST(SceneObjects, FieldsAreMadeOnFirstUseAndEndWithTheirObject)
{
    engine::Engine engine({});
    SceneObjects objects;
    auto& rect = engine.stage().add<engine::Rect>(10.0F, 10.0F);
    EXPECT_EQ(objects.find(&rect), nullptr);
    SceneObject& fields = objects.of(rect);
    fields.myName = "boat";
    // The same object gives the same fields again, so a reference to them can be kept between
    // calls.
    EXPECT_EQ(&objects.of(rect), &fields);
    EXPECT_EQ(objects.find(&rect)->myName, "boat");
    rect.removeSelf();
    EXPECT_EQ(objects.find(&rect), nullptr);  // gone at once, before any prune
    objects.prune();
    EXPECT_EQ(objects.size(), 0U);
}

TEST(SceneObjects, ANewObjectAtARemovedOnesAddressGetsFreshFields)
{
    engine::Engine engine({});
    SceneObjects objects;
    std::weak_ptr<engine::Object> first;
    const engine::Object* address = nullptr;
    {
        auto& rect = engine.stage().add<engine::Rect>(10.0F, 10.0F);
        objects.of(rect).myName = "old";
        address = &rect;
        first = rect.shared();
        rect.removeSelf();
    }
    // Makes sure that the first object is really gone, as only then can its address be given out
    // again.
    ASSERT_TRUE(first.expired());
    auto& again = engine.stage().add<engine::Rect>(10.0F, 10.0F);
    // Reuse of the address is up to the allocator, so the fresh fields are checked only when it
    // happens.
    if (&again == address) {
        EXPECT_EQ(objects.of(again).myName, "");
    }
    EXPECT_EQ(objects.find(address == &again ? &again : address) == nullptr, address != &again);
}

}  // namespace
}  // namespace tam::toolkit
