#pragma once
// A window's size as the parameterised tests print their cases: "1280x768",
// so that a case's name is the same in every build and says what it runs on.

#include <ostream>

namespace tam::levels::test {

struct Screen {
    int w;
    int h;
};

inline std::ostream& operator<<(std::ostream& os, const Screen& s)
{
    return os << s.w << 'x' << s.h;
}

}  // namespace tam::levels::test
