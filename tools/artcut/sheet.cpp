/*
 * Reads an SVG sheet into a libxml2 tree and writes documents out of it. The constructor validates
 * the top-level groups and keeps each picture and its node at the same index of two vectors.
 * inlinePaper edits that shared tree in place, so it has to run before isolate or assembled if
 * their output is to carry the paper's definitions. isolate works on a deep copy, which leaves the
 * tree as it was for the next picture.
 */
#include "sheet.hpp"

#include <cmath>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>

#include <libxml/parser.h>

namespace artcut {
namespace {

using std::string;

struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// xmlGetProp returns a copy that the caller owns, so it is held until the string is built and then
// freed. A missing attribute and an empty one both give ""; code that must tell them apart asks
// hasAttr.
string attr(xmlNode* node, const char* name)
{
    std::unique_ptr<xmlChar, XmlCharFree> value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    return value ? reinterpret_cast<const char*>(value.get()) : string();
}

bool hasAttr(xmlNode* node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

void setAttr(xmlNode* node, const char* name, const string& value)
{
    xmlSetProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(value.c_str()));
}

void unsetAttr(xmlNode* node, const char* name)
{
    xmlUnsetProp(node, reinterpret_cast<const xmlChar*>(name));
}

bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Elements that never draw by themselves and must stay where they are.
bool isSetup(const xmlNode* node)
{
    return named(node, "defs") || named(node, "style") || named(node, "title") || named(node, "desc") ||
           named(node, "metadata");
}

// Ten significant digits instead of the stream's default six: 1234.5678 stays whole rather than
// becoming 1234.57, which would shift the view.
string fmt(double v)
{
    std::ostringstream out;
    out.precision(10);
    out << v;
    return out.str();
}

// "x y width height", separated by spaces and/or commas.
bool parseBox(const string& text, Box& box)
{
    string spaced = text;
    for (char& c : spaced) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream in(spaced);
    in.imbue(std::locale::classic());
    if (!(in >> box.x >> box.y >> box.width >> box.height)) {
        return false;
    }
    // "10,20 300,40" reads as x 10, y 20, width 300, height 40, while a fifth token, as in "1 2 3
    // 4 5", is refused. Zero and negative sizes pass here; the Sheet constructor turns them down.
    string rest;
    if (in >> rest) {
        return false;
    }
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) && std::isfinite(box.height);
}

xmlNode* rootOf(xmlDoc* doc)
{
    return xmlDocGetRootElement(doc);
}

DocPtr parse(const std::filesystem::path& path)
{
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt) {
        throw Failure(path.string() + ": out of memory");
    }
    DocPtr doc(
        xmlCtxtReadFile(ctxt.get(), path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // The error belongs to the context, so it is read while ctxt is alive. A tree can come back
    // although an error was recorded, as with an undeclared namespace prefix, hence the level is
    // checked as well as the pointer.
    const xmlError* err = xmlCtxtGetLastError(ctxt.get());
    if (!doc || (err && err->level >= XML_ERR_ERROR)) {
        string what = err && err->message ? err->message : "cannot be read";
        while (!what.empty() && what.back() == '\n') {
            what.pop_back();
        }
        throw Failure(path.string() + ":" + std::to_string(err ? err->line : 0) + ": malformed SVG: " + what);
    }
    xmlNode* root = rootOf(doc.get());
    if (!root || !named(root, "svg")) {
        throw Failure(path.string() + ": malformed SVG: the root element is not <svg>");
    }
    return doc;
}

// url(paper.svg#cut), url('../paper.svg#cut') and the like.
const std::regex& paperUrl()
{
    static const std::regex re(R"re(url\(\s*['"]?[^)'"#]*paper\.svg#([^)'"\s]+)['"]?\s*\))re");
    return re;
}

// Rewrites paper references in `text` to local ones and notes the ids used.
bool relink(string& text, std::set<string>& used)
{
    if (text.find("paper.svg") == string::npos) {
        return false;
    }
    // The ids are gathered first because the iterator reads from text, which the replacement below
    // overwrites. For the id "cut", url('../paper.svg#cut') turns into url(#cut).
    for (std::sregex_iterator it(text.begin(), text.end(), paperUrl()), end; it != end; ++it) {
        used.insert((*it)[1]);
    }
    text = std::regex_replace(text, paperUrl(), "url(#$1)");
    return true;
}

// Covers text and CDATA as well as attributes, since a reference can also sit in a stylesheet.
// Walks node, its later siblings and everything below them.
void relinkTree(xmlNode* node, std::set<string>& used)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            string text = node->content ? reinterpret_cast<const char*>(node->content) : "";
            if (relink(text, used)) {
                xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(text.c_str()));
            }
        }
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        for (xmlAttr* a = node->properties; a; a = a->next) {
            string value = attr(node, reinterpret_cast<const char*>(a->name));
            if (relink(value, used)) {
                setAttr(node, reinterpret_cast<const char*>(a->name), value);
            }
        }
        relinkTree(node->children, used);
    }
}

void collectIds(xmlNode* node, std::set<string>& ids)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (hasAttr(node, "id")) {
            ids.insert(attr(node, "id"));
        }
        collectIds(node->children, ids);
    }
}

// Shows a part that the assembled view hides.
void reveal(xmlNode* node)
{
    unsetAttr(node, "display");
    if (hasAttr(node, "style")) {
        // "fill:red;display:none;opacity:1" becomes "fill:red;opacity:1". The semicolon is
        // optional in the pattern so that a last declaration without one matches too.
        static const std::regex display(R"(display\s*:\s*[^;]*;?)");
        setAttr(node, "style", std::regex_replace(attr(node, "style"), display, ""));
    }
}

