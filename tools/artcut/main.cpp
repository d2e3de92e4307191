// artcut: cuts SVG sheets into the app's picture files.
//
//   artcut cut SHEET --paper PAPER --out DIR [--stamp FILE]
//   artcut index --art DIR --manifest FILE SHEET...
//   artcut prune --art DIR --assets DIR SHEET...
//   artcut preview SHEET --paper PAPER -o FILE.png [--zoom N]

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include <CLI/CLI.hpp>

#include "render.hpp"

namespace fs = std::filesystem;
using artcut::Failure;
using artcut::Sheet;

namespace {

// Puts the suffix before the last dot: "sun.png" becomes "sun-x2.png". The id must contain a dot,
// since substr throws when given npos.
std::string twin(const std::string& id)
{
    const auto dot = id.rfind('.');
    return id.substr(0, dot) + "-x2" + id.substr(dot);
}

// A file that can't be opened gives an empty set, so a first run with no list yet needs no special
// case.
std::set<std::string> readLines(const fs::path& path)
{
    std::set<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.insert(line);
        }
    }
    return lines;
}

// Written whole under a temporary name, so a reader never sees half of it.
void writeFile(const fs::path& path, const std::string& text)
{
    // A bare file name has an empty parent, which is no folder to create.
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    const fs::path tmp = artcut::temporary(path);
    // The unnamed stream is closed at the end of this statement, so the text is flushed before the
    // rename.
    std::ofstream(tmp, std::ios::binary) << text;
    fs::rename(tmp, path);
}

// Cuts every picture of one sheet. All spills are reported before failing,
// so one run shows an artist everything to fix.
int cutSheet(const fs::path& sheetPath, const fs::path& paper, const fs::path& out, const fs::path& stamp)
{
    Sheet sheet(sheetPath);
    sheet.inlinePaper(paper);
    fs::create_directories(out);
    std::set<std::string> written;
    int failures = 0;
    for (const artcut::Picture& picture : sheet.pictures()) {
        // Caught inside the loop, so that one bad picture doesn't hide the next. Just Failure is
        // caught: a std::runtime_error from the writers ends the whole run in main.
        try {
            const artcut::Cut pictures = artcut::cut(sheet, picture);
            const fs::path plain = out / picture.id;
            const fs::path x2 = out / twin(picture.id);
            // JPEG has no alpha, so both sizes are flattened first.
            if (picture.jpeg) {
                artcut::writeJpeg(artcut::flatten(pictures.plain), plain, 90);
                artcut::writeJpeg(artcut::flatten(pictures.x2), x2, 90);
            } else {
                artcut::writePng(pictures.plain, plain);
                artcut::writePng(pictures.x2, x2);
            }
            // Names are noted once both files are written, without their folder; the clean-up
            // below joins them to `out` again.
            written.insert(plain.filename().string());
            written.insert(x2.filename().string());
        } catch (const Failure& failure) {
            std::cerr << failure.what() << '\n';
            ++failures;
        }
    }
    // Leaves before the stamp is touched: after a failed run the old list still stands, and
    // nothing has been removed on the strength of an incomplete `written`.
    if (failures > 0) {
        return 1;
    }
    if (!stamp.empty()) {
        // Files that this sheet wrote last time and no longer makes must go.
        for (const std::string& old : readLines(stamp)) {
            // If the old list has sun.png and moon.png with their twins and the sheet now makes
            // only the sun, both moon files go. Removing a file that is already missing is no
            // error.
            if (!written.contains(old)) {
                fs::remove(out / old);
            }
        }
        std::string list;
        for (const std::string& name : written) {
            list += name + '\n';
        }
        writeFile(stamp, list);  // always rewritten: it is also the build's stamp
    }
    return 0;
}

std::string number(double v)
{
    std::ostringstream out;
    // The classic locale keeps the decimal point a dot and adds no thousands separators, whatever
    // the global locale is.
    out.imbue(std::locale::classic());
    out.precision(10);
    out << v;
    return out.str();
}

// Checks ids across all sheets that write into one folder and lists every
// picture with its size in units.
int index(const fs::path& art, const fs::path& manifest, const std::vector<fs::path>& sheets)
{
    std::map<std::string, std::string> owner;  // output path -> sheet
    std::map<std::string, std::string> lines;  // output path -> manifest line
    int failures = 0;
    for (const fs::path& path : sheets) {
        // A sheet that fails counts once and the rest are still checked.
        try {
            const Sheet sheet(path);
            // For art/ui/icons.svg with art as the root this is "ui", so sun.png is listed as
            // ui/sun.png. A sheet directly in the root gives ".", which is left out of the path.
            const fs::path folder = fs::relative(fs::absolute(path).parent_path(), fs::absolute(art));
            for (const artcut::Picture& picture : sheet.pictures()) {
                const std::string file = (folder == "." ? fs::path(picture.id) : folder / picture.id).generic_string();
                // emplace keeps the first owner when the path is taken, so `it` then names the
                // sheet that had it first.
                const auto [it, fresh] = owner.emplace(file, path.string());
                if (!fresh) {
                    std::cerr << sheet.message(picture.id, "defined twice in the folder \"" + folder.generic_string() +
                                                               "\" (also in " + it->second + ")")
                              << '\n';
                    ++failures;
                    continue;
                }
                lines[file] = file + '\t' + number(picture.box.width) + '\t' + number(picture.box.height) + '\n';
            }
        } catch (const Failure& failure) {
            std::cerr << failure.what() << '\n';
            ++failures;
        }
    }
    // On any failure the manifest stays as it was.
    if (failures > 0) {
        return 1;
    }
    std::string text;
    // The map is sorted by path, so the order in which sheets are given doesn't change the text.
    for (const auto& [file, line] : lines) {
        text += line;
    }
    writeFile(manifest, text);
    return 0;
}

