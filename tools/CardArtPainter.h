/*
 * Turns a card's name, colour, rarity, set and seed into one painted canvas, with PaintCardArt as
 * the way in. It paints the Background of the set first, lets Classify reduce the name to a
 * Subject, derives a Palette from that, and hands both with a Frame to the painter for the
 * subject's Kind; weather taken from the name goes on last. Painters compare Subject::word with
 * literal Table keys, so a new key without its own branch gets its painter's default look. One Rng
 * runs through the whole picture, so the number and order of draws shape whatever is painted after
 * them. Heights grow upward, and later shapes cover earlier ones.
 */
#pragma once
// The card art: a scene of the card's set (its fields, marsh, bazaar, peaks, foundry, festival,
// sunken court, harbour or caves) in the light of the card's colour, and in front of it the
// subject its name describes (a fox, a knight with a sword, a lantern, a wraith...), drawn from
// a seed so that every card looks its own and every run paints the same.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "CardCanvas.h"

namespace cardart {

// ---- reading the name ----

enum class Kind { Beast, Bird, Insect, Serpent, Octopus, Crab, Figure, Spirit, Construct, Plant, Object, Blob, Fireball };

// What Classify read from a name and what the painters go by. Left at its defaults it describes a
// plain figure with no hat and no prop, which is also what a name without any known word falls
// back to.
struct Subject {
    Kind kind = Kind::Figure;
    // Holds a key from Table, not the card's own spelling: a name with "werewolf" in it gives
    // "wolf" here. That is why the painters and Natural can compare it with plain equality.
    std::string word;        // the word that decided the subject
    // These must be spelled as Hat and Prop spell them, because an empty or unknown string draws
    // nothing there. The sheet-like spirits read the prop as well as the figures.
    std::string hat, prop;   // figures: what they wear and hold
    // The flags are set independently, so several can hold at once. Some change the palette, some
    // the shapes and some the weather; where two compete, the order of the tests at the place of
    // use decides, as in Eye, where sleepy is tested before ghost.
    bool ghost = false, bone = false, frost = false, fire = false, metal = false, moss = false, crystal = false,
         stars = false, sleepy = false, paper = false, sea = false, headless = false, mask = false;
};

// Collects letters into a lower-case word until some other character ends it, then trims
// possessives in a second pass. The lower case matters, since Classify compares the result with
// lower-case keys. Text without letters or apostrophes gives an empty list.
inline std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char ch : text) {
        // The cast keeps bytes above 127 from reaching isalpha and tolower as negative values, for
        // which the C library defines no result.
        const unsigned char c = static_cast<unsigned char>(ch);
        // The apostrophe counts as part of a word so that "witch's" arrives whole at the trimming
        // below. Hyphens, digits and spaces end a word: "net-mender" becomes "net" and "mender".
        if (std::isalpha(c) || ch == '\'') {
            w += static_cast<char>(std::tolower(c));
        } else if (!w.empty()) {
            out.push_back(w), w.clear();
        }
    }
    // The end of the text is no separator, so without this the last word, often the deciding one,
    // would be lost.
    if (!w.empty()) out.push_back(w);
    // Turns "witch's" into "witch" so that it can equal a key. The length test leaves a bare "'s"
    // as it is rather than making it an empty word.
    for (auto& x : out)
        if (x.size() > 2 && x.compare(x.size() - 2, 2, "'s") == 0) x.resize(x.size() - 2);
    return out;
}

// The length is tested first because the sizes are unsigned: for a word shorter than the key the
// subtraction would wrap round to a huge offset, and compare would throw.
inline bool EndsWith(const std::string& w, const std::string& key) {
    return w.size() >= key.size() && w.compare(w.size() - key.size(), key.size(), key) == 0;
}

// One row of the vocabulary: a word, what it is painted as, and how strongly it claims the picture
// against the other words of the name.
struct Entry {
    // Must be lower case to match what Words returns. Keys of four letters or more also match as
    // the end of a longer word, shorter ones only as the whole word.
    const char* key;
    Kind kind;
    int priority;  // a creature beats an object beats a trade: an otter smuggler is an otter
};

// The list is built on the first call and shared afterwards. Priorities also settle matches inside
// one word: "scarecrow" ends in "crow", a bird of 5, and so its own row has 6 to win. A new key
// that ends in an existing one needs the same care, through a higher priority or, at an equal one,
// a later place in the list.
inline const std::vector<Entry>& Table() {
    static const std::vector<Entry> t = {
        // creatures
        {"fox", Kind::Beast, 5}, {"kit", Kind::Beast, 4}, {"hare", Kind::Beast, 5}, {"wolf", Kind::Beast, 5},
        {"hound", Kind::Beast, 5}, {"stalker", Kind::Beast, 4}, {"cat", Kind::Beast, 5}, {"rat", Kind::Beast, 5},
        {"mole", Kind::Beast, 5}, {"mule", Kind::Beast, 5}, {"camel", Kind::Beast, 5}, {"elephant", Kind::Beast, 5},
        {"yak", Kind::Beast, 5}, {"lion", Kind::Beast, 5}, {"monkey", Kind::Beast, 5}, {"otter", Kind::Beast, 5},
        {"turtle", Kind::Beast, 5}, {"tortoise", Kind::Beast, 5}, {"frog", Kind::Beast, 5}, {"toad", Kind::Beast, 5},
        {"skink", Kind::Beast, 5}, {"crow", Kind::Bird, 5}, {"heron", Kind::Bird, 5}, {"crane", Kind::Bird, 5},
        {"gull", Kind::Bird, 5}, {"owl", Kind::Bird, 5}, {"songbird", Kind::Bird, 5}, {"hummer", Kind::Bird, 5},
        {"moth", Kind::Insect, 5}, {"honeybee", Kind::Insect, 5}, {"bee", Kind::Insect, 5}, {"beetle", Kind::Insect, 5},
        {"firefly", Kind::Insect, 5}, {"swarm", Kind::Insect, 4}, {"spider", Kind::Insect, 5}, {"eel", Kind::Serpent, 5},
        {"serpent", Kind::Serpent, 5}, {"snake", Kind::Serpent, 5}, {"wyrm", Kind::Serpent, 5},
        {"leviathan", Kind::Serpent, 6}, {"octopus", Kind::Octopus, 5}, {"crab", Kind::Crab, 5},
        {"lurker", Kind::Blob, 4}, {"imp", Kind::Construct, 4},
        // spirits and things that were never born
        {"sprite", Kind::Spirit, 5}, {"wisp", Kind::Spirit, 5}, {"wraith", Kind::Spirit, 5}, {"ghost", Kind::Spirit, 3},
        {"shade", Kind::Spirit, 5}, {"spirit", Kind::Spirit, 5}, {"djinn", Kind::Spirit, 5}, {"mist", Kind::Spirit, 4},
        {"wailer", Kind::Spirit, 5}, {"golem", Kind::Construct, 5}, {"automaton", Kind::Construct, 6},
        {"colossus", Kind::Construct, 5}, {"gremlin", Kind::Construct, 5}, {"oracle", Kind::Construct, 5},
        {"engine", Kind::Construct, 3}, {"statue", Kind::Construct, 5}, {"scarecrow", Kind::Construct, 6},
        // plants
        {"oak", Kind::Plant, 5}, {"vine", Kind::Plant, 5}, {"sunflower", Kind::Plant, 5}, {"glowcap", Kind::Plant, 5},
        {"creeper", Kind::Plant, 5},
        // things
        {"bell", Kind::Object, 1}, {"lantern", Kind::Object, 1}, {"kite", Kind::Object, 1}, {"crown", Kind::Object, 1},
        {"portrait", Kind::Object, 1}, {"cinder", Kind::Fireball, 4},
        // people (the trade decides what they wear and hold)
        {"keeper", Kind::Figure, 2}, {"runner", Kind::Figure, 2}, {"tinker", Kind::Figure, 2}, {"choir", Kind::Figure, 2},
        {"knight", Kind::Figure, 2}, {"shepherd", Kind::Figure, 2}, {"witch", Kind::Figure, 2}, {"marshal", Kind::Figure, 2},
        {"apprentice", Kind::Figure, 2}, {"warden", Kind::Figure, 2}, {"walker", Kind::Figure, 2}, {"caller", Kind::Figure, 2},
        {"monk", Kind::Figure, 2}, {"courier", Kind::Figure, 2}, {"weaver", Kind::Figure, 2}, {"ringer", Kind::Figure, 2},
        {"smuggler", Kind::Figure, 2}, {"ferryman", Kind::Figure, 2}, {"herald", Kind::Figure, 2}, {"strider", Kind::Figure, 2},
        {"sovereign", Kind::Figure, 2}, {"peddler", Kind::Figure, 2}, {"child", Kind::Figure, 2}, {"acrobat", Kind::Figure, 2},
        {"appraiser", Kind::Figure, 2}, {"seller", Kind::Figure, 2}, {"guard", Kind::Figure, 2}, {"teller", Kind::Figure, 2},
        {"smith", Kind::Figure, 2}, {"master", Kind::Figure, 2}, {"sage", Kind::Figure, 2}, {"dancer", Kind::Figure, 2},
        {"prince", Kind::Figure, 2}, {"archer", Kind::Figure, 2}, {"herder", Kind::Figure, 2}, {"scout", Kind::Figure, 2},
        {"hermit", Kind::Figure, 2}, {"pilgrim", Kind::Figure, 2}, {"sculptor", Kind::Figure, 2}, {"abbess", Kind::Figure, 2},
        {"bellmaker", Kind::Figure, 4}, {"abbot", Kind::Figure, 2}, {"sweeper", Kind::Figure, 2}, {"stoker", Kind::Figure, 2},
        {"reader", Kind::Figure, 2}, {"porter", Kind::Figure, 2}, {"thief", Kind::Figure, 2}, {"engineer", Kind::Figure, 2},
        {"painter", Kind::Figure, 2}, {"fighter", Kind::Figure, 4}, {"drummer", Kind::Figure, 2}, {"pickpocket", Kind::Figure, 2},
        {"reveller", Kind::Figure, 2}, {"vendor", Kind::Figure, 2}, {"guardian", Kind::Figure, 2}, {"folder", Kind::Figure, 1},
        {"alchemist", Kind::Figure, 2}, {"troupe", Kind::Figure, 1}, {"footman", Kind::Figure, 2}, {"jester", Kind::Figure, 2},
        {"harpist", Kind::Figure, 2}, {"squire", Kind::Figure, 2}, {"usurper", Kind::Figure, 2}, {"chancellor", Kind::Figure, 2},
        {"queen", Kind::Figure, 2}, {"lookout", Kind::Figure, 1}, {"carver", Kind::Figure, 2}, {"sentinel", Kind::Figure, 2},
        {"bruiser", Kind::Figure, 2}, {"lamplighter", Kind::Figure, 4}, {"admiral", Kind::Figure, 2}, {"miner", Kind::Figure, 2},
        {"bearer", Kind::Figure, 2}, {"duelist", Kind::Figure, 2}, {"duellist", Kind::Figure, 2}, {"forgemother", Kind::Figure, 2},
        {"cluster", Kind::Plant, 1},
    };
    return t;
}

// Looks for the keys anywhere in the name, also inside words, so "duel" covers both "duelist" and
// "duellist". Only the name is lowered here, which means that the keys must be written in lower
// case. An empty list gives false.
inline bool Has(const std::string& name, std::initializer_list<const char*> keys) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* k : keys)
        if (lower.find(k) != std::string::npos) return true;
    return false;
}

// What stands in the picture: the strongest word of the name's head (before "of", after a comma).
inline Subject Classify(const std::string& name) {
    // Narrows the name to the part that says who stands in the picture. "Ash, the Fox of Dawn"
    // becomes " the Fox of Dawn" after the comma step and " the Fox" after the " of " step, so
    // "Dawn" has no say in the subject.
    std::string head = name;
    // Cuts at the first comma and has to come before the " of " cut, so that an "of" standing
    // ahead of the comma is gone before the search for one.
    if (const auto comma = head.find(','); comma != std::string::npos) head = head.substr(comma + 1);
    // The spaces round "of" keep words that merely contain those letters from cutting the name,
    // and the search is for lower case only.
    if (const auto of = head.find(" of "); of != std::string::npos) head = head.substr(0, of);
    Subject s;
    // Starts below the lowest priority in the table, so that the first match is taken whatever its
    // strength, and a value still negative afterwards means that nothing matched.
    int best = -1;
    // Tries each word of the head against the whole table. Using >= lets the later match win a
    // tie: in "Witch Hermit" both words have 2 and the hermit is painted. In "Otter Smuggler" the
    // otter's 5 stands against the smuggler's 2. The four-letter limit on word endings keeps "imp"
    // from claiming a "shrimp".
    for (const std::string& w : Words(head))
        for (const Entry& e : Table())
            if ((w == e.key || (EndsWith(w, e.key) && std::string(e.key).size() >= 4)) && e.priority >= best) {
                best = e.priority, s.kind = e.kind, s.word = e.key;
            }
    // With no match the kind is still the default Figure, and the word gets a key that has no
    // special branch in Figure. Hat and prop are found separately from the name, so this word
    // brings none with it.
    if (best < 0) s.word = "keeper";
    // From here on the whole name is searched, including what was cut from the head. "Knight of
    // the Hollow" is a knight by its head and a ghost by the rest.
    s.ghost = Has(name, {"ghost", "shade", "wraith", "drowned", "hollow", "wailer", "phantom"});
    s.bone = Has(name, {"bone"});
    s.frost = Has(name, {"frost", "snow", "ice", "icicle", "rime", "glacier", "blizzard", "unthawed", "avalanche"});
    s.fire = Has(name, {"ember", "cinder", "magma", "furnace", "sulphur", "slag", "firework", "forge", "smelter", "bellows"});
    // The space inside "tin " keeps a "tinker" from being turned into metal.
    s.metal = Has(name, {"brass", "tin ", "iron", "copper", "clockwork", "cogwheel", "rivet", "piston", "steam", "gauge",
                         "automaton", "perpetual"});
    s.moss = Has(name, {"moss", "ivy", "root"});
    s.crystal = Has(name, {"crystal", "quartz", "geode", "obsidian"});
    s.stars = Has(name, {"star", "comet", "meteor", "aurora", "crescent", "falling sky", "astrolabe"});
    s.sleepy = Has(name, {"sleepy", "dozing"});
    s.paper = Has(name, {"paper"});
    s.sea = Has(name, {"tide", "wave", "salt", "harbour", "pier", "cove", "shoal", "bilge", "barnacle", "net-mender", "moat"});
    s.headless = Has(name, {"headless"});
    s.mask = Has(name, {"mask", "jester"});
    // What a figure wears and carries, from its whole name.
    const auto pick = [&](std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> rules) {
        // Rules are tried from top to bottom and the first one with a matching key ends the
        // search, so the order of the lists below is a ranking. Moving a rule can change what
        // existing cards wear or hold.
        for (const auto& [what, keys] : rules)
            if (Has(name, keys)) return std::string(what);
        // The empty result is the normal case for creatures and plants, and Hat and Prop treat it
        // as nothing to draw.
        return std::string();
    };
    // Besides the headgear this decides the clothes: Figure gives a robe instead of legs to crown,
    // pointed hat, hood and turban.
    s.hat = pick({{"crown", {"queen", "prince", "sovereign", "usurper", "king"}},
                  {"bells", {"jester"}},
                  {"tricorn", {"admiral", "smuggler", "lookout"}},
                  {"pointed", {"witch", "alchemist", "sage", "rainmaker", "fortune", "caller"}},
                  {"hood", {"monk", "abbess", "abbot", "pilgrim", "hermit", "thief", "pickpocket", "wraith", "shade"}},
                  {"helmet", {"knight", "guard", "squire", "sentinel", "guardian", "marshal", "duel", "archer", "scout"}},
                  {"turban", {"peddler", "merchant", "master", "appraiser", "seller", "djinn"}},
                  {"straw", {"shepherd", "herder", "orchard", "scarecrow", "runner", "keeper"}},
                  {"tophat", {"footman", "lamplighter", "chancellor", "herald", "ferry"}},
                  {"cap", {"sweeper", "stoker", "engineer", "miner", "porter", "courier", "apprentice", "reader", "carver", "smith"}}});
    // Lantern, bell and kite head the list so that a thing named outright beats the tool of the
    // trade. "Lantern Knight" holds a lantern, although "knight" further down would give a sword,
    // and still gets the helmet from the hat rules.
    s.prop = pick({{"lantern", {"lantern", "lamp", "glowworm"}},
                   {"bell", {"bell"}},
                   {"kite", {"kite"}},
                   {"bow", {"archer"}},
                   {"oar", {"ferry"}},
                   {"harp", {"harp"}},
                   {"drum", {"drum"}},
                   {"broom", {"sweeper"}},
                   {"brush", {"painter"}},
                   {"orb", {"teller", "oracle", "astrolabe"}},
                   {"teapot", {"tea"}},
                   {"scale", {"scale", "appraiser"}},
                   {"trident", {"tide", "sovereign", "wave"}},
                   {"hammer", {"smith", "miner", "forge", "engineer", "stoker", "carver", "sculptor", "tinker", "bruiser", "smelter"}},
                   {"sword", {"knight", "duel", "guard", "squire", "usurper", "admiral", "thief", "marshal"}},
                   {"spear", {"sentinel", "guardian", "scout"}},
                   {"staff", {"shepherd", "monk", "sage", "hermit", "pilgrim", "abbot", "abbess", "herder", "witch", "chancellor",
                              "rainmaker", "caller", "warden", "walker", "strider", "alchemist", "keeper", "herald"}},
                   {"ribbon", {"dancer", "acrobat", "reveller", "ribbon"}},
                   {"flower", {"petal", "blossom", "bloom", "orchard"}},
                   {"bag", {"peddler", "merchant", "vendor", "seller", "smuggler", "courier", "porter", "runner", "weaver"}}});
    return s;
}

