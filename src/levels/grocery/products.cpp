// The goods on the front shelves: where each kind stands in its shelf
// group, the body and region that make it a piece to drag out, and the copy
// of it that goes into a cart.

#include "levels/frame/bodies.hpp"
#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

namespace {

struct StockPlace {
    Product kind;
    float x;  // from the visible left edge at create
    float y;  // in the front shelf group, from the middle of its upper planks
};

constexpr std::array<StockPlace, 7> stock1{{
    {Product::peppers, 50, 22},
    {Product::tomatoes, 220, 27},
    {Product::orangeJuice, 50, -140},
    {Product::strJam, 460, 20},
    {Product::apples, 740, 19},
    {Product::pears, 870, 11},
    {Product::pumpkin, 830, -115},
}};

constexpr std::array<StockPlace, 8> stock2{{
    {Product::eggplant, 88, 15},
    {Product::cabbage, 240, 15},
    {Product::milk, 120, -119},
    {Product::carots, 420, 25},
    {Product::onions, 550, 17},
    {Product::orangeJam, 786, 17},
    {Product::watermelon, 820, -127},
    {Product::bananas, 380, -120},
}};

}  // namespace

void GroceryScene::buildStock(int num, engine::Group& stock)
{
    const float left = metrics().leftEdge;
    auto place = [&](const StockPlace& p) {
        ShelfItem item{.kind = p.kind, .group = figures_.product(p.kind, left + p.x, p.y), .shelfNum = num};
        stock.insert(item.group);
        setUpShelfItem(item);
        stockItems_.push_back(item);
    };
    if (num == 1) {
        for (const StockPlace& p : stock1) {
            place(p);
        }
    } else {
        for (const StockPlace& p : stock2) {
            place(p);
        }
    }
}

void GroceryScene::setUpShelfItem(ShelfItem& item)
{
    const toolkit::Metrics& m = metrics();
    engine::Group& g = *item.group;
    const toolkit::RectPolygon box = toolkit::Common::rectContentBounds(g);
    const engine::FixtureParams fixture = standardFixture(engine::Polygon{{box.begin(), box.end()}}, defaultFilter);
    engine().physics().addBody(g, {.fixtures = {fixture}, .isFixedRotation = true, .linearDamping = 1});
    auto& f = fields(g);
    f.valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, m.botEdge);
    common().initObject(g, std::string(kindName(item.kind)));
    g.isVisible = true;
    f.corrPos = true;  // it stands in its place, as it does again after each return
    item.shelfX = g.x;
    item.shelfY = g.y;
}

GroupPtr GroceryScene::duplicate(const ShelfItem& item)
{
    const engine::Object& g = *item.group;
    auto copy = figures_.product(item.kind, g.x, g.y);
    copy->setScale(g.xScale);
    fields(*copy).myName = std::string(kindName(item.kind));
    return copy;
}

}  // namespace tam::levels::grocery
