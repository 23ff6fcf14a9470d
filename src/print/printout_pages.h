#pragma once
// Lays a printout out on paper: the title block, then each table, continued on the next page
// with its column headers repeated, and "n / N" at the foot of every page. Chinese texts use
// the CJK font the program installs.
#include <QByteArray>
#include <QPageLayout>
#include <optional>
#include <string>

#include "data/print_choice.h"
#include "data/printout.h"

class QPagedPaintDevice;

namespace hb {

// Portrait A4 or Letter with margins that printers can print.
QPageLayout printPageLayout(PaperSize paper);

// Paints every page on the device (a PDF writer or a printer) with the page layout it has.
// Returns the number of pages, or 0 when nothing could be painted (no GUI application, a
// device that refuses the painter).
int paintPrintout(const Printout& printout, QPagedPaintDevice& device);

// The printout as a PDF document; nothing when it could not be made.
std::optional<QByteArray> printoutPdf(const Printout& printout, PaperSize paper);

// Writes the PDF document to path through a temporary file that replaces it, so a failure
// leaves whatever was there before. False on any failure.
bool savePrintoutPdf(const Printout& printout, PaperSize paper, const std::string& path);

}  // namespace hb
