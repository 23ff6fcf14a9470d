/*
 * Converts between the core's values and the page's JavaScript values for the binding. Replies
 * come in and answers are matched by name, while prompts, print choices, printouts and fill plans
 * go out as plain objects and arrays. Enums cross as strings, found by using the enum's integer
 * value as an index into the name tables. Fields that are missing or null take fallbacks through
 * field(). Record text crosses as bytes taken one per character, widened to UTF-8 on the way out
 * and narrowed back on the way in.
 */
#include "wire.h"

#include <emscripten/bind.h>

#include "data/utf8.h"

namespace hb::web {

namespace {

// A name's position in its table is the value it stands for. answerFrom casts the index to Answer,
// and promptsToJs indexes these tables by the enum's integer, so reordering a table changes what
// crosses the wire.
const char* const kAnswerNames[] = {"Ok", "Cancel", "Yes", "No", "Retry"};
const char* const kButtonNames[] = {"Ok", "OkCancel", "YesNo", "YesNoCancel", "RetryCancel"};
const char* const kIconNames[] = {"None", "Information", "Warning", "Question", "Error"};
const char* const kPromptKinds[] = {"box", "openFile", "saveFile", "saveCsv", "openCsv", "list"};

// Treats an absent property and a null one alike and returns the fallback for both. For example, a
// reply given as {checked: null} reads as checked = false in repliesFrom.
template <class T>
T field(const val& object, const char* name, T fallback) {
    const val v = object[name];
    return v.isUndefined() || v.isNull() ? fallback : v.as<T>();
}

val rowsToJs(const std::vector<std::vector<std::string>>& rows) {
    val out = val::array();
    for (const auto& row : rows) out.call<void>("push", stringsToJs(row));
    return out;
}

}  // namespace

// The bound of 5 matches the size of kAnswerNames. Any name not in the table, including "", comes
// back as Cancel rather than failing.
Answer answerFrom(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kAnswerNames[i]) return static_cast<Answer>(i);
    return Answer::Cancel;
}

// Reads replies as an array-like object through its length. Each entry's answer defaults to "Ok",
// checked defaults to false and choice defaults to 0.
std::vector<Reply> repliesFrom(const val& replies) {
    std::vector<Reply> out;
    const int n = replies["length"].as<int>();
    for (int i = 0; i < n; ++i) {
        const val r = replies[i];
        Reply reply;
        reply.answer = answerFrom(field<std::string>(r, "answer", "Ok"));
        const val path = r["path"];
        // The path is assigned only when the page gives one, so otherwise the reply keeps its
        // default path.
        if (!path.isUndefined() && !path.isNull()) reply.path = path.as<std::string>();
        reply.checked = field<bool>(r, "checked", false);
        reply.choice = field<int>(r, "choice", 0);
        out.push_back(std::move(reply));
    }
    return out;
}

val promptsToJs(const std::vector<Prompt>& prompts) {
    val out = val::array();
    for (const Prompt& p : prompts) {
        val o = val::object();
        o.set("kind", kPromptKinds[static_cast<int>(p.kind)]);
        o.set("text", p.text);
        o.set("buttons", kButtonNames[static_cast<int>(p.buttons)]);
        o.set("icon", kIconNames[static_cast<int>(p.icon)]);
        o.set("detail", p.detail);
        o.set("checkLabel", p.checkLabel);
        o.set("checked", p.checked);
        o.set("defaultNo", p.defaultNo);
        o.set("proposed", p.proposed);
        o.set("headers", stringsToJs(p.headers));
        o.set("rows", rowsToJs(p.rows));
        out.call<void>("push", o);
    }
    return out;
}

val stringsToJs(const std::vector<std::string>& strings) {
    val out = val::array();
    for (const std::string& s : strings) out.call<void>("push", s);
    return out;
}

