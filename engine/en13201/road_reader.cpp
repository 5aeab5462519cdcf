// The road file: reading it into a Road, and writing one back.

#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "road.h"

namespace engine::en13201 {

namespace {

// Turns the text of a road file into a checked Road and writes a Road back as such text.
// ReadRoadText splits the text into key and value entries with their line numbers, stopping at the
// first malformed line, unknown key or repeated key. Once each name in kKeys has an entry, it
// passes them to ReadValues through a Fields; that order matters, because Fields looks entries up
// with at(), which throws for an absent key. ReadValues fills the Road key by key, and Fields
// remembers the key of the last problem so that ReadRoadText can report it beside the message.
constexpr std::array<std::string_view, 14> kKeys{
    "standard", "class",  "lanes",  "lane_width", "verge",   "surface", "arrangement",
    "spacing",  "height", "overhang", "tilt",     "itable",  "flux",    "maintenance_factor"};

constexpr int kMaxLanes = 20;

// What each key takes, as the messages say it.
struct KeyRangeText {
    std::string_view Key;
    std::string_view Range;
};
// These texts are only shown, not evaluated: the checks stand in ReadValues, ReadSpacing and
// ParseClassName, so a bound such as kMaxLanes has to be changed in both places.
constexpr std::array<KeyRangeText, 14> kRanges{{
    {"standard", "EN 13201"},
    {"class", "M1-M6, C0-C5, P1-P6"},
    {"lanes", "a whole number from 1 to 20"},
    {"lane_width", "above 0 m"},
    {"verge", "0 m or more"},
    {"surface", "R1-R4"},
    {"arrangement", "single-left, single-right, opposite, staggered"},
    {"spacing", "above 0 m"},
    {"height", "above 1.5 m (the observer's eye)"},
    {"overhang", "a number of m"},
    {"tilt", "above -90 and below 90 degrees"},
    {"itable", "the name of an I-table file"},
    {"flux", "above 0 klm"},
    {"maintenance_factor", "above 0 and at most 1"},
}};

// The copy into a std::string lets callers join it to a literal with +, which a string_view does
// not offer.
std::string Range(const char* key)
{
    return std::string(KeyRange(key));
}

std::string_view Trim(std::string_view text)
{
    // A carriage return counts as blank, so lines ending in CR LF read like those ending in LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> NumberOf(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success even when it stops early, so the end is compared too: "3.5 m"
    // gives nothing. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Entry {
    std::string Value;
    int Line = 0;
};

class Fields {
public:
    explicit Fields(std::map<std::string, Entry> entries) : entries_(std::move(entries)) { }

    const std::string& Text(const char* key) const { return entries_.at(key).Value; }

    // The error for `key`: its name, the problem, the line it is on.
    std::string Problem(const char* key, const std::string& what) const
    {
        // key_ is mutable so that a const Fields can still note which key failed; building a
        // message therefore has this side effect, which ReadRoadText relies on.
        key_ = key;
        const Entry& entry = entries_.at(key);
        return std::string(key) + ": \"" + entry.Value + "\" " + what + " (line " + std::to_string(entry.Line) + ")";
    }

    // A number of `key` for which `valid` holds; `range` says what that is.
    bool Number(const char* key, double& out, bool (*valid)(double), std::string& error) const
    {
        const std::optional<double> value = NumberOf(Text(key));
        if (!value) {
            error = Problem(key, "is not a number");
            return false;
        }
        if (!valid(*value)) {
            error = Problem(key, "is out of range: " + Range(key));
            return false;
        }
        // Only a checked number reaches `out`; after a failure the caller's variable keeps its
        // earlier value.
        out = *value;
        return true;
    }

