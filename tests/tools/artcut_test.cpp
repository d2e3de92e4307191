// Runs the picture cutter on small sheets in a fresh folder and looks at
// the files it writes.

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// A decoded image that owns its pixel buffer, so it can be moved but not copied. Without a buffer
// the size stays 0 by 0, and at() must not be called.
struct Picture {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf{nullptr, g_object_unref};

    [[nodiscard]] Pixel at(int x, int y) const
    {
        // Rows may be padded, so the start of a row comes from the row stride and not from width
        // times channels. Coordinates are not checked against the size.
        const guchar* row = gdk_pixbuf_read_pixels(pixbuf.get()) + y * gdk_pixbuf_get_rowstride(pixbuf.get());
        const guchar* p = row + x * gdk_pixbuf_get_n_channels(pixbuf.get());
        // Pictures without alpha have three channels; a fourth byte would belong to the next pixel
        // or to padding, so they read as opaque.
        return {p[0], p[1], p[2], alpha ? p[3] : 255};
    }
};

// A file that cannot be read is reported as a test failure, but not a fatal one: the empty picture
// goes back to the caller, whose size checks then fail too.
Picture load(const fs::path& path)
{
    Picture picture;
    GError* error = nullptr;
    picture.pixbuf.reset(gdk_pixbuf_new_from_file(path.c_str(), &error));
    if (!picture.pixbuf) {
        ADD_FAILURE() << "cannot read " << path << ": " << (error ? error->message : "");
        // GdkPixbuf hands over ownership of the error, so it is freed once its message has been
        // printed.
        g_clear_error(&error);
        return picture;
    }
    picture.width = gdk_pixbuf_get_width(picture.pixbuf.get());
    picture.height = gdk_pixbuf_get_height(picture.pixbuf.get());
    picture.alpha = gdk_pixbuf_get_has_alpha(picture.pixbuf.get()) != 0;
    return picture;
}

// A file that does not exist reads as empty text.
std::string read(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // Replaces what was there, which lets a test edit a sheet by writing it again. The temporary
    // stream closes at the end of this statement, so the cutter, a separate process, finds the
    // whole text.
    std::ofstream(path) << text;
}

// What one run of the cutter left behind: its exit code, or -1 if it did not exit normally, and
// everything it wrote to stderr.
struct Result {
    int status = 0;
    std::string errors;
};

// A sheet with the given pictures, in the form the artists use.
std::string sheet(const std::string& body)
{
    // The filter's address is relative to the sheet, so a sheet that draws with the cut class has
    // to lie exactly one folder below art to reach the paper.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">\n"
           "<style>.cut{filter:url(../paper.svg#cut)}</style>\n" +
           body + "\n</svg>\n";
}

// Gives each test its own temporary tree, with sheets and the paper under art and results under
// out, and runs the cutter as a child process on it. Tests judge a run by its exit code, its
// messages and the files it leaves, so they hold no state of the cutter between runs except what
// is on disk.
class Artcut : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place with a unique ending, so it needs a
        // writable string, and the folder's name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "artcut-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "art");
        fs::copy_file(ARTCUT_PAPER, root_ / "art" / "paper.svg");
    }
    void TearDown() override { fs::remove_all(root_); }

    [[nodiscard]] fs::path art(const std::string& rel) const { return root_ / "art" / rel; }
    [[nodiscard]] fs::path out(const std::string& rel) const { return root_ / "out" / rel; }

    Result run(const std::string& args)
    {
        const fs::path log = root_ / "stderr.txt";
        // The redirection truncates the log on each run, so errors never holds messages from an
        // earlier one. The command goes through the shell, hence the quotes around paths.
        const std::string command = std::string("\"") + ARTCUT + "\" " + args + " 2>\"" + log.string() + "\"";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, and it has to be unpacked. A cutter
        // killed by a signal gives -1, which no test takes for success.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(log)};
    }

    // Cuts art/<folder>/<name> into out/<folder>/, as the build does.
    Result cut(const std::string& rel)
    {
        // For sub/fixture.svg the pictures go to out/sub and the stamp to
        // out/.cut/sub/fixture.svg.list, so sheets of the same name in different folders keep
        // separate stamps.
        const fs::path folder = fs::path(rel).parent_path();
        return run("cut \"" + art(rel).string() + "\" --paper \"" + art("paper.svg").string() + "\" --out \"" +
                   out(folder.string()).string() + "\" --stamp \"" + out(".cut/" + rel + ".list").string() + "\"");
    }

    // The fixture one folder down, reaching the paper as ../paper.svg.
    Result cutFixture()
    {
        fs::create_directories(art("sub"));
        fs::copy_file(ARTCUT_FIXTURE, art("sub/fixture.svg"));
        return cut("sub/fixture.svg");
    }

    // The sheets are put into the command as they stand, so a caller passes several paths in one
    // string, separated by spaces.
    Result index(const std::string& sheets)
    {
        return run("index --art \"" + (root_ / "art").string() + "\" --manifest \"" + out("pictures.tsv").string() +
                   "\" " + sheets);
    }

    fs::path root_;
};

