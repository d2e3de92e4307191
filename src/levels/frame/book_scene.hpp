#pragma once
// What every book shares: a ring of pages built from a page table, the decor
// a book adds over it, the two children who turn the pages, the paper on top,
// and the pages' words and sounds loaded at each show and dropped at each
// hide. A book says only its page table, its decor and its two figures.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "levels/frame/art.hpp"
#include "navigation/shell_scene.hpp"
#include "toolkit/common_book.hpp"

namespace tam::levels {

// How a picture answers a touch, in slot 3 of its item: a shake, a spin to
// the next whole turn, a wobble, a pulse, a turn by v1 degrees from wherever
// it stands, a turn to v1 after which it is set back to its rest angle v2,
// or each of its parts turning by v1 (turnParts) or spinning to its next
// whole turn (spinParts) in its own time (partMs), in slots 3, 4, ... of the
// item.
enum class Reaction { shake, spin, wobble, pulse, turn, turnToRest, turnParts, spinParts };

struct ReactionSpec {
    Reaction kind = Reaction::wobble;
    double v1 = 0;  // wobble: the ends; shake: offsets from the rest x; pulse: the pulse scale
    // turnToRest: the angle set once the turn has ended
    double v2 = 0;
    std::optional<double> spd;
    std::optional<double> dur;
    std::optional<int> times;
    std::optional<double> decr;
    // Shake: the figure's first child moves instead, resting at this x (a
    // vehicle shaken inside its strip).
    std::optional<float> innerX;
    std::span<const double> partMs;  // a constant table
};

// A part of a figure (its child by index, from 0) that answers a touch on
// its own, in its own slot of the item.
struct PartReaction {
    std::size_t child = 0;
    ReactionSpec reaction;
    int slot = 3;
};

// One picture of a page with its caption, word and sound.
struct PageItem {
    std::function<std::shared_ptr<engine::Object>()> figure;  // placed by the book, not by the builder
    float x = 0;
    float y = 0;
    std::string english;
    std::string swedish;
    float offX = 0;
    float offY = 0;
    ReactionSpec reaction;
    std::string wordKey;
    std::string soundKey;
    sound::SoundOptions soundOptions;
    int soundIndex = 1;  // the one sound the page loads and plays
    // When given, these parts answer instead of the whole figure.
    std::vector<PartReaction> partReactions;
    // The widest the caption may grow as it pulses, for one laid over its
    // picture; a longer word is drawn smaller to stay inside.
    std::optional<float> captionWidth;
};

// One or two items; a page of one is itself the item.
using PageSpec = std::vector<PageItem>;

// A page of one item, for a page table that mixes pages of one and of two.
inline PageSpec onePage(PageItem item)
{
    return PageSpec{std::move(item)};
}

// The figure with every part moved by (dx, dy) inside it, so that the
// caption, anchored at the figure's origin, sits where the page wants it.
template <class G>
std::shared_ptr<G> shifted(std::shared_ptr<G> figure, float dx, float dy)
{
    for (const auto& part : figure->children()) {
        part->x += dx;
        part->y += dy;
    }
    return figure;
}

struct ArrowPlacement {
    std::shared_ptr<engine::Object> figure;
    float x = 0;
    float y = 0;
    float scale = 1;
    float rotation = 0;
};

class BookScene : public navigation::ShellScene {
public:
    BookScene(navigation::Navigation& nav, toolkit::CommonBook& commonBook, std::string label);

    // --- what tests and the autoplay tool may read ---------------------------
    [[nodiscard]] toolkit::BookRing* ring() const { return ring_.get(); }
    [[nodiscard]] const toolkit::PageArrow& girlArrow() const { return girl_; }
    [[nodiscard]] const toolkit::PageArrow& boyArrow() const { return boy_; }
    // The touchable items of page n (from 1), in page order.
    [[nodiscard]] std::vector<engine::Object*> pageItems(int page) const;
    [[nodiscard]] bool swedish() const { return swedish_; }

protected:
    [[nodiscard]] virtual std::vector<PageSpec> pageTable() = 0;
    // Inserts the decor into the view, over the ring.
    virtual void buildDecor() {}
    // The decor and the two page-turners over the ring, in the book's own
    // order: by default the decor, the boy, then the girl on top.
    virtual void stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl);
    // The page-turners: by default the standing children at the bottom
    // corners, a little larger than life.
    [[nodiscard]] virtual ArrowPlacement girlFigure();
    [[nodiscard]] virtual ArrowPlacement boyFigure();
    [[nodiscard]] toolkit::CommonBook& commonBook() { return *commonBook_; }
    [[nodiscard]] toolkit::Metrics& metrics() { return common().metrics; }
    [[nodiscard]] sound::Sounds& sounds() { return common().sounds(); }
    // The level's pictures and the shared ones, as the level draws them.
    [[nodiscard]] Art art() { return {.common = &common(), .imgDir = imgDir()}; }

private:
    void sceneCreate() final;
    void sceneDidShow() final;
    void sceneWillHide() final;
    void sceneDestroy() final;
    toolkit::BookPage buildPage(const PageSpec& spec);
    std::shared_ptr<engine::Group> buildItem(const PageItem& item);
    static void fitCaption(const toolkit::BookCaption& caption, float width);
    void react(engine::Group& item, const PageItem& spec);
    void reactOn(engine::Object& target, const ReactionSpec& r, float restX, int slot, int parentLvl);
    toolkit::PageArrow placeArrow(const ArrowPlacement& placement, int dir);

    toolkit::CommonBook* commonBook_;
    bool swedish_ = false;  // read once, when the scene is made
    bool firstShow_ = true;
    std::shared_ptr<toolkit::BookRing> ring_;
    toolkit::PageArrow girl_;
    toolkit::PageArrow boy_;
    std::vector<std::vector<engine::Handle<engine::Object>>> items_;
};

}  // namespace tam::levels
