#pragma once
// The app's private temporary folder. A run holds a lock on its folder for as
// long as it lives, so a folder of the same name that nobody holds is the
// leftover of a run that was killed: the app removes those as it starts,
// while a second copy running at the same time keeps its own.

#include <filesystem>
#include <string>

namespace tam::platform {

// A folder PREFIX-XXXXXX under $TMPDIR (or the base given) that only this
// user may enter (mode 0700), removed with everything in it when this goes.
class PrivateTempFolder {
public:
    // Throws std::runtime_error.
    explicit PrivateTempFolder(const std::string& prefix, std::filesystem::path base = {});
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;
    PrivateTempFolder(PrivateTempFolder&&) = delete;
    PrivateTempFolder& operator=(PrivateTempFolder&&) = delete;
    ~PrivateTempFolder();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // Removes every folder PREFIX-XXXXXX under base that belongs to this user
    // and that no living run holds; returns how many went. Links, files and
    // other names are left alone.
    static int removeStale(const std::filesystem::path& base, const std::string& prefix);
    // $TMPDIR, or /tmp.
    static std::filesystem::path systemBase();

private:
    std::filesystem::path path_;
    int lock_ = -1;  // the open folder, locked while this lives
};

}  // namespace tam::platform