TEST_F(Artcut, CutsEachPictureAloneAtItsBoxPlainAndDouble)
{
    const Result result = cutFixture();
    ASSERT_EQ(result.status, 0) << result.errors;

    struct Expect {
        const char* file;
        int width;
        int height;
        bool alpha;
    };
    // Each size is rounded from the box by itself: a width of 20.25 units gives 20 px plain and 41
    // px double, so the double picture is not always twice the plain one. The JPEGs must come out
    // without an alpha channel.
    const std::array<Expect, 12> table{{
        {"box.png", 40, 30, true},
        {"box-x2.png", 80, 60, true},
        {"lids.png", 20, 8, true},
        {"lids-x2.png", 40, 16, true},
        {"half.png", 20, 10, true},
        {"half-x2.png", 41, 20, true},  // 20.25 units: 40.5 px rounds up
        {"edge.png", 20, 4, true},
        {"edge-x2.png", 40, 8, true},
        {"floor.jpg", 60, 20, false},
        {"floor-x2.jpg", 120, 40, false},
        {"sky.jpg", 40, 10, false},
        {"sky-x2.jpg", 80, 20, false},
    }};
    for (const Expect& e : table) {
        SCOPED_TRACE(e.file);
        const Picture p = load(out(std::string("sub/") + e.file));
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
        EXPECT_EQ(p.alpha, e.alpha);
    }

    // lids.png is hidden in the sheet but cut visible; box.png under it is cut
    // without it (no red where the lids lie over the blue).
    const Picture lids = load(out("sub/lids-x2.png"));
    // The middle of the double-size picture has to be nearly opaque and red, which proves that
    // something was drawn there.
    EXPECT_GT(lids.at(20, 8).a, 200);
    EXPECT_GT(lids.at(20, 8).r, 200);
    // Where a JPEG's drawing leaves a gap, its own colour fills it, not black.
    const Picture sky = load(out("sub/sky.jpg"));
    // JPEG is lossy, so each channel may be off by a few steps.
    EXPECT_NEAR(sky.at(37, 5).r, 0x8f, 6);
    EXPECT_NEAR(sky.at(37, 5).g, 0xd3, 6);
    EXPECT_NEAR(sky.at(37, 5).b, 0xee, 6);

    const Picture box = load(out("sub/box-x2.png"));
    // In the double picture this pixel is at (20, 12) in units from the box's corner, where the
    // lids would show if they had been cut along with the box.
    const Pixel under = box.at(40, 24);
    EXPECT_EQ(under.a, 255);
    EXPECT_LT(under.r, 100);
    EXPECT_GT(under.b, 150);
}

TEST_F(Artcut, PaperFilterFromTheFolderAboveIsApplied)
{
    ASSERT_EQ(cutFixture().status, 0);
    const Picture box = load(out("sub/box-x2.png"));
    // The rectangle ends at y = 22 units (44 px); the paper casts a dark,
    // soft shadow just below it, where a plain fill leaves nothing.
    const Pixel shadow = box.at(40, 45);
    EXPECT_GT(shadow.a, 40);
    EXPECT_LT(shadow.b, 120);
    // A cut edge wanders, where a plain fill runs straight from 12 px to 44.
    std::set<int> tops;
    std::set<int> bottoms;
    // For each sampled column, finds the first and last row that is at least half opaque. Both
    // scans stop at the picture's border, so an empty column ends them too.
    for (int x = 14; x < 66; x += 2) {
        int top = 0;
        while (top < box.height && box.at(x, top).a < 128)
            ++top;
        int bottom = box.height - 1;
        while (bottom > 0 && box.at(x, bottom).a < 128)
            --bottom;
        tops.insert(top);
        bottoms.insert(bottom);
    }
    // Two perfectly straight edges would give one top and one bottom, 2 in all; a third value
    // means that at least one edge wanders.
    EXPECT_GT(tops.size() + bottoms.size(), 2U);
}

