#include "platform/web_bounds.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <gumbo.h>

namespace tam::platform {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Runs of text between spaces.
int wordsIn(std::string_view text)
{
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        words += !isSpace(c) && !inWord ? 1 : 0;
        inWord = !isSpace(c);
    }
    return words;
}

bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold anything.
bool isVoid(std::string_view name)
{
    return oneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input",
                        "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// Elements whose text is not markup, up to their own end tag.
bool isRawText(std::string_view name)
{
    return oneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"});
}

// Elements that a parser closes when another of their kind starts.
bool closesItsKind(std::string_view name)
{
    return oneOf(name, {"p", "li", "dt", "dd", "option", "tr", "td", "th", "tbody", "thead", "tfoot"});
}

bool sameKind(std::string_view open, std::string_view next)
{
    if (open == next) {
        return true;
    }
    const auto cell = [](std::string_view n) { return n == "td" || n == "th"; };
    const auto term = [](std::string_view n) { return n == "dt" || n == "dd"; };
    return (cell(open) && cell(next)) || (term(open) && term(next));
}

class Scanner {
public:
    Scanner(std::string_view html, const PageBounds& bounds) : html_(html), bounds_(bounds) {}

    PageShape run()
    {
        while (at_ < html_.size() && shape_.withinBounds) {
            if (html_[at_] == '<') {
                markup();
            } else {
                text();
            }
        }
        return shape_;
    }

private:
    void fail() { shape_.withinBounds = false; }

    void text()
    {
        bool inWord = false;
        while (at_ < html_.size() && html_[at_] != '<') {
            const bool space = isSpace(html_[at_]);
            if (!space && !inWord && ++shape_.words > bounds_.maxWords) {
                fail();
                return;
            }
            inWord = !space;
            ++at_;
        }
    }

    // From '<': a comment, a declaration, an end tag or a start tag; a lone
    // '<' is text.
    void markup()
    {
        const std::string_view rest = html_.substr(at_);
        if (rest.starts_with("<!--")) {
            skipPast("-->", at_ + 4);
        } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
            skipPast(">", at_ + 2);
        } else if (rest.size() > 2 && rest[1] == '/' && isLetter(rest[2])) {
            at_ += 2;
            endTag(name());
            skipTag();
        } else if (rest.size() > 1 && isLetter(rest[1])) {
            ++at_;
            startTag(name());
        } else {
            ++at_;
            ++shape_.words;
        }
    }

    std::string name()
    {
        std::string n;
        while (at_ < html_.size() && !isSpace(html_[at_]) && html_[at_] != '/' && html_[at_] != '>') {
            n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html_[at_]))));
            ++at_;
        }
        return n;
    }

    void skipPast(std::string_view end, std::size_t from)
    {
        const auto found = html_.find(end, std::min(from, html_.size()));
        at_ = found == std::string_view::npos ? html_.size() : found + end.size();
    }

    // To the '>' that ends the tag, past quoted attribute values; returns the
    // attributes' text.
    std::string_view skipTag()
    {
        const std::size_t from = at_;
        char quote = 0;
        while (at_ < html_.size()) {
            const char c = html_[at_++];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return html_.substr(from, at_ - 1 - from);
            }
        }
        return html_.substr(from);
    }

    void endTag(const std::string& n)
    {
        const auto it = std::find(open_.rbegin(), open_.rend(), n);
        if (it != open_.rend()) {
            open_.erase(std::next(it).base(), open_.end());
        }
    }

    void startTag(const std::string& n)
    {
        const std::string_view attributes = skipTag();
        if (++shape_.elements > bounds_.maxElements) {
            fail();
            return;
        }
        if (n == "link" && contains(attributes, "stylesheet") && ++shape_.styleSheets > bounds_.maxStyleSheets) {
            fail();
            return;
        }
        if (isVoid(n)) {
            return;
        }
        if (closesItsKind(n) && !open_.empty() && sameKind(open_.back(), n)) {
            open_.pop_back();
        }
        if (isRawText(n)) {
            rawText(n);
            return;
        }
        open_.push_back(n);
        // html, head and body are made by the parser when the page leaves them out.
        shape_.depth = std::max(shape_.depth, static_cast<int>(open_.size()));
        if (static_cast<int>(open_.size()) + 3 > bounds_.maxDepth) {
            fail();
        }
    }

    void rawText(const std::string& n)
    {
        const std::size_t from = at_;
        std::size_t end = from;
        while (true) {
            end = html_.find("</", end);
            if (end == std::string_view::npos) {
                end = html_.size();
                break;
            }
            // Only "</style" and a space, '/' or '>' ends a style: "</styles" does not.
            const std::size_t after = end + 2 + n.size();
            if (lowered(html_.substr(end + 2, n.size())) == n &&
                (after >= html_.size() || isSpace(html_[after]) || html_[after] == '/' || html_[after] == '>')) {
                break;
            }
            end += 2;
        }
        if (n == "style") {
            shape_.styleBytes += end - from;
            if (shape_.styleBytes > bounds_.maxStyleBytes ||
                !selectorsWithinBounds(html_.substr(from, end - from), bounds_)) {
                fail();
            }
        } else if (n != "script") {
            // Shown, or at least kept as text by the parser.
            shape_.words += wordsIn(html_.substr(from, end - from));
            if (shape_.words > bounds_.maxWords) {
                fail();
            }
        }
        at_ = end;
    }

    static std::string lowered(std::string_view text)
    {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    }

    static bool contains(std::string_view text, std::string_view word)
    {
        return lowered(text).find(word) != std::string::npos;
    }

    std::string_view html_;
    const PageBounds& bounds_;
    std::size_t at_ = 0;
    std::vector<std::string> open_;
    PageShape shape_;
};

}  // namespace

