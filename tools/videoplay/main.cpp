// videoplay: decodes a video file and writes its frames as raw RGBA on
// standard output, in the format of platform/video_protocol.hpp. The app runs
// it as a child process, so the decoding libraries never load into the app.
//
//   videoplay [--probe] [--fit WxH] FILE
//
// --probe checks that the file decodes and writes only the header; --fit
// scales frames down (never up) to fit inside WxH pixels, keeping their shape.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>
#ifdef __linux__
#include <csignal>

#include <sys/prctl.h>
#endif

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/video_protocol.hpp"

namespace {

namespace proto = tam::platform::videoproto;

struct Args {
    std::string file;
    bool probe = false;
    int fitW = 0;
    int fitH = 0;
};

bool parseArgs(int argc, char** argv, Args& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--probe") {
            out.probe = true;
        } else if (a == "--fit" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &out.fitW, &out.fitH) != 2 || out.fitW <= 0 || out.fitH <= 0) {
                return false;
            }
        } else if (out.file.empty() && !a.starts_with("--")) {
            out.file = a;
        } else {
            return false;
        }
    }
    return !out.file.empty();
}

// Whole writes; false once the reader has gone.
bool writeAll(const void* data, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

int fail(const std::string& file, const std::string& what, int err = 0)
{
    std::array<char, 256> reason{};
    if (err != 0) {
        av_strerror(err, reason.data(), reason.size());
    }
    std::fprintf(stderr, "videoplay: %s: %s%s%s\n", file.c_str(), what.c_str(), err != 0 ? ": " : "", reason.data());
    return 1;
}

// Owns what FFmpeg hands out, so every exit path frees it.
struct Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    int stream = -1;
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    Decoder(Decoder&&) = delete;
    Decoder& operator=(Decoder&&) = delete;
    ~Decoder()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

class Writer {
public:
    Writer(const Args& args, Decoder& d) : args_(args), d_(d) {}

    // Converts and sends one decoded frame; false once the reader has gone.
    bool send(const AVFrame& f)
    {
        if (!headerSent_ && !start(f)) {
            return false;
        }
        if (args_.probe) {
            return true;
        }
        d_.scaler = sws_getCachedContext(
            d_.scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), header_.width, header_.height,
            AV_PIX_FMT_RGBA, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        if (d_.scaler == nullptr) {
            return false;
        }
        std::array<std::uint8_t*, 4> planes{pixels_.data(), nullptr, nullptr, nullptr};
        std::array<int, 4> strides{header_.width * 4, 0, 0, 0};
        sws_scale(d_.scaler, f.data, f.linesize, 0, f.height, planes.data(), strides.data());
        const proto::FramePts pts = std::max<std::int64_t>(0, ptsUs(f) - firstPts_);
        ++framesSeen_;
        return writeAll(&pts, sizeof pts) && writeAll(pixels_.data(), pixels_.size());
    }
    [[nodiscard]] bool headerSent() const { return headerSent_; }

private:
    [[nodiscard]] std::int64_t ptsUs(const AVFrame& f) const
    {
        const AVStream* s = d_.format->streams[d_.stream];
        std::int64_t ts = f.best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE) {
            // No time stamps: count frames at the stream's rate.
            const AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : AVRational{30, 1};
            return av_rescale_q(framesSeen_, av_inv_q(rate), AVRational{1, 1000000});
        }
        return av_rescale_q(ts, s->time_base, AVRational{1, 1000000});
    }

    bool start(const AVFrame& f)
    {
        const AVStream* s = d_.format->streams[d_.stream];
        header_.magic = proto::magic;
        header_.version = proto::version;
        header_.width = f.width;
        header_.height = f.height;
        if (args_.fitW > 0 && (f.width > args_.fitW || f.height > args_.fitH)) {
            const double k =
                std::min(static_cast<double>(args_.fitW) / f.width, static_cast<double>(args_.fitH) / f.height);
            header_.width = std::max(1, static_cast<int>(std::lround(f.width * k)));
            header_.height = std::max(1, static_cast<int>(std::lround(f.height * k)));
        }
        header_.rateNum = s->avg_frame_rate.num;
        header_.rateDen = s->avg_frame_rate.den;
        if (s->duration != AV_NOPTS_VALUE) {
            header_.durationUs = av_rescale_q(s->duration, s->time_base, AVRational{1, 1000000});
        } else if (d_.format->duration != AV_NOPTS_VALUE) {
            header_.durationUs = d_.format->duration;
        }
        firstPts_ = ptsUs(f);
        pixels_.resize(static_cast<std::size_t>(proto::frameBytes(header_)));
        headerSent_ = true;
        return writeAll(&header_, sizeof header_);
    }

    const Args& args_;
    Decoder& d_;
    proto::Header header_;
    std::vector<std::uint8_t> pixels_;
    std::int64_t firstPts_ = 0;
    std::int64_t framesSeen_ = 0;
    bool headerSent_ = false;
};

// Sends every frame the decoder has ready. 1: go on, 0: done (probe), -1: reader gone.
int drain(Decoder& d, Writer& w, const Args& args)
{
    while (avcodec_receive_frame(d.codec, d.frame) == 0) {
        const bool ok = w.send(*d.frame);
        av_frame_unref(d.frame);
        if (!ok) {
            return -1;
        }
        if (args.probe) {
            return 0;
        }
    }
    return 1;
}

int run(const Args& args)
{
    Decoder d;
    if (d.packet == nullptr || d.frame == nullptr) {
        return fail(args.file, "out of memory");
    }
    if (const int e = avformat_open_input(&d.format, args.file.c_str(), nullptr, nullptr); e < 0) {
        return fail(args.file, "cannot open", e);
    }
    if (const int e = avformat_find_stream_info(d.format, nullptr); e < 0) {
        return fail(args.file, "cannot read", e);
    }
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.stream < 0 || codec == nullptr) {
        return fail(args.file, "no video stream", d.stream < 0 ? d.stream : 0);
    }
    d.codec = avcodec_alloc_context3(codec);
    if (d.codec == nullptr || avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar) < 0) {
        return fail(args.file, "cannot set up the decoder");
    }
    // Two threads at most: the app runs its first screens beside this.
    d.codec->thread_count = 2;
    if (const int e = avcodec_open2(d.codec, codec, nullptr); e < 0) {
        return fail(args.file, "cannot open the decoder", e);
    }
    Writer w(args, d);
    int state = 1;
    while (state > 0 && av_read_frame(d.format, d.packet) >= 0) {
        if (d.packet->stream_index == d.stream) {
            // A damaged packet is skipped; the decoder picks up at the next key frame.
            avcodec_send_packet(d.codec, d.packet);
            state = drain(d, w, args);
        }
        av_packet_unref(d.packet);
    }
    if (state > 0) {
        avcodec_send_packet(d.codec, nullptr);
        state = drain(d, w, args);
    }
    if (!w.headerSent()) {
        return fail(args.file, "no frame could be decoded");
    }
    return state < 0 ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef __linux__
    // Ends with the app, even if the app could not end it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 1;
    }
#endif
    // One line of our own says what went wrong; the libraries' detail is noise.
    av_log_set_level(AV_LOG_FATAL);
    Args args;
    if (!parseArgs(argc, argv, args)) {
        std::fprintf(stderr, "usage: videoplay [--probe] [--fit WxH] FILE\n");
        return 64;
    }
    return run(args);
}
