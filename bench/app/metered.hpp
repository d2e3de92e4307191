#pragma once
// Decoder, text and audio device stand-ins that pass every call on, time
// what runs on the app's thread and keep count of what is held: the
// pictures alive and the seconds of sound decoded into memory, so a memory
// figure can be split into its parts.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio.hpp"
#include "engine/images.hpp"
#include "engine/visuals.hpp"

namespace tam::measure {

// Adds the time of its scope to a total.
class Timed {
public:
    explicit Timed(double& total) : total_(&total) {}
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    Timed(Timed&&) = delete;
    Timed& operator=(Timed&&) = delete;
    ~Timed()
    {
        *total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    double* total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class MeteredImages final : public engine::ImageDecoder {
public:
    // storedPixels: how many pixels a texture keeps (its whole size if null).
    explicit MeteredImages(engine::ImageDecoder& inner,
                           std::function<double(const engine::Texture&)> storedPixels = nullptr)
        : inner_(&inner), storedPixels_(std::move(storedPixels))
    {
    }
    engine::TextureRef decode(const std::filesystem::path& file) override
    {
        const Timed timed(ms_);
        const Costly costly(*this, file, "decoded now");
        auto t = inner_->decode(file);
        if (t) {
            made_.push_back({t, file});
        }
        return t;
    }
    [[nodiscard]] bool decodesAhead() const override { return inner_->decodesAhead(); }
    std::shared_ptr<engine::Texture> emptyTexture(int w, int h) override
    {
        auto t = inner_->emptyTexture(w, h);
        if (t) {
            made_.push_back({t, {}});  // its file is known when its pixels come
        }
        return t;
    }
    void startDecode(int ticket, const std::filesystem::path& file) override
    {
        asked_[ticket] = file;
        inner_->startDecode(ticket, file);
    }
    [[nodiscard]] int reductionStep(const std::filesystem::path& file) const override
    {
        return inner_->reductionStep(file);
    }
    engine::TextureRef decodeReduced(const std::filesystem::path& file, int sixteenths) override
    {
        const Timed timed(ms_);
        const Costly costly(*this, file, "decoded now");
        auto t = inner_->decodeReduced(file, sixteenths);
        if (t) {
            made_.push_back({t, file});
        }
        return t;
    }
    void startReduced(int ticket, const std::filesystem::path& file, int sixteenths) override
    {
        asked_[ticket] = file;
        inner_->startReduced(ticket, file, sixteenths);
    }
    std::optional<Decoded> takeDecoded(double waitMs) override
    {
        auto decoded = inner_->takeDecoded(waitMs);
        if (decoded) {
            taken_ = decoded->ticket;
        }
        return decoded;
    }
    // The engine fills a texture with the pixels it has just taken.
    bool fill(engine::Texture& texture, Pixels& pixels) override
    {
        const Timed timed(ms_);
        const auto asked = asked_.find(taken_);
        const Costly costly(*this, asked != asked_.end() ? asked->second : std::filesystem::path(), "uploaded");
        if (asked != asked_.end()) {
            for (auto& made : made_) {
                if (made.texture.lock().get() == &texture) {
                    made.file = asked->second;
                }
            }
            asked_.erase(asked);
        }
        return inner_->fill(texture, pixels);
    }
    // Time spent decoding and uploading on the app's thread since the last call.
    [[nodiscard]] double takeMs() { return std::exchange(ms_, 0); }
    // The dearest picture since the last call: what was done, its time and file.
    [[nodiscard]] std::string takeDearest()
    {
        std::string out = dearest_.ms < 1 ? "" : dearest_.what + " " + dearest_.file.filename().string();
        dearest_ = {};
        return out;
    }
    struct Held {
        int pictures = 0;
        double mib = 0;        // at four bytes a pixel
        double storedMib = 0;  // of those, kept: transparent borders are left out
    };
    [[nodiscard]] Held held() const
    {
        Held h;
        for (const auto& made : made_) {
            if (const auto t = made.texture.lock()) {
                ++h.pictures;
                h.mib += 4.0 * t->pixelWidth() * t->pixelHeight() / (1024.0 * 1024.0);
                const double stored = storedPixels_ ? storedPixels_(*t) : 1.0 * t->pixelWidth() * t->pixelHeight();
                h.storedMib += 4.0 * stored / (1024.0 * 1024.0);
            }
        }
        return h;
    }
    // Each picture alive, largest first: the kilobytes it keeps, its size in
    // pixels and its file.
    struct HeldPicture {
        double storedKiB = 0;
        int width = 0;
        int height = 0;
        std::filesystem::path file;
    };
    [[nodiscard]] std::vector<HeldPicture> pictures() const
    {
        std::vector<HeldPicture> out;
        for (const auto& made : made_) {
            if (const auto t = made.texture.lock()) {
                const double stored = storedPixels_ ? storedPixels_(*t) : 1.0 * t->pixelWidth() * t->pixelHeight();
                out.push_back({4.0 * stored / 1024.0, t->pixelWidth(), t->pixelHeight(), made.file});
            }
        }
        std::ranges::stable_sort(out, std::ranges::greater{}, &HeldPicture::storedKiB);
        return out;
    }

private:
    engine::ImageDecoder* inner_;
    std::function<double(const engine::Texture&)> storedPixels_;
    struct Made {
        std::weak_ptr<const engine::Texture> texture;
        std::filesystem::path file;  // empty until its pixels come
    };
    // Keeps the dearest picture's work of its scope.
    class Costly {
    public:
        Costly(MeteredImages& owner, std::filesystem::path file, std::string what)
            : owner_(&owner), file_(std::move(file)), what_(std::move(what))
        {
        }
        Costly(const Costly&) = delete;
        Costly& operator=(const Costly&) = delete;
        Costly(Costly&&) = delete;
        Costly& operator=(Costly&&) = delete;
        ~Costly()
        {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
            if (ms > owner_->dearest_.ms) {
                owner_->dearest_ = {.ms = ms, .file = std::move(file_), .what = std::move(what_)};
            }
        }

    private:
        MeteredImages* owner_;
        std::filesystem::path file_;
        std::string what_;
        std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    };
    struct Dearest {
        double ms = 0;
        std::filesystem::path file;
        std::string what;
    };
    Dearest dearest_;
    std::vector<Made> made_;
    std::unordered_map<int, std::filesystem::path> asked_;  // decodes begun, by ticket
    int taken_ = 0;
    double ms_ = 0;
};

// Text is measured on the app's thread when it is made, and rasterised there
// too unless it is rasterised ahead, when its upload comes later: a book's
// captions.
class MeteredText final : public engine::TextShaper {
public:
    explicit MeteredText(engine::TextShaper& inner) : inner_(&inner) {}
    Result shape(const std::string& text, const std::string& font, float size) override
    {
        const Timed timed(ms_);
        return inner_->shape(text, font, size);
    }
    void setShapeAhead(bool on) override { inner_->setShapeAhead(on); }
    // Waiting for the thread counts too, as it does for pictures.
    void uploadShaped(double budgetMs) override
    {
        const Timed timed(ms_);
        inner_->uploadShaped(budgetMs);
    }
    [[nodiscard]] std::size_t waitingCount() const override { return inner_->waitingCount(); }
    [[nodiscard]] double takeMs() { return std::exchange(ms_, 0); }

private:
    engine::TextShaper* inner_;
    double ms_ = 0;
};

class MeteredAudio final : public engine::AudioDevice {
public:
    explicit MeteredAudio(engine::AudioDevice& inner) : inner_(&inner) {}
    engine::DeviceSound load(const std::filesystem::path& file, engine::SoundKind kind) override
    {
        const Timed timed(parts_.load);
        const auto s = inner_->load(file, kind);
        if (s.id != 0 && kind == engine::SoundKind::sound) {
            decodedMs_[s.id] = s.durationMs;  // streams hold only their buffers
        }
        return s;
    }
    void unload(int sound) override
    {
        decodedMs_.erase(sound);
        inner_->unload(sound);
    }
    // A start may finish its sound's decode; update takes the finished decodes.
    void startVoice(int voice, const engine::VoiceStart& start) override
    {
        const Timed timed(parts_.start);
        inner_->startVoice(voice, start);
    }
    void stopVoice(int voice) override { inner_->stopVoice(voice); }
    void pauseVoice(int voice) override { inner_->pauseVoice(voice); }
    void resumeVoice(int voice) override { inner_->resumeVoice(voice); }
    void seekVoice(int voice, double ms) override { inner_->seekVoice(voice, ms); }
    void setVoiceGain(int voice, float gain) override { inner_->setVoiceGain(voice, gain); }
    void setMasterGain(float gain) override { inner_->setMasterGain(gain); }
    void suspend() override { inner_->suspend(); }
    void resume() override { inner_->resume(); }
    void update() override
    {
        const Timed timed(parts_.update);
        inner_->update();
    }
    std::vector<int> takeUnreadable() override { return inner_->takeUnreadable(); }

    // Sounds held whole in memory: how many and their seconds.
    [[nodiscard]] int sounds() const { return static_cast<int>(decodedMs_.size()); }
    [[nodiscard]] double seconds() const
    {
        double ms = 0;
        for (const auto& [id, length] : decodedMs_) {
            ms += length;
        }
        return ms / 1000;
    }

    // Time spent on sounds since the last call: loading them, starting
    // voices (which may finish a decode) and the frame's update (uploads
    // and streams).
    struct Parts {
        double load = 0;
        double start = 0;
        double update = 0;
        [[nodiscard]] double total() const { return load + start + update; }
    };
    [[nodiscard]] Parts takeParts() { return std::exchange(parts_, {}); }

private:
    engine::AudioDevice* inner_;
    std::unordered_map<int, double> decodedMs_;
    Parts parts_;
};

}  // namespace tam::measure