bool selectorsWithinBounds(std::string_view css, const PageBounds& bounds)
{
    // A selector runs from the end of the block before it to its '{'; a '}'
    // that closes no block belongs to it, as the HTML engine reads it. Each
    // of a list's selectors (parted by commas) is read alone.
    std::size_t length = 0;
    int parts = 0;      // of the selector being read
    int mostParts = 0;  // of any selector of the list since the last brace
    bool inPart = false;
    int strayBraces = 0;
    int depth = 0;
    for (std::size_t at = 0; at < css.size(); ++at) {
        if (css.substr(at, 2) == "/*") {
            const auto end = css.find("*/", at + 2);
            at = end == std::string_view::npos ? css.size() : end + 1;
            continue;
        }
        const char c = css[at];
        if (c == '{' || (c == '}' && depth > 0)) {
            if (c == '{' && (length > bounds.maxSelectorLength || mostParts > bounds.maxSelectorParts ||
                             depth >= bounds.maxBlockDepth)) {
                return false;
            }
            depth += c == '{' ? 1 : -1;
            length = 0;
            parts = mostParts = 0;
            inPart = false;
            continue;
        }
        ++length;
        if (c == '}' && ++strayBraces > bounds.maxStrayBraces) {
            return false;
        }
        const bool parting = isSpace(c) || c == '>' || c == '+' || c == '~' || c == ',';
        parts = c == ',' ? 0 : parts + (!parting && !inPart ? 1 : 0);
        mostParts = std::max(mostParts, parts);
        inPart = !parting;
    }
    return true;
}

namespace {

// Whether the tree the parser builds stays within the bounds: its depth,
// its words and its styles as the parser reads them, and twice the
// elements (it makes those the markup leaves out: html, head and body, a
// table's body, formatting reopened in the blocks that follow).
bool parsedWithinBounds(std::string_view html, const PageBounds& bounds)
{
    GumboOutput* tree = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (tree == nullptr) {
        return false;
    }
    bool within = true;
    int elements = 0;
    int words = 0;
    std::size_t styleBytes = 0;
    std::vector<std::pair<const GumboNode*, int>> next{{tree->document, 0}};
    while (within && !next.empty()) {
        const auto [node, depth] = next.back();
        next.pop_back();
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_TEXT) {
            words += wordsIn(node->v.text.text);
            within = words <= bounds.maxWords;
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            within = depth <= bounds.maxDepth && ++elements <= 2 * bounds.maxElements;
            if (node->v.element.tag == GUMBO_TAG_STYLE) {
                const GumboVector& inside = node->v.element.children;
                for (unsigned i = 0; within && i < inside.length; ++i) {
                    const auto* text = static_cast<const GumboNode*>(inside.data[i]);
                    const std::string_view css =
                        text->type == GUMBO_NODE_TEXT ? std::string_view(text->v.text.text) : std::string_view();
                    styleBytes += css.size();
                    within = styleBytes <= bounds.maxStyleBytes && selectorsWithinBounds(css, bounds);
                }
            } else if (node->v.element.tag != GUMBO_TAG_SCRIPT) {
                children = &node->v.element.children;
            }
        }
        for (unsigned i = 0; children != nullptr && i < children->length; ++i) {
            next.emplace_back(static_cast<const GumboNode*>(children->data[i]), depth + 1);
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, tree);
    return within;
}

}  // namespace

PageShape measurePage(std::string_view html, const PageBounds& bounds)
{
    PageShape shape = Scanner(html, bounds).run();
    shape.withinBounds = shape.withinBounds && parsedWithinBounds(html, bounds);
    return shape;
}

}  // namespace tam::platform
