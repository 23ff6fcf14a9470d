#include "print/printout_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "data/data_file.h"
#include "platform/qt_text.h"

namespace hb {

namespace {

// Wider than the unprintable border of common printers, narrow enough for twelve columns.
constexpr qreal kMarginMm = 15.0;
constexpr qreal kBodyPt = 9.0;
constexpr qreal kTitlePt = 16.0;
constexpr qreal kHeadingPt = 11.5;
constexpr qreal kFooterPt = 8.0;
constexpr qreal kCellPaddingPt = 2.0;
const QColor kHeaderShade(0xE4, 0xE4, 0xE4);
const QColor kLabelInk(0x40, 0x40, 0x40);

// Every font lists the CJK font the program installs, so a Chinese character finds a glyph in
// either language; Chinese text takes it first so both scripts come from one face.
QFont printFont(Lang lang, qreal points, bool bold = false) {
    QFont font;
    if (lang == Lang::Chinese)
        font.setFamilies({"WenQuanYi Micro Hei", "Microsoft YaHei", "SimSun", "DejaVu Sans"});
    else
        font.setFamilies({"DejaVu Sans", "Arial", "WenQuanYi Micro Hei", "Microsoft YaHei"});
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: "Off" must read back and search as three letters, not "O" and "ff".
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QTextCharFormat charFormat(const QFont& font, const QColor& ink = Qt::black) {
    QTextCharFormat f;
    f.setFont(font);
    f.setForeground(ink);
    return f;
}

// Where a table goes over to a new page: before these of its rows (indexes into the table's
// rows), for each table of the printout. Row 0 takes the table's title along.
using PageStarts = std::vector<std::set<std::size_t>>;

// A table of the document holding the rows of a printout's table from `firstRow` on: the whole
// table, or the part of it on one page.
struct TablePart {
    std::size_t table = 0;
    std::size_t firstRow = 0;
    int headerRows = 0;
    QTextTable* frame = nullptr;
};

// Builds the text document of a printout. Lengths are given in points; the document takes
// fixed lengths in pixels of 96 per inch and scales them to its device itself.
//
// A table never runs over a page break by itself: the document layout would stretch the last
// row before the break down to the page's foot and cut off its bottom rule. Each page's rows
// are a table of their own instead, the headers repeated, starting on a new page.
class PrintoutDocument {
  public:
    PrintoutDocument(QTextDocument& doc, Lang lang, const QPaintDevice& device, qreal width)
        : cursor_(&doc),
          device_(device),
          width_(width),
          devicePointScale_(device.logicalDpiX() / 72.0),
          body_(charFormat(printFont(lang, kBodyPt))),
          bold_(charFormat(printFont(lang, kBodyPt, true))),
          label_(charFormat(printFont(lang, kBodyPt), kLabelInk)),
          heading_(charFormat(printFont(lang, kHeadingPt, true))),
          title_(charFormat(printFont(lang, kTitlePt, true))) {
        doc.setDefaultFont(printFont(lang, kBodyPt));
        doc.setDocumentMargin(0);
    }

    // Returns the tables of the document, page by page.
    std::vector<TablePart> add(const Printout& p, const PageStarts& starts) {
        // One edit block: the layout runs once at the end instead of after every cell.
        cursor_.beginEditBlock();
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setBottomMargin(pt(6));
        cursor_.setBlockFormat(centred);
        cursor_.insertText(qtText(p.title), title_);
        addFacts(p.facts);
        std::vector<TablePart> parts;
        for (std::size_t t = 0; t < p.tables.size(); ++t)
            addTable(p.tables[t], t, t < starts.size() ? starts[t] : std::set<std::size_t>{},
                     parts);
        cursor_.endEditBlock();
        return parts;
    }

  private:
    static qreal pt(qreal points) { return points * 96.0 / 72.0; }

    static QTextLength percent(qreal value) {
        return QTextLength(QTextLength::PercentageLength, value);
    }

    QTextTableFormat tableFormat(bool ruled) const {
        QTextTableFormat f;
        f.setCellSpacing(0);
        f.setCellPadding(pt(kCellPaddingPt));
        f.setWidth(percent(100));
        if (ruled) {
            // Thinner borders are dropped by the document layout.
            f.setBorder(1);
            f.setBorderBrush(Qt::black);
            f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setBorderCollapse(true);
        } else {
            f.setBorder(0);
            f.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        }
        return f;
    }

    // Model, band, file name and date: two label/value pairs to a line, without rules.
    void addFacts(const std::vector<PrintFact>& facts) {
        if (facts.empty()) return;
        QTextTableFormat f = tableFormat(false);
        f.setColumnWidthConstraints({percent(16), percent(34), percent(16), percent(34)});
        const int rows = static_cast<int>((facts.size() + 1) / 2);
        QTextTable* table = cursor_.insertTable(rows, 4, f);
        for (std::size_t i = 0; i < facts.size(); ++i) {
            const int row = static_cast<int>(i / 2);
            const int col = static_cast<int>(i % 2) * 2;
            putCell(table->cellAt(row, col), facts[i].label, label_, false);
            putCell(table->cellAt(row, col + 1), facts[i].value, bold_, false);
        }
        cursor_.movePosition(QTextCursor::End);
    }

    void addParagraph(const std::string& text, const QTextCharFormat& format, qreal topPt,
                      qreal bottomPt, bool newPage = false) {
        QTextBlockFormat block;
        block.setTopMargin(pt(topPt));
        block.setBottomMargin(pt(bottomPt));
        if (newPage) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor_.insertBlock(block, format);
        cursor_.insertText(qtText(text), format);
    }

    // Shares of the width by what each column needs. Cells should not wrap, headers may: each
    // column first gets its widest cell, then what is left goes towards the headers' widest
    // words, then to every column alike. Too little room shrinks the cells in proportion.
    QList<QTextLength> gridColumnWidths(const PrintTable& t, int columns) const {
        auto* device = const_cast<QPaintDevice*>(&device_);
        const QFontMetricsF bodyMetrics(body_.font(), device);
        const QFontMetricsF boldMetrics(bold_.font(), device);
        const qreal frame = (2 * kCellPaddingPt + 1.5) * devicePointScale_;
        std::vector<qreal> cell(static_cast<std::size_t>(columns), 0.0);
        std::vector<qreal> head(cell);
        for (int c = 0; c < columns; ++c) {
            // A header line may break after a space or a slash ("CTCSS/" over "DCS Decode").
            for (const QString& word : qtText(t.header[c])
                                           .replace(QLatin1Char('/'), QStringLiteral("/ "))
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                head[c] = std::max(head[c], boldMetrics.horizontalAdvance(word) + frame);
            for (const auto& row : t.rows) {
                if (c < static_cast<int>(row.size()))
                    cell[c] = std::max(cell[c], bodyMetrics.horizontalAdvance(qtText(row[c])));
            }
            cell[c] += frame;
        }
        qreal cells = 0, heads = 0;
        for (int c = 0; c < columns; ++c) {
            cells += cell[c];
            heads += std::max<qreal>(0, head[c] - cell[c]);
        }
        std::vector<qreal> width(cell);
        if (cells > width_) {
            for (qreal& w : width) w *= width_ / cells;
        } else {
            const qreal towardsHeads = heads > 0 ? std::min<qreal>(1, (width_ - cells) / heads) : 0;
            qreal used = 0;
            for (int c = 0; c < columns; ++c) {
                width[c] += std::max<qreal>(0, head[c] - cell[c]) * towardsHeads;
                used += width[c];
            }
            for (qreal& w : width) w += (width_ - used) / columns;
        }
        QList<QTextLength> out;
        for (const qreal w : width) out.append(percent(w * 100 / width_));
        return out;
    }

    void addTable(const PrintTable& t, std::size_t index, const std::set<std::size_t>& starts,
                  std::vector<TablePart>& parts) {
        addParagraph(t.title, heading_, 12, 3, starts.contains(0));
        for (const std::string& note : t.notes) addParagraph(note, body_, 0, 2);
        if (t.rows.empty()) {
            QTextCharFormat italic = body_;
            italic.setFontItalic(true);
            addParagraph(t.emptyNote, italic, 0, 2);
            return;
        }

        const bool grid = !t.header.empty();
        const int columns = static_cast<int>(grid ? t.header.size() : t.rows.front().size());
        QTextTableFormat f = tableFormat(true);
        const int headerRows = grid ? 1 : 0;
        // Should a part still run over a break, the layout repeats its headers there.
        f.setHeaderRowCount(headerRows);
        if (grid)
            f.setColumnWidthConstraints(gridColumnWidths(t, columns));
        else if (columns == 2)
            f.setColumnWidthConstraints({percent(45), percent(55)});
        std::size_t first = 0;
        while (first < t.rows.size()) {
            const auto next = starts.upper_bound(first);
            const std::size_t end = next == starts.end() ? t.rows.size() : *next;
            if (first > 0) {
                // The empty paragraph that parts two tables starts the new page, and takes no
                // room there; on the page before it might not fit and open an empty page.
                QTextBlockFormat pageStart;
                pageStart.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                pageStart.setLineHeight(0, QTextBlockFormat::FixedHeight);
                cursor_.setBlockFormat(pageStart);
            }
            QTextTable* table =
                cursor_.insertTable(static_cast<int>(end - first) + headerRows, columns, f);
            if (grid) addHeader(table, t.header);
            for (std::size_t r = first; r < end; ++r) {
                const auto& row = t.rows[r];
                for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
                    // The channel grid centres every column; label tables read from the left.
                    putCell(table->cellAt(static_cast<int>(r - first) + headerRows, c), row[c],
                            !grid && c == 0 ? label_ : body_, grid);
                }
            }
            cursor_.movePosition(QTextCursor::End);
            parts.push_back({index, first, headerRows, table});
            first = end;
        }
    }

    void addHeader(QTextTable* table, const std::vector<std::string>& header) {
        QTextTableCellFormat shaded;
        shaded.setBackground(kHeaderShade);
        for (int c = 0; c < static_cast<int>(header.size()); ++c) {
            QTextTableCell cell = table->cellAt(0, c);
            cell.setFormat(shaded);
            putCell(cell, header[static_cast<std::size_t>(c)], bold_, true);
        }
    }

    static void putCell(const QTextTableCell& cell, const std::string& text,
                        const QTextCharFormat& format, bool centred) {
        QTextCursor c = cell.firstCursorPosition();
        if (centred) {
            QTextBlockFormat block;
            block.setAlignment(Qt::AlignHCenter);
            c.setBlockFormat(block);
        }
        c.insertText(qtText(text), format);
    }

    QTextCursor cursor_;
    const QPaintDevice& device_;
    qreal width_;
    qreal devicePointScale_;
    QTextCharFormat body_, bold_, label_, heading_, title_;
};

// The page a row of a table part lies on, by the top of its first cell's text.
int pageOfRow(const QTextDocument& doc, const TablePart& part, int row, qreal pageHeight) {
    const QTextBlock block = part.frame->cellAt(row, 0).firstCursorPosition().block();
    return static_cast<int>(doc.documentLayout()->blockBoundingRect(block).top() / pageHeight);
}

// Where a table part must end: before the first row the layout moved to a later page than the
// part's first row, or before its last row when that row's cell padding and bottom rule run
// over the page's foot (the layout lets them). The first such place in the document, as
// (table, row); nothing when every part lies on one page.
std::optional<std::pair<std::size_t, std::size_t>> firstPageStart(
    const QTextDocument& doc, const std::vector<TablePart>& parts, qreal pageHeight) {
    for (const TablePart& part : parts) {
        const int rows = part.frame->rows();
        const int page = pageOfRow(doc, part, 0, pageHeight);
        int next = part.headerRows;
        while (next < rows && pageOfRow(doc, part, next, pageHeight) == page) ++next;
        const qreal bottom = doc.documentLayout()->frameBoundingRect(part.frame).bottom();
        if (next == rows && bottom > (page + 1) * pageHeight) next = rows - 1;
        if (next >= part.headerRows && next < rows)
            return std::pair(part.table,
                             part.firstRow + static_cast<std::size_t>(next - part.headerRows));
    }
    return std::nullopt;
}

// Adds a page start; those after it in the document are dropped, as they were found in a layout
// that the new one changes. False when it was there already: the part cannot be cut further.
bool addPageStart(PageStarts& starts, std::pair<std::size_t, std::size_t> at) {
    const auto [table, row] = at;
    if (starts.size() <= table) starts.resize(table + 1);
    if (starts[table].contains(row)) return false;
    starts.resize(table + 1);
    starts[table].erase(starts[table].upper_bound(row), starts[table].end());
    starts[table].insert(row);
    return true;
}

}  // namespace

QPageLayout printPageLayout(PaperSize paper) {
    const QPageSize size(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

int paintPrintout(const Printout& printout, QPagedPaintDevice& device) {
    // Text layout needs the fonts of a GUI application; without one nothing is painted.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;

    // The painter's origin is the top left of the printable area.
    const QSizeF area(device.width(), device.height());
    const QFont footerFont = printFont(printout.lang, kFooterPt);
    const qreal footerHeight = QFontMetricsF(footerFont, &device).height() * 2.5;
    if (area.height() <= footerHeight * 2) return 0;
    const QSizeF body(area.width(), area.height() - footerHeight);

    // Laid out again with the tables cut where the pages break, page by page from the top, until
    // no table part runs over a break. A printout has a few pages; the passes are bounded by its
    // rows all the same.
    QTextDocument doc;
    PageStarts starts;
    std::size_t rows = 0;
    for (const PrintTable& t : printout.tables) rows += t.rows.size();
    for (std::size_t pass = 0; pass <= rows; ++pass) {
        doc.clear();
        // Measured with the device's own resolution, so the pages break where they are painted.
        doc.documentLayout()->setPaintDevice(&device);
        const std::vector<TablePart> parts =
            PrintoutDocument(doc, printout.lang, device, area.width()).add(printout, starts);
        doc.setPageSize(body);
        const auto at = firstPageStart(doc, parts, body.height());
        if (!at || !addPageStart(starts, *at)) break;
    }
    const int pages = doc.pageCount();

    QPainter painter;
    if (!painter.begin(&device)) return 0;
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return 0;
        }
        painter.save();
        const QRectF slice(QPointF(0, page * body.height()), body);
        painter.translate(0, -slice.top());
        doc.drawContents(&painter, slice);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF foot(0, body.height(), area.width(), footerHeight);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
    }
    return painter.end() ? pages : 0;
}

std::optional<QByteArray> printoutPdf(const Printout& printout, PaperSize paper) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printPageLayout(paper));
        writer.setTitle(qtText(printout.title));
        writer.setCreator(QStringLiteral("hb7210"));
        if (paintPrintout(printout, writer) == 0) return std::nullopt;
    }
    buffer.close();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

bool savePrintoutPdf(const Printout& printout, PaperSize paper, const std::string& path) {
    const auto pdf = printoutPdf(printout, paper);
    if (!pdf) return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(pdf->constData());
    return replaceFileContents(path, std::span(data, static_cast<std::size_t>(pdf->size())));
}

}  // namespace hb