TEST_F(Artcut, ScalingDownKeepsTheColourOfAHalfCoveredPixel)
{
    ASSERT_EQ(cutFixture().status, 0);
    const Picture edge = load(out("sub/edge.png"));
    const Pixel inside = edge.at(5, 2);
    const Pixel half = edge.at(12, 2);  // the fill ends half way across
    EXPECT_EQ(inside.a, 255);
    // The fill covers half of pixel 12, and half of 255 is about 128.
    EXPECT_NEAR(half.a, 128, 2);
    EXPECT_GE(half.r, 250);  // red, not darkened towards black
    // Past the edge: transparent, but red underneath, so that filtering
    // without premultiplied alpha does not blend towards black.
    const Pixel past = edge.at(14, 2);
    EXPECT_EQ(past.a, 0);
    EXPECT_GE(past.r, 250);
}

TEST_F(Artcut, RejectsBadSheetsNamingSheetAndPicture)
{
    struct Case {
        const char* name;
        std::string body;
        const char* picture;  // must appear in the message
        const char* what;
    };
    // Each sheet has one mistake. In the first, the rectangle runs from 2 to 2 + 24 = 26 in a box
    // that ends at 20. In the second, the stray circle lies far from its box, and a correct
    // picture comes first, so the message has to pick the right one. Broken markup has no picture
    // to name, so there the file's name is expected. The last body needs the svg delimiter because
    // its text contains a closing parenthesis followed by a quote, which would end a plain raw
    // string.
    const std::array<Case, 7> table{{
        {"spill",
         sheet(R"(<g id="arm.png" data-box="0 0 20 20"><rect class="cut" x="2" y="2" width="24" height="10"/></g>)"),
         "arm.png", "spills out of its box (right by"},
        {"far", sheet(R"(<g id="ok.png" data-box="0 0 20 20"><circle cx="10" cy="10" r="5"/></g>
                       <g id="far.png" data-box="0 0 20 20"><circle cx="10" cy="10" r="5"/><circle cx="90" cy="90" r="3"/></g>)"),
         "far.png", "spills out of its box"},
        {"twice", sheet(R"(<g id="a.png" data-box="0 0 9 9"/><g id="a.png" data-box="10 0 9 9"/>)"), "a.png",
         "defined twice"},
        {"malformed", sheet(R"(<g id="a.png" data-box="0 0 9 9"><rect></g>)"), "malformed.svg", "malformed SVG"},
        {"flat", sheet(R"(<g id="flat.png" data-box="0 0 10 0"/>)"), "flat.png", "not positive"},
        {"path", sheet(R"(<g id="../up.png" data-box="0 0 10 10"/>)"), "../up.png", "plain file name"},
        {"filter",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg"><g id="a.png" data-box="0 0 9 9" filter="url(paper.svg#torn)"/></svg>)svg",
         "#torn", "does not define"},
    }};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const std::string rel = std::string("sub/") + c.name + ".svg";
        write(art(rel), c.body);
        const Result result = cut(rel);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.errors.find(rel), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(c.picture), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(c.what), std::string::npos) << result.errors;
        // A stamp left behind by a failed cut could pass for a finished one.
        EXPECT_FALSE(fs::exists(out(".cut/" + rel + ".list")));
    }
}

