// The HTTP client against a real server on loopback: the built site, and
// addresses that hang, lie, never end or lead elsewhere.
#include "platform/http.hpp"

#include <chrono>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <time.h>

#include "site_server.hpp"

namespace tam::platform {
namespace {

using engine::HttpFailure;
using engine::HttpResult;
using Ms = std::chrono::milliseconds;

// The processor time this thread has used: what a poll costs the frame,
// however busy the rest of the machine is.
std::chrono::nanoseconds threadTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

class HttpTest : public ::testing::Test {
protected:
    // Polls as the frames would until the answer comes; records the longest
    // poll in processor time (work done on the frame) and in wall-clock time
    // (a poll that waits for the answer blocks for as long as the server
    // takes, far beyond what a loaded machine adds).
    HttpResult wait(engine::HttpRequest& request, std::optional<HttpResult>& result, Ms limit = Ms(10000))
    {
        const auto start = std::chrono::steady_clock::now();
        while (!result && std::chrono::steady_clock::now() - start < limit) {
            const auto before = std::chrono::steady_clock::now();
            const auto cpuBefore = threadTime();
            client.poll();
            longestPoll = std::max(longestPoll, std::chrono::duration_cast<Ms>(threadTime() - cpuBefore));
            longestPollWall =
                std::max(longestPollWall, std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - before));
            std::this_thread::sleep_for(Ms(5));
        }
        EXPECT_TRUE(result.has_value()) << "no answer";
        EXPECT_FALSE(request.pending());
        return result.value_or(HttpResult{});
    }
    HttpResult fetch(const std::string& url, engine::HttpGet options = {})
    {
        std::optional<HttpResult> result;
        options.url = url;
        auto request = client.get(options, [&](const HttpResult& r) { result = r; });
        return wait(request, result);
    }
    HttpResult fetchFile(const std::string& url, const std::string& name)
    {
        std::optional<HttpResult> result;
        auto request = client.download({.url = url, .fileName = name}, [&](const HttpResult& r) { result = r; });
        return wait(request, result);
    }

