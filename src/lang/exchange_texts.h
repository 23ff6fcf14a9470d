/*
 * Bilingual message constants, grouped by use: labels of the menu and windows, import questions
 * and summaries, then why a CSV row was refused (reason), what an import did besides the channels
 * (note), and why a JSON text does not load (load). Each Text pairs an English and a Chinese
 * wording, and callers pick one with in(lang). The same name can stand in two namespaces with
 * different placeholders (TooLarge, NotANumber, OutOfBand, OffRaster, DuplicateChannel), so
 * callers must qualify which one they mean.
 */
#pragma once
// Texts of channel exchange (CSV export and import), of loading the record from JSON text and
// of comparing records. Placeholders %1, %2, ... are filled in by the wording functions
// (data/exchange_words.h). These texts are this program's own; the Chinese follows the wording
// of the menus and messages.
#include "lang/text.h"

namespace hb::exchange {

// File menu and windows.
inline constexpr Text MenuExport{"Export Channels (CSV)...", "导出信道(CSV)..."};
inline constexpr Text MenuImport{"Import Channels (CSV)...", "导入信道(CSV)..."};
inline constexpr Text MenuCompare{"Compare With...", "与文件比较..."};
inline constexpr Text ImportTitle{"Import Channels (CSV)", "导入信道(CSV)"};
inline constexpr Text CompareTitle{"Compare With", "与文件比较"};
inline constexpr Text FilterNative{"Channels, this program's layout", "信道，本软件格式"};
// Describes the CHIRP layout as holding only the group on show, in line with ChirpOneGroup and
// note::IntoGroup, which say that layout carries no groups.
inline constexpr Text FilterChirp{"Channels, CHIRP layout, group on show",
                                  "信道，CHIRP 格式，当前信道组"};
inline constexpr Text FilterCsv{"Channels (CSV)", "信道(CSV)"};
inline constexpr Text HeaderLine{"Line", "行"};
inline constexpr Text HeaderColumn{"Column", "列"};
inline constexpr Text HeaderReason{"Reason", "原因"};
inline constexpr Text HeaderField{"Field", "字段"};
inline constexpr Text ThisDocument{"This document", "当前文档"};
inline constexpr Text NoDifferences{"No differences.", "没有差别。"};
inline constexpr Text Absent{"(none)", "（无）"};

// Questions and summaries.
inline constexpr Text ReplaceQuestion{
    "Replace the channels of each group in the file with the file's channels?\r\n"
    "Yes: replace them. No: add the file's channels to those already there.",
    "是否用文件中的信道替换各信道组原有的信道？\r\n是：替换。否：将文件中的信道添加到已有信道中。"};
// %1 counts the rows with problems and %2 the rows that would still be imported. For example, 3
// bad rows out of 40 reads "Rows with problems: 3. … other rows (37)?".
inline constexpr Text ImportGoodRows{
    "Rows with problems: %1. Leave them out and import the other rows (%2)?",
    "有问题的行：%1 行。是否略过这些行，导入其余的行（%2 行）？"};
inline constexpr Text NothingImported{"Rows with problems: %1. Nothing was imported.",
                                      "有问题的行：%1 行。未导入任何数据。"};
inline constexpr Text Imported{"Channels imported: %1.", "已导入信道：%1 个。"};
// The Chinese names the group first, so %2 comes before %1 there. Numbered placeholders let each
// language order them as it needs.
inline constexpr Text ChannelOfGroup{"Channel %1 of group %2", "%2 组信道 %1"};
inline constexpr Text NothingExported{
    "Channels an import would refuse: %1. Nothing was exported; correct them in the channel "
    "table first.",
    "导入时会被拒绝的信道：%1 个。未导出任何数据；请先在信道表中改正。"};
inline constexpr Text ChirpOneGroup{
    "The CHIRP layout has no groups: choose one group (A to F) to export.",
    "CHIRP 格式没有信道组：请选择一个信道组（A 至 F）导出。"};
inline constexpr Text OtherVersion{"This file is of another data version and cannot be read here.",
                                   "此文件为其他数据版本，本软件无法读取。"};
inline constexpr Text TooLarge{"The file is too large.", "文件过大。"};

// Why a row of a CSV file was not imported.
namespace reason {
inline constexpr Text NoHeader{"The file has no header row.", "文件没有标题行。"};
inline constexpr Text UnknownHeader{
    "The header row is neither this program's channel layout nor the CHIRP layout.",
    "标题行既不是本软件的信道格式，也不是 CHIRP 格式。"};
// %1 is the name of the column the header row lacks.
inline constexpr Text MissingColumn{"The column %1 is missing.", "缺少列 %1。"};
inline constexpr Text BadSeparator{"The row uses another separator than the header row.",
                                   "此行的分隔符与标题行不同。"};
inline constexpr Text TabSeparated{
    "The header row is separated by tabs; this program reads commas or semicolons.",
    "标题行以制表符分隔；本软件读取以逗号或分号分隔的文件。"};
// %1 is this row's cell count and %2 the header row's. For example, a 12-cell row under a
// 13-column header reads "The row has 12 cells; the header row has 13."
inline constexpr Text WrongColumnCount{"The row has %1 cells; the header row has %2.",
                                       "此行有 %1 个单元格，标题行有 %2 个。"};
inline constexpr Text InvalidUtf8{"The cell holds bytes that are not UTF-8 text.",
                                  "单元格中含有不是 UTF-8 编码的字节。"};
inline constexpr Text BadQuoting{"A quote is not closed, or text follows a closing quote.",
                                 "引号未闭合，或闭合引号后还有文字。"};
inline constexpr Text MissingValue{"The cell is empty.", "单元格为空。"};
// %1 is the cell's text as it stands in the file, shown in quotes.
inline constexpr Text NotANumber{"\"%1\" is not a number.", "“%1”不是数字。"};
inline constexpr Text OutOfBand{"%1 MHz is outside the band %2.", "%1 MHz 超出频段 %2。"};
// %2 is the nearest raster frequency below %1. For example, 28.500005 MHz lies 5 Hz above the
// raster, so %2 is 28.500000.
inline constexpr Text OffRaster{"%1 MHz is not on the 10 Hz raster of the band (next below: %2).",
                                "%1 MHz 不在频段的 10 Hz 步进上（下方最近：%2）。"};
inline constexpr Text UnknownTone{"\"%1\" is not in the tone list.", "“%1”不在亚音列表中。"};
inline constexpr Text ReversedPolarity{
    "\"%1\" asks for reversed DCS polarity (R); this radio has normal polarity (N) only.",
    "“%1”要求反相 DCS 极性（R）；本机只有正常极性（N）。"};
inline constexpr Text CrossModeMissing{
    "A Cross tone needs the column CrossMode, which this file lacks (CHIRP writes it since "
    "2023).",
    "Cross 亚音模式需要 CrossMode 列，而此文件没有该列（CHIRP 自 2023 年起写入此列）。"};
// %1 is the cell's text and %2 the values allowed for its column.
inline constexpr Text UnknownValue{"\"%1\" is not one of %2.", "“%1”不是 %2 之一。"};
inline constexpr Text BadGroup{"\"%1\" is not a group (A to F).", "“%1”不是信道组（A 至 F）。"};
inline constexpr Text ChannelOutOfRange{"Channel %1 is outside 1 to 60.",
                                        "信道 %1 超出 1 至 60 的范围。"};
// %3 is the earlier line that already holds this channel of the group.
inline constexpr Text DuplicateChannel{"Channel %1 of group %2 is already on line %3.",
                                       "%2 组信道 %1 已在第 %3 行。"};
inline constexpr Text TooManyChannels{"More than 60 channels for group %1.",
                                      "%1 组的信道超过 60 个。"};
}  // namespace reason

// What an import did besides the channels, said once.
namespace note {
// %1 lists the columns whose values were dropped, once for the whole import.
inline constexpr Text IgnoredColumns{
    "This radio has no setting for these columns; their values were not imported: %1",
    "本机没有与这些列对应的设置，其值未导入：%1"};
// %1 is the highest new number. For example, 12 imported channels are numbered 1 to 12 in the
// order the file gives them.
inline constexpr Text Renumbered{
    "Some locations are outside 1 to 60: the channels were numbered 1 to %1 in file order.",
    "部分位置超出 1 至 60：信道按文件中的顺序编为 1 至 %1。"};
inline constexpr Text OtherGroups{"Rows of other groups left out: %1.",
                                  "未导入的其他信道组的行：%1 行。"};
inline constexpr Text IntoGroup{"The CHIRP layout has no groups: the channels go into group %1.",
                                "CHIRP 格式没有信道组：信道导入到 %1 组。"};
}  // namespace note

// Why a JSON text does not load; %1 is the place in the text as a JSON Pointer.
namespace load {
// Unlike the other load texts, %1 here is a byte limit, not a place in the text.
inline constexpr Text TooLarge{"The text is longer than a record's text can be (%1 bytes at most).",
                               "文本长度超过记录文本可有的长度（最多 %1 字节）。"};
// A syntax error is placed by line and column rather than by JSON Pointer, since a text that does
// not parse has no path to point at.
inline constexpr Text Syntax{"Line %1, column %2: this is not valid JSON.",
                             "第 %1 行第 %2 列：不是有效的 JSON。"};
inline constexpr Text UnknownField{"%1: the record has no such field.", "%1：记录中没有此字段。"};
inline constexpr Text DuplicateField{"%1: given twice.", "%1：重复出现。"};
inline constexpr Text WrongKind{"%1: a value of the wrong kind.", "%1：值的类型不对。"};
// %1 is the place, and %2 and %3 the lowest and highest values the field allows.
inline constexpr Text OutOfRange{"%1: outside %2 to %3.", "%1：超出 %2 至 %3 的范围。"};
inline constexpr Text TooLong{"%1: longer than %2 characters.", "%1：超过 %2 个字符。"};
// Text fields hold one byte per character, so any character from U+0100 up is refused.
inline constexpr Text NotAByte{"%1: a character above U+00FF; text fields hold one byte each.",
                               "%1：含有 U+00FF 以上的字符；文本字段的每个字符只占一个字节。"};
inline constexpr Text TooManyElements{"%1: more than %2 elements.", "%1：元素超过 %2 个。"};
inline constexpr Text TooDeep{"%1: nested deeper than any field of the record.",
                              "%1：嵌套层数超过记录中的任何字段。"};
inline constexpr Text TooManyProblems{"Only the first %1 problems are listed.",
                                      "只列出前 %1 个问题。"};
inline constexpr Text NoFrequency{"%1: a channel in use needs a receive frequency.",
                                  "%1：使用中的信道需要接收频率。"};
// %2 is the value as given, shown in quotes.
inline constexpr Text NotAFrequency{"%1: \"%2\" is not a frequency.", "%1：“%2”不是频率。"};
// A field and a reason the CSV import words too (out of band, off the raster).
inline constexpr Text InField{"%1: %2", "%1：%2"};
// %2 is the channel number and %3 the place that already holds it.
inline constexpr Text DuplicateChannel{"%1: channel %2 is already at %3.", "%1：信道 %2 已在 %3。"};
}  // namespace load

}  // namespace hb::exchange
