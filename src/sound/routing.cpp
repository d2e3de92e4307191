/*
 * Turns a scene's routing name, a key and a sound number into the relative path of a recording,
 * using constant tables. Word and sound tables are separate for each routing, and an entry points
 * either to the scene's own folder or to the shared one. wordPath and soundPath find the routing
 * and hand over to fileDest, which finds the row, checks the number and lets buildPath spell the
 * path. allPaths walks the same tables through fileDest, so its list follows the same naming rules
 * as single lookups. No file is opened here, and an unknown name, key or number gives nullopt.
 */
#include "sound/routing.hpp"

#include <algorithm>

namespace tam::sound {
namespace {

// The tables. Keys are unique within a table, so their order carries no meaning.
constexpr std::array beachWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"palmTree", own},
    WordRow{"ball", own},
    WordRow{"sea", own},
    WordRow{"boat", own},
    WordRow{"dolphin", own},
    WordRow{"castle", own},
    WordRow{"crab", shared("crab")},
    WordRow{"bucket", own},
    WordRow{"stereo", own},
    WordRow{"umbrella", own},
};
// A sound's number is its place in the row, counted from 1: for tavo, 1 is splash and 2 is kid1.
// Inserting an entry in the middle therefore renumbers those after it. The own entry of ball
// becomes beach/mySounds/beach_s1_ball.mp3 when no language part is asked for.
constexpr std::array beachSounds{
    SoundRow{.key = "tavo", .sounds = {shared("splash"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("splash"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "palmTree", .sounds = {shared("hoosh")}},
    SoundRow{.key = "ball", .sounds = {own}},
    SoundRow{.key = "sea", .sounds = {shared("water")}},
    SoundRow{.key = "boat", .sounds = {own}},
    SoundRow{.key = "dolphin", .sounds = {own}},
    SoundRow{.key = "castle", .sounds = {shared("hit")}},
    SoundRow{.key = "crab", .sounds = {shared("crab")}},
    SoundRow{.key = "bucket", .sounds = {shared("bucket")}},
    SoundRow{.key = "stereo", .sounds = {own}},
    SoundRow{.key = "umbrella", .sounds = {shared("whip")}},
    SoundRow{.key = "oceanBackgr", .sounds = {shared("oceanBackgr*")}},
};

// The word for tree is the scene's own recording here, jungle_w_tree.mp3, while train, river and
// playground take com_w_tree.mp3 from the shared folder. The same key may be routed differently in
// each scene.
constexpr std::array jungleWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"elephant", own},
    WordRow{"rhino", own},
    WordRow{"giraffe", own},
    WordRow{"lion", own},
    WordRow{"zebra", own},
    WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"tree", own},
    WordRow{"trees", own},
    WordRow{"jeep", own},
    WordRow{"croc", shared("croc")},
    WordRow{"tiger", own},
    WordRow{"gorilla", own},
};
// Words and sounds are routed independently: croc has a shared word but its own sound. An own
// entry keeps its place in the row as its number, whatever stands before it, so the second
// background sound is jungle_s2_background.mp3 although the first one is shared.
constexpr std::array jungleSounds{
    SoundRow{.key = "elephant", .sounds = {own}},
    SoundRow{.key = "rhino", .sounds = {own}},
    SoundRow{.key = "giraffe", .sounds = {own}},
    SoundRow{.key = "lion", .sounds = {shared("lion")}},
    SoundRow{.key = "zebra", .sounds = {own}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "tree", .sounds = {shared("hoosh")}},
    SoundRow{.key = "jeep", .sounds = {own, shared("horn3")}},
    SoundRow{.key = "croc", .sounds = {own}},
    SoundRow{.key = "tiger", .sounds = {own}},
    SoundRow{.key = "gorilla", .sounds = {own}},
    SoundRow{.key = "kid", .sounds = {shared("horn3")}},
    SoundRow{.key = "background", .sounds = {shared("jungleBackBirds*"), own}},
};

