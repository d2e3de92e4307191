#pragma once
// The grocery shop: the child seats Tavo and Mip in their shopping carts,
// the aisle starts to roll past, and the two take turns wishing for one of
// the goods on the moving shelves. The child carries the wished thing out of
// the shelf; a copy flies into the cart and the list at the side shows it.
// Ten wishes make a trip, which ends at the cashier; the carts come back
// empty and the next list begins. The first trip's end completes the level.

#include <array>
#include <optional>
#include <vector>

#include "levels/frame/drive.hpp"
#include "levels/frame/level_scene.hpp"
#include "levels/frame/parallax.hpp"
#include "levels/grocery/figures.hpp"

namespace tam::levels::grocery {

struct Kid;

// Slots of a cart; the seated child's and the bubble's tweens live there too.
struct CartSlot {
    static constexpr int drive = 1;
    static constexpr int arm = 2;
    static constexpr int legFront = 3;
    static constexpr int legBack = 4;
    static constexpr int head = 5;
    static constexpr int jump = 6;
    static constexpr int dreamCircle = 7;
    static constexpr int dreamCloud = 8;
    static constexpr int dreamObjectRot = 9;
    static constexpr int dreamObjectSc = 10;
};

// The bubble's two pictures: where they wait and where they open to.
struct BubblePlace {
    float initX, initY, initScale, finalX, finalY, finalScale;
};
inline constexpr BubblePlace smallBubble{-190, -180, 0.2F, -130, -208, 1};
inline constexpr BubblePlace largeBubble{-120, -190, 0.2F, 0, -246, 1.1F};

struct Cart {
    CartFigure fig;
    GroupPtr temp;  // above the front shelves; follows the cart's x
    bool girls = true;
    float finalX = 0;
    float finalY = 0;
    bool movingTarget = false;
    float prevX = 0;
    float prevDist = 0;
    float targetX = 0;
    Kid* kid = nullptr;
};

struct Kid {
    KidFigure fig;
    Cart* cart = nullptr;
    const char* name = "";
    float seatX = 0;
    float seatY = 0;
    engine::Timer switchPostureTimer;
    bool seated = false;  // the seated figure shows
};

// A product of the front shelves.
struct ShelfItem {
    Product kind = Product::peppers;
    GroupPtr group;
    int shelfNum = 1;
    float shelfX = 0;
    float shelfY = 0;
};

struct ListEntry {
    Product kind = Product::peppers;
    float cartX = 0;
    float cartY = 0;
    float cartRot = 0;
};
using ShoppingList = std::array<ListEntry, 10>;

class GroceryScene : public LevelScene {
public:
    explicit GroceryScene(navigation::Navigation& nav);

    static constexpr double baseMoveSpeed = 5;  // the front shelves
    static constexpr double backMoveSpeed = 3;  // back panels, floor and wall
    static constexpr float plankSpacing = 330;
    static constexpr float shelfDistance = 4 * plankSpacing;
    static constexpr int wishesPerTrip = 10;
    static constexpr float cartMinX = 260;
    static constexpr float cartMaxX = 722;
    // The drift keeps the carts this far apart where it can: a seated
    // child's head then stays clear of the other child's head and of the
    // other cart's thought bubble.
    static constexpr float cartSpread = 360;

    // --- for tests and the autoplay ------------------------------------------
    [[nodiscard]] Cart& girlCart() { return girlCart_; }
    [[nodiscard]] Cart& boyCart() { return boyCart_; }
    [[nodiscard]] Kid& girl() { return girl_; }
    [[nodiscard]] Kid& boy() { return boy_; }
    [[nodiscard]] std::vector<ShelfItem>& stockItems() { return stockItems_; }
    [[nodiscard]] engine::Group* frontShelves(int n) { return (n == 1 ? frontShelves1_ : frontShelves2_).get(); }
    [[nodiscard]] engine::Group* backShelves(int n) { return (n == 1 ? backShelves1_ : backShelves2_).get(); }
    [[nodiscard]] engine::Group* listPanel() { return grocList_.get(); }
    [[nodiscard]] const DriveMachine& driveMachine() const { return drive_; }
    [[nodiscard]] bool driveStartedOnce() const { return driveStartedOnce_; }
    [[nodiscard]] int wishIndex() const { return wishIndex_; }
    [[nodiscard]] bool wishMet() const { return wishMet_; }
    [[nodiscard]] bool tripEnded() const { return tripEnded_; }
    [[nodiscard]] int tripsStarted() const { return tripsStarted_; }
    [[nodiscard]] std::optional<int> lastListNumber() const { return lastListNumber_; }
    [[nodiscard]] const ShoppingList& shoppingList() const { return shoppingList_; }
    [[nodiscard]] Cart* wishCart() { return wishCart_; }
    // The kind wished for now, while a wish is in force and not yet met.
    [[nodiscard]] std::optional<Product> wishedKind() const;
    [[nodiscard]] bool driftPending() const { return cartDriftTimer_.active(); }
    [[nodiscard]] bool wishPending() const { return wishTimer_.active(); }
    [[nodiscard]] bool flightRunning() const;
    [[nodiscard]] ShelfItem* stockItem(Product kind);
    // The kind as a bubble shows it once grown, placed in the bubble's group.
    [[nodiscard]] ObjectPtr thoughtPicture(Product kind) const;

private:
    // grocery_scene.cpp: what the frame asks of a level
    void buildLevel() override;
    Cover bookCover() override;
    void firstShowWiring() override;
    void loadLevelSounds() override;
    void levelDidShow() override;
    navigation::CompletionItems completionItems() override;
    void levelWillHide() override;
    void levelDestroy() override;
    void play(engine::Object& obj, sound::SoundKind kind, std::optional<int> n = {});