// Removes what sheets that are gone had written, unless a current sheet of
// the same folder writes it now (a sheet that was renamed or split).
int prune(const fs::path& art, const fs::path& assets, const std::vector<fs::path>& sheets)
{
    // The lists mirror the sheets' tree: ui/icons.svg has .cut/ui/icons.svg.list. To be found
    // here, the stamps that cut writes must be put at those paths.
    const fs::path lists = assets / ".cut";
    // The directory iterator below would throw on a missing folder.
    if (!fs::exists(lists)) {
        return 0;
    }
    std::set<fs::path> current;
    for (const fs::path& sheet : sheets) {
        current.insert(lists / (fs::relative(fs::absolute(sheet), fs::absolute(art)).string() + ".list"));
    }
    std::map<fs::path, std::set<std::string>> claimed;  // folder -> files written by current sheets
    for (const fs::path& list : current) {
        // Sheets of one folder share a set. A current sheet with no list yet adds nothing to it.
        claimed[list.parent_path()].merge(readLines(list));
    }
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(lists)) {
        // Both paths begin with the same `lists`, so they can be compared without being resolved.
        if (entry.is_regular_file() && entry.path().extension() == ".list" && !current.contains(entry.path())) {
            // Collected first, so that nothing is deleted while the iterator is still walking the
            // tree.
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& list : stale) {
        const fs::path folder = assets / fs::relative(list.parent_path(), lists);
        // A folder with no current sheets gets an empty set here, so every file in its stale lists
        // goes.
        const std::set<std::string>& keep = claimed[list.parent_path()];
        for (const std::string& file : readLines(list)) {
            // If icons.svg was renamed to symbols.svg and both lists name sun.png, the file stays,
            // as it belongs to the new sheet now.
            if (!keep.contains(file)) {
                fs::remove(folder / file);
            }
        }
        // The list goes last: if removing a file throws, the next run can still read what was left
        // to do.
        fs::remove(list);
    }
    return 0;
}

// Writes the whole sheet as one PNG, with no twin and no check for spills.
int previewSheet(const fs::path& sheetPath, const fs::path& paper, const fs::path& out, double zoom)
{
    Sheet sheet(sheetPath);
    sheet.inlinePaper(paper);
    artcut::writePng(artcut::preview(sheet, zoom), out);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Cuts SVG sheets into the app's picture files."};
    // Exactly one subcommand runs, which is why `sheet`, `paper`, `out`, `art` and `sheets` can
    // each be bound to two of them.
    app.require_subcommand(1);

    fs::path sheet;
    fs::path paper;
    fs::path out;
    fs::path stamp;
    CLI::App* cutCmd = app.add_subcommand("cut", "Write every picture of a sheet, plain and -x2");
    cutCmd->add_option("sheet", sheet, "The SVG sheet")->required();
    cutCmd->add_option("--paper", paper, "The sheet of shared filters (art/paper.svg)")->required();
    cutCmd->add_option("--out", out, "The folder to write into")->required();
    // Left out, the path stays empty and cutSheet neither removes old files nor writes a list.
    cutCmd->add_option("--stamp", stamp, "A list of the files written, kept to remove them when they go");

    fs::path art;
    fs::path manifest;
    std::vector<fs::path> sheets;
    CLI::App* indexCmd = app.add_subcommand("index", "Check ids across sheets and write the picture list");
    indexCmd->add_option("--art", art, "The folder that output folders are relative to")->required();
    indexCmd->add_option("--manifest", manifest, "The list to write: path, width, height")->required();
    indexCmd->add_option("sheets", sheets, "Every SVG sheet");

    fs::path assets;
    CLI::App* pruneCmd = app.add_subcommand("prune", "Remove the files of sheets that are gone");
    pruneCmd->add_option("--art", art, "The folder of the sheets")->required();
    pruneCmd->add_option("--assets", assets, "The folder the sheets were cut into")->required();
    // A sheet left off this list counts as gone; with none given, all the listed files are
    // removed.
    pruneCmd->add_option("sheets", sheets, "Every SVG sheet there is now");

    double zoom = 1;
    CLI::App* previewCmd = app.add_subcommand("preview", "Render a sheet as it opens, with the paper");
    previewCmd->add_option("sheet", sheet, "The SVG sheet")->required();
    previewCmd->add_option("--paper", paper, "The sheet of shared filters (art/paper.svg)")->required();
    previewCmd->add_option("-o,--output", out, "The PNG file to write")->required();
    // Zero or less is turned down while parsing, before it can scale the picture's size.
    previewCmd->add_option("--zoom", zoom, "Pixels a unit")->check(CLI::PositiveNumber);

    // Returns from main itself, with CLI11's exit code, on a parse error or a request for help.
    CLI11_PARSE(app, argc, argv);
    try {
        if (cutCmd->parsed()) {
            return cutSheet(sheet, paper, out, stamp);
        }
        if (indexCmd->parsed()) {
            return index(art, manifest, sheets);
        }
        if (pruneCmd->parsed()) {
            return prune(art, assets, sheets);
        }
        // The other three have been ruled out, so this is preview.
        return previewSheet(sheet, paper, out, zoom);
    } catch (const Failure& failure) {
        // Failure messages are printed as they stand; other errors get the program's name in
        // front. Both go on to return 1.
        std::cerr << failure.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "artcut: " << error.what() << '\n';
    }
    return 1;
}