// An own entry puts its key into the file name letter for letter, so carots stands for
// grocery_w_carots.mp3. Changing a key here changes both what callers must pass and the file that
// is looked for.
constexpr std::array groceryWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"cart", own},
    WordRow{"peppers", own},
    WordRow{"tomatoes", own},
    WordRow{"orangeJuice", own},
    WordRow{"strJam", own},
    WordRow{"apples", own},
    WordRow{"pears", own},
    WordRow{"pumpkin", own},
    WordRow{"eggplant", own},
    WordRow{"cabbage", own},
    WordRow{"milk", own},
    WordRow{"carots", own},
    WordRow{"onions", own},
    WordRow{"orangeJam", own},
    WordRow{"watermelon", own},
    WordRow{"bananas", own},
};
// In choose, langFromSound = 3 marks sounds 3 to 10 (fabulous to very_good) as spoken, so allPaths
// lists them in the language folder; cashier and oh_oh stay outside it. Inserting a sound before
// fabulous means moving that number too.
constexpr std::array grocerySounds{
    SoundRow{.key = "tavo", .sounds = {shared("cartoon1"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("cartoon1"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "cart", .sounds = {shared("whip")}},
    SoundRow{.key = "backgr", .sounds = {shared("groceryBack*")}},
    SoundRow{
        .key = "choose",
        .sounds = {shared("cashier"), shared("oh_oh"), shared("fabulous"), shared("bravo"), shared("wao"),
                   shared("excellent"), shared("nice"), shared("impressive"), shared("well_done"), shared("very_good")},
        .langFromSound = 3},
};

// A shared entry's name need not be its key: light leads to com_w_traffic_light.mp3.
constexpr std::array trainWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"tree", shared("tree")},
    WordRow{"wagon", own},
    WordRow{"dog", shared("dog")},
    WordRow{"train", shared("train")},
    WordRow{"light", shared("traffic_light")},
    WordRow{"cow", own},
    WordRow{"horse", shared("horse")},
    WordRow{"flowers", shared("flowers")},
    WordRow{"windmill", own},
    WordRow{"sails", own},
    WordRow{"mountains", own},
};
// The three sounds of train show each form: com_s_trainHorn.mp3, com_s_trainEngine.wav because of
// the star, and the scene's own train_s3_train.mp3. The key light_top has sounds but no word, and
// flowers and mountains have a word but no sounds; the lookup that finds no row gives nullopt.
constexpr std::array trainSounds{
    SoundRow{.key = "tavo", .sounds = {shared("step"), shared("blop"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("step"), shared("blop"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "tree", .sounds = {shared("hoosh")}},
    SoundRow{.key = "wagon", .sounds = {shared("whip"), shared("clink_clink")}},
    SoundRow{.key = "dog", .sounds = {shared("dog")}},
    SoundRow{.key = "train", .sounds = {shared("trainHorn"), shared("trainEngine*"), own}},
    SoundRow{.key = "light", .sounds = {shared("oh_oh")}},
    SoundRow{.key = "cow", .sounds = {own}},
    SoundRow{.key = "horse", .sounds = {shared("horse")}},
    SoundRow{.key = "windmill", .sounds = {shared("whoo")}},
    SoundRow{.key = "sails", .sounds = {shared("clink_clink"), own}},
    SoundRow{.key = "light_top", .sounds = {shared("cartoon1")}},
};

// Singular and plural, such as winterHat and winterHats, are separate keys with separate
// recordings. Keys are compared whole, so neither stands in for the other.
constexpr std::array snowmanWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"snowball", own},
    WordRow{"snowman", own},
    WordRow{"twig", own},
    WordRow{"buttons", own},
    WordRow{"scarf", own},
    WordRow{"hat", own},
    WordRow{"broom", own},
    WordRow{"deer", shared("deer")},
    WordRow{"winterHat", own},
    WordRow{"winterHats", own},
    WordRow{"sled", own},
    WordRow{"snowballs", own},
};
// Numbers mean different things from scene to scene: kid1 is sound 3 of tavo here, sound 2 on the
// beach and sound 1 in the playground. A number must go with the routing it was chosen for.
constexpr std::array snowmanSounds{
    SoundRow{.key = "tavo",
             .sounds = {shared("step"), shared("cartoon1"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip",
             .sounds = {shared("step"), shared("cartoon1"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "snowball", .sounds = {shared("snow")}},
    SoundRow{.key = "twig", .sounds = {own}},
    SoundRow{.key = "buttons", .sounds = {shared("harp")}},
    SoundRow{.key = "scarf", .sounds = {shared("whip")}},
    SoundRow{.key = "hat", .sounds = {shared("whip2")}},
    SoundRow{.key = "broom", .sounds = {shared("hoo")}},
    SoundRow{.key = "deer", .sounds = {shared("deer")}},
    SoundRow{.key = "winterHat", .sounds = {shared("blop")}},
    SoundRow{.key = "sled", .sounds = {shared("slide_sled")}},
};

// Only mp3 names can come from a word table, as the star is honoured for sounds alone.
constexpr std::array oceanWords{
    WordRow{"tavo", shared("tavo")}, WordRow{"mip", shared("mip")},   WordRow{"fish", shared("fish")},
    WordRow{"seahorse", own},        WordRow{"starfish", own},        WordRow{"octopus", own},
    WordRow{"whale", own},           WordRow{"crab", shared("crab")}, WordRow{"coral", own},
    WordRow{"corals", own},          WordRow{"bubbles", own},         WordRow{"mask", own},
    WordRow{"flippers", own},
};
// The word bubbles has no sound under that key; its neighbours bubbles1 and bubbles2 are keys of
// their own, giving ocean_s1_bubbles1.mp3 and ocean_s1_bubbles2.mp3. The digit in the key is not
// the sound's number. The backSound entry leads to the same file as the beach's oceanBackgr.
constexpr std::array oceanSounds{
    SoundRow{.key = "octopus", .sounds = {own}},
    SoundRow{.key = "whale", .sounds = {own}},
    SoundRow{.key = "crab", .sounds = {shared("crab")}},
    SoundRow{.key = "kidSound", .sounds = {shared("splash"), own}},
    SoundRow{.key = "bubbles1", .sounds = {own}},
    SoundRow{.key = "bubbles2", .sounds = {own}},
    SoundRow{.key = "backSound", .sounds = {shared("oceanBackgr*")}},
};

// The flower word is the yard's own, while flowers is the shared recording that the train scene
// uses too.
constexpr std::array yardWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"sun", shared("sun")},
    WordRow{"flower", own},
    WordRow{"window", own},
    WordRow{"chimney", own},
    WordRow{"tree", own},
    WordRow{"apple", own},
    WordRow{"water_can", own},
    WordRow{"fence", own},
    WordRow{"doghouse", own},
    WordRow{"dog", shared("dog")},
    WordRow{"trampoline", own},
    WordRow{"flowers", shared("flowers")},
    WordRow{"basket", own},
};
// Two own entries in one row do not collide, as the number is part of the name: window gives
// yard_s1_window.mp3 and yard_s2_window.mp3.
constexpr std::array yardSounds{
    SoundRow{.key = "tavo", .sounds = {shared("step"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("step"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "flower", .sounds = {own}},
    SoundRow{.key = "window", .sounds = {own, own}},
    SoundRow{.key = "chimney", .sounds = {shared("clink_clink")}},
    SoundRow{.key = "apple", .sounds = {shared("whip2")}},
    SoundRow{.key = "water_can", .sounds = {own}},
    SoundRow{.key = "fence", .sounds = {shared("crrr")}},
    SoundRow{.key = "doghouse", .sounds = {shared("cartoon1")}},
    SoundRow{.key = "dog", .sounds = {shared("dog"), own}},
    SoundRow{.key = "trampoline", .sounds = {own}},
};

// The basket here and the one in the yard are both own entries, kept apart by the folder and the
// routing name in the path: theme_park_w_basket.mp3 and yard_w_basket.mp3.
constexpr std::array themeParkWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"moon", shared("moon")},
    WordRow{"balloon", own},
    WordRow{"basket", own},
    WordRow{"gift", own},
    WordRow{"tent", own},
    WordRow{"ducks", own},
    WordRow{"coaster", own},
};
// With langFromSound = 1 all eight reward sounds are spoken. They are the same shared files as
// sounds 3 to 10 of the grocery's choose, so allPaths meets them twice and keeps one of each.
constexpr std::array themeParkSounds{
    SoundRow{.key = "tavo", .sounds = {shared("blop"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("blop"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "moon", .sounds = {shared("sun")}},
    SoundRow{.key = "balloon", .sounds = {own}},
    SoundRow{.key = "gift", .sounds = {shared("cartoon1")}},
    SoundRow{.key = "coaster", .sounds = {own}},
    SoundRow{.key = "varSounds", .sounds = {shared("crowd1*"), own, own}},
    SoundRow{.key = "ball", .sounds = {own, own}},
    SoundRow{.key = "duck", .sounds = {shared("duck")}},
    SoundRow{.key = "bucket", .sounds = {shared("bucket")}},
    SoundRow{.key = "reward",
             .sounds = {shared("fabulous"), shared("bravo"), shared("wao"), shared("excellent"), shared("nice"),
                        shared("impressive"), shared("well_done"), shared("very_good")},
             .langFromSound = 1},
};

// Here duck is an own word, as it is in the bedroom, so each of these scenes has its own recording
// of it.
constexpr std::array riverWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"deer", shared("deer")},
    WordRow{"fish", shared("fish")},
    WordRow{"bird", shared("bird")},
    WordRow{"tree", shared("tree")},
    WordRow{"horse", shared("horse")},
    WordRow{"boat", own},
    WordRow{"river", own},
    WordRow{"umbrella", own},
    WordRow{"frog", own},
    WordRow{"duck", own},
    WordRow{"ducklings", own},
    WordRow{"rain", own},
};
// The star belongs to the table, not to the file name: rain* becomes com_s_rain.wav. Dropping it
// would send the lookup to com_s_rain.mp3 instead.
constexpr std::array riverSounds{
    SoundRow{.key = "tavo", .sounds = {shared("tic_toc"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("tic_toc"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "deer", .sounds = {shared("deer")}},
    SoundRow{.key = "bird", .sounds = {shared("bird")}},
    SoundRow{.key = "tree", .sounds = {shared("hoosh")}},
    SoundRow{.key = "horse", .sounds = {shared("horse")}},
    SoundRow{.key = "boat", .sounds = {shared("splash"), shared("water")}},
    SoundRow{.key = "umbrella", .sounds = {shared("whip")}},
    SoundRow{.key = "frog", .sounds = {shared("frog")}},
    SoundRow{.key = "duck", .sounds = {own}},
    SoundRow{.key = "ducklings", .sounds = {own}},
    SoundRow{.key = "rain", .sounds = {shared("rain*")}},
    SoundRow{.key = "riverBackgr", .sounds = {shared("waterLoop*")}},
};

constexpr std::array playgroundWords{
    WordRow{"tavo", shared("tavo")},   WordRow{"mip", shared("mip")},   WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")}, WordRow{"tree", shared("tree")}, WordRow{"bird", shared("bird")},
    WordRow{"dog", shared("dog")},     WordRow{"slide", own},           WordRow{"swing", own},
};
// The row for chain starts with an own sound and goes on with a shared one, giving
// playground_s1_chain.mp3 and com_s_whip.mp3; a shared file's name carries no number.
constexpr std::array playgroundSounds{
    SoundRow{.key = "tavo", .sounds = {shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "cloud", .sounds = {shared("harp")}},
    SoundRow{.key = "tree", .sounds = {shared("hoosh")}},
    SoundRow{.key = "bird", .sounds = {shared("bird")}},
    SoundRow{.key = "dog", .sounds = {shared("dog")}},
    SoundRow{.key = "slide", .sounds = {shared("blop"), shared("slide_sled"), shared("whip2")}},
    SoundRow{.key = "playCrowd", .sounds = {own}},
    SoundRow{.key = "chain", .sounds = {own, shared("whip")}},
};

constexpr std::array cityWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"sun", shared("sun")},
    WordRow{"building", own},
    WordRow{"buildings", own},
    WordRow{"scooter", own},
    WordRow{"light", shared("traffic_light")},
    WordRow{"schoolBus", own},
    WordRow{"ambulance", own},
    WordRow{"fireTruck", own},
    WordRow{"truck", own},
    WordRow{"taxi", own},
};
// There are no rows for tavo and mip, so their sounds cannot be asked for in this scene, though
// their words can.
constexpr std::array citySounds{
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "building", .sounds = {shared("tic_toc")}},
    SoundRow{.key = "scooter", .sounds = {shared("whip")}},
    SoundRow{.key = "light", .sounds = {shared("oh_oh"), shared("cartoon1")}},
    SoundRow{.key = "schoolBus", .sounds = {own}},
    SoundRow{.key = "ambulance", .sounds = {own}},
    SoundRow{.key = "fireTruck", .sounds = {own}},
    SoundRow{.key = "truck", .sounds = {own}},
    SoundRow{.key = "taxi", .sounds = {own}},
    SoundRow{.key = "light_top", .sounds = {shared("cartoon1")}},
    SoundRow{.key = "backSound", .sounds = {own}},
    SoundRow{.key = "horn", .sounds = {own, own}},
};

constexpr std::array bedroomWords{
    WordRow{"tavo", shared("tavo")},
    WordRow{"mip", shared("mip")},
    WordRow{"bed", own},
    WordRow{"sun", shared("sun")},
    WordRow{"cloud", shared("cloud")},
    WordRow{"alarm", own},
    WordRow{"train", shared("train")},
    WordRow{"clown", own},
    WordRow{"bear", own},
    WordRow{"doll", own},
    WordRow{"drum", own},
    WordRow{"horn", shared("horn")},
    WordRow{"duck", own},
    WordRow{"croc", shared("croc")},
    WordRow{"shelf", own},
    WordRow{"day", own},
    WordRow{"night", own},
};
// The train sound is bedroom_s1_train.mp3, unrelated to the train scene's files, although the word
// for train is the shared one in both. For croc it is the sound that differs: shared here, own in
// the jungle.
constexpr std::array bedroomSounds{
    SoundRow{.key = "tavo", .sounds = {shared("hoo"), shared("kid1"), shared("kid2"), shared("kid3")}},
    SoundRow{.key = "mip", .sounds = {shared("hoo"), shared("kid4"), shared("kid5"), shared("kid6")}},
    SoundRow{.key = "sun", .sounds = {shared("sun")}},
    SoundRow{.key = "alarm", .sounds = {own}},
    SoundRow{.key = "train", .sounds = {own}},
    SoundRow{.key = "clown", .sounds = {shared("clown")}},
    SoundRow{.key = "bear", .sounds = {own}},
    SoundRow{.key = "doll", .sounds = {own}},
    SoundRow{.key = "drum", .sounds = {own}},
    SoundRow{.key = "horn", .sounds = {shared("horn")}},
    SoundRow{.key = "duck", .sounds = {shared("duck")}},
    SoundRow{.key = "croc", .sounds = {shared("croc")}},
    SoundRow{.key = "shelf", .sounds = {shared("whip2")}},
    SoundRow{.key = "lullaby", .sounds = {own}},
};

// Apart from pin, harp and play, the keys repeat the names of the other routings. They are still
// plain keys of this table: beach here gives the shared crab sound and does not lead into the
// beach routing.
constexpr std::array navSounds{
    SoundRow{.key = "pin", .sounds = {own}},
    SoundRow{.key = "harp", .sounds = {shared("harp")}},
    SoundRow{.key = "beach", .sounds = {shared("crab")}},
    SoundRow{.key = "jungle", .sounds = {shared("lion")}},
    SoundRow{.key = "playground", .sounds = {shared("slide_sled")}},
    SoundRow{.key = "train", .sounds = {shared("trainHorn")}},
    SoundRow{.key = "bedroom", .sounds = {shared("clown")}},
    SoundRow{.key = "ocean", .sounds = {shared("splash")}},
    SoundRow{.key = "yard", .sounds = {shared("dog")}},
    SoundRow{.key = "theme_park", .sounds = {shared("duck")}},
    SoundRow{.key = "river", .sounds = {shared("frog")}},
    SoundRow{.key = "snowman", .sounds = {shared("snow")}},
    SoundRow{.key = "city", .sounds = {shared("horn3")}},
    SoundRow{.key = "grocery", .sounds = {shared("cashier")}},
    SoundRow{.key = "play",
             .sounds = {shared("trainHorn"), shared("clown"), shared("frog"), shared("duck"), shared("splash")}},
};

// The name is both what callers look up and the start of own file names; the folder is given
// separately and may differ, as in navigation/mySounds/nav_s1_pin.mp3. Folders must end in a slash
// because buildPath adds none. The nav routing has no words, so a word lookup in it gives nullopt.
constexpr std::array allRoutings{
    Routing{"beach", "beach/mySounds/", beachWords, beachSounds},
    Routing{"jungle", "jungle/mySounds/", jungleWords, jungleSounds},
    Routing{"grocery", "grocery/mySounds/", groceryWords, grocerySounds},
    Routing{"train", "train/mySounds/", trainWords, trainSounds},
    Routing{"snowman", "snowman/mySounds/", snowmanWords, snowmanSounds},
    Routing{"ocean", "ocean/mySounds/", oceanWords, oceanSounds},
    Routing{"yard", "yard/mySounds/", yardWords, yardSounds},
    Routing{"theme_park", "theme_park/mySounds/", themeParkWords, themeParkSounds},
    Routing{"river", "river/mySounds/", riverWords, riverSounds},
    Routing{"playground", "playground/mySounds/", playgroundWords, playgroundSounds},
    Routing{"city", "city/mySounds/", cityWords, citySounds},
    Routing{"bedroom", "bedroom/mySounds/", bedroomWords, bedroomSounds},
    Routing{"nav", "navigation/mySounds/", {}, navSounds},
};

// Scans the rows for an exact, case-sensitive match. The first match wins, so a repeated key would
// hide the later row. The pointer leads into the constant table and needs no freeing.
const SoundRow* findSoundRow(const Routing& routing, std::string_view key)
{
    const auto row = std::ranges::find(routing.sounds, key, &SoundRow::key);
    return row == routing.sounds.end() ? nullptr : &*row;
}

const WordRow* findWordRow(const Routing& routing, std::string_view key)
{
    const auto row = std::ranges::find(routing.words, key, &WordRow::key);
    return row == routing.words.end() ? nullptr : &*row;
}

// Own file: scene folder + language part + "<routing>_<tag>_<key>.mp3".
// Shared file: zSounds/ + language part + "com_<tag>_<name><ext>"; a star
// at the end of a shared sound's name means a .wav file.
std::optional<std::string> buildPath(const Routing& routing, std::string_view key, Kind kind, int n, const Entry& entry,
                                     std::string_view langPart)
{
    // The parts are joined without separators, so a langPart that is not empty must bring its own
    // slash. With en/ the river's word frog gives river/mySounds/en/river_w_frog.mp3, and its
    // sound 1 of duck with an empty part gives river/mySounds/river_s1_duck.mp3.
    std::string path;
    if (entry.type == FolderType::own) {
        path.append(routing.sceneSoundDir).append(langPart).append(routing.name);
        if (kind == Kind::word) {
            path.append("_w_");
        } else {
            path.append("_s").append(std::to_string(n)).append("_");
        }
        path.append(key).append(".mp3");
        return path;
    }
    // An entry of neither type has no file. The tables must not hold one within a row's count, as
    // allPaths dereferences the result unchecked.
    if (entry.type != FolderType::shared) {
        return std::nullopt;
    }
    // A view of the table's text, so cutting off the star below changes only this local view.
    std::string_view name = entry.sharedName;
    std::string_view ext = ".mp3";
    if (kind == Kind::sound && name.ends_with('*')) {
        name.remove_suffix(1);
        ext = ".wav";
    }
    // The entry's name takes the place of the key, and n is left out, which lets several keys,
    // scenes and positions share one recording.
    path.append(cDir).append(langPart).append(kind == Kind::word ? "com_w_" : "com_s_");
    path.append(name).append(ext);
    return path;
}

}  // namespace

// The tables are compile-time constants with static storage, so the span stays valid for the whole
// run.
std::span<const Routing> routings()
{
    return allRoutings;
}

// The name must match exactly, as in theme_park with its underscore. The result may be kept, since
// it points into the constant table; it is null for an unknown name.
const Routing* findRouting(std::string_view routingName)
{
    const auto* routing = std::ranges::find(allRoutings, routingName, &Routing::name);
    return routing == allRoutings.end() ? nullptr : &*routing;
}

// Finds the row for the key and picks the entry. For a word both n and inLangFolder are ignored:
// words have one entry and always get the language part.
std::optional<std::string> fileDest(const Routing& routing, std::string_view key, Kind kind, int n,
                                    std::string_view langDir, bool inLangFolder)
{
    if (kind == Kind::word) {
        const WordRow* row = findWordRow(routing, key);
        return row == nullptr ? std::nullopt : buildPath(routing, key, kind, 0, row->word, langDir);
    }
    const SoundRow* row = findSoundRow(routing, key);
    // The missing row is tested first, since count() is read from it. The range check keeps the
    // index below valid: choose has ten sounds, so 0 and 11 give nullopt and 10 reads index 9.
    if (row == nullptr || n < 1 || n > row->count()) {
        return std::nullopt;
    }
    // Without inLangFolder the language part is empty: sound 1 of choose is
    // zSounds/com_s_cashier.mp3, while sound 3 asked for with en/ is
    // zSounds/en/com_s_fabulous.mp3.
    return buildPath(routing, key, kind, n, row->sounds[static_cast<std::size_t>(n - 1)],
                     inLangFolder ? langDir : std::string_view{});
}

// Passes 0 as the number, which never reaches a word's file name.
std::optional<std::string> wordPath(std::string_view routingName, std::string_view key, std::string_view langDir)
{
    const Routing* routing = findRouting(routingName);
    return routing == nullptr ? std::nullopt : fileDest(*routing, key, Kind::word, 0, langDir);
}

// The row's langFromSound is not consulted here. A caller asking for a spoken sound has to pass
// inLangFolder itself, or it gets the path without the language part.
std::optional<std::string> soundPath(std::string_view routingName, std::string_view key, int n,
                                     std::string_view langDir, bool inLangFolder)
{
    const Routing* routing = findRouting(routingName);
    return routing == nullptr ? std::nullopt : fileDest(*routing, key, Kind::sound, n, langDir, inLangFolder);
}

// Two files that stand in no table, and so are found without a routing or a language. Their names
// follow the same patterns: mainTheme is spelled like an own sound 1 of nav, turn_page like a
// shared sound.
std::optional<std::string> fixedSoundPath(std::string_view name)
{
    if (name == "mainTheme") {
        return std::string(navDir) + "nav_s1_mainTheme.mp3";
    }
    if (name == "turn_page") {
        return std::string(cDir) + "com_s_turn_page.mp3";
    }
    return std::nullopt;
}

// Lists the path of every word and sound in the tables for one language, plus the two fixed ones,
// sorted and without repeats.
std::vector<std::string> allPaths(std::string_view langDir)
{
    // Both names must stay known to fixedSoundPath, because the results are dereferenced
    // unchecked. A fixed sound added there has to be added here as well to appear in the list.
    std::vector<std::string> paths{*fixedSoundPath("mainTheme"), *fixedSoundPath("turn_page")};
    for (const Routing& routing : allRoutings) {
        for (const WordRow& row : routing.words) {
            // The row is looked up again by its own key, so it is always found.
            paths.push_back(*fileDest(routing, row.key, Kind::word, 0, langDir));
        }
        for (const SoundRow& row : routing.sounds) {
            for (int n = 1; n <= row.count(); ++n) {
                // Zero means that no sound in the row is spoken. For choose, with 3, n = 2 is
                // false and n = 3 is true; for reward, with 1, it is true from the start.
                const bool spoken = row.langFromSound > 0 && n >= row.langFromSound;
                // This relies on keys being unique within a table: fileDest takes the first row
                // with the key, and if that one were shorter than this row, a high n would give
                // nullopt and the dereference would be undefined.
                paths.push_back(*fileDest(routing, row.key, Kind::sound, n, langDir, spoken));
            }
        }
    }
    // Sorting comes first because std::unique drops only neighbouring equals. Shared files such as
    // com_s_sun.mp3 are reached from many scenes and would otherwise stay in the list several
    // times.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace tam::sound