// ---- the card's light ----

inline Color CardHue(int colour) {
    // Indexed by the card's colour number. The last entry is close to black, which is why
    // PaintCardArt gives colour 4 its own treatment for figures.
    static const Color hues[] = {Color(0.25f, 0.66f, 0.32f), Color(0.22f, 0.45f, 0.85f), Color(0.96f, 0.78f, 0.22f),
                                 Color(0.6f, 0.32f, 0.82f), Color(0.2f, 0.19f, 0.24f)};
    // Clamping keeps the index inside the five entries: -1 is read as 0 and 9 as 4.
    return hues[std::clamp(colour, 0, 4)];
}

// ---- backgrounds, one per set ----

inline void Hills(Canvas& c, Rng& r, float base, float amp, const Color& col, int waves) {
    // Drawn before anything else here, so a call to Hills always takes two values from the
    // generator, whatever the width of the canvas.
    const float phase = r.Range(0, 6.28f), freq = r.Range(0.008f, 0.016f);
    // The shape is a closed polygon: up from the lower left corner, along the wave, down at the
    // right. Corners lie four pixels outside the canvas so that the straight sides stay out of the
    // picture.
    std::vector<Pt> p{{-4, -4}};
    // A slow sine carries a weaker one that is "waves" times as fast. Together they stay within
    // 1.4 times amp of the base: base 138.6 and amp 14 give a ridge between 119 and 158.2. On a
    // canvas 480 wide the last step lands on x = 482, past the right edge.
    for (int x = -4; x <= c.width() + 4; x += 6)
        p.push_back({static_cast<float>(x), base + amp * std::sin(static_cast<float>(x) * freq + phase) +
                                                amp * 0.4f * std::sin(static_cast<float>(x) * freq * static_cast<float>(waves) + phase * 2)});
    p.push_back({static_cast<float>(c.width() + 4), -4});
    c.Polygon(p, col);
}

// Scatters n stars from height y0 to the top edge, so a caller keeps them in the sky by raising y0
// or spreads them over the whole picture with 0.
inline void Stars(Canvas& c, Rng& r, int n, float y0, const Color& col) {
    for (int i = 0; i < n; ++i) {
        const float x = r.Range(0, static_cast<float>(c.width())), y = r.Range(y0, static_cast<float>(c.height()));
        const float s = r.Range(1.0f, 2.6f);
        c.Disc(x, y, s, Alpha(col, r.Range(0.5f, 1.0f)));
        // Only radii above 2.2, out of the range 1.0 to 2.6, get a cross of rays. Its arms reach
        // 2.5 radii out, so a star of 2.4 sparkles six pixels each way.
        if (s > 2.2f) c.Line(x - s * 2.5f, y, x + s * 2.5f, y, 0.7f, Alpha(col, 0.6f)), c.Line(x, y - s * 2.5f, x, y + s * 2.5f, 0.7f, Alpha(col, 0.6f));
    }
}

inline void Cloud(Canvas& c, float x, float y, float s, const Color& col) {
    c.Ellipse(x, y, 34 * s, 14 * s, col);
    c.Disc(x - 14 * s, y + 8 * s, 14 * s, col);
    c.Disc(x + 10 * s, y + 12 * s, 18 * s, col);
}

inline void Gear(Canvas& c, float x, float y, float r, int teeth, const Color& col, const Color& hole) {
    // Teeth are short thick strokes from 0.8 to 1.15 of the radius, spaced evenly: ten teeth stand
    // 36 degrees apart. With no teeth the loop does not run, so the division by zero is never
    // reached.
    for (int i = 0; i < teeth; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(teeth);
        c.Line(x + r * 0.8f * std::cos(a), y + r * 0.8f * std::sin(a), x + r * 1.15f * std::cos(a), y + r * 1.15f * std::sin(a),
               r * 0.16f, col);
    }
    // Drawn after the teeth to cover their inner ends, which leaves only the outer part showing.
    c.Disc(x, y, r, col);
    // The hole is painted, not cut out, so the caller passes a colour that suits what lies behind
    // the gear.
    c.Disc(x, y, r * 0.35f, hole);
}

// Paints one scene over the whole canvas, far things first and the ground late, so that near
// shapes cover the feet of far ones. Each scene takes a different number of random values, so
// changing one shifts everything drawn after it on cards of that set, including the subject's pose
// and colours. Sets 0 to 7 have a case, and any other number, a negative one included, lands in
// the caves.
inline void Background(Canvas& c, int set, int colour, Rng& r) {
    const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
    const Color hue = CardHue(colour);
    // Blends a scene colour with the card's hue, so two cards of one set but different colour get
    // different light. Colours passed without tint, such as white clouds or wood, stay the same on
    // all cards of the set.
    const auto tint = [&](const Color& base, float k = 0.28f) { return Mix(base, hue, k); };
    switch (set) {
        case 0: {  // fields at morning
            c.VerticalGradient(0, H, tint(Color(0.98f, 0.9f, 0.7f)), tint(Color(0.55f, 0.78f, 0.95f)), 10);
            c.Glow(W * r.Range(0.15f, 0.85f), H * 0.75f, 120, Color(1.0f, 0.95f, 0.7f, 0.8f));
            for (int i = 0; i < 3; ++i) Cloud(c, r.Range(0, W), r.Range(H * 0.65f, H * 0.9f), r.Range(0.6f, 1.1f), Color(1, 1, 1, 0.85f));
            // The far ridge stands on 0.42 of the height and the near one on 0.28, painted in this
            // order so that the near field covers the lower part of the far one.
            Hills(c, r, H * 0.42f, 14, tint(Color(0.45f, 0.68f, 0.35f)), 3);
            Hills(c, r, H * 0.28f, 10, tint(Color(0.62f, 0.58f, 0.25f)), 4);
            // Nine furrows start along the bottom edge, at x = 0 to 384 on a canvas 480 wide, and
            // meet in one vanishing point at half the width and 0.3 of the height.
            for (int i = 0; i < 9; ++i) c.Line(W * 0.1f * static_cast<float>(i), 0, W * 0.5f, H * 0.3f, 2, Alpha(Color(0.5f, 0.42f, 0.18f), 0.35f));
            for (float x = 10; x < W; x += 46) c.Rect(x, H * 0.1f, x + 5, H * 0.24f, Color(0.55f, 0.38f, 0.22f));
            c.Rect(0, H * 0.19f, W, H * 0.205f, Color(0.55f, 0.38f, 0.22f));
            break;
        }
        case 1: {  // the marsh at dusk
            c.VerticalGradient(0, H, tint(Color(0.55f, 0.55f, 0.7f)), tint(Color(0.18f, 0.2f, 0.38f)), 10);
            c.Disc(W * r.Range(0.2f, 0.8f), H * 0.8f, 26, Color(0.95f, 0.95f, 0.85f));
            Stars(c, r, 26, H * 0.55f, Color(1, 1, 0.9f));
            Hills(c, r, H * 0.4f, 8, tint(Color(0.15f, 0.25f, 0.22f)), 2);
            // The water is laid over the hills, so its straight upper edge becomes the shore line.
            // Ripples and reeds follow because they belong in front of it.
            c.Rect(0, 0, W, H * 0.32f, tint(Color(0.2f, 0.3f, 0.38f)));
            for (int i = 0; i < 6; ++i) c.Line(r.Range(0, W), r.Range(8, H * 0.3f), r.Range(0, W), r.Range(8, H * 0.3f), 1.5f, Color(0.7f, 0.8f, 0.9f, 0.35f));
            for (int i = 0; i < 16; ++i) {
                const float x = r.Range(0, W), h = r.Range(40, 110);
                c.Taper(x, 0, x + r.Range(-10, 10), h, 3, 1, Color(0.2f, 0.3f, 0.15f));
                // Every third reed, six of the sixteen, carries a seed head.
                if (i % 3 == 0) c.Ellipse(x, h, 4, 12, Color(0.35f, 0.25f, 0.15f));
            }
            break;
        }
        case 2: {  // the bazaar under the stars
            c.VerticalGradient(0, H, tint(Color(0.95f, 0.55f, 0.35f)), tint(Color(0.2f, 0.12f, 0.35f)), 10);
            Stars(c, r, 40, H * 0.45f, Color(1, 0.95f, 0.8f));
            Hills(c, r, H * 0.35f, 18, tint(Color(0.78f, 0.56f, 0.32f)), 2);
            for (int i = 0; i < 4; ++i) {
                const float x = r.Range(0, W), w = r.Range(40, 70), y = H * 0.3f;
                // The tent and then a smaller, brighter triangle on the same base line, which
                // reads as its lit opening. The order matters, since the tent would otherwise hide
                // the light.
                c.Polygon({{x - w, y}, {x + w, y}, {x, y + w * 0.9f}}, Color(0.45f, 0.22f, 0.3f, 0.9f));
                c.Polygon({{x - w * 0.3f, y}, {x + w * 0.3f, y}, {x, y + w * 0.5f}}, Color(1.0f, 0.8f, 0.4f, 0.7f));
            }
            Hills(c, r, H * 0.18f, 12, tint(Color(0.85f, 0.65f, 0.38f)), 3);
            break;
        }
        case 3: {  // the snowy peaks
            c.VerticalGradient(0, H, tint(Color(0.9f, 0.95f, 1.0f)), tint(Color(0.5f, 0.65f, 0.85f)), 10);
            for (int i = 0; i < 4; ++i) {
                const float x = r.Range(-40, W + 40), h = r.Range(H * 0.5f, H * 0.85f), w = r.Range(90, 150);
                // The mountain is mixed with less of the card's hue than the sky is, and the snow
                // cap after it with none, so that the snow stays white.
                c.Polygon({{x - w, H * 0.25f}, {x + w, H * 0.25f}, {x, h}}, tint(Color(0.55f, 0.6f, 0.72f), 0.15f));
                c.Polygon({{x - w * 0.32f, h - w * 0.55f}, {x + w * 0.32f, h - w * 0.55f}, {x, h}}, Color(0.97f, 0.98f, 1.0f));
            }
            Hills(c, r, H * 0.25f, 10, Color(0.94f, 0.96f, 1.0f), 2);
            for (int i = 0; i < 40; ++i) c.Disc(r.Range(0, W), r.Range(0, H), r.Range(1.2f, 3.0f), Color(1, 1, 1, 0.85f));
            break;
        }
        case 4: {  // the foundry floor
            c.VerticalGradient(0, H, tint(Color(0.45f, 0.3f, 0.2f)), tint(Color(0.22f, 0.16f, 0.14f)), 8);
            // Brick rows are 28 pixels high and bricks 48 wide, with four pixels of each left as
            // mortar. The row number's parity shifts every other row by half a brick: at height
            // 330 the first row, y = 99, gives 3 and starts at 0, and the next, y = 127, gives 4
            // and starts at -24.
            for (float y = H * 0.3f; y < H; y += 28)
                for (float x = (static_cast<int>(y / 28) % 2) * 24.0f - 24; x < W; x += 48)
                    c.Rect(x + 2, y + 2, x + 46, y + 26, Alpha(Color(0.55f, 0.3f, 0.2f), 0.35f), 3);
            for (int i = 0; i < 3; ++i) Gear(c, r.Range(0, W), r.Range(H * 0.5f, H), r.Range(30, 60), 10, Color(0.3f, 0.22f, 0.16f, 0.9f), Color(0.25f, 0.17f, 0.13f));
            c.Rect(0, H * 0.78f, W, H * 0.82f, Color(0.55f, 0.45f, 0.3f));
            // The glow comes before the floor, so the floor covers its lower part and the light
            // seems to rise from behind the edge.
            c.Glow(W * 0.5f, H * 0.2f, 200, Color(1.0f, 0.6f, 0.2f, 0.5f));
            c.Rect(0, 0, W, H * 0.22f, tint(Color(0.3f, 0.25f, 0.22f)));
            break;
        }
        case 5: {  // the festival garden in the evening
            c.VerticalGradient(0, H, tint(Color(0.98f, 0.75f, 0.7f)), tint(Color(0.35f, 0.28f, 0.55f)), 10);
            for (int i = 0; i < 2; ++i) {
                // One tree stands near the left edge and one near the right, which leaves the
                // middle free for the subject.
                const float x = i == 0 ? r.Range(20, 90) : r.Range(W - 90, W - 20);
                c.Taper(x, 0, x + r.Range(-10, 10), H * 0.6f, 10, 5, Color(0.35f, 0.22f, 0.2f));
                for (int k = 0; k < 7; ++k) c.Disc(x + r.Range(-60, 60), H * 0.6f + r.Range(-20, 40), r.Range(22, 36), Color(1.0f, 0.75f, 0.85f, 0.9f));
            }
            const float y0 = H * 0.85f;
            for (int k = 0; k < 7; ++k) {
                // Places seven lanterns at the middles of seven equal columns and lets them sag by
                // up to 14 pixels in the centre. On a 480 by 330 canvas the fourth stands at x =
                // 240 with y = 266.5, and its body hangs ten lower.
                const float x = W * (static_cast<float>(k) + 0.5f) / 7.0f, y = y0 - 14 * std::sin(3.14f * (static_cast<float>(k) + 0.5f) / 7.0f);
                c.Glow(x, y - 10, 26, Color(1.0f, 0.8f, 0.4f, 0.7f));
                c.Ellipse(x, y - 10, 8, 11, Color(0.95f, 0.35f, 0.25f));
            }
            c.Line(0, y0, W, y0, 1.2f, Color(0.2f, 0.15f, 0.15f, 0.6f));
            Hills(c, r, H * 0.2f, 6, tint(Color(0.35f, 0.5f, 0.3f)), 3);
            for (int i = 0; i < 18; ++i) c.Ellipse(r.Range(0, W), r.Range(0, H), 3.5f, 2, Color(1.0f, 0.8f, 0.88f, 0.9f), r.Range(0, 3));
            break;
        }
        case 6: {  // the sunken court
            c.VerticalGradient(0, H, tint(Color(0.08f, 0.22f, 0.26f)), tint(Color(0.3f, 0.55f, 0.55f)), 10);
            // Light shafts: two corners on the top edge and one on the bottom. They are nearly
            // transparent, so where shafts cross the light adds up.
            for (int i = 0; i < 5; ++i) c.Polygon({{r.Range(0, W), H}, {r.Range(0, W), H}, {r.Range(0, W), 0}}, Color(0.7f, 0.95f, 0.9f, 0.08f));
            for (int i = 0; i < 4; ++i) {
                // Four columns spread across the width, at 48, 177.6, 307.2 and 436.8 before the
                // jitter when the canvas is 480 wide. They begin at height 0 and rely on the floor
                // drawn further down to hide their feet.
                const float x = W * (0.1f + 0.27f * static_cast<float>(i)) + r.Range(-10, 10), h = r.Range(H * 0.5f, H * 0.95f);
                c.Rect(x - 16, 0, x + 16, h, Color(0.25f, 0.35f, 0.38f, 0.85f), 2);
                c.Rect(x - 22, h - 10, x + 22, h, Color(0.3f, 0.4f, 0.42f, 0.9f), 2);
            }
            for (int i = 0; i < 20; ++i) c.Ring(r.Range(0, W), r.Range(0, H), r.Range(2, 6), 1.2f, Color(0.8f, 1.0f, 1.0f, 0.5f));
            c.Rect(0, 0, W, H * 0.18f, tint(Color(0.18f, 0.25f, 0.24f)));
            break;
        }
        case 7: {  // the harbour
            c.VerticalGradient(0, H, tint(Color(0.95f, 0.88f, 0.75f)), tint(Color(0.45f, 0.65f, 0.85f)), 10);
            for (int i = 0; i < 2; ++i) Cloud(c, r.Range(0, W), r.Range(H * 0.7f, H * 0.9f), r.Range(0.7f, 1.2f), Color(1, 1, 1, 0.8f));
            c.Rect(0, 0, W, H * 0.42f, tint(Color(0.2f, 0.45f, 0.6f)));
            for (float y = 12; y < H * 0.4f; y += 18)
                for (float x = r.Range(0, 30); x < W; x += 60) c.Line(x, y, x + 26, y, 1.6f, Color(0.85f, 0.95f, 1.0f, 0.5f));
            for (float x = r.Range(10, 60); x < W; x += 90) c.Rect(x, 0, x + 10, H * 0.5f, Color(0.4f, 0.3f, 0.22f));
            // The deck spans 0.48 to 0.52 of the height and is drawn after the posts, which end at
            // 0.5, so that it covers their tops.
            c.Rect(0, H * 0.48f, W, H * 0.52f, Color(0.5f, 0.38f, 0.26f));
            for (int i = 0; i < 3; ++i) {
                const float x = r.Range(0, W), y = r.Range(H * 0.7f, H * 0.9f);
                c.Line(x - 8, y, x, y - 4, 1.2f, Color(0.2f, 0.2f, 0.25f)), c.Line(x, y - 4, x + 8, y, 1.2f, Color(0.2f, 0.2f, 0.25f));
            }
            break;
        }
        default: {  // the caves of ember
            c.VerticalGradient(0, H, tint(Color(0.4f, 0.15f, 0.1f)), tint(Color(0.1f, 0.08f, 0.1f)), 8);
            c.Glow(W * r.Range(0.3f, 0.7f), 0, 240, Color(1.0f, 0.45f, 0.1f, 0.7f));
            // The ceiling is one polygon hung from above the canvas. Its lower edge takes a random
            // depth of 10 to 60 pixels at every step, which makes the rock look broken.
            std::vector<Pt> top{{-4, H + 4}};
            for (float x = -4; x <= W + 4; x += 24) top.push_back({x, H - r.Range(10, 60)});
            top.push_back({W + 4, H + 4});
            c.Polygon(top, Color(0.12f, 0.1f, 0.12f));
            for (int i = 0; i < 6; ++i) {
                const float x = r.Range(0, W);
                c.Polygon({{x - 10, H}, {x + 10, H}, {x + r.Range(-3, 3), H - r.Range(40, 90)}}, Color(0.15f, 0.12f, 0.14f));
            }
            for (int i = 0; i < 3; ++i) {
                const float x = r.Range(0, W), y = r.Range(10, H * 0.3f);
                for (int k = 0; k < 3; ++k) c.Polygon({{x + k * 10.0f - 14, y}, {x + k * 10.0f - 4, y}, {x + k * 10.0f - 9, y + r.Range(20, 40)}}, Color(0.6f, 0.85f, 0.95f, 0.9f));
            }
            for (int i = 0; i < 24; ++i) c.Disc(r.Range(0, W), r.Range(0, H), r.Range(1, 2.5f), Color(1.0f, 0.6f, 0.2f, 0.9f));
            c.Rect(0, 0, W, H * 0.16f, Color(0.18f, 0.12f, 0.12f));
            break;
        }
    }
}