TEST_F(Artcut, IndexListsSizesAndRejectsAnIdTwiceInOneFolder)
{
    // The same id may be used in different folders, since the folder is part of the picture's name
    // in the list.
    write(art("zImages/a.svg"), sheet(R"(<g id="head.png" data-box="-90 -130 180 134.5"/>)"));
    write(art("zImages/b.svg"), sheet(R"(<g id="sky.jpg" data-box="0 0 1024 768"/>)"));
    write(art("beach/myImages/c.svg"), sheet(R"(<g id="head.png" data-box="0 0 12 10"/>)"));
    const std::string three = art("zImages/a.svg").string() + " " + art("zImages/b.svg").string() + " " +
                              art("beach/myImages/c.svg").string();
    Result result = index(three);
    ASSERT_EQ(result.status, 0) << result.errors;
    // Entries are sorted by path, not by the order of the arguments, where the beach sheet came
    // last. Sizes are the box's width and height in sheet units, so 134.5 keeps its fraction.
    EXPECT_EQ(read(out("pictures.tsv")),
              "beach/myImages/head.png\t12\t10\n"
              "zImages/head.png\t180\t134.5\n"
              "zImages/sky.jpg\t1024\t768\n");

    write(art("zImages/d.svg"), sheet(R"(<g id="head.png" data-box="0 0 5 5"/>)"));
    result = index(three + " " + art("zImages/d.svg").string());
    // The clash is between two sheets, so the message has to name both: the one that repeats the
    // id and the one that had it first.
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.errors.find("d.svg: head.png: defined twice"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("a.svg"), std::string::npos) << result.errors;
}

TEST_F(Artcut, PicturesThatLeaveTheSheetsLeaveTheAssets)
{
    // Boxes are in the sheet's own coordinates: the moon's runs from 20 to 40 and its circle from
    // 24 to 36.
    const std::string two = R"(<g id="sun.png" data-box="0 0 20 20"><circle cx="10" cy="10" r="6"/></g>
                             <g id="moon.png" data-box="20 0 20 20"><circle cx="30" cy="10" r="6"/></g>)";
    write(art("sky/s.svg"), sheet(two));
    ASSERT_EQ(cut("sky/s.svg").status, 0);
    ASSERT_EQ(index(art("sky/s.svg").string()).status, 0);
    // Shows that the picture was really there, since otherwise its absence after the second cut
    // would prove nothing.
    EXPECT_TRUE(fs::exists(out("sky/moon-x2.png")));

    // The same sheet without the moon. Cutting it again has to remove both sizes of the dropped
    // picture, and indexing again has to drop its line.
    write(art("sky/s.svg"), sheet(R"(<g id="sun.png" data-box="0 0 20 20"><circle cx="10" cy="10" r="6"/></g>)"));
    ASSERT_EQ(cut("sky/s.svg").status, 0);
    ASSERT_EQ(index(art("sky/s.svg").string()).status, 0);
    EXPECT_TRUE(fs::exists(out("sky/sun.png")));
    EXPECT_FALSE(fs::exists(out("sky/moon.png")));
    EXPECT_FALSE(fs::exists(out("sky/moon-x2.png")));
    EXPECT_EQ(read(out("pictures.tsv")), "sky/sun.png\t20\t20\n");

    // A sheet renamed keeps its pictures; a sheet deleted takes them along.
    write(art("sky/stars.svg"), sheet(R"(<g id="star.png" data-box="0 0 9 9"/>)"));
    ASSERT_EQ(cut("sky/stars.svg").status, 0);
    // By now sun.png has been cut from two sheet names, the old and the new. Pruning must not
    // delete it on account of the old name, while star.png came only from the deleted sheet and
    // has to go.
    fs::rename(art("sky/s.svg"), art("sky/renamed.svg"));
    ASSERT_EQ(cut("sky/renamed.svg").status, 0);
    fs::remove(art("sky/stars.svg"));
    // The command ends in a space because the sheets that remain are appended to it; whatever
    // belongs to no sheet in that list is to be cleared away.
    const std::string prune = "prune --art \"" + (root_ / "art").string() + "\" --assets \"" + out("").string() + "\" ";
    ASSERT_EQ(run(prune + art("sky/renamed.svg").string()).status, 0);
    EXPECT_TRUE(fs::exists(out("sky/sun-x2.png")));
    EXPECT_FALSE(fs::exists(out("sky/star.png")));
    EXPECT_FALSE(fs::exists(out(".cut/sky/s.svg.list")));
}

}  // namespace
