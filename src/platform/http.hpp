#pragma once
// HTTP with libcurl's multi interface, driven once a frame from the app's
// thread: nothing here ever waits on the network. Certificates are checked;
// only https addresses, or http on this machine, are fetched, also after a
// redirect (each hop is checked before it is followed).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/web.hpp"
#include "platform/temp_folder.hpp"

namespace tam::platform {

class CurlHttpClient final : public engine::HttpClient {
public:
    static constexpr int maxRedirects = 5;

    explicit CurlHttpClient(std::filesystem::path temporary, std::string userAgent = "tavo-and-mip");
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;
    CurlHttpClient(CurlHttpClient&&) = delete;
    CurlHttpClient& operator=(CurlHttpClient&&) = delete;
    ~CurlHttpClient() override;

    engine::HttpRequest get(const engine::HttpGet& request, engine::HttpCallback done) override;
    engine::HttpRequest download(const engine::HttpDownload& request, engine::HttpCallback done) override;
    engine::HttpRequest testConnection(const std::string& host, int port, double timeoutMs,
                                       std::function<void(bool)> done) override;
    [[nodiscard]] const std::filesystem::path& temporaryFolder() const override { return temporary_; }
    void poll() override;

    // Transfers still running (cancelled ones leave at the next poll).
    [[nodiscard]] std::size_t running() const { return transfers_.size(); }

private:
    struct Transfer;
    engine::HttpRequest start(std::unique_ptr<Transfer> transfer);
    bool begin(Transfer& t, const std::string& url);
    void drop(Transfer& t);
    // The result, or none when a redirect was followed and the transfer goes on.
    std::optional<engine::HttpResult> finished(Transfer& t, int curlCode);

    std::filesystem::path temporary_;
    std::string userAgent_;
    void* multi_;  // CURLM, kept out of this header
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Whether the file decodes whole as a picture (PNG or JPEG): a download can
// succeed and still hold something that is not one.
bool imageDecodes(const std::filesystem::path& file);

}  // namespace tam::platform