    // The key of the last problem.
    const std::string& Key() const { return key_; }

private:
    std::map<std::string, Entry> entries_;
    mutable std::string key_;
};

// The slash decides the form: "30" gives { 30, 30, 0 } and "20-40/5" gives { 20, 40, 5 }. Step 0
// is the mark of a single spacing for RangeSpacings and WriteRoadText, so a written range must
// have a STEP above 0.
bool ReadSpacing(const Fields& fields, SpacingRange& range, std::string& error)
{
    const std::string& text = fields.Text("spacing");
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        const std::optional<double> value = NumberOf(text);
        if (!value) {
            error = fields.Problem("spacing", "is not a number nor FROM-UPTO/STEP");
            return false;
        }
        range = { *value, *value, 0.0 };
    } else {
        const std::string_view ends = std::string_view(text).substr(0, slash);
        // The search starts at the second character so that a minus sign before FROM is not taken
        // for the dash: "-5-10/1" splits into -5 and 10 and is then refused for its range, not as
        // unreadable.
        const auto dash = ends.find('-', 1);
        const std::optional<double> step = NumberOf(Trim(std::string_view(text).substr(slash + 1)));
        std::optional<double> from;
        std::optional<double> upto;
        if (dash != std::string_view::npos) {
            from = NumberOf(Trim(ends.substr(0, dash)));
            upto = NumberOf(Trim(ends.substr(dash + 1)));
        }
        if (!from || !upto || !step) {
            error = fields.Problem("spacing", "is not a number nor FROM-UPTO/STEP");
            return false;
        }
        // The range is stored before it is checked, so after a failure it may hold refused values;
        // callers must go by the result.
        range = { from.value_or(0.0), upto.value_or(0.0), step.value_or(0.0) };
        if (range.Step <= 0.0 || range.Upto < range.From) {
            error = fields.Problem("spacing", "is out of range: STEP above 0, UPTO not below FROM");
            return false;
        }
    }
    // One check serves both forms: UPTO is already known not to lie below FROM.
    if (range.From <= 0.0) {
        error = fields.Problem("spacing", "is out of range: above 0 m");
        return false;
    }
    return true;
}

std::string NumberText(double value)
{
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest text that from_chars reads back as the
    // same double, so 0.1 comes out as "0.1" and nothing is lost in a round trip. It adds no
    // terminating null, hence the end taken from result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The values of the keys, each checked; false with the error naming the first bad one.
bool ReadValues(const Fields& fields, Road& road, std::string& error)
{
    // The value is compared but not stored, since a new Road already holds this text in Standard.
    if (fields.Text("standard") != "EN 13201") {
        error = fields.Problem("standard", "is not EN 13201");
        return false;
    }
    const std::optional<LightingClass> lightingClass = ParseClassName(fields.Text("class"));
    if (!lightingClass) {
        error = fields.Problem("class", "is out of range: " + Range("class"));
        return false;
    }
    road.Class = *lightingClass;

    double lanes = 0.0;
    // Lanes are read as a double, so "2.0" passes and "2.5" fails on the floor test. The bounds
    // are checked before the cast to int, which is therefore exact.
    if (!fields.Number("lanes", lanes, [](double v) { return v == std::floor(v) && v >= 1 && v <= kMaxLanes; }, error))
        return false;
    road.Lanes = static_cast<int>(lanes);
    // The || stops at the first key that fails, so a later key cannot overwrite its error.
    if (!fields.Number("lane_width", road.LaneWidth, [](double v) { return v > 0.0; }, error) ||
        !fields.Number("verge", road.Verge, [](double v) { return v >= 0.0; }, error))
        return false;

    const std::string& surface = fields.Text("surface");
    if (surface.size() != 2 || surface[0] != 'R' || surface[1] < '1' || surface[1] > '4') {
        error = fields.Problem("surface", "is out of range: " + Range("surface"));
        return false;
    }
    road.Surface = surface[1] - '0';

    const std::string& arrangement = fields.Text("arrangement");
    bool arranged = false;
    // Matching against ArrangementName keeps one spelling for reading and writing. A new
    // arrangement must also be added to this list and to its text in kRanges.
    for (Arrangement a : { Arrangement::SingleLeft, Arrangement::SingleRight, Arrangement::Opposite, Arrangement::Staggered })
        if (arrangement == ArrangementName(a)) {
            road.Layout = a;
            arranged = true;
        }
    if (!arranged) {
        error = fields.Problem("arrangement", "is out of range: " + Range("arrangement"));
        return false;
    }

    if (!ReadSpacing(fields, road.Spacing, error))
        return false;
    // The bound 1.5 repeats kEyeHeight of calculation.h: the luminaire has to hang above the
    // observer's eye, and at 1.5 m the distance 2.75 (H - 1.5) used for the glare positions would
    // shrink to 0.
    if (!fields.Number("height", road.Height, [](double v) { return v > 1.5; }, error) ||
        !fields.Number("overhang", road.Overhang, [](double) { return true; }, error) ||
        !fields.Number("tilt", road.Tilt, [](double v) { return v > -90.0 && v < 90.0; }, error))
        return false;

    // The name is kept as written and no file is opened here, so a name that leads nowhere is not
    // noticed by this reader.
    road.ITable = fields.Text("itable");
    if (road.ITable.empty()) {
        error = fields.Problem("itable", "is empty: name an I-table file");
        return false;
    }
    if (!fields.Number("flux", road.Flux, [](double v) { return v > 0.0; }, error) ||
        !fields.Number("maintenance_factor", road.MaintenanceFactor, [](double v) { return v > 0.0 && v <= 1.0; }, error))
        return false;
    return true;
}

}  // namespace

std::string_view KeyRange(std::string_view key)
{
    // The view returned points into a string literal, so it stays valid however long the caller
    // keeps it.
    for (const KeyRangeText& range : kRanges)
        if (range.Key == key)
            return range.Range;
    return {};
}

std::string ClassName(LightingClass lightingClass)
{
    const char letter = lightingClass.Family == ClassFamily::M ? 'M' : lightingClass.Family == ClassFamily::C ? 'C' : 'P';
    // The number is not checked, so ParseClassName reads the name back only for a class within its
    // own ranges.
    return std::string(1, letter) + std::to_string(lightingClass.Number);
}

std::optional<LightingClass> ParseClassName(std::string_view text)
{
    if (text.size() != 2 || text[1] < '0' || text[1] > '9')
        return std::nullopt;
    const int number = text[1] - '0';
    switch (text[0]) {
    case 'M':
        if (number >= 1 && number <= 6)
            return LightingClass { ClassFamily::M, number };
        break;
    case 'C':
        // C classes start at 0, and a digit cannot be below that, so only the upper bound needs a
        // test.
        if (number <= 5)
            return LightingClass { ClassFamily::C, number };
        break;
    case 'P':
        if (number >= 1 && number <= 6)
            return LightingClass { ClassFamily::P, number };
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::string_view ArrangementName(Arrangement arrangement)
{
    switch (arrangement) {
    case Arrangement::SingleLeft:
        return "single-left";
    case Arrangement::SingleRight:
        return "single-right";
    case Arrangement::Opposite:
        return "opposite";
    case Arrangement::Staggered:
        return "staggered";
    }
    return "";
}

std::vector<double> RangeSpacings(const SpacingRange& range)
{
    // Returning here also keeps a Step of 0 out of the division below.
    if (range.Step <= 0.0)
        return { range.From };
    // A whole number of steps, allowing for the decimal steps that binary numbers miss
    // by a hair (0.1 is not exact).
    const auto steps = static_cast<long>(std::floor((range.Upto - range.From) / range.Step + 1e-9));
    std::vector<double> spacings;
    // Each spacing is computed from k instead of adding Step again and again, so rounding errors
    // do not pile up; rounding to nine decimals then removes the remaining hair. 20-30/4 has
    // floor(2.5) = 2 steps and gives 20, 24, 28.
    for (long k = 0; k <= steps; ++k)
        spacings.push_back(std::round((range.From + static_cast<double>(k) * range.Step) * 1e9) / 1e9);
    return spacings;
}

RoadRead ReadRoadText(std::string_view text)
{
    RoadRead read;
    // A UTF-8 byte order mark would otherwise become part of the first line, making its key
    // unknown or hiding its "#".
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    std::map<std::string, Entry> entries;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline leaves `end` at npos; the empty view then ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so the numbers in messages match those of a
        // text editor.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        // A comment is a line of its own: a value may hold "#" (a path).
        if (line.empty() || line.front() == '#')
            continue;
        // The first "=" splits the line, so a value may contain further ones: "itable = a=b" gives
        // "a=b".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            read.Error = "line " + std::to_string(lineNumber) + ": \"" + std::string(line) + "\" is not key = value";
            return read;
        }
        const std::string key(Trim(line.substr(0, equals)));
        const std::string value(Trim(line.substr(equals + 1)));
        bool known = false;
        for (std::string_view k : kKeys)
            known = known || k == key;
        if (!known) {
            read.Error = "unknown key \"" + key + "\" (line " + std::to_string(lineNumber) + ")";
            read.Key = key;
            return read;
        }
        if (const auto seen = entries.find(key); seen != entries.end()) {
            read.Error = "key \"" + key + "\" is given twice (lines " + std::to_string(seen->second.Line) + " and " +
                std::to_string(lineNumber) + ")";
            read.Key = key;
            return read;
        }
        entries[key] = Entry { value, lineNumber };
    }
    // This check is what allows Fields to use at(); of several missing keys, the first in the
    // order of kKeys is reported.
    for (std::string_view key : kKeys)
        if (entries.find(std::string(key)) == entries.end()) {
            read.Error = "missing key \"" + std::string(key) + "\"";
            read.Key = key;
            return read;
        }

    const Fields fields(std::move(entries));
    // On failure read.Value may already hold the keys before the bad one, so it is meaningful only
    // when Ok is true.
    if (!ReadValues(fields, read.Value, read.Error)) {
        read.Key = fields.Key();
        return read;
    }
    read.Ok = true;
    return read;
}

std::string WriteRoadText(const Road& road)
{
    std::string spacing = NumberText(road.Spacing.From);
    // A Step of 0 leaves the single number, so both forms come out as ReadSpacing takes them.
    if (road.Spacing.Step > 0.0)
        spacing += "-" + NumberText(road.Spacing.Upto) + "/" + NumberText(road.Spacing.Step);
    std::string text = "# Lumivia road file\n";
    const auto line = [&text](const char* key, const std::string& value) { text += std::string(key) + " = " + value + "\n"; };
    // The names must match kKeys, and each must be written once, or ReadRoadText refuses the
    // result. The values themselves are not checked here.
    line("standard", road.Standard);
    line("class", ClassName(road.Class));
    line("lanes", std::to_string(road.Lanes));
    line("lane_width", NumberText(road.LaneWidth));
    line("verge", NumberText(road.Verge));
    line("surface", "R" + std::to_string(road.Surface));
    line("arrangement", std::string(ArrangementName(road.Layout)));
    line("spacing", spacing);
    line("height", NumberText(road.Height));
    line("overhang", NumberText(road.Overhang));
    line("tilt", NumberText(road.Tilt));
    line("itable", road.ITable);
    line("flux", NumberText(road.Flux));
    line("maintenance_factor", NumberText(road.MaintenanceFactor));
    return text;
}

}  // namespace engine::en13201