// ---- subjects ----

// A place to draw in: units of u pixels from a centre, x mirrored when the subject faces left.
struct Frame {
    // Centre in pixels, pixels per unit, and facing: f is 1 or -1 and is used in X alone. With cx
    // 240 and u 118, X(0.5) is 299 for a subject facing right and 181 for one facing left. L
    // leaves f out, so that radii and widths stay positive. Tilt angles do not pass through the
    // Frame, so painters multiply them by f where the tilt has to turn with the subject. Most
    // subjects stand with their feet at about -0.9.
    float cx, cy, u, f;
    float X(float x) const { return cx + f * x * u; }
    float Y(float y) const { return cy + y * u; }
    Pt P(float x, float y) const { return {X(x), Y(y)}; }
    float L(float v) const { return v * u; }
};

// The colours a subject is painted in, settled once in PaintCardArt. dark and light are shades of
// the final main colour, while accent is for belts, ribbons, shell plates and similar details.
struct Palette {
    Color main, dark, light, accent, skin, eye;
};

// Draws one eye at a point in frame units. A sleepy subject gets a closed lid whatever else it is;
// a ghost gets a pale glowing disc and bones a dark socket; only the remaining subjects have
// white, pupil and glint.
inline void Eye(Canvas& c, const Frame& F, float x, float y, float r, const Subject& s, const Palette& p) {
    if (s.sleepy) {
        c.Line(F.X(x - r), F.Y(y), F.X(x + r), F.Y(y), F.L(r * 0.3f), Color(0.1f, 0.08f, 0.08f));
        return;
    }
    if (s.ghost || s.bone) {
        c.Disc(F.X(x), F.Y(y), F.L(r * 1.2f), s.ghost ? Color(0.7f, 1.0f, 0.95f) : Color(0.1f, 0.08f, 0.1f));
        return;
    }
    c.Disc(F.X(x), F.Y(y), F.L(r), Color(1, 1, 1));
    // The pupil sits a quarter radius forward, so the subject looks the way it faces. With its own
    // radius of 0.6 it reaches 0.85 of the eye and stays inside the white.
    c.Disc(F.X(x + r * 0.25f), F.Y(y), F.L(r * 0.6f), p.eye);
    c.Disc(F.X(x + r * 0.05f), F.Y(y + r * 0.35f), F.L(r * 0.2f), Color(1, 1, 1, 0.9f));
}

// Gives a known creature or material its own colour, so a fox is orange on a card of any colour.
// Words that are not listed, such as "serpent" or "knight", take the fallback that the caller
// built from the card's hue.
inline Color Natural(const std::string& w, const Color& fallback) {
    struct N {
        const char* key;
        Color c;
    };
    static const N table[] = {
        {"fox", Color(0.9f, 0.45f, 0.15f)}, {"kit", Color(0.95f, 0.5f, 0.2f)},    {"hare", Color(0.7f, 0.55f, 0.4f)},
        {"wolf", Color(0.55f, 0.58f, 0.65f)}, {"hound", Color(0.6f, 0.42f, 0.28f)}, {"stalker", Color(0.5f, 0.52f, 0.6f)},
        {"cat", Color(0.88f, 0.6f, 0.3f)},   {"rat", Color(0.5f, 0.48f, 0.46f)},    {"mole", Color(0.35f, 0.28f, 0.25f)},
        {"mule", Color(0.5f, 0.38f, 0.28f)}, {"camel", Color(0.82f, 0.65f, 0.4f)},  {"elephant", Color(0.6f, 0.62f, 0.68f)},
        {"yak", Color(0.35f, 0.26f, 0.2f)},  {"lion", Color(0.9f, 0.68f, 0.3f)},    {"monkey", Color(0.55f, 0.38f, 0.24f)},
        {"otter", Color(0.45f, 0.32f, 0.22f)}, {"turtle", Color(0.4f, 0.6f, 0.45f)}, {"tortoise", Color(0.5f, 0.45f, 0.3f)},
        {"frog", Color(0.4f, 0.72f, 0.32f)}, {"toad", Color(0.55f, 0.55f, 0.3f)},   {"skink", Color(0.95f, 0.45f, 0.15f)},
        {"crow", Color(0.15f, 0.14f, 0.18f)}, {"heron", Color(0.75f, 0.78f, 0.82f)}, {"crane", Color(0.96f, 0.96f, 0.94f)},
        {"gull", Color(0.95f, 0.95f, 0.95f)}, {"owl", Color(0.6f, 0.45f, 0.3f)},    {"songbird", Color(0.7f, 0.72f, 0.75f)},
        {"hummer", Color(0.3f, 0.75f, 0.6f)}, {"moth", Color(0.8f, 0.72f, 0.58f)},  {"bee", Color(0.98f, 0.78f, 0.15f)},
        {"honeybee", Color(0.98f, 0.78f, 0.15f)}, {"beetle", Color(0.3f, 0.32f, 0.4f)}, {"firefly", Color(0.35f, 0.3f, 0.2f)},
        {"spider", Color(0.2f, 0.18f, 0.22f)}, {"eel", Color(0.25f, 0.55f, 0.6f)},  {"octopus", Color(0.85f, 0.4f, 0.45f)},
        {"crab", Color(0.88f, 0.35f, 0.25f)}, {"oak", Color(0.32f, 0.55f, 0.25f)},  {"sunflower", Color(0.98f, 0.8f, 0.15f)},
        {"golem", Color(0.55f, 0.52f, 0.5f)}, {"statue", Color(0.62f, 0.62f, 0.6f)}, {"scarecrow", Color(0.85f, 0.7f, 0.35f)},
    };
    // Compares whole keys only, which works because the word passed in is already a Table key.
    // "honeybee" therefore needs its own row beside "bee".
    for (const N& n : table)
        if (w == n.key) return n.c;
    return fallback;
}

// Builds a four-legged animal in profile, facing the frame's forward side, from a few body classes
// and details per word. Parts go from back to front: tail, legs, body, ears, head, snout, eye.
// Nothing is drawn from r, so animals of one kind differ only through palette, flags and frame,
// and the random sequence stands where it was when the weather is painted.
inline void Beast(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    const bool big = w == "elephant" || w == "yak" || w == "camel", squat = w == "frog" || w == "toad",
               low = w == "otter" || w == "skink" || w == "mole", shell = w == "turtle" || w == "tortoise";
    // The classes are tested in the order big, low, squat, and everything else is built like a
    // fox. Turtles and tortoises keep the normal body and differ in leg length and the shell.
    const float bodyRx = big ? 1.05f : low ? 1.0f : squat ? 0.75f : 0.8f, bodyRy = big ? 0.62f : low ? 0.34f : squat ? 0.5f : 0.42f;
    // Puts the body's centre so that the legs end near the ground line at -0.9. A fox has 0.5 +
    // 0.42 * 0.7 - 0.9 = -0.106; a frog has 0.2 + 0.35 - 0.9 = -0.35, so that its belly, 0.5
    // lower, almost touches the ground.
    const float legLen = squat ? 0.2f : low || shell ? 0.25f : big ? 0.55f : 0.5f, bodyY = legLen + bodyRy * 0.7f - 0.9f;
    // tail
    if (w == "fox" || w == "kit" || w == "wolf" || w == "stalker" || w == "lion" || w == "cat" || w == "monkey" || w == "rat" ||
        w == "hound" || w == "skink" || w == "otter") {
        // Bushy tails are thick with a light tip, the others thin or, for monkey and cat, a curve
        // of discs. The tail is drawn before the body, which then covers its root.
        const bool bushy = w == "fox" || w == "kit" || w == "wolf" || w == "stalker";
        const float tx = -bodyRx * 0.9f;
        if (w == "monkey" || w == "cat")
            for (int i = 0; i < 14; ++i) {
                const float t = static_cast<float>(i) / 13.0f;
                c.Disc(F.X(tx - 0.3f * t - 0.2f * std::sin(t * 5)), F.Y(bodyY + 0.9f * t), F.L(0.07f), p.main);
            }
        else
            c.Taper(F.X(tx), F.Y(bodyY + 0.1f), F.X(tx - (bushy ? 0.55f : 0.7f)), F.Y(bodyY + (bushy ? 0.45f : 0.05f)),
                    F.L(bushy ? 0.2f : 0.07f), F.L(bushy ? 0.16f : 0.02f), p.main);
        if (bushy) c.Disc(F.X(tx - 0.6f), F.Y(bodyY + 0.5f), F.L(0.13f), p.light);
    }
    // legs
    if (!squat) {
        // The first two legs are the hind pair, the last two the front pair. Within a pair the
        // first is dark and reads as the far leg, the second is body-coloured and set 0.15
        // forward: for a fox they stand at -0.44, -0.29, 0.36 and 0.51.
        for (int i = 0; i < 4; ++i) {
            const float x = (i < 2 ? -0.55f : 0.45f) * bodyRx + (i % 2) * 0.15f;
            const Color leg = i % 2 ? p.main : p.dark;
            c.Line(F.X(x), F.Y(bodyY), F.X(x + 0.02f), F.Y(-0.9f + 0.05f), F.L(big ? 0.13f : 0.08f), leg);
            c.Ellipse(F.X(x + 0.06f), F.Y(-0.88f), F.L(big ? 0.15f : 0.1f), F.L(0.05f), p.dark);
        }
    } else {
        c.Ellipse(F.X(-0.5f), F.Y(-0.82f), F.L(0.32f), F.L(0.12f), p.dark);
        c.Ellipse(F.X(0.45f), F.Y(-0.84f), F.L(0.25f), F.L(0.09f), p.dark);
    }
    // body
    c.Ellipse(F.X(0), F.Y(bodyY), F.L(bodyRx), F.L(bodyRy), p.main);
    c.Ellipse(F.X(0.1f), F.Y(bodyY - bodyRy * 0.35f), F.L(bodyRx * 0.7f), F.L(bodyRy * 0.45f), p.light);
    if (w == "camel") c.Disc(F.X(-0.1f), F.Y(bodyY + bodyRy * 0.8f), F.L(0.35f), p.main);
    // The shell goes on after the body and sits a little higher, so that the belly still shows
    // below it, and the plates follow on top.
    if (shell) {
        c.Ellipse(F.X(-0.05f), F.Y(bodyY + 0.12f), F.L(bodyRx * 0.95f), F.L(0.5f), p.dark);
        for (int i = -1; i <= 1; ++i) c.Ellipse(F.X(0.35f * static_cast<float>(i) - 0.05f), F.Y(bodyY + 0.22f), F.L(0.15f), F.L(0.13f), p.accent);
    }
    if (w == "yak") for (int i = 0; i < 8; ++i) c.Line(F.X(-0.8f + 0.22f * static_cast<float>(i)), F.Y(bodyY), F.X(-0.8f + 0.22f * static_cast<float>(i)), F.Y(bodyY - 0.7f), F.L(0.07f), p.dark);
    if (s.metal) for (int i = 0; i < 5; ++i) c.Disc(F.X(-0.6f + 0.3f * static_cast<float>(i)), F.Y(bodyY + 0.1f), F.L(0.04f), p.light);
    // head
    const float hx = bodyRx * (squat ? 0.55f : 0.95f), hy = bodyY + (squat ? 0.3f : low ? 0.15f : 0.45f);
    const float hr = big ? 0.42f : squat ? 0.42f : 0.3f;
    // The mane is a disc 1.7 times the head's size and has to come before the head, which leaves
    // only a ring of it visible.
    if (w == "lion") c.Disc(F.X(hx - 0.05f), F.Y(hy), F.L(hr * 1.7f), Shade(p.main, -0.35f));
    // The neck. Squat and low bodies carry the head close enough to do without, and the big ones
    // have a body and head large enough to meet.
    if (!squat && !low && !big) c.Line(F.X(hx * 0.7f), F.Y(bodyY + 0.1f), F.X(hx), F.Y(hy), F.L(0.17f), p.main);
    // ears
    if (w == "hare" || w == "mule") {
        // Long ears are tilted ellipses. Their angle is multiplied by the facing, because
        // mirroring the position alone would leave them leaning the wrong way on a subject that
        // faces left.
        for (int i = 0; i < 2; ++i)
            c.Ellipse(F.X(hx - 0.12f + 0.12f * static_cast<float>(i)), F.Y(hy + hr + 0.35f), F.L(0.09f), F.L(0.38f), i ? p.main : p.dark,
                      F.f * (0.2f - 0.3f * static_cast<float>(i)));
    } else if (w == "elephant") {
        c.Ellipse(F.X(hx - 0.25f), F.Y(hy), F.L(0.35f), F.L(0.42f), p.dark);
    } else if (w == "monkey" || w == "rat" || w == "mole" || w == "otter") {
        c.Disc(F.X(hx - 0.15f), F.Y(hy + hr * 0.8f), F.L(hr * 0.4f), p.dark);
    } else if (!squat && !shell && w != "skink") {
        // Pointed ears for the animals that no earlier branch took, camel, yak and lion included.
        // They come before the head disc, which hides their lower edge.
        for (int i = 0; i < 2; ++i) {
            const float ex = hx - 0.15f + 0.18f * static_cast<float>(i);
            c.Polygon({F.P(ex - 0.09f, hy + hr * 0.55f), F.P(ex + 0.09f, hy + hr * 0.55f), F.P(ex, hy + hr + 0.28f)}, i ? p.main : p.dark);
        }
    }
    if (w == "yak") {
        c.Taper(F.X(hx - 0.1f), F.Y(hy + 0.2f), F.X(hx - 0.4f), F.Y(hy + 0.45f), F.L(0.06f), F.L(0.02f), Color(0.92f, 0.88f, 0.78f));
        c.Taper(F.X(hx + 0.1f), F.Y(hy + 0.2f), F.X(hx + 0.35f), F.Y(hy + 0.48f), F.L(0.06f), F.L(0.02f), Color(0.92f, 0.88f, 0.78f));
    }
    c.Disc(F.X(hx), F.Y(hy), F.L(hr), p.main);
    // snout
    const bool pointed = w == "fox" || w == "kit" || w == "wolf" || w == "stalker" || w == "hound" || w == "rat" || w == "skink";
    if (w == "elephant") {
        c.Taper(F.X(hx + 0.3f), F.Y(hy - 0.05f), F.X(hx + 0.45f), F.Y(hy - 0.75f), F.L(0.12f), F.L(0.06f), p.main);
        c.Taper(F.X(hx + 0.2f), F.Y(hy - 0.2f), F.X(hx + 0.35f), F.Y(hy - 0.3f), F.L(0.04f), F.L(0.02f), Color(0.95f, 0.92f, 0.85f));
    } else if (pointed) {
        // The muzzle starts inside the head and ends 0.28 beyond it, with the nose set just short
        // of the tip so that it covers the point.
        c.Polygon({F.P(hx + 0.05f, hy + 0.14f), F.P(hx + 0.05f, hy - 0.2f), F.P(hx + hr + 0.28f, hy - 0.08f)}, p.main);
        c.Disc(F.X(hx + hr + 0.26f), F.Y(hy - 0.08f), F.L(0.05f), Color(0.1f, 0.08f, 0.08f));
        c.Ellipse(F.X(hx + 0.12f), F.Y(hy - 0.12f), F.L(0.16f), F.L(0.07f), p.light);
    } else if (squat) {
        c.Ellipse(F.X(hx + 0.1f), F.Y(hy - 0.12f), F.L(0.3f), F.L(0.06f), p.dark);
    } else {
        c.Ellipse(F.X(hx + hr * 0.7f), F.Y(hy - 0.08f), F.L(0.16f), F.L(0.12f), p.light);
        c.Disc(F.X(hx + hr * 0.85f), F.Y(hy - 0.02f), F.L(0.04f), Color(0.12f, 0.1f, 0.1f));
    }
    // Frogs and toads show two eyes raised on top of the head; the other animals are seen from the
    // side and show one.
    if (squat) {
        Eye(c, F, hx - 0.12f, hy + hr * 0.75f, 0.11f, s, p);
        Eye(c, F, hx + 0.16f, hy + hr * 0.75f, 0.11f, s, p);
    } else {
        Eye(c, F, hx + 0.08f, hy + 0.07f, 0.075f, s, p);
    }
    (void)r;
}

