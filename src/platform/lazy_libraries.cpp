// SDL_image, SDL_ttf and fontconfig are not linked: each is opened the first
// time one of its functions is called. Linked, they and what they bring
// (libpng, libtiff, libwebp, FreeType, HarfBuzz, GLib, expat and a dozen
// more) were mapped and relocated before `main`, and made every library
// loaded later, the GL driver among them, look its symbols up through that
// many more: time spent before the first frame, which needs none of them.
// These are the functions the platform calls; each finds its namesake in
// the library on first use. The app cannot go on without them, so a library
// that will not open ends the process as the dynamic loader would have.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include "platform/quiet_stderr.hpp"

namespace {

struct LazyLibrary {
    const char* file;
    void (*start)(void* handle);  // what the library needs once it is open; may be null
};

// In the dynamic loader's words and with its exit status, once the audio
// device's start has given the process its standard error back.
[[noreturn]] void lazyLibraryMissing(const char* what)
{
    const std::scoped_lock lock(tam::platform::stderrLock());
    std::fprintf(stderr, "%s: error while loading shared libraries: %s\n", program_invocation_short_name, what);
    std::_Exit(127);
}

void* openLazyLibrary(const LazyLibrary& library)
{
    void* const handle = dlopen(library.file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        lazyLibraryMissing(dlerror());
    }
    if (library.start != nullptr) {
        library.start(handle);
    }
    return handle;
}

void* lazySymbol(void* handle, const char* name)
{
    void* const symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        lazyLibraryMissing(dlerror());
    }
    return symbol;
}

// The loaders of SDL_image set themselves up on first use, which is not
// safe on two threads at once: they are set up as the library opens, which
// happens once, however many threads call in.
void* sdlImageLibrary()
{
    static void* const handle =
        openLazyLibrary({"libSDL2_image-2.0.so.0", [](void* h) {
                             reinterpret_cast<int (*)(int)>(lazySymbol(h, "IMG_Init"))(IMG_INIT_PNG | IMG_INIT_JPG);
                         }});
    return handle;
}

// SDL_ttf's fonts need its FreeType started first; it stays started while
// the process lives.
void* sdlTtfLibrary()
{
    static void* const handle = openLazyLibrary(
        {"libSDL2_ttf-2.0.so.0", [](void* h) { reinterpret_cast<int (*)()>(lazySymbol(h, "TTF_Init"))(); }});
    return handle;
}

void* fontconfigLibrary()
{
    static void* const handle = openLazyLibrary({"libfontconfig.so.1", nullptr});
    return handle;
}

// The library's own function of the same name and type as the one declared.
template <auto Declared>
auto lazyFunction(void* (*library)(), const char* name)
{
    static const auto f = reinterpret_cast<decltype(Declared)>(lazySymbol(library(), name));
    return f;
}

}  // namespace

// The definitions are the headers' own declarations, so a type that differs
// from the header's does not compile.
#define TAM_REAL(library, name) lazyFunction<&(name)>(library, #name)
extern "C" {

int IMG_Init(int flags)
{
    return TAM_REAL(sdlImageLibrary, IMG_Init)(flags);
}

SDL_Surface* IMG_Load(const char* file)
{
    return TAM_REAL(sdlImageLibrary, IMG_Load)(file);
}

SDL_Surface* IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, const char* type)
{
    return TAM_REAL(sdlImageLibrary, IMG_LoadTyped_RW)(src, freesrc, type);
}

int IMG_SavePNG(SDL_Surface* surface, const char* file)
{
    return TAM_REAL(sdlImageLibrary, IMG_SavePNG)(surface, file);
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize)
{
    return TAM_REAL(sdlTtfLibrary, TTF_OpenFont)(file, ptsize);
}

void TTF_CloseFont(TTF_Font* font)
{
    TAM_REAL(sdlTtfLibrary, TTF_CloseFont)(font);
}

int TTF_FontAscent(const TTF_Font* font)
{
    return TAM_REAL(sdlTtfLibrary, TTF_FontAscent)(font);
}

int TTF_FontDescent(const TTF_Font* font)
{
    return TAM_REAL(sdlTtfLibrary, TTF_FontDescent)(font);
}

int TTF_FontHeight(const TTF_Font* font)
{
    return TAM_REAL(sdlTtfLibrary, TTF_FontHeight)(font);
}

int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch)
{
    return TAM_REAL(sdlTtfLibrary, TTF_GlyphIsProvided32)(font, ch);
}

int TTF_GlyphMetrics(TTF_Font* font, Uint16 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance)
{
    return TAM_REAL(sdlTtfLibrary, TTF_GlyphMetrics)(font, ch, minx, maxx, miny, maxy, advance);
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    return TAM_REAL(sdlTtfLibrary, TTF_RenderUTF8_Blended)(font, text, fg);
}

int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h)
{
    return TAM_REAL(sdlTtfLibrary, TTF_SizeUTF8)(font, text, w, h);
}

int TTF_MeasureUTF8(TTF_Font* font, const char* text, int measureWidth, int* extent, int* count)
{
    return TAM_REAL(sdlTtfLibrary, TTF_MeasureUTF8)(font, text, measureWidth, extent, count);
}

FcConfig* FcInitLoadConfigAndFonts()
{
    return TAM_REAL(fontconfigLibrary, FcInitLoadConfigAndFonts)();
}

void FcConfigDestroy(FcConfig* config)
{
    TAM_REAL(fontconfigLibrary, FcConfigDestroy)(config);
}

FcPattern* FcNameParse(const FcChar8* name)
{
    return TAM_REAL(fontconfigLibrary, FcNameParse)(name);
}

FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind)
{
    return TAM_REAL(fontconfigLibrary, FcConfigSubstitute)(config, p, kind);
}

void FcDefaultSubstitute(FcPattern* pattern)
{
    TAM_REAL(fontconfigLibrary, FcDefaultSubstitute)(pattern);
}

FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result)
{
    return TAM_REAL(fontconfigLibrary, FcFontMatch)(config, p, result);
}

FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s)
{
    return TAM_REAL(fontconfigLibrary, FcPatternGetString)(p, object, n, s);
}

void FcPatternDestroy(FcPattern* p)
{
    TAM_REAL(fontconfigLibrary, FcPatternDestroy)(p);
}

}  // extern "C"
#undef TAM_REAL
