// The app does not link libcurl: it is opened the first time a request is
// made. Loading it with its TLS, Kerberos, LDAP and SSH libraries, and their
// set-up, took about 11 ms before the first frame and a few MiB of memory on
// every screen, though most runs make no request at all. These are the
// functions the HTTP client calls; each finds its namesake in the library on
// first use. Without the library a request fails like one that cannot start.
#define CURL_DISABLE_TYPECHECK  // the type-checking macros would hide the definitions below
#include <cstdarg>

#include <curl/curl.h>
#include <dlfcn.h>

namespace {

void* library()
{
    static void* const handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class F>
F* find(const char* name)
{
    void* const lib = library();
    return lib == nullptr ? nullptr : reinterpret_cast<F*>(dlsym(lib, name));  // NOLINT(*-reinterpret-cast)
}

// The option's number says the type of its argument.
enum class ArgType { integer, pointer, function, offset };

ArgType argTypeOf(int option)
{
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        return ArgType::integer;
    }
    if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        return ArgType::pointer;
    }
    if (option < CURLOPTTYPE_OFF_T) {
        return ArgType::function;
    }
    if (option < CURLOPTTYPE_BLOB) {
        return ArgType::offset;
    }
    return ArgType::pointer;
}

}  // namespace

// The options and the kinds of information are enums of int, as libcurl
// declares them, so va_start after them is sound.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wvarargs"
#endif
// NOLINTBEGIN(cppcoreguidelines-pro-type-vararg, cppcoreguidelines-pro-bounds-array-to-pointer-decay,
// readability-inconsistent-declaration-parameter-name)
extern "C" {

CURLcode curl_global_init(long flags)
{
    static auto* const f = find<CURLcode(long)>("curl_global_init");
    return f == nullptr ? CURLE_FAILED_INIT : f(flags);
}

void curl_global_cleanup()
{
    static auto* const f = find<void()>("curl_global_cleanup");
    if (f != nullptr) {
        f();
    }
}

CURL* curl_easy_init()
{
    static auto* const f = find<CURL*()>("curl_easy_init");
    return f == nullptr ? nullptr : f();
}

void curl_easy_cleanup(CURL* curl)
{
    static auto* const f = find<void(CURL*)>("curl_easy_cleanup");
    if (f != nullptr) {
        f(curl);
    }
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    static auto* const f = find<CURLcode(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (f == nullptr) {
        return CURLE_FAILED_INIT;
    }
    va_list args;
    va_start(args, option);
    CURLcode result = CURLE_OK;
    switch (argTypeOf(option)) {
    case ArgType::integer:
        result = f(curl, option, va_arg(args, long));
        break;
    case ArgType::pointer:
        result = f(curl, option, va_arg(args, void*));
        break;
    case ArgType::function:
        result = f(curl, option, va_arg(args, void (*)()));
        break;
    case ArgType::offset:
        result = f(curl, option, va_arg(args, curl_off_t));
        break;
    }
    va_end(args);
    return result;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    static auto* const f = find<CURLcode(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (f == nullptr) {
        return CURLE_FAILED_INIT;
    }
    // Every kind of information is written through a pointer.
    va_list args;
    va_start(args, info);
    const CURLcode result = f(curl, info, va_arg(args, void*));
    va_end(args);
    return result;
}

const char* curl_easy_strerror(CURLcode code)
{
    static auto* const f = find<const char*(CURLcode)>("curl_easy_strerror");
    return f == nullptr ? "libcurl could not be opened" : f(code);
}

CURLM* curl_multi_init()
{
    static auto* const f = find<CURLM*()>("curl_multi_init");
    return f == nullptr ? nullptr : f();
}

CURLMcode curl_multi_cleanup(CURLM* multi)
{
    static auto* const f = find<CURLMcode(CURLM*)>("curl_multi_cleanup");
    return f == nullptr ? CURLM_BAD_HANDLE : f(multi);
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl)
{
    static auto* const f = find<CURLMcode(CURLM*, CURL*)>("curl_multi_add_handle");
    return f == nullptr ? CURLM_BAD_HANDLE : f(multi, curl);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl)
{
    static auto* const f = find<CURLMcode(CURLM*, CURL*)>("curl_multi_remove_handle");
    return f == nullptr ? CURLM_BAD_HANDLE : f(multi, curl);
}

CURLMcode curl_multi_perform(CURLM* multi, int* running)
{
    static auto* const f = find<CURLMcode(CURLM*, int*)>("curl_multi_perform");
    return f == nullptr ? CURLM_BAD_HANDLE : f(multi, running);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left)
{
    static auto* const f = find<CURLMsg*(CURLM*, int*)>("curl_multi_info_read");
    return f == nullptr ? nullptr : f(multi, left);
}

}  // extern "C"
// NOLINTEND(cppcoreguidelines-pro-type-vararg, cppcoreguidelines-pro-bounds-array-to-pointer-decay,
// readability-inconsistent-declaration-parameter-name)