// Draws a bird in profile, except for the owl, which faces the viewer and returns early. Sizes of
// the small birds go through k, and the owl and the long-necked birds replace the head position
// worked out for the rest. r is not used, so the random sequence is left where it was.
inline void Bird(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    const bool tall = w == "heron" || w == "crane", owl = w == "owl", tiny = w == "hummer" || w == "songbird";
    const float k = tiny ? 0.7f : 1.0f;
    const float by = tall ? 0.15f : owl ? -0.15f : -0.2f;
    // An owl is never tall, so in effect this gives legs to all birds but the owl.
    if (tall || !owl) {
        c.Line(F.X(-0.05f), F.Y(by - 0.2f), F.X(-0.1f), F.Y(-0.9f), F.L(0.035f), Color(0.85f, 0.6f, 0.2f));
        c.Line(F.X(0.1f), F.Y(by - 0.2f), F.X(0.12f), F.Y(-0.9f), F.L(0.035f), Color(0.85f, 0.6f, 0.2f));
    }
    // A pale second wing behind the body gives the hummer its blur; the ordinary wing is still
    // drawn later.
    if (w == "hummer") {
        c.Ellipse(F.X(-0.3f), F.Y(by + 0.35f), F.L(0.7f), F.L(0.2f), Alpha(p.light, 0.6f), F.f * 0.5f);
    }
    // tail
    c.Polygon({F.P(-0.45f * k, by + 0.05f), F.P(-1.0f * k, by - 0.15f), F.P(-0.95f * k, by + 0.2f)}, p.dark);
    c.Ellipse(F.X(0), F.Y(by), F.L((owl ? 0.5f : 0.55f) * k), F.L((owl ? 0.65f : 0.36f) * k), p.main, owl ? 0.0f : F.f * 0.25f);
    c.Ellipse(F.X(0.1f * k), F.Y(by - 0.12f * k), F.L(0.35f * k), F.L(0.22f * k), p.light);
    // wing
    c.Ellipse(F.X(-0.12f * k), F.Y(by + 0.05f), F.L(0.42f * k), F.L(0.2f * k), p.dark, F.f * 0.35f);
    // The common head position, replaced for the tall birds and the owl just below. The head, beak
    // and eye all use these two values, so they have to be final before the head is drawn.
    float hx = 0.45f * k, hy = by + 0.35f * k;
    if (tall) {
        // The neck rises to by + 0.9 and the head sits at by + 0.95, over its upper end, so that
        // no gap shows between them.
        c.Taper(F.X(0.3f), F.Y(by + 0.2f), F.X(0.45f), F.Y(by + 0.9f), F.L(0.09f), F.L(0.07f), p.main);
        hx = 0.5f, hy = by + 0.95f;
    }
    if (owl) hx = 0.0f, hy = by + 0.62f;
    c.Disc(F.X(hx), F.Y(hy), F.L((owl ? 0.36f : 0.22f) * k), p.main);
    if (owl) {
        for (int i = -1; i <= 1; i += 2) {
            c.Polygon({F.P(0.2f * static_cast<float>(i) - 0.1f, hy + 0.2f), F.P(0.2f * static_cast<float>(i) + 0.1f, hy + 0.2f), F.P(0.28f * static_cast<float>(i), hy + 0.45f)}, p.dark);
            c.Disc(F.X(0.15f * static_cast<float>(i)), F.Y(hy + 0.02f), F.L(0.14f), Color(0.98f, 0.92f, 0.7f));
            Eye(c, F, 0.15f * static_cast<float>(i), hy + 0.02f, 0.09f, s, p);
        }
        c.Polygon({F.P(-0.05f, hy - 0.1f), F.P(0.05f, hy - 0.1f), F.P(0, hy - 0.25f)}, Color(0.9f, 0.7f, 0.2f));
        return;
    }
    // Measured from 0.12 in front of the head's centre. For the hummer, whose head is at 0.315,
    // the tip comes to 0.315 + 0.12 + 0.55 = 0.985.
    const float beak = w == "hummer" ? 0.55f : tall ? 0.5f : 0.25f;
    c.Polygon({F.P(hx + 0.12f, hy + 0.05f), F.P(hx + 0.12f, hy - 0.07f), F.P(hx + 0.12f + beak, hy - 0.02f)},
              w == "crow" ? Color(0.3f, 0.3f, 0.32f) : Color(0.95f, 0.72f, 0.2f));
    Eye(c, F, hx + 0.05f, hy + 0.05f, 0.06f, s, p);
    (void)r;
}

// Holds four layouts: the spider, the glowing flies, the moth, and a shared body for bees and
// beetles. The first three return early, so code added at the end reaches only the last. Only the
// swarm draws from r.
inline void Insect(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    if (w == "spider") {
        for (int i = 0; i < 4; ++i)
            for (int side = -1; side <= 1; side += 2) {
                // Spreads four legs on each side. The knee lies on an arc from the body, nearly
                // level for the first leg and almost straight up for the last, and the foot goes
                // further out and down to the ground at -0.9.
                const float a = 0.5f + 0.35f * static_cast<float>(i);
                const float kx = static_cast<float>(side) * std::cos(a) * 0.9f, ky = std::sin(a) * 0.5f;
                c.Line(F.X(0), F.Y(-0.2f), F.X(kx), F.Y(-0.2f + ky), F.L(0.04f), p.dark);
                c.Line(F.X(kx), F.Y(-0.2f + ky), F.X(kx * 1.3f), F.Y(-0.9f), F.L(0.035f), p.dark);
            }
        // The thread ends at 1.6 units, at least 188 pixels above a centre near 165, so it runs
        // off the top of a canvas 330 high and no loose end shows.
        c.Line(F.X(0), F.Y(1.6f), F.X(0), F.Y(0.2f), F.L(0.015f), Color(0.9f, 0.9f, 0.95f, 0.7f));
        c.Disc(F.X(0), F.Y(0), F.L(0.42f), p.main);
        c.Disc(F.X(0), F.Y(-0.45f), F.L(0.25f), p.main);
        for (int i = 0; i < 4; ++i) c.Disc(F.X(-0.12f + 0.08f * static_cast<float>(i)), F.Y(-0.4f), F.L(0.04f), Color(0.95f, 0.3f, 0.3f));
        c.Disc(F.X(0), F.Y(0.05f), F.L(0.12f), p.accent);
        return;
    }
    if (w == "swarm" || w == "firefly") {
        // One firefly fills the centre at full size without taking random values. A swarm repeats
        // the same insect nine times at random places and 0.35 to 0.55 of the size, with all its
        // measures scaled by k.
        const int n = w == "swarm" ? 9 : 1;
        for (int i = 0; i < n; ++i) {
            const float x = n == 1 ? 0.0f : r.Range(-1.3f, 1.3f), y = n == 1 ? 0.0f : r.Range(-0.6f, 0.9f), k = n == 1 ? 1.0f : r.Range(0.35f, 0.55f);
            c.Glow(F.X(x - 0.25f * k), F.Y(y - 0.1f * k), F.L(0.9f * k), Color(1.0f, 0.95f, 0.4f, 0.9f));
            c.Ellipse(F.X(x), F.Y(y + 0.25f * k), F.L(0.45f * k), F.L(0.18f * k), Color(0.9f, 0.95f, 1.0f, 0.55f), F.f * 0.4f);
            c.Ellipse(F.X(x), F.Y(y), F.L(0.4f * k), F.L(0.18f * k), p.main);
            c.Ellipse(F.X(x - 0.3f * k), F.Y(y - 0.05f * k), F.L(0.22f * k), F.L(0.15f * k), Color(1.0f, 0.95f, 0.5f));
            c.Disc(F.X(x + 0.35f * k), F.Y(y + 0.05f * k), F.L(0.14f * k), p.dark);
        }
        return;
    }
    if (w == "moth") {
        for (int side = -1; side <= 1; side += 2) {
            const float sx = static_cast<float>(side);
            c.Ellipse(F.X(0.55f * sx), F.Y(0.25f), F.L(0.62f), F.L(0.45f), p.main, 0.5f * sx);
            c.Ellipse(F.X(0.45f * sx), F.Y(-0.3f), F.L(0.42f), F.L(0.3f), p.dark, -0.4f * sx);
            c.Disc(F.X(0.6f * sx), F.Y(0.3f), F.L(0.16f), p.accent);
            c.Disc(F.X(0.6f * sx), F.Y(0.3f), F.L(0.07f), p.dark);
            c.Taper(F.X(0.05f * sx), F.Y(0.6f), F.X(0.3f * sx), F.Y(1.0f), F.L(0.025f), F.L(0.02f), p.dark);
        }
        c.Ellipse(F.X(0), F.Y(0), F.L(0.14f), F.L(0.62f), Shade(p.main, -0.3f));
        Eye(c, F, 0.06f, 0.5f, 0.06f, s, p);
        return;
    }
    // bee and beetle
    const bool bee = w == "bee" || w == "honeybee";
    if (bee)
        for (int side = 0; side < 2; ++side)
            c.Ellipse(F.X(-0.05f + 0.15f * static_cast<float>(side)), F.Y(0.45f), F.L(0.22f), F.L(0.42f), Color(0.9f, 0.95f, 1.0f, 0.6f), F.f * (0.5f - static_cast<float>(side)));
    for (int i = 0; i < 3; ++i) c.Line(F.X(-0.3f + 0.25f * static_cast<float>(i)), F.Y(-0.2f), F.X(-0.4f + 0.3f * static_cast<float>(i)), F.Y(-0.85f), F.L(0.04f), p.dark);
    c.Ellipse(F.X(-0.15f), F.Y(0), F.L(0.65f), F.L(0.4f), p.main);
    // Bees get three dark stripes and beetles a wing seam, a sheen and, when of metal, a gear. The
    // stripe's two edges are set off from one mirrored centre with L, so left and right keep their
    // order whichever way the bee faces.
    if (bee)
        for (int i = 0; i < 3; ++i) c.Rect(F.X(-0.55f + 0.3f * static_cast<float>(i)) - F.L(0.06f), F.Y(-0.38f), F.X(-0.55f + 0.3f * static_cast<float>(i)) + F.L(0.06f), F.Y(0.38f), Color(0.15f, 0.12f, 0.1f));
    else {
        c.Line(F.X(-0.15f), F.Y(0.38f), F.X(-0.15f), F.Y(-0.38f), F.L(0.02f), p.dark);
        c.Ellipse(F.X(-0.3f), F.Y(0.15f), F.L(0.25f), F.L(0.12f), Alpha(p.light, 0.6f));
        if (s.metal) Gear(c, F.X(-0.15f), F.Y(0.0f), F.L(0.2f), 8, p.light, p.dark);
    }
    c.Disc(F.X(0.55f), F.Y(0.05f), F.L(0.26f), bee ? Color(0.15f, 0.12f, 0.1f) : p.dark);
    if (!bee) c.Taper(F.X(0.7f), F.Y(0.1f), F.X(1.0f), F.Y(0.45f), F.L(0.07f), F.L(0.02f), p.dark);
    c.Taper(F.X(0.6f), F.Y(0.25f), F.X(0.8f), F.Y(0.65f), F.L(0.02f), F.L(0.015f), p.dark);
    Eye(c, F, 0.65f, 0.1f, 0.08f, s, p);
}

// Lays a wavy spine from tail to head and strings overlapping discs along it, then sets the head
// on its last point. A single random phase shifts the wave, so serpents of one kind still hold
// different poses.
inline void Serpent(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    const bool huge = w == "leviathan", wyrm = w == "wyrm";
    const float thick = huge ? 0.3f : wyrm ? 0.24f : w == "eel" ? 0.14f : 0.13f;
    const float phase = r.Range(0, 3.0f);
    std::vector<Pt> spine;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Runs from x = -1.4 to 1.0 and lets the wave grow from 0.4 of its height at the tail to
        // all of it at the head. Dividing by n - 1 makes the last point reach exactly t = 1.
        spine.push_back({-1.4f + 2.4f * t, (huge ? 0.1f : 0.0f) + (huge ? 0.55f : 0.35f) * std::sin(t * 7.5f + phase) * (0.4f + 0.6f * t)});
    }
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Thickness grows from 0.35 at the tail to full size at t = 1 / 2.2, a little before the
        // middle, and stays there. The colour changes every three discs, which gives the bands.
        const float rr = thick * (0.35f + 0.65f * std::min(1.0f, t * 2.2f));
        c.Disc(F.X(spine[static_cast<std::size_t>(i)].x), F.Y(spine[static_cast<std::size_t>(i)].y), F.L(rr), i % 6 < 3 ? p.main : Shade(p.main, -0.12f));
        // Spikes stand on every fifth disc from the tenth to the forty-fifth, eight in all; the
        // thin end of the tail is left bare.
        if ((wyrm || huge) && i % 5 == 0 && i > 6)
            c.Polygon({F.P(spine[static_cast<std::size_t>(i)].x - 0.06f, spine[static_cast<std::size_t>(i)].y + rr * 0.7f),
                       F.P(spine[static_cast<std::size_t>(i)].x + 0.06f, spine[static_cast<std::size_t>(i)].y + rr * 0.7f),
                       F.P(spine[static_cast<std::size_t>(i)].x, spine[static_cast<std::size_t>(i)].y + rr * 1.5f)}, p.accent);
    }
    // Head, horn, lamp, eye and tongue are all placed from this point, so they follow the spine
    // wherever the phase puts its end.
    const Pt h = spine.back();
    const float hr = thick * 1.45f;
    c.Ellipse(F.X(h.x + 0.1f), F.Y(h.y + 0.05f), F.L(hr * 1.3f), F.L(hr), p.main);
    c.Ellipse(F.X(h.x + 0.12f), F.Y(h.y - hr * 0.35f), F.L(hr * 1.05f), F.L(hr * 0.4f), p.light);
    if (wyrm || huge) {
        c.Taper(F.X(h.x - 0.05f), F.Y(h.y + hr * 0.6f), F.X(h.x - 0.3f), F.Y(h.y + hr * 2.2f), F.L(0.05f), F.L(0.015f), Color(0.92f, 0.88f, 0.78f));
    }
    if (w == "eel") c.Glow(F.X(h.x + 0.1f), F.Y(h.y + hr * 2), F.L(0.5f), Color(1.0f, 0.9f, 0.5f, 0.9f)), c.Disc(F.X(h.x + 0.1f), F.Y(h.y + hr * 2), F.L(0.07f), Color(1.0f, 0.95f, 0.7f));
    if (w == "snake") for (int i = 10; i < n; i += 8) c.Disc(F.X(spine[static_cast<std::size_t>(i)].x), F.Y(spine[static_cast<std::size_t>(i)].y), F.L(thick * 0.35f), p.accent);
    Eye(c, F, h.x + 0.2f, h.y + hr * 0.3f, hr * 0.32f, s, p);
    c.Line(F.X(h.x + hr * 1.2f), F.Y(h.y - hr * 0.1f), F.X(h.x + hr * 1.7f), F.Y(h.y - hr * 0.25f), F.L(0.015f), Color(0.9f, 0.2f, 0.25f));
}