    // aisle.cpp
    void buildAisle();
    GroupPtr buildFrontShelf(int num, float x);
    GroupPtr buildBackPanel(int num);
    void startDrive();
    void stopDrive();
    void driveFrame(double time);
    void armDrift(double ms);

    // products.cpp
    void buildStock(int num, engine::Group& stock);
    void setUpShelfItem(ShelfItem& item);
    GroupPtr duplicate(const ShelfItem& item);

    // carts.cpp
    void buildCartsAndKids();
    void buildCart(Cart& cart, bool girls);
    void buildKid(Kid& kid, bool girls);
    void boostCart(Cart& cart, float x, double speed = 12, engine::Ease ease = engine::Ease::outQuad);
    void boostCartsRandomly();
    void spreadCarts(Cart& wishing);
    void makeCartTouchable(Cart& cart);
    bool onCartTouch(Cart& cart, const engine::TouchEvent& e);
    bool onKidTouch(Kid& kid, const engine::TouchEvent& e);
    void rideToSeat(Kid& kid);
    void switchPosture(Kid& kid);
    void animateKid(Cart& cart);
    void animateKidHead(Cart& cart);

    // shopping_list.cpp
    void chooseShoppingList();
    void placeListPanel();
    [[nodiscard]] std::string listStripPath();
    engine::TextureRef listStripPicture();
    void revealListItem();

    // wishes.cpp
    void showStock();
    bool onShelfItemTouch(ShelfItem& item, const engine::TouchEvent& e);
    void sendToCart(ShelfItem& item);
    void returnToShelf(ShelfItem& item, bool atOnce);
    void nextWish();
    void openBubble(Cart& cart, std::function<void()> opened);
    void showDreamObject(bool cashier);
    void unThink();
    void finishShopping();
    void cartLeaveAndReappear(Cart& cart, double speed);
    void startNewTrip();
    void closeBubble(Cart& cart);
    [[nodiscard]] engine::Group& stockGroup(int shelfNum);
    [[nodiscard]] engine::Group& frontShelf(int shelfNum);

    Figures figures_;
    DriveMachine drive_;
    Parallax layers_;
    PartnerPanels frontPanels_;

    GroupPtr wall_, floor_, backShelves1_, backShelves2_, frontShelves1_, frontShelves2_;
    std::array<GroupPtr, 2> stock_;
    std::array<std::array<GroupPtr, 2>, 2> backArrangements_;
    Cart girlCart_, boyCart_;
    Kid girl_, boy_;
    GroupPtr grocList_;
    // The list's strip, asked for with the level so that it is decoded ahead
    // and kept while panels come and go, not decoded in the middle of play.
    engine::TextureRef listStrip_;
    std::vector<ObjectPtr> listIcons_;
    std::vector<ObjectPtr> listMarks_;
    std::vector<ShelfItem> stockItems_;

    bool driveStartedOnce_ = false;
    ShoppingList shoppingList_{};
    std::optional<int> lastListNumber_;
    int wishIndex_ = 0;
    bool wishMet_ = false;  // the wish in force has had its delivery
    Cart* wishCart_ = nullptr;
    bool tripEnded_ = false;
    int tripsStarted_ = 0;  // a trip's arrivals count only for that trip
    engine::Timer cartDriftTimer_;
    engine::Timer wishTimer_;
    engine::TweenRef itemFlightTween_;
};

}  // namespace tam::levels::grocery