    test::SiteServer server{test::builtSite()};
    PrivateTempFolder temp{"tam-http-test"};
    CurlHttpClient client{temp.path()};
    Ms longestPoll{0};
    Ms longestPollWall{0};
};

TEST_F(HttpTest, InformationFileAndIconArriveAndParse)
{
    const HttpResult info = fetch(engine::withTimeStamp(server.url("/more-apps/appinfo.txt"), 1700000000));
    ASSERT_TRUE(info.ok()) << info.reason;
    EXPECT_EQ(info.status, 200);
    const auto json = nlohmann::json::parse(info.body, nullptr, false);
    ASSERT_TRUE(json.is_object());
    for (const char* store : {"amazon", "googleplay", "ios"}) {
        const auto& entry = json["tavoandmip"][store];
        ASSERT_TRUE(entry["more_apps_icon"].is_string()) << store;
        ASSERT_TRUE(entry["more_apps_url"].is_string()) << store;
        EXPECT_TRUE(engine::isAllowedUrl(entry["more_apps_icon"].get<std::string>()));
        EXPECT_TRUE(engine::isAllowedUrl(entry["more_apps_url"].get<std::string>()));
    }
    // The icon named there, fetched from this server by its path.
    const auto icon = engine::parseUrl(json["tavoandmip"]["ios"]["more_apps_icon"].get<std::string>());
    ASSERT_TRUE(icon);
    const HttpResult file = fetchFile(engine::withTimeStamp(server.url(icon->path), 1), "tavoandmip_remoteTemp.png");
    ASSERT_TRUE(file.ok()) << file.reason;
    EXPECT_EQ(file.file, temp.path() / "tavoandmip_remoteTemp.png");
    EXPECT_TRUE(imageDecodes(file.file));
    EXPECT_FALSE(std::filesystem::exists(file.file.string() + ".part"));
    struct stat st {};
    ASSERT_EQ(stat(temp.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777U, 0700U);  // the folder is the app's alone
}

TEST_F(HttpTest, FailuresAreReportedNeverThrownOrWaitedOn)
{
    struct Case {
        std::string url;
        HttpFailure failure;
        int status;
        double timeoutMs = 5000;
    };
    const std::vector<Case> cases = {
        {server.url("/no-such-file.txt"), HttpFailure::status, 404},
        {server.url("/raw-garbage"), HttpFailure::network, 0},
        {server.url("/endless"), HttpFailure::tooLarge, 200},
        {server.url("/redirect/http-remote"), HttpFailure::refused, 302},
        {server.url("/redirect/file"), HttpFailure::refused, 302},
        {server.url("/redirect/ftp"), HttpFailure::refused, 302},
        {server.url("/redirect/loop"), HttpFailure::network, 302},
        {"file:///etc/passwd", HttpFailure::refused, 0},
        {"ftp://127.0.0.1/more-apps/appinfo.txt", HttpFailure::refused, 0},
        {"http://example.com/more-apps/appinfo.txt", HttpFailure::refused, 0},
        {"https://127.0.0.1:1/nothing-listens-here", HttpFailure::network, 0},
        {server.url("/hang"), HttpFailure::timedOut, 0, 400},  // a poll that waited would take 400 ms
    };
    for (const auto& c : cases) {
        const HttpResult r = fetch(c.url, {.timeoutMs = c.timeoutMs});
        EXPECT_EQ(r.failure, c.failure) << c.url << ": " << r.reason;
        EXPECT_EQ(r.status, c.status) << c.url;
    }
    EXPECT_LT(longestPoll, Ms(50));
    EXPECT_LT(longestPollWall, Ms(250));
}

TEST_F(HttpTest, GarbageArrivesWholeAndFailsToParse)
{
    const HttpResult r = fetch(server.url("/garbage"));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(nlohmann::json::parse(r.body, nullptr, false).is_discarded());
}

TEST_F(HttpTest, HangingServerTimesOutOnTime)
{
    const auto start = std::chrono::steady_clock::now();
    const HttpResult r = fetch(server.url("/hang"), {.timeoutMs = 400});
    const auto took = std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(r.failure, HttpFailure::timedOut);
    EXPECT_GE(took, Ms(350));
    EXPECT_LT(took, Ms(1500));
    EXPECT_LT(longestPoll, Ms(50));
    EXPECT_LT(longestPollWall, Ms(250));  // the server answers never: a poll that waited would take 400 ms
}

TEST_F(HttpTest, RedirectOnTheSameMachineIsFollowed)
{
    const HttpResult r = fetchFile(server.url("/redirect/icon"), "icon.png");
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.url, server.url("/more-apps/tavoandmip-icon.png"));
    EXPECT_TRUE(imageDecodes(r.file));
}

TEST_F(HttpTest, CorruptIconDownloadsButDoesNotDecode)
{
    const HttpResult r = fetchFile(server.url("/corrupt.png"), "tavoandmip_remoteTemp.png");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(imageDecodes(r.file));
    EXPECT_FALSE(imageDecodes(temp.path() / "missing.png"));
}

TEST_F(HttpTest, DownloadFailuresLeaveNoFile)
{
    for (const std::string path : {"/endless", "/no-such-file.png", "/redirect/file"}) {
        const HttpResult r = fetchFile(server.url(path), "out.png");
        EXPECT_FALSE(r.ok()) << path;
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.png")) << path;
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.png.part")) << path;
    }
    // A name that would leave the folder is refused outright.
    EXPECT_EQ(fetchFile(server.url("/more-apps/appinfo.txt"), "../escape.txt").failure, HttpFailure::refused);
}

// Whatever lies at the part file's name, the download makes its own: a link
// there is not followed, and the file that arrives is a plain file.
TEST_F(HttpTest, ADownloadMakesItsPartFileAfresh)
{
    const PrivateTempFolder elsewhere("tam-http-elsewhere");
    const auto target = elsewhere.path() / "someone-elses.txt";
    for (const bool link : {true, false}) {
        std::ofstream(target) << "kept";
        const auto part = temp.path() / "info.txt.part";
        if (link) {
            std::filesystem::create_symlink(target, part);
        } else {
            std::ofstream(part) << "left by a killed run";
        }
        const HttpResult r = fetchFile(server.url("/more-apps/appinfo.txt"), "info.txt");
        ASSERT_TRUE(r.ok()) << r.reason;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(r.file))) << link;
        EXPECT_TRUE(nlohmann::json::parse(std::ifstream(r.file), nullptr, false).is_object()) << link;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(part))) << link;
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept") << link;
    }
}

TEST_F(HttpTest, DroppedRequestNeverAnswers)
{
    bool called = false;
    {
        auto request = client.get({.url = server.url("/hang")}, [&](const HttpResult&) { called = true; });
        client.poll();
        EXPECT_TRUE(request.pending());
    }
    client.poll();
    EXPECT_EQ(client.running(), 0U);
    // Cancelled from inside another answer: the second never runs, and leaves.
    std::optional<HttpResult> first;
    engine::HttpRequest second;
    auto request = client.get({.url = server.url("/more-apps/appinfo.txt")}, [&](const HttpResult& r) {
        first = r;
        second.cancel();
    });
    second = client.get({.url = server.url("/hang")}, [&](const HttpResult&) { called = true; });
    wait(request, first);
    client.poll();
    EXPECT_EQ(client.running(), 0U);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, ConnectionTestAnswersInALaterPoll)
{
    std::optional<bool> up;
    std::optional<bool> down;
    auto a = client.testConnection("127.0.0.1", server.port(), 2000, [&](bool ok) { up = ok; });
    auto b = client.testConnection("127.0.0.1", 1, 2000, [&](bool ok) { down = ok; });
    EXPECT_FALSE(up || down);  // never inside the call
    const auto start = std::chrono::steady_clock::now();
    while ((!up || !down) && std::chrono::steady_clock::now() - start < Ms(5000)) {
        client.poll();
        std::this_thread::sleep_for(Ms(5));
    }
    EXPECT_EQ(up, std::optional<bool>(true));
    EXPECT_EQ(down, std::optional<bool>(false));
}

}  // namespace
}  // namespace tam::platform