// Seven arms of sixteen shrinking discs, then the head over their roots, then two eyes. It takes
// no generator; the arms differ through their index alone, so each octopus has the same pose apart
// from its frame.
inline void Octopus(Canvas& c, const Frame& F, const Subject& s, const Palette& p) {
    for (int i = 0; i < 7; ++i) {
        const float a = -2.8f + 0.93f * static_cast<float>(i) * 0.9f;
        float x = 0, y = -0.2f;
        for (int k = 0; k < 16; ++k) {
            const float t = static_cast<float>(k) / 15.0f;
            // The heading starts from the arm's own angle and wavers with each step, but only x
            // follows it. y falls a little at each step, so all arms hang down, from -0.2 to about
            // -1.16.
            x += 0.09f * std::cos(a + std::sin(t * 4 + static_cast<float>(i)) * 0.6f);
            y += -0.05f - 0.02f * t;
            c.Disc(F.X(x * 1.2f), F.Y(y), F.L(0.12f * (1.0f - t * 0.7f)), p.main);
            if (k % 3 == 1) c.Disc(F.X(x * 1.2f), F.Y(y - 0.05f), F.L(0.03f), p.light);
        }
    }
    c.Ellipse(F.X(0), F.Y(0.35f), F.L(0.6f), F.L(0.7f), p.main);
    c.Ellipse(F.X(-0.15f), F.Y(0.55f), F.L(0.2f), F.L(0.25f), Alpha(p.light, 0.6f));
    Eye(c, F, -0.22f, 0.1f, 0.12f, s, p);
    Eye(c, F, 0.22f, 0.1f, 0.12f, s, p);
}

// Legs, claws and eye stalks are drawn for both sides first, then the body covers their inner
// ends. The eyes are safe from that: their lower edge is at 0.5 and the body's top at 0.42.
inline void Crab(Canvas& c, const Frame& F, const Subject& s, const Palette& p) {
    for (int side = -1; side <= 1; side += 2) {
        const float sx = static_cast<float>(side);
        for (int i = 0; i < 3; ++i) c.Line(F.X(0.4f * sx), F.Y(-0.3f), F.X((0.8f + 0.15f * static_cast<float>(i)) * sx), F.Y(-0.85f), F.L(0.05f), p.dark);
        c.Line(F.X(0.5f * sx), F.Y(0.0f), F.X(0.9f * sx), F.Y(0.45f), F.L(0.08f), p.main);
        c.Ellipse(F.X(1.0f * sx), F.Y(0.7f), F.L(0.28f), F.L(0.22f), p.main);
        c.Polygon({F.P(1.0f * sx, 0.75f), F.P(1.35f * sx, 1.05f), F.P(1.15f * sx, 0.7f)}, Shade(p.main, -0.25f));
        c.Line(F.X(0.15f * sx), F.Y(0.25f), F.X(0.2f * sx), F.Y(0.55f), F.L(0.03f), p.dark);
        Eye(c, F, 0.2f * sx, 0.58f, 0.08f, s, p);
    }
    c.Ellipse(F.X(0), F.Y(0), F.L(0.7f), F.L(0.42f), p.main);
    c.Ellipse(F.X(0), F.Y(0.1f), F.L(0.45f), F.L(0.2f), p.light);
    // On a sea card slanting net cords are laid over the finished crab, so they have to stay last.
    if (s.sea) for (int i = 0; i < 5; ++i) c.Line(F.X(-0.9f + 0.45f * static_cast<float>(i)), F.Y(0.3f), F.X(-0.7f + 0.45f * static_cast<float>(i)), F.Y(-0.5f), F.L(0.015f), Color(0.85f, 0.8f, 0.65f));
}

// Draws headgear for a head with centre (hx, hy) and radius hr, all in frame units. The measures
// are multiples of hr, so the same hat fits a figure, a scarecrow or a djinn. An unknown or empty
// name draws nothing, which callers rely on for bare heads.
inline void Hat(Canvas& c, const Frame& F, float hx, float hy, float hr, const std::string& hat, const Palette& p) {
    const Color gold(0.98f, 0.8f, 0.25f);
    if (hat == "crown") {
        c.Polygon({F.P(hx - hr, hy + hr * 0.6f), F.P(hx + hr, hy + hr * 0.6f), F.P(hx + hr, hy + hr * 1.5f), F.P(hx + hr * 0.5f, hy + hr * 1.05f),
                   F.P(hx, hy + hr * 1.7f), F.P(hx - hr * 0.5f, hy + hr * 1.05f), F.P(hx - hr, hy + hr * 1.5f)}, gold);
        c.Disc(F.X(hx), F.Y(hy + hr * 0.95f), F.L(hr * 0.16f), Color(0.85f, 0.15f, 0.3f));
    } else if (hat == "pointed") {
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.65f), F.L(hr * 1.6f), F.L(hr * 0.22f), p.dark);
        c.Polygon({F.P(hx - hr * 0.85f, hy + hr * 0.7f), F.P(hx + hr * 0.85f, hy + hr * 0.7f), F.P(hx - hr * 0.4f, hy + hr * 2.9f)}, p.dark);
        c.Disc(F.X(hx - hr * 0.1f), F.Y(hy + hr * 1.6f), F.L(hr * 0.14f), gold);
    } else if (hat == "hood") {
        // Larger than the head on all sides, so Figure draws it before the face; drawn afterwards
        // it would cover it.
        c.Ellipse(F.X(hx - hr * 0.1f), F.Y(hy + hr * 0.15f), F.L(hr * 1.3f), F.L(hr * 1.35f), p.dark);
    } else if (hat == "helmet") {
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.35f), F.L(hr * 1.1f), F.L(hr * 0.85f), Color(0.7f, 0.72f, 0.78f));
        // The brim's half width is added to a mirrored centre with L, which keeps its left edge
        // left of its right one in both facings.
        c.Rect(F.X(hx) - F.L(hr * 1.1f), F.Y(hy + hr * 0.2f), F.X(hx) + F.L(hr * 1.1f), F.Y(hy + hr * 0.35f), Color(0.55f, 0.57f, 0.62f));
        c.Taper(F.X(hx - hr * 0.2f), F.Y(hy + hr * 1.1f), F.X(hx - hr * 0.9f), F.Y(hy + hr * 1.6f), F.L(hr * 0.2f), F.L(hr * 0.1f), p.accent);
    } else if (hat == "turban") {
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.7f), F.L(hr * 1.15f), F.L(hr * 0.6f), p.light);
        c.Disc(F.X(hx + hr * 0.3f), F.Y(hy + hr * 0.75f), F.L(hr * 0.15f), gold);
    } else if (hat == "straw") {
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.6f), F.L(hr * 1.8f), F.L(hr * 0.25f), Color(0.92f, 0.8f, 0.45f));
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.85f), F.L(hr * 0.85f), F.L(hr * 0.45f), Color(0.92f, 0.8f, 0.45f));
        c.Rect(F.X(hx) - F.L(hr * 0.85f), F.Y(hy + hr * 0.65f), F.X(hx) + F.L(hr * 0.85f), F.Y(hy + hr * 0.78f), p.accent);
    } else if (hat == "tophat") {
        c.Ellipse(F.X(hx), F.Y(hy + hr * 0.65f), F.L(hr * 1.3f), F.L(hr * 0.18f), Color(0.12f, 0.1f, 0.12f));
        c.Rect(F.X(hx) - F.L(hr * 0.7f), F.Y(hy + hr * 0.65f), F.X(hx) + F.L(hr * 0.7f), F.Y(hy + hr * 1.9f), Color(0.12f, 0.1f, 0.12f));
        c.Rect(F.X(hx) - F.L(hr * 0.7f), F.Y(hy + hr * 0.8f), F.X(hx) + F.L(hr * 0.7f), F.Y(hy + hr * 0.98f), p.accent);
    } else if (hat == "tricorn") {
        c.Polygon({F.P(hx - hr * 1.4f, hy + hr * 0.6f), F.P(hx + hr * 1.4f, hy + hr * 0.6f), F.P(hx + hr * 0.6f, hy + hr * 1.4f), F.P(hx - hr * 0.6f, hy + hr * 1.4f)}, Color(0.15f, 0.13f, 0.2f));
        c.Line(F.X(hx - hr * 1.2f), F.Y(hy + hr * 0.65f), F.X(hx + hr * 1.2f), F.Y(hy + hr * 0.65f), F.L(hr * 0.06f), gold);
    } else if (hat == "cap") {
        c.Ellipse(F.X(hx - hr * 0.05f), F.Y(hy + hr * 0.55f), F.L(hr * 1.0f), F.L(hr * 0.55f), p.dark);
        c.Ellipse(F.X(hx + hr * 0.8f), F.Y(hy + hr * 0.45f), F.L(hr * 0.6f), F.L(hr * 0.12f), p.dark);
    } else if (hat == "bells") {
        for (int i = -1; i <= 1; ++i) {
            // Three points fan out at -0.5, 0 and 0.5 radians; the same formula gives the end of
            // the point and the place of its bell, so the two have to be changed together.
            const float a = 0.5f * static_cast<float>(i);
            c.Taper(F.X(hx), F.Y(hy + hr * 0.5f), F.X(hx + hr * 1.5f * std::sin(a)), F.Y(hy + hr * (1.2f + 0.6f * std::cos(a))), F.L(hr * 0.4f), F.L(hr * 0.12f), i == 0 ? p.accent : p.main);
            c.Disc(F.X(hx + hr * 1.5f * std::sin(a)), F.Y(hy + hr * (1.2f + 0.6f * std::cos(a))), F.L(hr * 0.18f), gold);
        }
    }
}

// Draws what is held in a hand at (x, y), in frame units. Most props are measured from the hand,
// but broom, spear, trident, staff and oar put their lower end at a fixed height near the ground,
// so they still reach the floor if the hand is moved. An unknown or empty name draws nothing.
inline void Prop(Canvas& c, const Frame& F, float x, float y, const std::string& prop, const Palette& p, const Subject& s) {
    const Color wood(0.5f, 0.34f, 0.2f), metal(0.78f, 0.8f, 0.86f), gold(0.98f, 0.8f, 0.25f);
    if (prop == "lantern") {
        c.Line(F.X(x), F.Y(y), F.X(x), F.Y(y - 0.2f), F.L(0.012f), Color(0.2f, 0.2f, 0.2f));
        // The light is laid down before the lamp body, so that the bright glass stays crisp on top
        // of its own glow.
        c.Glow(F.X(x), F.Y(y - 0.35f), F.L(0.7f), Color(1.0f, 0.85f, 0.4f, 0.85f));
        c.Rect(F.X(x) - F.L(0.1f), F.Y(y - 0.5f), F.X(x) + F.L(0.1f), F.Y(y - 0.2f), Color(1.0f, 0.9f, 0.55f), F.L(0.03f));
        c.Rect(F.X(x) - F.L(0.12f), F.Y(y - 0.24f), F.X(x) + F.L(0.12f), F.Y(y - 0.19f), Color(0.25f, 0.2f, 0.18f));
    } else if (prop == "bell") {
        c.Polygon({F.P(x - 0.08f, y + 0.05f), F.P(x + 0.08f, y + 0.05f), F.P(x + 0.2f, y - 0.3f), F.P(x - 0.2f, y - 0.3f)}, gold);
        c.Disc(F.X(x), F.Y(y - 0.34f), F.L(0.05f), Shade(gold, -0.4f));
    } else if (prop == "kite") {
        // The string runs from the hand to the centre of the kite, 0.8 forward and 1.0 up; the
        // kite's corners and its tail are measured from that same point.
        c.Line(F.X(x), F.Y(y), F.X(x + 0.8f), F.Y(y + 1.0f), F.L(0.008f), Color(0.95f, 0.95f, 0.95f));
        c.Polygon({F.P(x + 0.8f, y + 1.35f), F.P(x + 1.05f, y + 1.0f), F.P(x + 0.8f, y + 0.6f), F.P(x + 0.55f, y + 1.0f)}, p.accent);
        c.Line(F.X(x + 0.8f), F.Y(y + 0.6f), F.X(x + 0.6f), F.Y(y + 0.2f), F.L(0.015f), gold);
    } else if (prop == "bow") {
        for (int i = 0; i < 12; ++i) {
            const float a = -1.0f + 2.0f * static_cast<float>(i) / 11.0f;
            c.Disc(F.X(x + 0.15f * std::cos(a)), F.Y(y + 0.5f * std::sin(a)), F.L(0.03f), wood);
        }
        c.Line(F.X(x + 0.08f), F.Y(y + 0.42f), F.X(x + 0.08f), F.Y(y - 0.42f), F.L(0.006f), Color(0.95f, 0.95f, 0.9f));
    } else if (prop == "harp") {
        c.Polygon({F.P(x, y - 0.3f), F.P(x + 0.05f, y + 0.4f), F.P(x + 0.45f, y + 0.25f)}, gold);
        c.Polygon({F.P(x + 0.06f, y - 0.15f), F.P(x + 0.08f, y + 0.28f), F.P(x + 0.32f, y + 0.2f)}, p.dark);
        for (int i = 0; i < 4; ++i) c.Line(F.X(x + 0.08f + 0.05f * static_cast<float>(i)), F.Y(y - 0.1f + 0.05f * static_cast<float>(i)), F.X(x + 0.08f + 0.05f * static_cast<float>(i)), F.Y(y + 0.26f), F.L(0.005f), Color(0.95f, 0.95f, 0.9f));
    } else if (prop == "drum") {
        c.Rect(F.X(x) - F.L(0.25f), F.Y(y - 0.5f), F.X(x) + F.L(0.25f), F.Y(y - 0.1f), Color(0.85f, 0.25f, 0.2f), F.L(0.04f));
        c.Ellipse(F.X(x), F.Y(y - 0.1f), F.L(0.25f), F.L(0.07f), Color(0.95f, 0.9f, 0.8f));
        c.Line(F.X(x + 0.1f), F.Y(y + 0.15f), F.X(x - 0.05f), F.Y(y - 0.05f), F.L(0.02f), wood);
    } else if (prop == "broom") {
        c.Line(F.X(x), F.Y(y + 0.6f), F.X(x + 0.1f), F.Y(-0.6f), F.L(0.025f), wood);
        c.Polygon({F.P(x + 0.02f, -0.55f), F.P(x + 0.2f, -0.55f), F.P(x + 0.3f, -0.92f), F.P(x - 0.1f, -0.92f)}, Color(0.8f, 0.65f, 0.3f));
    } else if (prop == "brush") {
        c.Line(F.X(x), F.Y(y), F.X(x + 0.25f), F.Y(y + 0.35f), F.L(0.02f), wood);
        c.Disc(F.X(x + 0.27f), F.Y(y + 0.38f), F.L(0.045f), p.accent);
        c.Ellipse(F.X(x - 0.4f), F.Y(y - 0.1f), F.L(0.25f), F.L(0.16f), Color(0.9f, 0.82f, 0.65f));
        for (int i = 0; i < 4; ++i) c.Disc(F.X(x - 0.5f + 0.08f * static_cast<float>(i)), F.Y(y - 0.05f), F.L(0.035f), Color::HSVToRGB(0.2f * static_cast<float>(i), 0.7f, 0.9f));
    } else if (prop == "orb") {
        c.Glow(F.X(x), F.Y(y + 0.1f), F.L(0.55f), Color(0.7f, 0.8f, 1.0f, 0.8f));
        c.Disc(F.X(x), F.Y(y + 0.1f), F.L(0.17f), Color(0.75f, 0.85f, 1.0f, 0.9f));
        c.Disc(F.X(x - 0.05f), F.Y(y + 0.16f), F.L(0.05f), Color(1, 1, 1, 0.9f));
    } else if (prop == "teapot") {
        c.Ellipse(F.X(x), F.Y(y), F.L(0.2f), F.L(0.15f), Color(0.9f, 0.92f, 0.95f));
        c.Taper(F.X(x + 0.15f), F.Y(y), F.X(x + 0.32f), F.Y(y + 0.12f), F.L(0.04f), F.L(0.025f), Color(0.9f, 0.92f, 0.95f));
        c.Ring(F.X(x - 0.2f), F.Y(y), F.L(0.07f), F.L(0.025f), Color(0.9f, 0.92f, 0.95f));
        for (int i = 0; i < 3; ++i) c.Disc(F.X(x + 0.35f + 0.05f * static_cast<float>(i)), F.Y(y + 0.25f + 0.12f * static_cast<float>(i)), F.L(0.03f + 0.01f * static_cast<float>(i)), Color(1, 1, 1, 0.5f));
    } else if (prop == "scale") {
        c.Line(F.X(x), F.Y(y - 0.3f), F.X(x), F.Y(y + 0.2f), F.L(0.02f), gold);
        c.Line(F.X(x - 0.3f), F.Y(y + 0.2f), F.X(x + 0.3f), F.Y(y + 0.2f), F.L(0.02f), gold);
        for (int side = -1; side <= 1; side += 2) c.Ellipse(F.X(x + 0.3f * static_cast<float>(side)), F.Y(y - 0.05f), F.L(0.12f), F.L(0.04f), gold);
    } else if (prop == "hammer") {
        c.Line(F.X(x), F.Y(y - 0.15f), F.X(x + 0.1f), F.Y(y + 0.45f), F.L(0.03f), wood);
        // The name's fire flag turns the hammer's head from steel to glowing orange.
        c.Rect(F.X(x + 0.1f) - F.L(0.16f), F.Y(y + 0.4f), F.X(x + 0.1f) + F.L(0.16f), F.Y(y + 0.58f), s.fire ? Color(1.0f, 0.55f, 0.2f) : metal, F.L(0.02f));
    } else if (prop == "sword") {
        c.Line(F.X(x), F.Y(y), F.X(x + 0.15f), F.Y(y + 0.95f), F.L(0.04f), metal);
        c.Line(F.X(x - 0.12f), F.Y(y + 0.1f), F.X(x + 0.14f), F.Y(y + 0.06f), F.L(0.03f), gold);
    } else if (prop == "spear" || prop == "trident") {
        c.Line(F.X(x), F.Y(-0.85f), F.X(x), F.Y(y + 0.95f), F.L(0.025f), prop == "trident" ? gold : wood);
        if (prop == "trident")
            for (int i = -1; i <= 1; ++i) c.Line(F.X(x + 0.1f * static_cast<float>(i)), F.Y(y + 0.85f), F.X(x + 0.1f * static_cast<float>(i)), F.Y(y + 1.1f), F.L(0.02f), gold);
        else
            c.Polygon({F.P(x - 0.07f, y + 0.95f), F.P(x + 0.07f, y + 0.95f), F.P(x, y + 1.2f)}, metal);
    } else if (prop == "staff" || prop == "oar") {
        c.Line(F.X(x), F.Y(-0.88f), F.X(x + 0.05f), F.Y(y + 0.85f), F.L(0.03f), wood);
        // The upper or lower end tells the poles apart: an oar gets a blade; a staff gets a flame
        // for fire, a crystal for frost or crystal, and otherwise a crook. Fire is tested first,
        // so it wins on a card that has both.
        if (prop == "oar") c.Ellipse(F.X(x), F.Y(-0.7f), F.L(0.08f), F.L(0.2f), wood);
        else if (s.fire) c.Glow(F.X(x + 0.05f), F.Y(y + 0.9f), F.L(0.4f), Color(1.0f, 0.6f, 0.2f, 0.9f));
        else if (s.frost || s.crystal) c.Polygon({F.P(x - 0.05f, y + 0.85f), F.P(x + 0.15f, y + 0.85f), F.P(x + 0.05f, y + 1.15f)}, Color(0.7f, 0.9f, 1.0f));
        else c.Ring(F.X(x + 0.12f), F.Y(y + 0.9f), F.L(0.08f), F.L(0.03f), wood);
    } else if (prop == "ribbon") {
        for (int i = 0; i < 20; ++i) {
            const float t = static_cast<float>(i) / 19.0f;
            c.Disc(F.X(x + 0.9f * t), F.Y(y + 0.4f * std::sin(t * 7)), F.L(0.03f), p.accent);
        }
    } else if (prop == "flower") {
        c.Line(F.X(x), F.Y(y), F.X(x + 0.05f), F.Y(y + 0.35f), F.L(0.015f), Color(0.3f, 0.6f, 0.3f));
        for (int i = 0; i < 5; ++i) {
            const float a = 1.2566f * static_cast<float>(i);
            c.Disc(F.X(x + 0.05f + 0.07f * std::cos(a)), F.Y(y + 0.4f + 0.07f * std::sin(a)), F.L(0.05f), Color(1.0f, 0.7f, 0.8f));
        }
        c.Disc(F.X(x + 0.05f), F.Y(y + 0.4f), F.L(0.04f), gold);
    } else if (prop == "bag") {
        c.Ellipse(F.X(x - 0.05f), F.Y(y - 0.2f), F.L(0.22f), F.L(0.2f), Color(0.6f, 0.45f, 0.3f));
        c.Line(F.X(x - 0.05f), F.Y(y), F.X(x - 0.05f), F.Y(y + 0.15f), F.L(0.03f), Color(0.45f, 0.32f, 0.2f));
    }
}

