#pragma once
// One frame's quads, kept rather than drawn. The main loop draws and
// presents a frame only when its picture differs from the last one shown,
// so a screen at rest costs no drawing at all, and a moving one draws only
// what shows: a quad that lies wholly under the opaque part of a quad above
// it is left out, and so is everything under an opaque quad over the whole
// screen. A change that nothing shows (a pulse under a dialog) then changes
// nothing either.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/render.hpp"

namespace tam::engine {

class FrameList final : public Renderer {
public:
    explicit FrameList(Bounds viewport) : viewport_(viewport) {}

    void drawQuad(const Texture* texture, Blend blend, const Quad& quad) override;
    [[nodiscard]] Bounds viewport() const override { return viewport_; }

    void clear()
    {
        quads_.clear();
        covered_ = false;
    }
    // Leaves out the quads that others above them hide; once drawn.
    void cull();
    [[nodiscard]] std::size_t size() const { return quads_.size(); }
    // The same quads in the same order from the same textures, none of whose
    // pixels changed since: the same picture. Colours count as the GPU gets
    // them, at 8 bits a channel.
    [[nodiscard]] bool samePicture(const FrameList& other) const;
    // The same picture but for quads that moved, each corner by less than
    // `pixels`: what sub-pixel motion alone changes.
    [[nodiscard]] bool nearPicture(const FrameList& other, float pixels) const;
    // Holds back the quads that drift slowly, by less than `pixels` since
    // the frame drawn last, and still less since the frame shown: each takes
    // its place in the frame shown again, while what moves faster is drawn
    // where it is. Once one of them has drifted `pixels` from the frame
    // shown, none is held, so slow layers are drawn again together, never
    // one strip a frame. Returns how many were held.
    std::size_t holdSlow(const FrameList& shown, const FrameList& last, float pixels);
    // Becomes a copy of the other list.
    void copyFrom(const FrameList& other);
    // Whether, after cull(), the first quad hides the whole screen.
    [[nodiscard]] bool coversScreen() const { return covered_; }
    // The screen box outside which this frame and the other show the same
    // pixels: the bounds of every quad that differs, of both. Empty when the
    // two are the same picture.
    [[nodiscard]] Bounds changedBox(const FrameList& other) const;
    // The same as a few boxes apart, at most `most`: where the two lists
    // hold as many quads, only the quads that differ in place count, and
    // boxes that overlap are one. Several things moving in corners of the
    // screen then cost their own boxes, not the screen between them.
    [[nodiscard]] std::vector<Bounds> changedBoxes(const FrameList& other, std::size_t most = 4) const;
    // The same for a renderer that draws boxes which overlap as their
    // union: the box of each quad that differs, apart (where a quad came or
    // went, of each quad of both between those alike at the bottom and at
    // the top), while there are no more than `most`; changedBoxes()
    // otherwise. Snow that falls thickly then costs the flakes' own pixels,
    // not the boxes that joining neighbours into one box after another
    // makes.
    [[nodiscard]] std::vector<Bounds> changedParts(const FrameList& other, std::size_t most) const;
    // Draws the quads into the renderer; returns how many it drew. Only
    // those that reach into `within`, when it is given.
    std::size_t replay(Renderer& renderer, const Bounds* within = nullptr, std::size_t from = 0) const;
    // How many quads at the bottom of this list are the same as the other's.
    [[nodiscard]] std::size_t sameHead(const FrameList& other) const;
    // Becomes the first `count` quads of the other list.
    void keepHead(const FrameList& other, std::size_t count);

private:
    struct Drawn {
        const Texture* texture = nullptr;
        // Held weakly, so a texture freed and another made at its address
        // never pass for the same.
        std::weak_ptr<const Texture> alive;
        std::uint64_t revision = 0;
        Blend blend = Blend::normal;
        Quad quad;
    };
    // Where quads came or went: the quads alike from the bottom (`head` of
    // them) and from the top (`tail`) draw alike outside the boxes of those
    // in between, which is where the two frames can differ.
    struct Ends {
        std::size_t head = 0;
        std::size_t tail = 0;
    };
    [[nodiscard]] Ends alikeEnds(const FrameList& other) const;
    // The boxes on screen of the quads of both between those ends.
    [[nodiscard]] std::vector<Bounds> between(const FrameList& other) const;
    [[nodiscard]] std::vector<Bounds> differingBoxes(const FrameList& other) const;
    [[nodiscard]] static bool same(const Drawn& a, const Drawn& b);
    [[nodiscard]] static bool sameBut(const Drawn& a, const Drawn& b);  // but for its corners
    [[nodiscard]] Bounds onScreen(const Drawn& d) const;

