/*
 * Turns message items into text and writes them as single lines to the sink, or to standard error
 * when none is set. Both call operators test the switch before formatting, and print itself does
 * not test it.
 */
#include "toolkit/debug.hpp"

#include <cstdio>
#include <sstream>

namespace tam::toolkit {

namespace {

// Numbers use the stream's default six significant digits, so 3.0 gives "3" and 0.1234567 gives
// "0.123457".
std::string text(const MessageItem& item)
{
    struct {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(double d) const
        {
            std::ostringstream out;
            out << d;
            return out.str();
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const MessageKind& k) const { return k.name; }
    } visit;
    return std::visit(visit, item);
}

}  // namespace

void DebugPrinter::print(const std::string& line) const
{
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void DebugPrinter::operator()(const MessageItem& value) const
{
    if (!on_) {
        return;
    }
    // A lone MessageKind matches neither branch and prints nothing; its name shows only inside a
    // list.
    if (std::holds_alternative<std::string>(value) || std::holds_alternative<double>(value)) {
        print(text(value));
    } else if (const bool* b = std::get_if<bool>(&value); b != nullptr && *b) {
        print("true");
    }
}

void DebugPrinter::operator()(std::initializer_list<MessageItem> list) const
{
    if (!on_) {
        return;
    }
    // Like a list's length, the printed items end at the last one present.
    auto end = list.end();
    // Only trailing nils are dropped: "a", nil, "b", nil prints "a, nil, b". A list of nothing but
    // nils prints an empty line.
    while (end != list.begin() && std::holds_alternative<std::monostate>(*(end - 1))) {
        --end;
    }
    std::string line;
    for (auto it = list.begin(); it != end; ++it) {
        if (it != list.begin()) {
            line += ", ";
        }
        line += text(*it);
    }
    print(line);
}

}  // namespace tam::toolkit