// Paints a person facing forward from hat, prop and flags. The order gives the depth: legs or
// robe, far arm, near arm, prop, the hand closing over the prop, and then the head with its hat.
// The shape hardly changes with the word; what sets the trades apart is what Classify had them
// wear and hold.
inline void Figure(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r, bool small = false) {
    const float k = small ? 0.8f : 1.0f;
    // A smaller figure is the same drawing in a smaller frame round the same centre. Everything
    // below has to go through G, not F, or it would keep the full size.
    const Frame G{F.cx, F.cy, F.u * k, F.f};
    const float headY = 0.72f, headR = 0.22f;
    // Robed figures have no legs, and the body reaches down to -0.9 instead of ending at the hips.
    // Ghosts count as robed whatever their hat.
    const bool robe = s.hat == "pointed" || s.hat == "hood" || s.hat == "crown" || s.hat == "turban" || s.ghost;
    // legs or robe
    if (!robe) {
        c.Line(G.X(-0.12f), G.Y(-0.2f), G.X(-0.16f), G.Y(-0.85f), G.L(0.09f), p.dark);
        c.Line(G.X(0.12f), G.Y(-0.2f), G.X(0.18f), G.Y(-0.85f), G.L(0.09f), Shade(p.dark, -0.15f));
        c.Ellipse(G.X(-0.12f), G.Y(-0.88f), G.L(0.13f), G.L(0.06f), Color(0.2f, 0.15f, 0.12f));
        c.Ellipse(G.X(0.24f), G.Y(-0.88f), G.L(0.13f), G.L(0.06f), Color(0.2f, 0.15f, 0.12f));
    }
    std::vector<Pt> body = robe ? std::vector<Pt>{G.P(-0.2f, 0.5f), G.P(0.2f, 0.5f), G.P(0.45f, -0.9f), G.P(-0.45f, -0.9f)}
                                : std::vector<Pt>{G.P(-0.25f, 0.5f), G.P(0.25f, 0.5f), G.P(0.3f, -0.25f), G.P(-0.3f, -0.25f)};
    // Replaces the robe with one whose hem goes up and down between -0.7 and -0.92, so that a
    // ghost looks torn and has no feet.
    if (s.ghost) body = {G.P(-0.2f, 0.5f), G.P(0.2f, 0.5f), G.P(0.5f, -0.7f), G.P(0.3f, -0.9f), G.P(0.1f, -0.72f), G.P(-0.1f, -0.92f), G.P(-0.3f, -0.72f), G.P(-0.5f, -0.88f)};
    c.Polygon(body, p.main);
    c.Polygon({G.P(-0.06f, 0.5f), G.P(0.06f, 0.5f), G.P(0.1f, robe ? -0.9f : -0.25f), G.P(-0.1f, robe ? -0.9f : -0.25f)}, p.light);
    c.Rect(G.X(-0.27f), G.Y(-0.05f), G.X(0.27f), G.Y(0.04f), p.accent);
    // the far arm, then the near arm holding the prop
    c.Line(G.X(-0.22f), G.Y(0.42f), G.X(-0.42f), G.Y(0.0f), G.L(0.07f), Shade(p.main, -0.2f));
    c.Disc(G.X(-0.43f), G.Y(-0.02f), G.L(0.07f), p.skin);
    // The hand's place is shared by the arm, the prop, the hand itself and the head that a
    // headless figure carries.
    const float handX = 0.48f, handY = 0.12f;
    c.Line(G.X(0.2f), G.Y(0.42f), G.X(handX), G.Y(handY), G.L(0.07f), p.main);
    if (!s.prop.empty()) Prop(c, G, handX, handY, s.prop, p, s);
    // Comes after the prop, so that the fingers seem to close round it.
    c.Disc(G.X(handX), G.Y(handY), G.L(0.07f), p.skin);
    // head
    if (!s.headless) {
        // A hood lies behind the face, while other hats are put on after it, which is why Hat is
        // called at two places with opposite conditions.
        if (s.hat == "hood") Hat(c, G, 0.0f, headY, headR, s.hat, p);
        c.Disc(G.X(0), G.Y(headY), G.L(headR), s.ghost ? Alpha(p.light, 0.9f) : s.bone ? Color(0.95f, 0.93f, 0.86f) : p.skin);
        // Hair takes a random colour and is left out where it would not show or not fit: ghosts,
        // bones, hoods and helmets. Those figures then draw two values fewer, and whatever uses r
        // after them changes accordingly.
        if (!s.ghost && !s.bone && s.hat != "hood" && s.hat != "helmet") c.Ellipse(G.X(-0.06f), G.Y(headY + 0.12f), G.L(0.2f), G.L(0.1f), Color::HSVToRGB(r.Range(0.02f, 0.12f), 0.5f, r.Range(0.2f, 0.8f)));
        if (s.mask) c.Ellipse(G.X(0.06f), G.Y(headY + 0.02f), G.L(0.16f), G.L(0.07f), p.accent);
        Eye(c, G, 0.08f, headY + 0.02f, 0.04f, s, p);
        if (!s.sleepy && !s.ghost && !s.bone) c.Line(G.X(0.06f), G.Y(headY - 0.1f), G.X(0.14f), G.Y(headY - 0.08f), G.L(0.012f), Color(0.5f, 0.25f, 0.2f));
        if (s.hat != "hood") Hat(c, G, 0.0f, headY, headR, s.hat, p);
    } else {
        // A headless figure carries its head above the hand, a quarter unit up. It wears no hat
        // there, and the prop stays in the same hand.
        c.Disc(G.X(handX + 0.05f), G.Y(handY + 0.25f), G.L(0.18f), Alpha(p.skin, 0.8f));
        Eye(c, G, handX + 0.1f, handY + 0.27f, 0.04f, s, p);
    }
    if (s.sleepy) for (int i = 0; i < 3; ++i) c.Line(G.X(0.35f + 0.15f * static_cast<float>(i)), G.Y(1.05f + 0.15f * static_cast<float>(i)), G.X(0.45f + 0.15f * static_cast<float>(i)), G.Y(1.05f + 0.15f * static_cast<float>(i)), G.L(0.015f), Color(1, 1, 1, 0.9f));
}

// Three layouts: a small light with a face, the djinn rising from a lamp, and a torn sheet for all
// other words. The first two return early, so prop and hood are used only by the sheet.
// PaintCardArt puts the finished spirit on the picture slightly see-through.
inline void Spirit(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    const Color glow = Mix(p.light, Color(1, 1, 1), 0.4f);
    if (w == "sprite" || w == "wisp" || w == "mist" || w == "spirit") {
        c.Glow(F.X(0), F.Y(0.1f), F.L(1.2f), Alpha(glow, 0.85f));
        if (w == "sprite" || w == "spirit")
            for (int side = -1; side <= 1; side += 2)
                c.Ellipse(F.X(0.35f * static_cast<float>(side)), F.Y(0.3f), F.L(0.35f), F.L(0.18f), Color(0.9f, 1.0f, 1.0f, 0.6f), 0.5f * static_cast<float>(side));
        c.Polygon({F.P(-0.3f, 0.0f), F.P(0.3f, 0.0f), F.P(0.05f, -0.8f)}, Alpha(glow, 0.8f));
        c.Disc(F.X(0), F.Y(0.05f), F.L(0.34f), Alpha(glow, 0.95f));
        if (w == "spirit") for (int i = 0; i < 6; ++i) c.Ellipse(F.X(0.25f * std::cos(static_cast<float>(i))), F.Y(0.45f + 0.08f * std::sin(static_cast<float>(i) * 2)), F.L(0.1f), F.L(0.05f), Color(1.0f, 0.7f, 0.85f), static_cast<float>(i));
        Eye(c, F, -0.1f, 0.1f, 0.06f, s, p);
        Eye(c, F, 0.12f, 0.1f, 0.06f, s, p);
        for (int i = 0; i < 8; ++i) c.Disc(F.X(r.Range(-1.2f, 1.2f)), F.Y(r.Range(-0.8f, 1.0f)), F.L(r.Range(0.02f, 0.05f)), Alpha(glow, 0.9f));
        return;
    }
    if (w == "djinn") {
        c.Ellipse(F.X(0.1f), F.Y(-0.78f), F.L(0.4f), F.L(0.12f), Color(0.95f, 0.75f, 0.25f));
        c.Taper(F.X(0.45f), F.Y(-0.75f), F.X(0.75f), F.Y(-0.68f), F.L(0.06f), F.L(0.03f), Color(0.95f, 0.75f, 0.25f));
        for (int i = 0; i < 14; ++i) {
            const float t = static_cast<float>(i) / 13.0f;
            // The smoke swings from side to side with a width that shrinks to nothing at the top,
            // while the puffs grow from 0.1 to 0.25. It therefore ends in the middle, right where
            // the body starts.
            c.Disc(F.X(0.3f * std::sin(t * 5) * (1 - t)), F.Y(-0.65f + 0.9f * t), F.L(0.1f + 0.15f * t), Alpha(p.main, 0.85f));
        }
        Subject t = s;
        // The copy has its ghost flag cleared so that Eye gives the djinn white and pupil instead
        // of the ghost's plain disc. The sleepy and bone flags still count.
        t.ghost = false, t.hat = "turban", t.prop = "";
        // Three quarters of the size and 0.35 units higher. The waist, at -0.2 in this frame,
        // comes to 0.35 - 0.15 = 0.2 in the outer one, just under the last puff of smoke at 0.25.
        Frame G{F.cx, F.cy + F.L(0.35f), F.u * 0.75f, F.f};
        c.Polygon({G.P(-0.3f, 0.5f), G.P(0.3f, 0.5f), G.P(0.15f, -0.2f), G.P(-0.15f, -0.2f)}, p.main);
        c.Disc(G.X(0), G.Y(0.72f), G.L(0.24f), Shade(p.main, 0.2f));
        Hat(c, G, 0, 0.72f, 0.24f, "turban", p);
        Eye(c, G, 0.08f, 0.74f, 0.045f, t, p);
        c.Line(G.X(-0.25f), G.Y(0.4f), G.X(-0.55f), G.Y(0.7f), G.L(0.07f), p.main);
        c.Line(G.X(0.25f), G.Y(0.4f), G.X(0.55f), G.Y(0.7f), G.L(0.07f), p.main);
        return;
    }
    // wraiths, shades and wailers: a torn sheet with glowing eyes
    c.Glow(F.X(0), F.Y(0.2f), F.L(1.2f), Alpha(glow, 0.5f));
    std::vector<Pt> sheet{F.P(-0.35f, 0.55f)};
    // The hem has seven points from left to right, alternating between -0.75 and -0.9, which makes
    // the ragged edge. They go in between the two shoulder points, so the outline runs once round
    // without crossing itself.
    for (int i = 0; i < 7; ++i) sheet.push_back(F.P(-0.5f + 0.17f * static_cast<float>(i), -0.75f - (i % 2 ? 0.15f : 0.0f)));
    sheet.push_back(F.P(0.35f, 0.55f));
    c.Polygon(sheet, Alpha(p.light, 0.85f));
    c.Disc(F.X(0), F.Y(0.55f), F.L(0.36f), Alpha(p.light, 0.9f));
    // The sockets and their lights are painted directly rather than through Eye, so sleepy or bone
    // makes no difference here.
    c.Ellipse(F.X(-0.12f), F.Y(0.55f), F.L(0.07f), F.L(0.1f), Color(0.1f, 0.1f, 0.15f));
    c.Ellipse(F.X(0.12f), F.Y(0.55f), F.L(0.07f), F.L(0.1f), Color(0.1f, 0.1f, 0.15f));
    c.Disc(F.X(-0.12f), F.Y(0.55f), F.L(0.03f), Color(0.6f, 1.0f, 0.9f));
    c.Disc(F.X(0.12f), F.Y(0.55f), F.L(0.03f), Color(0.6f, 1.0f, 0.9f));
    if (w == "wailer") c.Ellipse(F.X(0), F.Y(0.35f), F.L(0.07f), F.L(0.12f), Color(0.1f, 0.1f, 0.15f));
    if (!s.prop.empty()) Prop(c, F, 0.45f, 0.1f, s.prop, p, s);
    if (Has(s.word, {"shade"}) || s.hat == "hood") Hat(c, F, 0, 0.55f, 0.36f, "hood", p);
}