std::vector<std::uint8_t> bytesFrom(const val& array) {
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

val bytesToJs(std::string_view bytes) {
    const val view(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    // A copy: the view's memory belongs to the string, which goes when this returns.
    return val::global("Uint8Array").new_(view);
}

// Each byte becomes the code point of the same value. Bytes below 0x80 pass through unchanged, and
// the rest become two bytes. For example, 0xE9 gives 0xC0|(0xE9>>6) = 0xC3 followed by
// 0x80|(0xE9&0x3F) = 0xA9, which is U+00E9 in UTF-8.
std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// If the text is not valid UTF-8, decodeUtf8 yields nothing and the whole result is an empty
// string, not a partial one. Each code point up to 0xFF becomes one byte, so U+00E9 gives 0xE9,
// and U+20AC gives '?'.
std::string utf8ToLatin1(std::string_view text) {
    std::string out;
    const auto points = decodeUtf8(text);
    if (!points) return out;
    for (const char32_t c : *points) out += c <= 0xFF ? static_cast<char>(c) : '?';
    return out;
}

// Starts from fallback, so each field the page leaves out keeps its value, and first and last are
// never read from the page. For paper, any value other than "letter", including an absent one,
// selects A4.
PrintChoice printChoiceFrom(const val& choice, const PrintChoice& fallback) {
    PrintChoice c = fallback;
    c.channels = field<bool>(choice, "channels", c.channels);
    c.options = field<bool>(choice, "options", c.options);
    c.local = field<bool>(choice, "local", c.local);
    c.radioInfo = field<bool>(choice, "radioInfo", c.radioInfo);
    c.group = field<int>(choice, "group", c.group);
    c.paper =
        field<std::string>(choice, "paper", "a4") == "letter" ? PaperSize::Letter : PaperSize::A4;
    return c;
}

val printChoiceToJs(const PrintChoice& choice) {
    val o = val::object();
    o.set("channels", choice.channels);
    o.set("options", choice.options);
    o.set("local", choice.local);
    o.set("radioInfo", choice.radioInfo);
    o.set("group", choice.group);
    o.set("first", choice.first);
    o.set("last", choice.last);
    o.set("paper", choice.paper == PaperSize::Letter ? "letter" : "a4");
    return o;
}

// Each missing part of the date takes its own fallback, so a page object with only a year still
// yields a complete Date.
Date dateFrom(const val& date) {
    return {field<int>(date, "year", 2000), field<int>(date, "month", 1),
            field<int>(date, "day", 1)};
}

// Each fact goes out as a two-string array [label, value], not as an object.
val printoutToJs(const Printout& printout) {
    val o = val::object();
    o.set("title", printout.title);
    val facts = val::array();
    for (const PrintFact& f : printout.facts)
        facts.call<void>("push", stringsToJs({f.label, f.value}));
    o.set("facts", facts);
    val tables = val::array();
    for (const PrintTable& t : printout.tables) {
        val table = val::object();
        table.set("title", t.title);
        table.set("notes", stringsToJs(t.notes));
        table.set("header", stringsToJs(t.header));
        table.set("rows", rowsToJs(t.rows));
        table.set("emptyNote", t.emptyNote);
        tables.call<void>("push", table);
    }
    o.set("tables", tables);
    return o;
}

// Every field starts from FillRequest's own default. Switches are read only when the page sends
// the property, and then by index for as many entries as r.switches holds.
FillRequest fillRequestFrom(const val& request) {
    FillRequest r;
    r.first = field<int>(request, "first", r.first);
    r.last = field<int>(request, "last", r.last);
    r.start = field<std::string>(request, "start", r.start);
    r.step = field<std::string>(request, "step", r.step);
    r.txOffset = field<std::string>(request, "txOffset", r.txOffset);
    r.decode = field<int>(request, "decode", r.decode);
    r.encode = field<int>(request, "encode", r.encode);
    r.scan = field<int>(request, "scan", r.scan);
    const val switches = request["switches"];
    if (!switches.isUndefined())
        for (std::size_t i = 0; i < r.switches.size(); ++i)
            r.switches[i] = switches[static_cast<int>(i)].as<int>();
    return r;
}

val fillRequestToJs(const FillRequest& r) {
    val o = val::object();
    o.set("first", r.first);
    o.set("last", r.last);
    o.set("start", r.start);
    o.set("step", r.step);
    o.set("txOffset", r.txOffset);
    o.set("decode", r.decode);
    o.set("encode", r.encode);
    o.set("scan", r.scan);
    val switches = val::array();
    for (int s : r.switches) switches.call<void>("push", s);
    o.set("switches", switches);
    return o;
}

// The page receives plan.ok() as a ready-made flag, with the problem text passed alongside it
// unchanged.
val fillPlanToJs(const FillPlan& plan, const std::string& problem) {
    val rows = val::array();
    for (const FillRow& row : plan.rows) {
        val o = val::object();
        o.set("chNo", row.chNo);
        o.set("rx", row.rx);
        o.set("tx", row.tx);
        o.set("replaces", row.replaces);
        o.set("inBand", row.inBand);
        rows.call<void>("push", o);
    }
    val o = val::object();
    o.set("rows", rows);
    o.set("ok", plan.ok());
    o.set("problem", problem);
    return o;
}

}  // namespace hb::web
