#pragma once
// The toolkit's debug printer: every toolkit message goes through it, and it
// prints only while the debug switch is on (off as shipped).

#include <functional>
#include <initializer_list>
#include <string>
#include <variant>

namespace tam::toolkit {

// One item of a printed list: nothing ("nil"), a text, a number, a truth
// value, or something that prints only by its kind ("table", "function").
struct MessageKind {
    std::string name;
};
using MessageItem = std::variant<std::monostate, std::string, double, bool, MessageKind>;

class DebugPrinter {
public:
    explicit DebugPrinter(bool on) : on_(on) {}
    // Where printed lines go; standard error unless replaced.
    std::function<void(const std::string&)> sink;

    [[nodiscard]] bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // A single value: a text or number prints unchanged, true prints "true",
    // false and nothing print nothing.
    void operator()(const MessageItem& value) const;
    // A list prints as one line, its items joined by ", ".
    void operator()(std::initializer_list<MessageItem> list) const;

private:
    void print(const std::string& line) const;
    bool on_;
};

}  // namespace tam::toolkit