// Scarecrow, engine and oracle have layouts of their own and return. All other words share one
// body of blocks, whose size, material and trimmings depend on word and flags.
inline void Construct(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    // Metal overrides the palette with a brass tone, and shades of this one colour give the blocks
    // their depth, so a change here recolours the whole body.
    const Color stone = s.metal ? Color(0.78f, 0.62f, 0.3f) : p.main;
    if (w == "scarecrow") {
        c.Line(F.X(0), F.Y(-0.95f), F.X(0), F.Y(0.9f), F.L(0.05f), Color(0.45f, 0.3f, 0.18f));
        c.Line(F.X(-0.75f), F.Y(0.35f), F.X(0.75f), F.Y(0.35f), F.L(0.04f), Color(0.45f, 0.3f, 0.18f));
        c.Polygon({F.P(-0.3f, 0.45f), F.P(0.3f, 0.45f), F.P(0.4f, -0.4f), F.P(-0.4f, -0.4f)}, Color(0.55f, 0.3f, 0.3f));
        for (int i = 0; i < 5; ++i) c.Line(F.X(-0.3f + 0.15f * static_cast<float>(i)), F.Y(-0.35f), F.X(-0.35f + 0.17f * static_cast<float>(i)), F.Y(-0.6f), F.L(0.02f), Color(0.9f, 0.78f, 0.4f));
        for (int side = -1; side <= 1; side += 2) for (int i = 0; i < 3; ++i) c.Line(F.X(0.72f * static_cast<float>(side)), F.Y(0.35f), F.X((0.82f + 0.04f * static_cast<float>(i)) * static_cast<float>(side)), F.Y(0.2f + 0.08f * static_cast<float>(i)), F.L(0.018f), Color(0.9f, 0.78f, 0.4f));
        c.Disc(F.X(0), F.Y(0.7f), F.L(0.22f), Color(0.9f, 0.8f, 0.55f));
        c.Line(F.X(-0.05f), F.Y(0.62f), F.X(0.1f), F.Y(0.6f), F.L(0.015f), Color(0.3f, 0.2f, 0.15f));
        Eye(c, F, -0.06f, 0.72f, 0.04f, s, p);
        Eye(c, F, 0.08f, 0.72f, 0.04f, s, p);
        Hat(c, F, 0, 0.7f, 0.22f, "straw", p);
        return;
    }
    if (w == "engine") {
        c.Rect(F.X(-0.7f), F.Y(-0.85f), F.X(0.7f), F.Y(0.2f), Color(0.6f, 0.45f, 0.25f), F.L(0.08f));
        c.Ellipse(F.X(0), F.Y(0.2f), F.L(0.7f), F.L(0.18f), Color(0.7f, 0.55f, 0.3f));
        c.Rect(F.X(0.3f), F.Y(0.2f), F.X(0.5f), F.Y(0.9f), Color(0.4f, 0.32f, 0.25f));
        for (int i = 0; i < 3; ++i) c.Disc(F.X(0.4f + 0.1f * static_cast<float>(i)), F.Y(1.0f + 0.15f * static_cast<float>(i)), F.L(0.08f + 0.04f * static_cast<float>(i)), Color(0.9f, 0.9f, 0.95f, 0.6f));
        Gear(c, F.X(-0.3f), F.Y(-0.3f), F.L(0.3f), 10, Color(0.85f, 0.7f, 0.35f), Color(0.4f, 0.3f, 0.2f));
        Gear(c, F.X(0.25f), F.Y(-0.5f), F.L(0.2f), 8, Color(0.75f, 0.75f, 0.8f), Color(0.4f, 0.3f, 0.2f));
        c.Glow(F.X(0.0f), F.Y(0.0f), F.L(0.4f), Color(1.0f, 0.6f, 0.2f, 0.6f));
        return;
    }
    if (w == "oracle") {
        c.Rect(F.X(-0.4f), F.Y(-0.85f), F.X(0.4f), F.Y(0.1f), Color(0.45f, 0.3f, 0.2f), F.L(0.05f));
        c.Disc(F.X(0), F.Y(0.5f), F.L(0.45f), Color(0.8f, 0.65f, 0.3f));
        c.Disc(F.X(0), F.Y(0.5f), F.L(0.37f), Color(0.97f, 0.94f, 0.85f));
        for (int i = 0; i < 12; ++i) {
            // Twelve marks at steps of a twelfth of a turn make the dial.
            const float a = 0.5236f * static_cast<float>(i);
            c.Disc(F.X(0.3f * std::cos(a)), F.Y(0.5f + 0.3f * std::sin(a)), F.L(0.025f), Color(0.2f, 0.15f, 0.1f));
        }
        c.Line(F.X(0), F.Y(0.5f), F.X(0.18f), F.Y(0.62f), F.L(0.02f), Color(0.2f, 0.15f, 0.1f));
        c.Line(F.X(0), F.Y(0.5f), F.X(-0.05f), F.Y(0.75f), F.L(0.015f), Color(0.2f, 0.15f, 0.1f));
        c.Disc(F.X(0), F.Y(-0.35f), F.L(0.12f), Color(0.9f, 0.75f, 0.35f));
        Subject z = s;
        z.sleepy = true;
        for (int i = 0; i < 3; ++i) c.Line(F.X(0.45f + 0.15f * static_cast<float>(i)), F.Y(0.95f + 0.15f * static_cast<float>(i)), F.X(0.55f + 0.15f * static_cast<float>(i)), F.Y(0.95f + 0.15f * static_cast<float>(i)), F.L(0.015f), Color(1, 1, 1, 0.9f));
        return;
    }
    const bool small = w == "gremlin" || w == "imp";
    const bool huge = w == "colossus";
    const float k = small ? 0.65f : huge ? 1.2f : 1.0f;
    // Gremlins and imps shrink to 0.65, which alone would lift their feet to -0.55. Lowering the
    // centre by 0.3 brings them back to about -0.85, level with the larger ones.
    const Frame G{F.cx, F.cy - (small ? F.L(0.3f) : 0.0f), F.u * k, F.f};
    // legs, body, arms, head: blocks
    c.Rect(G.X(-0.35f), G.Y(-0.85f), G.X(-0.1f), G.Y(-0.2f), Shade(stone, -0.2f), G.L(0.04f));
    c.Rect(G.X(0.1f), G.Y(-0.85f), G.X(0.35f), G.Y(-0.2f), Shade(stone, -0.1f), G.L(0.04f));
    c.Rect(G.X(-0.5f), G.Y(-0.3f), G.X(0.5f), G.Y(0.45f), stone, G.L(0.08f));
    c.Rect(G.X(-0.75f), G.Y(-0.25f), G.X(-0.52f), G.Y(0.4f), Shade(stone, -0.25f), G.L(0.06f));
    c.Rect(G.X(0.52f), G.Y(-0.25f), G.X(0.75f), G.Y(0.4f), Shade(stone, -0.15f), G.L(0.06f));
    c.Rect(G.X(-0.28f), G.Y(0.47f), G.X(0.28f), G.Y(0.9f), Shade(stone, 0.1f), G.L(0.06f));
    if (small) {
        for (int side = -1; side <= 1; side += 2)
            c.Polygon({G.P(0.25f * static_cast<float>(side), 0.85f), G.P(0.25f * static_cast<float>(side), 0.6f), G.P(0.65f * static_cast<float>(side), 0.95f)}, Shade(stone, 0.1f));
        if (w == "imp") c.Glow(G.X(0), G.Y(0), G.L(0.9f), Color(1.0f, 0.5f, 0.15f, 0.7f));
    }
    // Machines and the colossus get rivets and a gear, the others random cracks. Only the cracks
    // use r, so the two kinds leave the random sequence at different places.
    if (s.metal || huge || w == "automaton" || w == "colossus") {
        for (int i = 0; i < 4; ++i) c.Disc(G.X(-0.38f + 0.25f * static_cast<float>(i)), G.Y(0.36f), G.L(0.03f), Shade(stone, 0.4f));
        Gear(c, G.X(0), G.Y(0.1f), G.L(0.18f), 8, Shade(stone, 0.3f), Shade(stone, -0.4f));
    } else {
        for (int i = 0; i < 5; ++i) c.Line(G.X(r.Range(-0.4f, 0.4f)), G.Y(r.Range(-0.2f, 0.4f)), G.X(r.Range(-0.4f, 0.4f)), G.Y(r.Range(-0.2f, 0.4f)), G.L(0.012f), Shade(stone, -0.35f));
    }
    if (s.moss) for (int i = 0; i < 8; ++i) c.Disc(G.X(r.Range(-0.5f, 0.5f)), G.Y(r.Range(0.0f, 0.9f)), G.L(r.Range(0.05f, 0.1f)), Color(0.35f, 0.6f, 0.25f));
    if (s.crystal) for (int i = 0; i < 4; ++i) { const float x = -0.3f + 0.2f * static_cast<float>(i); c.Polygon({G.P(x - 0.06f, 0.4f), G.P(x + 0.06f, 0.4f), G.P(x, 0.62f + 0.05f * static_cast<float>(i % 2))}, Color(0.75f, 0.55f, 0.95f)); }
    // The eyes are lit rectangles instead of calls to Eye, so sleepy and ghost do not alter them.
    // Warm light stands for fire and for the imp, cold light for the rest.
    const Color eyes = s.fire || w == "imp" ? Color(1.0f, 0.6f, 0.2f) : Color(0.5f, 0.95f, 1.0f);
    c.Glow(G.X(0.1f), G.Y(0.72f), G.L(0.25f), Alpha(eyes, 0.8f));
    c.Rect(G.X(-0.16f), G.Y(0.68f), G.X(-0.04f), G.Y(0.76f), eyes);
    c.Rect(G.X(0.06f), G.Y(0.68f), G.X(0.18f), G.Y(0.76f), eyes);
    // Named directly, so the automaton holds a sword even when the name's own prop is a different
    // one or empty.
    if (w == "automaton") Prop(c, G, 0.7f, 0.0f, "sword", p, s);
}

// Oak, sunflower and mushrooms return from their own branches; the vine and the creeper share the
// tangle at the end. Fruit, petals and stalks have fixed colours, and the palette shows mainly in
// leaves and caps.
inline void Plant(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    // Metal turns the foliage to copper, and this affects the oak and the tangled plants, the two
    // layouts that use leaf.
    const Color bark(0.42f, 0.28f, 0.18f), leaf = s.metal ? Color(0.8f, 0.5f, 0.28f) : p.main;
    if (w == "oak") {
        c.Taper(F.X(0), F.Y(-0.95f), F.X(0.05f), F.Y(0.2f), F.L(0.25f), F.L(0.15f), bark);
        for (int i = 0; i < 9; ++i) c.Disc(F.X(r.Range(-0.8f, 0.8f)), F.Y(r.Range(0.25f, 0.95f)), F.L(r.Range(0.3f, 0.45f)), Shade(leaf, r.Range(-0.2f, 0.15f)));
        Eye(c, F, -0.08f, -0.35f, 0.07f, s, p);
        Eye(c, F, 0.12f, -0.35f, 0.07f, s, p);
        c.Ellipse(F.X(0.02f), F.Y(-0.58f), F.L(0.1f), F.L(0.04f), Color(0.2f, 0.12f, 0.08f));
        return;
    }
    if (w == "sunflower") {
        for (int i = -1; i <= 1; ++i) {
            // The comparison counts as 1 for the middle flower, which stands 0.2 higher than its
            // neighbours: 0.55 against 0.35.
            const float x = 0.65f * static_cast<float>(i), top = 0.35f + 0.2f * static_cast<float>(i == 0);
            c.Line(F.X(x), F.Y(-0.95f), F.X(x), F.Y(top), F.L(0.05f), Color(0.3f, 0.55f, 0.25f));
            c.Ellipse(F.X(x + 0.15f), F.Y(top - 0.5f), F.L(0.18f), F.L(0.07f), Color(0.3f, 0.6f, 0.25f), 0.4f);
            for (int k = 0; k < 12; ++k) {
                const float a = 0.5236f * static_cast<float>(k);
                // Each petal is turned by the same angle that places it on the ring, so that it
                // points away from the centre.
                c.Ellipse(F.X(x + 0.25f * std::cos(a)), F.Y(top + 0.25f * std::sin(a)), F.L(0.12f), F.L(0.05f), Color(0.98f, 0.8f, 0.15f), a);
            }
            c.Disc(F.X(x), F.Y(top), F.L(0.17f), Color(0.45f, 0.28f, 0.12f));
            c.Ellipse(F.X(x), F.Y(top - 0.06f), F.L(0.06f), F.L(0.04f), Color(0.2f, 0.1f, 0.05f));
        }
        return;
    }
    if (w == "glowcap" || w == "cluster") {
        for (int i = 0; i < 5; ++i) {
            // Neighbouring stalks are 0.4 apart and shift by at most 0.1 each, so they keep their
            // order from left to right. Cap width and height are drawn independently, which mixes
            // tall thin and short broad ones.
            const float x = -0.8f + 0.4f * static_cast<float>(i) + r.Range(-0.1f, 0.1f), h = r.Range(0.2f, 0.9f), cap = r.Range(0.25f, 0.4f);
            c.Line(F.X(x), F.Y(-0.9f), F.X(x), F.Y(-0.9f + h), F.L(0.06f), Color(0.92f, 0.9f, 0.8f));
            c.Glow(F.X(x), F.Y(-0.9f + h), F.L(cap * 2), Alpha(p.light, 0.7f));
            c.Ellipse(F.X(x), F.Y(-0.9f + h + 0.05f), F.L(cap), F.L(cap * 0.55f), p.main);
            for (int k = 0; k < 3; ++k) c.Disc(F.X(x + r.Range(-cap * 0.6f, cap * 0.6f)), F.Y(-0.9f + h + 0.12f), F.L(0.03f), Color(1, 1, 0.9f));
        }
        return;
    }
    // vines and creepers: tangled stems with leaves (and eyes, for the creeper)
    for (int k = 0; k < 4; ++k) {
        float x = r.Range(-0.6f, 0.6f), y = -0.95f;
        for (int i = 0; i < 30; ++i) {
            // Each stem climbs 30 steps of 0.065, from -0.95 to 1.0, and wanders sideways by a
            // small random amount at each. Later stems cross over earlier ones, which makes the
            // tangle.
            const float nx = x + r.Range(-0.08f, 0.08f), ny = y + 0.065f;
            c.Line(F.X(x), F.Y(y), F.X(nx), F.Y(ny), F.L(w == "creeper" ? 0.07f : 0.04f), w == "creeper" ? bark : Shade(leaf, -0.3f));
            if (i % 4 == 2) c.Ellipse(F.X(nx + 0.08f), F.Y(ny), F.L(0.12f), F.L(0.06f), leaf, r.Range(-0.7f, 0.7f));
            x = nx, y = ny;
        }
    }
    // Drawn after all the stems, so that no branch runs across the eyes.
    if (w == "creeper") {
        Eye(c, F, -0.1f, 0.1f, 0.09f, s, p);
        Eye(c, F, 0.15f, 0.12f, 0.09f, s, p);
    }
}