string dump(xmlDoc* doc)
{
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc, &text, &size);
    string out(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    xmlFree(text);
    return out;
}

}  // namespace

bool isPictureName(const std::string& id)
{
    // A name the app can ask for as is; "-x2" is kept for the double-size file.
    static const std::regex name(R"(^[A-Za-z0-9_][A-Za-z0-9_.-]*\.(png|jpg)$)");
    static const std::regex twin(R"(-x2\.(png|jpg)$)");
    return std::regex_match(id, name) && !std::regex_search(id, twin);
}

std::string Sheet::message(const std::string& picture, const std::string& what) const
{
    return path_.string() + ": " + (picture.empty() ? "" : picture + ": ") + what;
}

// path_ is declared before doc_ in the class and so is initialised first, which parse(path_)
// depends on.
Sheet::Sheet(std::filesystem::path path) : path_(std::move(path)), doc_(parse(path_))
{
    std::set<string> seen;
    for (xmlNode* node = rootOf(doc_.get())->children; node; node = node->next) {
        if (!named(node, "g")) {
            continue;
        }
        const string id = attr(node, "id");
        const bool boxed = hasAttr(node, "data-box");
        // A group without a data-box is skipped as ordinary artwork, unless its id reads as a
        // picture name; then the missing box is reported.
        if (!boxed) {
            if (isPictureName(id)) {
                throw Failure(message(id, "picture has no data-box"));
            }
            continue;
        }
        if (id.empty()) {
            throw Failure(message("", "a group with a data-box has no id"));
        }
        if (!isPictureName(id)) {
            throw Failure(message(id, "id must be a plain file name ending in .png or .jpg (and not in -x2)"));
        }
        Picture picture{.id = id, .box = {}, .tile = attr(node, "data-tile") == "true", .jpeg = id.ends_with(".jpg")};
        if (!parseBox(attr(node, "data-box"), picture.box)) {
            throw Failure(message(id, "data-box must be four numbers: x y width height"));
        }
        if (picture.box.width <= 0 || picture.box.height <= 0) {
            throw Failure(message(id, "data-box has a width or height that is not positive"));
        }
        if (!seen.insert(id).second) {
            throw Failure(message(id, "picture defined twice in this sheet"));
        }
        pictures_.push_back(picture);
        nodes_.push_back(node);
    }
}

void Sheet::inlinePaper(const std::filesystem::path& paper)
{
    DocPtr paperDoc = parse(paper);
    xmlNode* defs = nullptr;
    for (xmlNode* node = rootOf(paperDoc.get())->children; node && !defs; node = node->next) {
        if (named(node, "defs")) {
            defs = node;
        }
    }
    if (!defs) {
        throw Failure(paper.string() + ": has no <defs>");
    }
    std::set<string> offered;
    collectIds(defs->children, offered);

    xmlNode* root = rootOf(doc_.get());
    // The links are rewritten and checked before the copy goes in, so this walk meets only the
    // sheet's own nodes. A second call finds no paper links left to collect and returns without
    // adding another copy.
    std::set<string> used;
    relinkTree(root->children, used);
    for (const string& id : used) {
        if (!offered.contains(id)) {
            throw Failure(
                message("", "refers to #" + id + ", which " + paper.filename().string() + " does not define"));
        }
    }
    if (used.empty()) {
        return;
    }
    xmlNode* copy = xmlDocCopyNode(defs, doc_.get(), 1);
    if (root->children) {
        xmlAddPrevSibling(root->children, copy);
    } else {
        xmlAddChild(root, copy);
    }
    // Ties the copied elements to namespace declarations in this tree, as the paper's own are
    // freed with paperDoc on return.
    xmlReconciliateNs(doc_.get(), copy);
}

std::string Sheet::isolate(const Picture& picture, const Box& view) const
{
    // The index comes from the address, so picture must be a reference to an element of
    // pictures(); a copy of one would give a meaningless index.
    const auto index = static_cast<size_t>(&picture - pictures_.data());
    DocPtr doc(xmlCopyDoc(doc_.get(), 1));
    xmlNode* root = rootOf(doc.get());

    // Everything else moves into a <defs>: not drawn, but still there for <use>.
    xmlNode* shelf = xmlNewDocNode(doc.get(), root->ns, reinterpret_cast<const xmlChar*>("defs"), nullptr);
    xmlNode* original = rootOf(doc_.get())->children;
    for (xmlNode* node = root->children; node;) {
        // Saved first, because moving the node to the shelf changes its next pointer. original
        // walks the source tree in step: nodes_ points there, and the copy has the same children
        // in the same order.
        xmlNode* next = node->next;
        if (original == nodes_.at(index)) {
            reveal(node);
        } else if (node->type == XML_ELEMENT_NODE && !isSetup(node)) {
            xmlUnlinkNode(node);
            xmlAddChild(shelf, node);
        }
        node = next;
        original = original->next;
    }
    xmlAddChild(root, shelf);

    // Without width and height the size comes from the viewport, and "none" stops the renderer
    // from keeping proportions and leaving empty bands. A view at -10, 20 sized 320 by 60 gives
    // the viewBox "-10 20 320 60".
    unsetAttr(root, "width");
    unsetAttr(root, "height");
    setAttr(root, "viewBox", fmt(view.x) + " " + fmt(view.y) + " " + fmt(view.width) + " " + fmt(view.height));
    setAttr(root, "preserveAspectRatio", "none");
    return dump(doc.get());
}

std::string Sheet::assembled() const
{
    return dump(doc_.get());
}

}  // namespace artcut
