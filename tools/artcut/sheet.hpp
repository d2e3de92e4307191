#pragma once
// One SVG sheet: its pictures, and the documents that show one of them alone.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <libxml/tree.h>

namespace artcut {

// What went wrong, already worded as "sheet: picture: what".
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct Picture {
    std::string id;  // the output file name, e.g. "common_girl_head.png"
    Box box;         // in the sheet's units
    bool tile = false;
    bool jpeg = false;
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

class Sheet {
public:
    // Reads the sheet and its pictures. Throws Failure when the XML is
    // malformed, a picture's id or box is unusable, or an id comes twice.
    explicit Sheet(std::filesystem::path path);

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const std::vector<Picture>& pictures() const { return pictures_; }

    // Copies the paper's <defs> into the sheet and points every
    // url(<any path>/paper.svg#id) at the local copy, so sheets in any folder
    // get the filters (the renderer refuses files outside the sheet's folder).
    void inlinePaper(const std::filesystem::path& paper);

    // The sheet as SVG text with only `picture` drawn, visible even if it is
    // hidden in the assembled view, and the view set to `view` (stretched to
    // whatever viewport it is rendered into).
    [[nodiscard]] std::string isolate(const Picture& picture, const Box& view) const;

    // The whole sheet as it opens, with the paper inlined.
    [[nodiscard]] std::string assembled() const;

    // "sheet: picture: what", the form of every message.
    [[nodiscard]] std::string message(const std::string& picture, const std::string& what) const;

private:
    std::filesystem::path path_;
    DocPtr doc_;
    std::vector<Picture> pictures_;
    std::vector<xmlNode*> nodes_;  // the top-level group of each picture, same order
};

// Whether `id` can name an output file: a plain name ending in .png or .jpg.
bool isPictureName(const std::string& id);

}  // namespace artcut
