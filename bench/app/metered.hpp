#pragma once
// Decoder and audio device stand-ins that pass every call on and keep count
// of what is held: the pictures alive and the seconds of sound decoded into
// memory, so a memory figure can be split into its parts.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/images.hpp"

namespace tam::measure {

class MeteredImages final : public engine::ImageDecoder {
public:
    explicit MeteredImages(engine::ImageDecoder& inner) : inner_(&inner) {}
    engine::TextureRef decode(const std::filesystem::path& file) override
    {
        auto t = inner_->decode(file);
        if (t) {
            made_.push_back(t);
        }
        return t;
    }
    [[nodiscard]] bool decodesAhead() const override { return inner_->decodesAhead(); }
    std::shared_ptr<engine::Texture> emptyTexture(int w, int h) override
    {
        auto t = inner_->emptyTexture(w, h);
        if (t) {
            made_.push_back(t);
        }
        return t;
    }
    void startDecode(int ticket, const std::filesystem::path& file) override { inner_->startDecode(ticket, file); }
    std::optional<Decoded> takeDecoded(double waitMs) override { return inner_->takeDecoded(waitMs); }
    bool fill(engine::Texture& texture, Pixels& pixels) override { return inner_->fill(texture, pixels); }
    struct Held {
        int pictures = 0;
        double mib = 0;  // at four bytes a pixel
    };
    [[nodiscard]] Held held() const
    {
        Held h;
        for (const auto& weak : made_) {
            if (const auto t = weak.lock()) {
                ++h.pictures;
                h.mib += 4.0 * t->pixelWidth() * t->pixelHeight() / (1024.0 * 1024.0);
            }
        }
        return h;
    }

private:
    engine::ImageDecoder* inner_;
    std::vector<std::weak_ptr<const engine::Texture>> made_;
};

class MeteredAudio final : public engine::AudioDevice {
public:
    explicit MeteredAudio(engine::AudioDevice& inner) : inner_(&inner) {}
    engine::DeviceSound load(const std::filesystem::path& file, engine::SoundKind kind) override
    {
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
    void startVoice(int voice, const engine::VoiceStart& start) override { inner_->startVoice(voice, start); }
    void stopVoice(int voice) override { inner_->stopVoice(voice); }
    void pauseVoice(int voice) override { inner_->pauseVoice(voice); }
    void resumeVoice(int voice) override { inner_->resumeVoice(voice); }
    void seekVoice(int voice, double ms) override { inner_->seekVoice(voice, ms); }
    void setVoiceGain(int voice, float gain) override { inner_->setVoiceGain(voice, gain); }
    void setMasterGain(float gain) override { inner_->setMasterGain(gain); }
    void suspend() override { inner_->suspend(); }
    void resume() override { inner_->resume(); }
    void update() override { inner_->update(); }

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

private:
    engine::AudioDevice* inner_;
    std::unordered_map<int, double> decodedMs_;
};

}  // namespace tam::measure
