/*
 * Holds three values in memory and mirrors each to its own JSON file. load() fills memory from
 * disk through read() and parse(). After that, markCompleted() and saveLanguage() flag what
 * changed and call flush(), which passes each flagged value to write(). A flag clears only when
 * its write succeeded, so a failed value stays pending for the next flush().
 */
#include "navigation/store.hpp"

#include <cerrno>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace tam::navigation {

namespace {

// Our files hold a few dozen bytes; anything much larger is not ours.
constexpr std::uintmax_t maxFileSize = std::uintmax_t{64} * 1024;
// The deepest value stored here is a flat array of booleans, one level, so four leaves room. For
// "[[[[[" the count reaches 5 and the text is refused.
constexpr int maxNesting = 4;

// Deeply nested text is refused before it reaches the parser.
bool shallow(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            escaped = !escaped && c == '\\';
            inString = escaped || c != '"';
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> parse(const std::optional<std::string>& text)
{
    if (!text || !shallow(*text)) {
        return std::nullopt;
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value.
    // Whether the JSON has the right type is left to load().
    auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

// Every byte, or false.
bool writeAll(int fd, const std::string& content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        // write() may take fewer bytes than asked, so each round goes on from done. An interrupted
        // call is repeated, and a result of 0 counts as failure, which keeps the loop from
        // spinning.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether the name still leads to the file we wrote, and not to one that
// another copy of the app has put there since.
bool stillOurs(int fd, const std::filesystem::path& path)
{
    struct stat mine {};
    struct stat there {};
    // Device and inode together identify a file. lstat() looks at the name itself, so a link put
    // there compares as the link and not as its target.
    return ::fstat(fd, &mine) == 0 && ::lstat(path.c_str(), &there) == 0 && mine.st_dev == there.st_dev &&
           mine.st_ino == there.st_ino;
}

}  // namespace

const char* languageName(Language language)
{
    return language == Language::swedish ? "Swedish" : "English";
}

std::optional<Language> languageFromName(const std::string& name)
{
    if (name == "English") {
        return Language::english;
    }
    if (name == "Swedish") {
        return Language::swedish;
    }
    return std::nullopt;
}

std::optional<std::string> Store::read(const char* name) const
{
    const auto path = folder_ / name;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxFileSize) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file gives an empty string here, which parse() then rejects like any other invalid
    // text.
    content << in.rdbuf();
    return content.str();
}

bool Store::write(const char* name, const std::string& content) const
{
    std::error_code ec;
    // The error is not looked at: if the folder is still missing, the open below fails and reports
    // it.
    std::filesystem::create_directories(folder_, ec);
    const auto path = folder_ / name;
    const auto temp = folder_ / (std::string(name) + ".new");
    // What a killed run, or anyone, left at the temporary name goes: the name
    // itself, never what a link there leads to. The file is then made afresh,
    // and the open fails rather than follow a link or reuse a file.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // The content is synced before the rename; otherwise a crash could leave the real name on a
    // file whose bytes never reached the disk.
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0 && stillOurs(fd, temp);
    // close() stands first in the condition so that it runs even when writing failed.
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return false;
    }
    // Until this step the old file is untouched; the rename then swaps the new one in as a whole.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Store::flush()
{
    // The three flags are handled separately, so one failing file does not keep the others from
    // being written.
    if (progressUnsaved_) {
        progressUnsaved_ = !write(progressFile, nlohmann::json(levelsCompleted_).dump());
    }
    if (reviewUnsaved_) {
        reviewUnsaved_ = !write(reviewFile, nlohmann::json(reviewCounter_).dump());
    }
    if (languageUnsaved_) {
        languageUnsaved_ = !write(languageFile, nlohmann::json(languageName(language_)).dump());
    }
    return !unsaved();
}

bool Store::load()
{
    bool languageDefaulted = true;
    // Missing, malformed, wrongly typed and unknown values all end the same way: language_ keeps
    // its value and the caller is told to save.
    if (auto value = parse(read(languageFile)); value && value->is_string()) {
        if (auto language = languageFromName(value->get<std::string>())) {
            language_ = *language;
            languageDefaulted = false;
        }
    }

    bool progressValid = false;
    if (auto value = parse(read(progressFile)); value && value->is_array() && value->size() == levelCount) {
        progressValid = true;
        // All entries are checked before one is copied, so an array with a number in its fifth
        // place changes nothing in memory and the defaults apply.
        for (std::size_t i = 0; i < levelCount; ++i) {
            progressValid = progressValid && (*value)[i].is_boolean();
        }
        for (std::size_t i = 0; progressValid && i < levelCount; ++i) {
            levelsCompleted_.at(i) = (*value)[i].get<bool>();
        }
    }
    if (!progressValid) {
        levelsCompleted_.fill(false);
        progressUnsaved_ = true;
    }

    bool reviewValid = false;
    if (auto value = parse(read(reviewFile)); value && value->is_number()) {
        const double n = value->get<double>();
        // The range is checked on the double, before the cast, because a number too large for int
        // must not be converted. A fraction is cut: 2.7 counts as 2.
        if (n >= 0 && n <= reviewCounterMax) {
            reviewCounter_ = static_cast<int>(n);
            reviewValid = true;
        }
    }
    if (!reviewValid) {
        reviewCounter_ = 0;
        reviewUnsaved_ = true;
    }
    flush();
    return languageDefaulted;
}

bool Store::getLevelCompleted(int index) const
{
    // Levels count from 1 and slots from 0, so level 12 is slot 11. The range test must come
    // first, as index 0 would turn into a huge unsigned slot.
    return index >= 1 && index <= levelCount && levelsCompleted_.at(static_cast<std::size_t>(index - 1));
}

bool Store::markCompleted(int index)
{
    if (index < 1 || index > levelCount) {
        return false;
    }
    auto& flag = levelsCompleted_.at(static_cast<std::size_t>(index - 1));
    if (!flag) {
        flag = true;
        progressUnsaved_ = true;
    }
    // This stands outside the test above, so finishing a level again counts too. It runs before
    // flush(), which then writes both changed files in one go.
    const bool prompt = countForReview();
    flush();
    return prompt;
}

// Needs six completions over all launches and four since this launch began or last prompted. From
// zero in one run, the sixth completion prompts, then the tenth; with 6 already stored, the fourth
// of a new run does. Only reviewCounter_ is saved, and at its maximum it causes no more writes.
bool Store::countForReview()
{
    if (reviewCounter_ < reviewCounterMax) {
        ++reviewCounter_;
        reviewUnsaved_ = true;
    }
    if (launchReviewCounter_ < launchReviewCounterMax) {
        ++launchReviewCounter_;
    }
    if (reviewCounter_ == reviewCounterMax && launchReviewCounter_ == launchReviewCounterMax) {
        launchReviewCounter_ = 0;
        return true;
    }
    return false;
}

bool Store::saveLanguage()
{
    languageUnsaved_ = true;
    flush();
    // Looks at the language flag alone, so a progress file that still fails to save does not make
    // this false.
    return !languageUnsaved_;
}

}  // namespace tam::navigation
