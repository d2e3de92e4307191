#pragma once
// What the app keeps between launches: which levels are complete, the chosen
// language and a counter of completions for the store's review prompt. Each
// is one JSON value in a small file of the documents folder.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tam::navigation {

enum class Language { english, swedish };

// "English" or "Swedish": the folder of spoken words and the stored value.
[[nodiscard]] const char* languageName(Language language);
// Exactly "English" or "Swedish"; anything else is not a language.
[[nodiscard]] std::optional<Language> languageFromName(const std::string& name);

class Store {
public:
    static constexpr int levelCount = 12;
    static constexpr const char* progressFile = "tanminfo.txt";
    static constexpr const char* languageFile = "tanmlang.txt";
    static constexpr const char* reviewFile = "tanmrev.txt";
    static constexpr int reviewCounterMax = 6;
    static constexpr int launchReviewCounterMax = 4;

    explicit Store(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Reads the three files in the order language, progress, review; a file
    // without a valid value gets its default, which is written back.
    // Returns whether the language had to be defaulted (the caller then saves it).
    bool load();

    // Level index 1 to 12; false for any other.
    [[nodiscard]] bool getLevelCompleted(int index) const;
    // Marks a level done (once) and counts the completion towards the review
    // prompt; returns true when the prompt is due now.
    bool markCompleted(int index);

    [[nodiscard]] Language getLanguage() const { return language_; }
    // In memory only; an unknown name gives English.
    void setLanguage(const std::string& name) { language_ = languageFromName(name).value_or(Language::english); }
    void setLanguage(Language language) { language_ = language; }
    // Writes the language file; true only when it is safely on disk.
    bool saveLanguage();

    [[nodiscard]] int reviewCounter() const { return reviewCounter_; }
    [[nodiscard]] int launchReviewCounter() const { return launchReviewCounter_; }

    // A file's content, or nothing when it is missing, huge or unreadable.
    [[nodiscard]] std::optional<std::string> read(const char* name) const;
    // Replaces a file as a whole: written beside it, synced and renamed, so a
    // crash or a full disk never costs what was there. The file beside it is
    // made afresh and never through a link. True when it worked.
    bool write(const char* name, const std::string& content) const;

    // Writes again every file whose last write failed; true when none is left.
    // Each change retries them too, so a full disk costs nothing once it has room.
    bool flush();
    [[nodiscard]] bool unsaved() const { return progressUnsaved_ || reviewUnsaved_ || languageUnsaved_; }

private:
    bool countForReview();

    std::filesystem::path folder_;
    std::array<bool, levelCount> levelsCompleted_{};
    Language language_ = Language::english;
    int reviewCounter_ = 0;
    int launchReviewCounter_ = 0;
    // Values in memory that their file does not hold yet.
    bool progressUnsaved_ = false;
    bool reviewUnsaved_ = false;
    bool languageUnsaved_ = false;
};

}  // namespace tam::navigation