// Things without a face or a facing side. Bell, lantern, kite and crown return from their
// branches, and any other word is painted as the portrait. Only a ghostly crown draws from r, for
// its bubbles.
inline void Object(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    const std::string& w = s.word;
    const Color gold(0.98f, 0.8f, 0.25f);
    if (w == "bell") {
        c.Glow(F.X(0), F.Y(0), F.L(1.3f), Alpha(p.light, 0.5f));
        c.Rect(F.X(-0.7f), F.Y(0.85f), F.X(0.7f), F.Y(0.95f), Color(0.45f, 0.3f, 0.2f));
        c.Polygon({F.P(-0.25f, 0.7f), F.P(0.25f, 0.7f), F.P(0.6f, -0.5f), F.P(-0.6f, -0.5f)}, s.frost ? Color(0.75f, 0.88f, 0.98f) : gold);
        c.Ellipse(F.X(0), F.Y(-0.5f), F.L(0.62f), F.L(0.12f), Shade(s.frost ? Color(0.75f, 0.88f, 0.98f) : gold, -0.2f));
        c.Disc(F.X(0), F.Y(-0.62f), F.L(0.12f), Shade(gold, -0.45f));
        c.Line(F.X(-0.15f), F.Y(0.5f), F.X(-0.35f), F.Y(-0.35f), F.L(0.04f), Alpha(Color(1, 1, 1), 0.5f));
        return;
    }
    if (w == "lantern") {
        c.Glow(F.X(0), F.Y(0.0f), F.L(1.4f), Color(1.0f, 0.8f, 0.4f, 0.9f));
        c.Line(F.X(0), F.Y(1.0f), F.X(0), F.Y(0.6f), F.L(0.02f), Color(0.2f, 0.15f, 0.15f));
        c.Ellipse(F.X(0), F.Y(0.0f), F.L(0.45f), F.L(0.6f), Color(0.95f, 0.35f, 0.25f));
        for (int i = -1; i <= 1; ++i) c.Line(F.X(0.25f * static_cast<float>(i)), F.Y(0.55f), F.X(0.3f * static_cast<float>(i)), F.Y(-0.55f), F.L(0.015f), Color(0.6f, 0.2f, 0.15f));
        c.Ellipse(F.X(-0.12f), F.Y(0.15f), F.L(0.12f), F.L(0.25f), Color(1.0f, 0.75f, 0.55f, 0.7f));
        c.Rect(F.X(-0.2f), F.Y(0.55f), F.X(0.2f), F.Y(0.65f), gold);
        c.Rect(F.X(-0.2f), F.Y(-0.65f), F.X(0.2f), F.Y(-0.55f), gold);
        c.Line(F.X(0), F.Y(-0.65f), F.X(0), F.Y(-0.95f), F.L(0.03f), gold);
        return;
    }
    if (w == "kite") {
        c.Line(F.X(-1.0f), F.Y(-0.9f), F.X(0), F.Y(-0.2f), F.L(0.01f), Color(0.95f, 0.95f, 0.95f));
        // The whole kite in the main colour, then two opposite quarters in light and dark on top,
        // so two quarters keep the main colour.
        c.Polygon({F.P(0, 0.95f), F.P(0.55f, 0.2f), F.P(0, -0.3f), F.P(-0.55f, 0.2f)}, p.main);
        c.Polygon({F.P(0, 0.95f), F.P(0.55f, 0.2f), F.P(0, 0.2f)}, p.light);
        c.Polygon({F.P(0, -0.3f), F.P(-0.55f, 0.2f), F.P(0, 0.2f)}, p.dark);
        for (int i = 0; i < 14; ++i) {
            const float t = static_cast<float>(i) / 13.0f;
            c.Disc(F.X(-0.1f - 0.9f * t), F.Y(-0.3f - 0.15f * std::sin(t * 6)), F.L(0.04f), i % 2 ? gold : Color(1.0f, 0.5f, 0.3f));
        }
        if (s.stars) c.Glow(F.X(-0.8f), F.Y(-0.4f), F.L(0.5f), Color(1.0f, 0.9f, 0.6f, 0.8f));
        return;
    }
    if (w == "crown") {
        c.Glow(F.X(0), F.Y(0), F.L(1.2f), Alpha(p.light, 0.6f));
        // The ghost flag, which "drowned" and "hollow" also set, turns the gold pale green and
        // adds the bubbles further down.
        c.Polygon({F.P(-0.7f, -0.4f), F.P(0.7f, -0.4f), F.P(0.8f, 0.5f), F.P(0.4f, 0.1f), F.P(0, 0.7f), F.P(-0.4f, 0.1f), F.P(-0.8f, 0.5f)}, s.ghost ? Color(0.6f, 0.75f, 0.7f) : gold);
        c.Rect(F.X(-0.7f), F.Y(-0.55f), F.X(0.7f), F.Y(-0.35f), Shade(gold, -0.25f));
        for (int i = -1; i <= 1; ++i) c.Disc(F.X(0.4f * static_cast<float>(i)), F.Y(-0.45f), F.L(0.08f), i == 0 ? Color(0.2f, 0.7f, 0.5f) : Color(0.8f, 0.15f, 0.3f));
        if (s.ghost) for (int i = 0; i < 12; ++i) c.Ring(F.X(r.Range(-1.2f, 1.2f)), F.Y(r.Range(-0.8f, 1.0f)), F.L(r.Range(0.03f, 0.07f)), F.L(0.015f), Color(0.85f, 1.0f, 1.0f, 0.7f));
        return;
    }
    // the weeping portrait
    c.Rect(F.X(-0.6f), F.Y(-0.8f), F.X(0.6f), F.Y(0.85f), gold, F.L(0.05f));
    c.Rect(F.X(-0.48f), F.Y(-0.68f), F.X(0.48f), F.Y(0.73f), Color(0.25f, 0.3f, 0.35f));
    c.Polygon({F.P(-0.3f, -0.68f), F.P(0.3f, -0.68f), F.P(0.2f, -0.1f), F.P(-0.2f, -0.1f)}, p.dark);
    c.Disc(F.X(0), F.Y(0.2f), F.L(0.25f), Color(0.9f, 0.82f, 0.72f));
    c.Ellipse(F.X(-0.08f), F.Y(0.23f), F.L(0.04f), F.L(0.05f), Color(0.15f, 0.15f, 0.2f));
    c.Ellipse(F.X(0.08f), F.Y(0.23f), F.L(0.04f), F.L(0.05f), Color(0.15f, 0.15f, 0.2f));
    c.Line(F.X(-0.08f), F.Y(0.18f), F.X(-0.1f), F.Y(-0.05f), F.L(0.02f), Color(0.6f, 0.85f, 1.0f));
    c.Line(F.X(0.08f), F.Y(0.18f), F.X(0.1f), F.Y(-0.08f), F.L(0.02f), Color(0.6f, 0.85f, 1.0f));
}

// Two overlapping mounds in one colour merge into a single body, random patches and hanging
// strands break up its outline, and the glow is laid under the two lit eyes. The eyes do not go
// through Eye, so no flag of the subject has any effect.
inline void Blob(Canvas& c, const Frame& F, const Subject& s, const Palette& p, Rng& r) {
    c.Ellipse(F.X(0), F.Y(-0.3f), F.L(0.9f), F.L(0.65f), p.main);
    c.Ellipse(F.X(-0.1f), F.Y(0.1f), F.L(0.6f), F.L(0.45f), p.main);
    for (int i = 0; i < 10; ++i) c.Disc(F.X(r.Range(-0.8f, 0.8f)), F.Y(r.Range(-0.6f, 0.3f)), F.L(r.Range(0.06f, 0.14f)), Color(0.3f, 0.5f, 0.25f, 0.9f));
    for (int i = 0; i < 6; ++i) c.Line(F.X(-0.6f + 0.24f * static_cast<float>(i)), F.Y(-0.2f), F.X(-0.62f + 0.24f * static_cast<float>(i)), F.Y(-0.9f), F.L(0.03f), Shade(p.main, -0.3f));
    c.Glow(F.X(0.2f), F.Y(0.15f), F.L(0.45f), Color(1.0f, 0.9f, 0.3f, 0.7f));
    c.Disc(F.X(0.05f), F.Y(0.15f), F.L(0.07f), Color(1.0f, 0.95f, 0.4f));
    c.Disc(F.X(0.32f), F.Y(0.17f), F.L(0.07f), Color(1.0f, 0.95f, 0.4f));
    (void)s;
}

inline void Fireball(Canvas& c, const Frame& F, const Subject& s, const Palette& p) {
    for (int i = 0; i < 16; ++i) {
        const float t = static_cast<float>(i) / 15.0f;
        c.Disc(F.X(-1.3f + 1.3f * t), F.Y(0.9f - 0.9f * t), F.L(0.05f + 0.3f * t), Mix(Color(1.0f, 0.3f, 0.1f, 0.5f), Color(1.0f, 0.85f, 0.4f, 0.9f), t));
    }
    c.Glow(F.X(0), F.Y(0), F.L(1.1f), Color(1.0f, 0.7f, 0.3f, 0.9f));
    c.Disc(F.X(0), F.Y(0), F.L(0.38f), Color(1.0f, 0.92f, 0.6f));
    Eye(c, F, -0.1f, 0.05f, 0.06f, s, p);
    Eye(c, F, 0.12f, 0.05f, 0.06f, s, p);
}

// ---- the whole picture ----

struct CardArtInput {
    // id is mixed into the seed, so that cards sharing a seed still differ. colour is clamped to 0
    // to 4, and a set outside 0 to 7 is painted as the caves. rarity is used as a number for the
    // halo and compared with 2 for the rays.
    int id = 0, colour = 0, rarity = 0, set = 0;
    std::string name;
    // Equal seed and id restart the same random sequence, so keeping both fixed is what makes a
    // picture repeatable.
    std::uint32_t seed = 1;
};

// 480 x 330, to be halved: the scene, the rarity's halo, the subject with its outline, and the
// card's weather (snow, embers, sea spray) over it.
inline Canvas PaintCardArt(const CardArtInput& in) {
    // The only generator of the picture. It serves in turn the background, the rays, the palette,
    // the pose, the subject and the weather, so an additional draw in an early step changes all
    // the later ones.
    Rng r{Hash(in.seed, static_cast<std::uint32_t>(in.id) + 1u)};
    Canvas c(480, 330);
    Background(c, in.set, in.colour, r);
    const Subject s = Classify(in.name);
    const Color hue = CardHue(in.colour);
    // The halo of the card's colour behind the subject, brighter with rarity.
    c.Glow(240, 160, 150 + 30.0f * static_cast<float>(in.rarity), Alpha(Mix(hue, Color(1, 1, 1), 0.35f), 0.35f + 0.2f * static_cast<float>(in.rarity)));
    if (in.rarity == 2)
        for (int i = 0; i < 12; ++i) {
            // Rays are a twelfth of a turn, about 0.52 radians, apart and shift by up to 0.3, so
            // they look uneven without ever changing places.
            const float a = 6.2832f * static_cast<float>(i) / 12.0f + r.Range(0, 0.3f);
            c.Line(240, 160, 240 + 260 * std::cos(a), 160 + 260 * std::sin(a), 6, Alpha(Mix(hue, Color(1, 1, 1), 0.6f), 0.18f));
        }

    Palette p;
    // Creatures and materials listed in Natural keep their own colour. Otherwise figures, spirits,
    // serpents and blobs take the card's hue muted with grey, less so for the nearly black colour
    // 4, and the remaining kinds take the pure hue.
    const Color base = Natural(s.word, s.kind == Kind::Figure || s.kind == Kind::Spirit || s.kind == Kind::Serpent || s.kind == Kind::Blob
                                           ? Mix(hue, Color(0.5f, 0.5f, 0.5f), in.colour == 4 ? 0.1f : 0.2f)
                                           : hue);
    // Metal is tested before frost, so a frosty machine is tinted as metal here and shows its
    // frost through the weather. The lines that follow build on or replace this result in order:
    // ghost and bone blend in, paper overrides them, and figures of colour 4 end up dark whatever
    // came before.
    p.main = s.metal ? Mix(base, Color(0.8f, 0.65f, 0.35f), 0.6f) : s.frost ? Mix(base, Color(0.85f, 0.93f, 1.0f), 0.35f) : base;
    if (s.ghost) p.main = Mix(p.main, Color(0.7f, 0.95f, 0.9f), 0.55f);
    if (s.bone) p.main = Mix(p.main, Color(0.9f, 0.88f, 0.8f), 0.5f);
    if (s.paper) p.main = Color(0.97f, 0.96f, 0.93f);
    if (in.colour == 4 && s.kind == Kind::Figure) p.main = Color(0.2f, 0.2f, 0.26f);
    // Both shades have to be taken after the last change to main, or folds and bellies would keep
    // a colour that the subject no longer has.
    p.dark = Shade(p.main, -0.35f);
    p.light = Shade(p.main, 0.35f);
    // Colour 2 has a fixed red accent and draws nothing from r; the other colours use one value
    // for a random hue pulled towards the card's own.
    p.accent = in.colour == 2 ? Color(0.85f, 0.25f, 0.2f) : Mix(Color::HSVToRGB(r.Next(), 0.7f, 0.95f), hue, 0.3f);
    static const Color skins[] = {Color(0.98f, 0.84f, 0.72f), Color(0.9f, 0.7f, 0.52f), Color(0.7f, 0.5f, 0.35f), Color(0.48f, 0.33f, 0.23f),
                                  Color(0.95f, 0.78f, 0.6f)};
    // The number passed to Int has to match the length of skins. Ghosts, bones and metal have a
    // skin of their own and take no random value.
    p.skin = s.ghost ? Color(0.8f, 0.97f, 0.95f) : s.bone ? Color(0.95f, 0.93f, 0.86f) : s.metal ? Color(0.85f, 0.7f, 0.4f) : skins[r.Int(5)];
    p.eye = Color(0.12f, 0.1f, 0.12f);

    // The subject gets a canvas of its own so that Outlined can trace its silhouette alone,
    // without the scene behind it. It has to have the same size as the picture for the two to line
    // up.
    Canvas layer(480, 330);
    const float facing = r.Next() < 0.5f ? 1.0f : -1.0f;
    // 118 pixels to the unit puts feet at -0.9 about 106 pixels below the centre, near y = 59. The
    // small shifts keep cards from sharing the exact same spot.
    const Frame F{240 + r.Range(-20, 20), 165 + r.Range(-6, 6), 118, facing};
    switch (s.kind) {
        case Kind::Beast: Beast(layer, F, s, p, r); break;
        case Kind::Bird: Bird(layer, F, s, p, r); break;
        case Kind::Insect: Insect(layer, F, s, p, r); break;
        case Kind::Serpent: Serpent(layer, F, s, p, r); break;
        case Kind::Octopus: Octopus(layer, F, s, p); break;
        case Kind::Crab: Crab(layer, F, s, p); break;
        case Kind::Spirit: Spirit(layer, F, s, p, r); break;
        case Kind::Construct: Construct(layer, F, s, p, r); break;
        case Kind::Plant: Plant(layer, F, s, p, r); break;
        case Kind::Object: Object(layer, F, s, p, r); break;
        case Kind::Blob: Blob(layer, F, s, p, r); break;
        case Kind::Fireball: Fireball(layer, F, s, p); break;
        case Kind::Figure:
            if (s.word == "choir" || s.word == "troupe") {
                for (int i = -1; i <= 1; ++i) {
                    // Three figures at 0.8 size, 110 pixels apart. The outer two stand 12 pixels
                    // lower and face outwards, since i itself serves as their facing, and the
                    // middle one faces right. The facing drawn for F is not used here. All share
                    // subject and palette, but r moves on between them, so their hair can differ.
                    const Frame G{F.cx + static_cast<float>(i) * 110.0f, F.cy - (i == 0 ? 0.0f : 12.0f), F.u * 0.8f, static_cast<float>(i == 0 ? 1 : i)};
                    Figure(layer, G, s, p, r);
                }
            } else {
                Figure(layer, F, s, p, r, s.word == "child");
            }
            break;
    }
    // Spirits and anything flagged as a ghost are outlined in pale light and laid first on an
    // empty canvas at 0.82 strength, so the outline fades together with the body. All other
    // subjects get a thicker dark outline at full strength.
    if (s.ghost || s.kind == Kind::Spirit) {
        Canvas faded(480, 330);
        faded.Over(layer.Outlined(3.0f, Color(0.85f, 1.0f, 1.0f, 0.7f)), 0.82f);
        c.Over(faded);
    } else {
        c.Over(layer.Outlined(4.0f, Color(0.08f, 0.06f, 0.08f, 0.95f)));
    }
    // What the name says about the air.
    if (s.frost) for (int i = 0; i < 30; ++i) c.Disc(r.Range(0, 480), r.Range(0, 330), r.Range(1.5f, 3.5f), Color(1, 1, 1, 0.9f));
    if (s.fire) for (int i = 0; i < 24; ++i) c.Disc(r.Range(0, 480), r.Range(0, 330), r.Range(1.5f, 3.0f), Color(1.0f, 0.65f, 0.2f, 0.9f));
    if (s.stars) Stars(c, r, 18, 0, Color(1, 0.97f, 0.8f));
    // Four rows of spray near the bottom edge, between 6 and 40 pixels up, each with its own
    // height and starting point so that the dashes do not form columns.
    if (s.sea) for (int i = 0; i < 4; ++i) { const float y = r.Range(6, 40); for (float x = r.Range(0, 40); x < 480; x += 70) c.Line(x, y, x + 30, y + 4, 2, Color(0.9f, 0.97f, 1.0f, 0.7f)); }
    if (s.crystal) for (int i = 0; i < 10; ++i) { const float x = r.Range(0, 480), y = r.Range(0, 330); c.Line(x - 6, y, x + 6, y, 1, Color(1, 1, 1, 0.9f)); c.Line(x, y - 6, x, y + 6, 1, Color(1, 1, 1, 0.9f)); }
    return c;
}

}  // namespace cardart
