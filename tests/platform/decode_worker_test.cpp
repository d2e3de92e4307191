#include "platform/decode_worker.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "decode_gate.hpp"

namespace tam::platform {
namespace {

using Worker = DecodeWorker<std::string>;
constexpr double longWaitMs = 10000;

Worker::Decode through(DecodeGate& gate)
{
    return [&gate](const std::filesystem::path& file) {
        gate.pass(file.string());
        return "decoded " + file.string();
    };
}

TEST(DecodeWorker, HoldsNoMoreThanItsBoundAndFinishesAQueuedJobOnTheCallersThread)
{
    DecodeGate gate;
    Worker worker({.threads = 2, .held = 2}, through(gate));
    for (const char* job : {"1", "2", "3", "4"}) {
        worker.start(job[0] - '0', job);
        gate.open(job);
    }
    ASSERT_TRUE(gate.awaitBegun("1"));
    ASSERT_TRUE(gate.awaitBegun("2"));
    // Two under way or waiting to be taken fill the bound: the third stays
    // queued until one is taken, so finishing it runs it here.
    EXPECT_EQ(worker.finish(3), "decoded 3");
    EXPECT_TRUE(gate.begunHere("3"));
    std::vector<int> taken;
    for (int i = 0; i < 3; ++i) {
        const auto done = worker.take(longWaitMs);
        ASSERT_TRUE(done);
        EXPECT_EQ(done->result, "decoded " + std::to_string(done->ticket));
        taken.push_back(done->ticket);
    }
    std::vector<int> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 4}));
    EXPECT_NE(taken.front(), 4);  // begun only once there was room
    EXPECT_FALSE(gate.begunHere("4"));
    EXPECT_FALSE(worker.take(0));
    EXPECT_FALSE(worker.finish(3));  // already given out
}

TEST(DecodeWorker, DroppedJobsNeverComeBackWhereverTheyStood)
{
    DecodeGate gate;
    Worker worker({.threads = 1}, through(gate));
    worker.start(1, "under way");
    worker.start(2, "queued");
    worker.start(3, "kept");
    ASSERT_TRUE(gate.awaitBegun("under way"));
    worker.drop(2);
    worker.drop(1);
    gate.open("under way");
    gate.open("kept");
    const auto done = worker.take(longWaitMs);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->ticket, 3);
    EXPECT_FALSE(gate.begun("queued"));
    EXPECT_FALSE(worker.finish(1));
    EXPECT_FALSE(worker.take(0));
}

TEST(DecodeWorker, StoppingFinishesWhatIsUnderWayAndDropsTheQueue)
{
    DecodeGate gate;
    std::atomic<bool> stopping = false;
    // Lets the job under way end only once the worker is being destroyed:
    // opened before, its thread could take the queued job first.
    std::thread opener([&] {
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.open("under way");
    });
    {
        Worker worker({.threads = 1}, through(gate));
        worker.start(1, "under way");
        worker.start(2, "queued");
        EXPECT_TRUE(gate.awaitBegun("under way"));  // not ASSERT: the opener must be let go
        gate.open("queued");
        stopping = true;
    }
    opener.join();
    EXPECT_FALSE(gate.begun("queued"));
}

}  // namespace
}  // namespace tam::platform
