// The private temporary folder: a killed run's leftover goes when the next
// run sweeps as it starts; a folder that a living run holds, and anything
// not ours, stays.
#include "platform/temp_folder.hpp"

#include <csignal>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tam::platform {
namespace {

namespace fs = std::filesystem;

const std::string prefix = "tavoandmip";

// Another run of the app, in a process of its own, that waits to be killed.
struct OtherRun {
    pid_t pid = -1;
    fs::path folder;
    explicit OtherRun(const fs::path& base)
    {
        // The child sends its folder's path through this pipe, so once the constructor has read a
        // full line the folder exists and is held.
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Lives until SIGKILL ends the process in pause(), so its destructor never runs and
            // the folder is left behind.
            const PrivateTempFolder mine(prefix, base);
            const std::string path = mine.path().string() + "\n";
            if (::write(fds[1], path.data(), path.size()) < 0) {
                ::_exit(1);
            }
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string path;
        char c = 0;
        // Stops at the newline, or at end of file if the child ended early; the latter works
        // because the parent has closed its own write end.
        while (::read(fds[0], &c, 1) == 1 && c != '\n') {
            path += c;
        }
        ::close(fds[0]);
        folder = path;
    }
    void kill()
    {
        // A pid of -1 means that nothing was started or that it is already reaped. Passing -1 on
        // would signal every process this one may signal, and the reset below makes the
        // destructor's second call harmless.
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~OtherRun() { kill(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;
    OtherRun(OtherRun&&) = delete;
    OtherRun& operator=(OtherRun&&) = delete;
};

TEST(TempFolder, AKilledRunsFolderGoesAndALivingRunsStays)
{
    // Declared before the two runs, so it is destroyed after both children are dead. A base of its
    // own also keeps the counts from removeStale exact.
    const PrivateTempFolder scratch("tam-temp-folder-test");
    const fs::path& base = scratch.path();
    OtherRun killed(base);
    OtherRun living(base);
    ASSERT_TRUE(fs::is_directory(killed.folder));
    ASSERT_TRUE(fs::is_directory(living.folder));
    // Gives the sweep a folder that is not empty to remove.
    std::ofstream(killed.folder / "tavoandmip_remoteTemp.png") << "icon";
    killed.kill();
    ASSERT_TRUE(fs::exists(killed.folder)) << "a killed run cannot clean up";

    {
        // A new run, as the app starts one.
        EXPECT_EQ(PrivateTempFolder::removeStale(base, prefix), 1);
        const PrivateTempFolder run(prefix, base);
        EXPECT_FALSE(fs::exists(killed.folder));
        EXPECT_TRUE(fs::is_directory(living.folder));
        EXPECT_TRUE(fs::is_directory(run.path()));
        EXPECT_EQ(fs::status(run.path()).permissions() & fs::perms::all, fs::perms::owner_all);
        // A second run at the same time keeps the first one's folder too.
        EXPECT_EQ(PrivateTempFolder::removeStale(base, prefix), 0);
        const PrivateTempFolder second(prefix, base);
        EXPECT_TRUE(fs::is_directory(run.path()));
        EXPECT_NE(second.path(), run.path());
    }
    EXPECT_TRUE(fs::is_directory(living.folder));
    // Only the holder's death changes here: the same folder that two sweeps left alone is now
    // taken by the third.
    living.kill();
    EXPECT_EQ(PrivateTempFolder::removeStale(base, prefix), 1);
    EXPECT_FALSE(fs::exists(living.folder));
}

TEST(TempFolder, OnlyOurFoldersAreSwept)
{
    const PrivateTempFolder scratch("tam-temp-folder-test");
    const fs::path& base = scratch.path();
    const fs::path elsewhere = base / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "keep.txt") << "keep";
    struct Entry {
        const char* name;
        enum { folder, file, link } kind;
        bool swept;
    };
    // A name is swept when exactly six letters or digits follow "tavoandmip-" and it is a real
    // folder. "toolong" has seven, "ab.cde" has a dot, and "tavoandmipx123456" lacks the dash;
    // "link00" and "file00" fit the pattern but are of the wrong kind.
    const Entry entries[] = {
        {"tavoandmip-a1B2c3", Entry::folder, true},   {"tavoandmip-zzzzzz", Entry::folder, true},
        {"tavoandmip-link00", Entry::link, false},    {"tavoandmip-file00", Entry::file, false},
        {"tavoandmip-toolong", Entry::folder, false}, {"tavoandmip-ab.cde", Entry::folder, false},
        {"tavoandmipx123456", Entry::folder, false},  {"other-a1b2c3", Entry::folder, false},
    };
    for (const Entry& e : entries) {
        const fs::path p = base / e.name;
        if (e.kind == Entry::folder) {
            fs::create_directories(p / "inner");
            std::ofstream(p / "inner" / "part") << "x";
        } else if (e.kind == Entry::file) {
            std::ofstream(p) << "x";
        } else {
            fs::create_directory_symlink(elsewhere, p);
        }
    }
    EXPECT_EQ(PrivateTempFolder::removeStale(base, prefix), 2);
    for (const Entry& e : entries) {
        // symlink_status looks at the link itself, so a link counts as present even if its target
        // were gone; the target's content is checked separately below.
        EXPECT_EQ(fs::exists(fs::symlink_status(base / e.name)), !e.swept) << e.name;
    }
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt")) << "a link is not followed";
}

}  // namespace
}  // namespace tam::platform
