/*
 * Reads CSV text into rows of cells and writes cells back out as CSV lines. When no separator is
 * given, readCsv counts commas and semicolons in the first row outside quotes. Parser walks the
 * text once, keeping a position and a line number; each call to row reads cells up to a line end,
 * and quoted cells may span lines. readCsv drops blank rows and records the first bad-quoting or
 * invalid-UTF-8 cell of each row.
 */
#include "data/csv_reader.h"

#include "data/utf8.h"

namespace hb {
namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Counts the commas and semicolons of the first row outside quotes.
char separatorOfHeader(std::string_view text) {
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        // A doubled quote toggles twice, so escaped quotes leave the state unchanged.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (isLineEnd(c)) break;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

class Parser {
  public:
    Parser(std::string_view text, char separator)
        : text_(text), sep_(separator), other_(separator == ',' ? ';' : ',') {}

    bool atEnd() const { return pos_ >= text_.size(); }

    CsvRow row() {
        CsvRow r;
        r.line = line_;
        for (;;) {
            // A cell is added before reading, so an empty line yields one empty cell, which
            // readCsv later treats as blank.
            r.cells.emplace_back();
            // A cell counts as quoted only when its very first character is a quote.
            const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
            if (!(quoted ? quotedCell(r) : plainCell(r))) break;
        }
        return r;
    }

  private:
    // Reads an unquoted cell; true when another cell of the same row follows.
    bool plainCell(CsvRow& r) {
        std::string& cell = r.cells.back();
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == sep_) {
                ++pos_;
                return true;
            }
            if (isLineEnd(c)) {
                endLine();
                return false;
            }
            if (c == other_) ++r.otherSeparators;
            cell += c;
            ++pos_;
        }
        // The end of the text ends the row without a line end.
        return false;
    }

    bool quotedCell(CsvRow& r) {
        std::string& cell = r.cells.back();
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= text_.size()) {
                markBad(r);  // the file ends inside the quotes
                return false;
            }
            const char c = text_[pos_++];
            if (c == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    cell += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            // Line ends inside quotes still advance the line count; in a CR LF pair only the LF
            // counts, so the pair counts once.
            if (c == '\n' || (c == '\r' && (pos_ >= text_.size() || text_[pos_] != '\n'))) ++line_;
            cell += c;
        }
        // A closing quote at the very end of the text ends the last row.
        if (pos_ >= text_.size()) return false;
        const char next = text_[pos_];
        if (next == sep_) {
            ++pos_;
            return true;
        }
        if (isLineEnd(next)) {
            endLine();
            return false;
        }
        // Text after the closing quote: the rest of the line belongs to this bad row.
        markBad(r);
        while (pos_ < text_.size() && !isLineEnd(text_[pos_])) ++pos_;
        if (pos_ < text_.size()) endLine();
        return false;
    }

    void endLine() {
        // A CR LF pair is consumed as a single line end.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }

    static void markBad(CsvRow& r) {
        // Only a row's first problem is kept, with the index of its cell.
        if (r.problem != CsvRowProblem::None) return;
        r.problem = CsvRowProblem::BadQuoting;
        r.problemCell = r.cells.size() - 1;
    }

    std::string_view text_;
    char sep_;
    char other_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

CsvTable readCsv(std::string_view text) {
    // The byte-order mark is skipped only to find the separator; the two-argument overload skips
    // it again on the full text.
    const std::string_view body = text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text;
    return readCsv(text, separatorOfHeader(body));
}

CsvTable readCsv(std::string_view text, char separator) {
    if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    CsvTable table;
    table.separator = separator;
    Parser parser(text, table.separator);
    while (!parser.atEnd()) {
        CsvRow row = parser.row();
        // A line holding nothing yields one empty cell and no problem, and is skipped.
        const bool blank =
            row.cells.size() == 1 && row.cells[0].empty() && row.problem == CsvRowProblem::None;
        if (blank) continue;
        // Rows already marked as badly quoted are not checked for UTF-8; otherwise the first
        // invalid cell is recorded.
        if (row.problem == CsvRowProblem::None) {
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                if (isValidUtf8(row.cells[i])) continue;
                row.problem = CsvRowProblem::InvalidUtf8;
                row.problemCell = i;
                break;
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string spreadsheetText(std::string cell) {
    // A cell starting with =, +, -, @, tab or CR gets a leading apostrophe: "-5" becomes "'-5".
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(cell.begin(), '\'');
    return cell;
}

std::string csvLine(std::span<const std::string> cells, char separator) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += separator;
        const std::string& cell = cells[i];
        // A cell is quoted when it holds a quote, a CR, an LF or the separator, or when it starts
        // or ends with a space; inner quotes are doubled, so a"b becomes "a""b".
        const bool quote =
            cell.find_first_of(std::string{'"', '\r', '\n', separator}) != std::string::npos ||
            (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
        if (!quote) {
            out += cell;
            continue;
        }
        out += '"';
        for (const char c : cell) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    // Every line ends with CR LF, whatever the input used.
    out += "\r\n";
    return out;
}

}  // namespace hb
