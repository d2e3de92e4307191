#include "platform/temp_folder.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tam::platform {

namespace {

constexpr std::size_t suffixLength = 6;  // the XXXXXX that mkdtemp fills
constexpr int makeAttempts = 8;

bool isOurName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + 1 + suffixLength || !name.starts_with(prefix + "-")) {
        return false;
    }
    return std::all_of(name.end() - suffixLength, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Whether the name still leads to the folder that is open.
bool sameFolder(int fd, const std::filesystem::path& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

int openFolder(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::filesystem::path PrivateTempFolder::systemBase()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);  // honours $TMPDIR
    return ec ? std::filesystem::path("/tmp") : base;
}

int PrivateTempFolder::removeStale(const std::filesystem::path& base, const std::string& prefix)
{
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        if (isOurName(entry.path().filename().string(), prefix)) {
            candidates.push_back(entry.path());
        }
    }
    int removed = 0;
    for (const auto& path : candidates) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
            continue;
        }
        const int fd = openFolder(path);
        if (fd < 0) {
            continue;
        }
        // A living run holds its lock; a killed one's lock went with it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFolder(fd, path)) {
            std::filesystem::remove_all(path, ec);
            removed += ec ? 0 : 1;
        }
        ::close(fd);
    }
    return removed;
}

PrivateTempFolder::PrivateTempFolder(const std::string& prefix, std::filesystem::path base)
{
    if (base.empty()) {
        base = systemBase();
    }
    for (int attempt = 0; attempt < makeAttempts; ++attempt) {
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {  // mode 0700
            break;
        }
        // Another run's sweep may take the new folder before it is locked:
        // it is ours only when the lock holds the folder the name leads to.
        const int fd = openFolder(pattern);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFolder(fd, pattern)) {
            path_ = pattern;
            lock_ = fd;
            return;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.string());
}

PrivateTempFolder::~PrivateTempFolder()
{
    // Removed while still locked, so no other run's sweep meets it half gone.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    ::close(lock_);
}

}  // namespace tam::platform