    Bounds viewport_;
    std::vector<Drawn> quads_;
    std::vector<Bounds> covers_;  // cull()'s opaque boxes, kept for their room
    bool covered_ = false;
};

// Decides which frames reach the screen: the one that differs from the last
// presented, or any after the window lost its pixels (exposed, resized).
// A quad that drifts by less than `nearPixels` a refresh is held back where
// it was presented, so a slow sway (a wave drifting a third of a pixel a
// refresh) is drawn again when it has moved half a pixel, never further
// from where it should be, also while a fish swims past; where it comes to
// rest, however near, it is presented there.
class FramePacer {
public:
    explicit FramePacer(Bounds viewport, float nearPixels = 0.5F)
        : lists_{FrameList(viewport), FrameList(viewport), FrameList(viewport), FrameList(viewport)},
          under_(viewport),
          nearPixels_(nearPixels)
    {
    }

    // A fresh list to draw the next frame into.
    [[nodiscard]] FrameList& start()
    {
        next_->clear();
        return *next_;
    }
    // Whether the frame drawn since start() must be drawn and presented.
    [[nodiscard]] bool due();
    // Whether a quad of the last frame was held back though it moved: the
    // next frame is due to be drawn at the next refresh, not only at the
    // next logic frame.
    [[nodiscard]] bool holding() const { return holding_; }
    // Whether the frame due needs the screen cleared first: it does not
    // hide the whole screen, or the window's pixels around it were lost.
    [[nodiscard]] bool needsClear() const { return lost_ || !next_->coversScreen(); }
    // Where the frame due differs from the one on screen, as at most `most`
    // boxes apart: the whole screen after a loss. A renderer that keeps the
    // last frame's pixels redraws only those boxes.
    [[nodiscard]] std::vector<Bounds> changedBoxes(std::size_t most = 4) const
    {
        return lost_ ? std::vector<Bounds>{next_->viewport()} : next_->changedBoxes(*shown_, most);
    }
    // The same as changedParts(): boxes that may overlap.
    [[nodiscard]] std::vector<Bounds> changedParts(std::size_t most) const
    {
        return lost_ ? std::vector<Bounds>{next_->viewport()} : next_->changedParts(*shown_, most);
    }
    // Draws the frame due into a renderer that cuts every quad to the
    // frame's boxes itself: every quad from the `from`th up.
    std::size_t drawFrom(Renderer& renderer, std::size_t from) const { return next_->replay(renderer, nullptr, from); }
    // The still layers: the quads at the bottom of the frame due that the
    // last frames drew alike, kept as a picture of the whole screen, so a
    // frame that moves only above them draws that picture in each box and
    // then the quads from `count` up. `make`: the picture must be drawn
    // again first (drawUnder), the layers under it having changed. None
    // (count 0) after a loss, or while the bottom quad itself moves. The
    // picture is made only once the same layers were still two frames
    // running, so a layer that moves every other frame does not remake it
    // every frame.
    struct Under {
        std::size_t count = 0;
        bool make = false;
    };
    [[nodiscard]] Under under();
    // Draws the still layers of under() into the renderer, whole.
    std::size_t drawUnder(Renderer& renderer) const { return under_.replay(renderer); }
    // The picture of the still layers is gone (it could not be made).
    void dropUnder() { under_.clear(); }
    // The frame due is now the one on screen.
    void shown();
    // Draws the frame into the renderer and keeps it as the one on screen;
    // returns how many quads it drew.
    std::size_t present(Renderer& renderer);
    // The window's pixels are gone: the next frame is presented whatever it shows.
    void lost() { lost_ = true; }
    [[nodiscard]] long long presented() const { return presented_; }

private:
    std::array<FrameList, 4> lists_;
    FrameList* next_ = &lists_[0];
    FrameList* shown_ = &lists_[1];
    FrameList* last_ = &lists_[2];  // the last frame drawn, as it was drawn
    FrameList* spare_ = &lists_[3];
    std::size_t stillHead_ = 0;  // quads at the bottom alike in the last two frames drawn
    FrameList under_;
    float nearPixels_;
    bool holding_ = false;
    std::size_t lastHead_ = 0;
    bool lost_ = true;
    long long presented_ = 0;
};

}  // namespace tam::engine
