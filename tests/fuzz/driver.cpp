// A small fuzzing driver for targets written as LLVMFuzzerTestOneInput:
// it replays every file of the corpus folders, then mutates them at random
// for the time given. A crash or a sanitizer report ends the run with the
// input that caused it written to crash-<target> in the working folder, to
// replay and then keep in the corpus.
//
// An input that takes longer than its limit (10 s) is a fault as well.
//
//   fuzz_<target> [--seconds N] [--seed N] [--dict FILE] [--input-limit S] CORPUS_FOLDER_OR_FILE...
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;

// What a dying run writes out. A sanitizer's death callback and a signal
// handler take no arguments, so this one record is reached from them.
struct Last {
    const Bytes* input = nullptr;
    std::string file;  // where it goes
    std::string note;  // said once it is there
    int reports = STDERR_FILENO;
};
Last last;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void writeLast()
{
    const int fd =
        last.input != nullptr ? ::open(last.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (fd >= 0) {
        const char* at = last.input->data();
        std::size_t left = last.input->size();
        while (left > 0) {
            const ssize_t n = ::write(fd, at, left);
            if (n <= 0) {
                break;
            }
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        ::close(fd);
        last.input = nullptr;
        (void)::write(last.reports, last.note.data(), last.note.size());
    }
}

void onSignal(int sig)
{
    writeLast();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

Bytes readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Mutator {
public:
    Mutator(std::uint64_t seed, std::vector<Bytes> tokens) : random_(seed), tokens_(std::move(tokens)) {}

    Bytes mutate(const std::vector<Bytes>& corpus)
    {
        Bytes b = corpus[below(corpus.size())];
        const std::size_t rounds = 1 + below(8);
        for (std::size_t r = 0; r < rounds; ++r) {
            step(b, corpus);
        }
        constexpr std::size_t most = std::size_t{1} << 20U;
        if (b.size() > most) {
            b.resize(most);
        }
        return b;
    }

private:
    std::size_t below(std::size_t n)
    {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    char anyByte()
    {
        // Bytes that mean something to parsers come more often than the rest.
        static constexpr std::string_view special = "<>/=\"'&;{}[]:,\\ \n\t\0\xff#!-";
        return below(3) == 0 ? special[below(special.size())] : static_cast<char>(below(256));
    }

    void step(Bytes& b, const std::vector<Bytes>& corpus)
    {
        const std::size_t at = below(b.size() + 1);
        switch (below(8)) {
        case 0:  // flip a bit
            if (!b.empty()) {
                b[below(b.size())] ^= static_cast<char>(1U << below(8));
            }
            break;
        case 1:  // a new byte
            b.insert(at, 1, anyByte());
            break;
        case 2:  // a byte changed
            if (!b.empty()) {
                b[below(b.size())] = anyByte();
            }
            break;
        case 3:  // a piece cut out
            b.erase(at, below(std::min<std::size_t>(64, b.size() - at) + 1));
            break;
        case 4: {  // a piece repeated, sometimes many times
            const std::size_t len = below(std::min<std::size_t>(64, b.size() - at) + 1);
            const Bytes piece = b.substr(at, len);
            const std::size_t times = below(4) == 0 ? 1 + below(2000) : 1 + below(4);
            for (std::size_t i = 0; i < times && b.size() < (std::size_t{1} << 20U); ++i) {
                b.insert(at, piece);
            }
            break;
        }
        case 5:  // a token of the format
            if (!tokens_.empty()) {
                b.insert(at, tokens_[below(tokens_.size())]);
            }
            break;
        case 6: {  // a piece of another input
            const Bytes& other = corpus[below(corpus.size())];
            const std::size_t from = below(other.size() + 1);
            b.insert(at, other.substr(from, below(other.size() - from + 1)));
            break;
        }
        default:  // a number at its edges
            if (b.size() >= 4) {
                static constexpr std::uint32_t edges[] = {0,      1,          0x7F,       0x80,       0xFF,
                                                          0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 50000};
                const std::uint32_t v = edges[below(std::size(edges))];
                const std::size_t p = below(b.size() - 3);
                for (std::size_t i = 0; i < 4; ++i) {
                    b[p + i] = static_cast<char>((v >> (24U - 8U * i)) & 0xFFU);
                }
            }
            break;
        }
    }

    std::mt19937_64 random_;
    std::vector<Bytes> tokens_;
};

std::vector<Bytes> readTokens(const std::filesystem::path& file)
{
    // One token a line; "\n" in a line stands for a line break.
    std::vector<Bytes> tokens;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        for (std::size_t at = line.find("\\n"); at != std::string::npos; at = line.find("\\n", at)) {
            line.replace(at, 2, "\n");
        }
        if (!line.empty()) {
            tokens.push_back(line);
        }
    }
    return tokens;
}

int usage()
{
    std::cerr << "usage: fuzz_<target> [--seconds N] [--seed N] [--dict FILE] [--input-limit S] CORPUS...\n";
    return 2;
}

// Ends the run when one input has taken longer than the limit.
class Watchdog {
public:
    explicit Watchdog(double limitSeconds)
        : limit_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds))),
          thread_([this] { watch(); })
    {
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    Watchdog(Watchdog&&) = delete;
    Watchdog& operator=(Watchdog&&) = delete;
    ~Watchdog()
    {
        done_ = true;
        thread_.join();
    }
    void started() { start_ = Clock::now().time_since_epoch().count(); }

private:
    using Clock = std::chrono::steady_clock;
    void watch()
    {
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Clock::time_point start{Clock::duration(start_.load())};
            if (start_.load() != 0 && Clock::now() - start > limit_) {
                const std::string message = "\nan input took longer than its limit\n";
                (void)::write(last.reports, message.data(), message.size());
                writeLast();
                std::_Exit(1);
            }
        }
    }
    Clock::duration limit_;
    std::atomic<Clock::rep> start_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 0;
    double inputLimit = 10;
    std::uint64_t seed = std::random_device{}();
    std::vector<Bytes> tokens;
    std::vector<std::filesystem::path> folders;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seconds" && hasValue) {
            seconds = std::stod(args[++i]);
        } else if (args[i] == "--seed" && hasValue) {
            seed = std::stoull(args[++i]);
        } else if (args[i] == "--input-limit" && hasValue) {
            inputLimit = std::stod(args[++i]);
        } else if (args[i] == "--dict" && hasValue) {
            tokens = readTokens(args[++i]);
        } else if (args[i].starts_with("-")) {
            return usage();
        } else {
            folders.emplace_back(args[i]);
        }
    }
    if (folders.empty()) {
        return usage();
    }
    std::vector<Bytes> corpus;
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            files.push_back(folder);  // one input, to replay
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        corpus.push_back(readFile(f));
    }
    if (corpus.empty()) {
        corpus.emplace_back();
    }
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    const std::filesystem::path crash = std::filesystem::current_path() / ("crash-" + name);
    last.file = crash.string();
    // The libraries' own complaints about bad input (libpng's, say) would
    // bury the one report that matters: they go nowhere, the sanitizers'
    // reports and ours to the real stderr.
    last.reports = ::dup(STDERR_FILENO);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(last.reports)));  // NOLINT
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(nowhere, STDERR_FILENO);
    ::close(nowhere);
    last.note = "\n" + name + ": the input that failed is in " + crash.string() + "\n";
    __sanitizer_set_death_callback(writeLast);
    // The sanitizers report bad reads and writes themselves, then call back;
    // an abort or a trap comes here.
    for (const int sig : {SIGABRT, SIGILL}) {
        std::signal(sig, onSignal);
    }

    Watchdog watchdog(inputLimit);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        last.input = &corpus[i];
        watchdog.started();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(corpus[i].data()),  // NOLINT(*-reinterpret-cast)
                               corpus[i].size());
    }
    std::cout << name << ": " << corpus.size() << " corpus inputs replayed\n";
    Mutator mutator(seed, std::move(tokens));
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::size_t runs = 0;
    while (std::chrono::steady_clock::now() < until) {
        const Bytes input = mutator.mutate(corpus);
        last.input = &input;
        watchdog.started();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),  // NOLINT(*-reinterpret-cast)
                               input.size());
        ++runs;
    }
    last.input = nullptr;
    std::cout << name << ": " << runs << " mutated inputs in " << seconds << " s (seed " << seed << "), no faults\n";
    return 0;
}
