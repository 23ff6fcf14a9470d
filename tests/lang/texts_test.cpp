/*
 * Checks the whole text index and a sample of its texts. One test goes over every entry for unique
 * keys, an English text on all of them, a Chinese text on all but one named label, and valid UTF-8
 * in both languages. declaredTexts reads the headers of src/lang with regular expressions,
 * following namespace blocks, to name each declared text and each list written in place. A second
 * test then requires every one of those names in the index. The remaining tests compare lookups
 * with exact texts and check the order of the tables the controls index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/option_features.h"
#include "data/utf8.h"
#include "lang/channel_texts.h"
#include "lang/info_texts.h"
#include "lang/link_texts.h"
#include "lang/main_texts.h"
#include "lang/option_texts.h"
#include "lang/text_index.h"

namespace hb {
namespace {

TEST(TextIndex, KeysAreUniqueAndEveryTextIsPresentInValidUtf8) {
    // The one label that has an English text only.
    const std::set<std::string> englishOnly{"info::label::RiRepairNoteDescription"};
    std::set<std::string> seen;
    for (const TextEntry& entry : allTexts()) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(seen.insert(entry.key).second) << "duplicate key";
        EXPECT_FALSE(entry.text.en.empty());
        // Chinese must be empty exactly for the keys in englishOnly: adding a Chinese text to that
        // label, or leaving one out of any other, fails here.
        EXPECT_EQ(entry.text.zh.empty(), englishOnly.count(entry.key) == 1);
        EXPECT_TRUE(isValidUtf8(entry.text.en));
        EXPECT_TRUE(isValidUtf8(entry.text.zh));
    }
    // seen holds each key once, so equal sizes mean no key was repeated.
    EXPECT_EQ(seen.size(), allTexts().size());
}

// The qualified names of the texts the headers of src/lang declare, found by reading them:
// "msg::FileError", and "option::list::kScanMode" for a list whose entries are written in
// place (a list of named texts, such as the grid headers, is covered by their names).
std::set<std::string> declaredTexts() {
    // A scope opens only on a line starting "namespace name {"; a qualified name such as "hb::msg"
    // is pushed as one scope. A scope closes only on a line starting with "}" followed by two
    // spaces and "// namespace".
    const std::regex opens(R"(^namespace ([\w:]+) \{)");
    const std::regex closes(R"(^\}  // namespace)");
    const std::regex text(R"(constexpr Text (\w+)\{)");
    const std::regex list(R"(constexpr std::array<Text, \d+> (\w+)\{)");
    std::set<std::string> out;
    for (const auto& file : std::filesystem::directory_iterator(HB_SOURCE_DIR "/src/lang")) {
        if (file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::vector<std::string> scopes;
        const auto add = [&](const std::string& name) {
            std::string qualified;
            for (const std::string& scope : scopes) qualified += scope + "::";
            qualified += name;
            // Scopes are joined with "::" and a leading "hb::" is cut, so scopes {"hb", "msg"} and
            // name "FileError" give "msg::FileError", the form the index keys use.
            out.insert(qualified.starts_with("hb::") ? qualified.substr(4) : qualified);
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            if (std::regex_search(lines[i], m, opens)) {
                scopes.push_back(m[1]);
            } else if (std::regex_search(lines[i], closes) && !scopes.empty()) {
                scopes.pop_back();
            } else if (std::regex_search(lines[i], m, text)) {
                add(m[1]);
            } else if (std::regex_search(lines[i], m, list)) {
                // The list's entries are looked for in the rest of its line and the next line.
                // Only a list with "Text{" there counts as written in place and is named; a list
                // built from named texts is skipped, since those names are found on their own.
                const std::string entries =
                    m.suffix().str() + (i + 1 < lines.size() ? lines[i + 1] : "");
                if (entries.find("Text{") != std::string::npos) add(m[1]);
            }
        }
    }
    return out;
}

TEST(TextIndex, HoldsEveryTextTheHeadersDeclare) {
    std::set<std::string> indexed;
    // Everything from "[" on is cut, so "option::list::kScanMode[1]" counts as
    // "option::list::kScanMode". A key with no "[" is kept whole, since find then gives npos.
    for (const TextEntry& entry : allTexts())
        indexed.insert(entry.key.substr(0, entry.key.find('[')));
    const std::set<std::string> declared = declaredTexts();
    // If the patterns stopped matching the headers, declared would be empty and the loop below
    // would pass on nothing. These two names must be found first.
    ASSERT_EQ(declared.count("msg::FileError"), 1u) << "the headers were not understood";
    ASSERT_EQ(declared.count("option::list::kScanMode"), 1u);
    // Only one direction is checked: an indexed key with no declaration found in the headers does
    // not fail here.
    for (const std::string& name : declared) EXPECT_EQ(indexed.count(name), 1u) << name;
}

TEST(TextIndex, EveryKeyLooksUpItsOwnText) {
    for (const TextEntry& entry : allTexts()) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(lookupText(entry.key, Lang::English), entry.text.en);
        EXPECT_EQ(lookupText(entry.key, Lang::Chinese), entry.text.zh);
    }
}

TEST(TextIndex, LookupGivesTheExactTexts) {
    struct Case {
        std::string_view key;
        std::string_view en;
        std::string_view zh;
    };
    const Case cases[] = {
        {"menu::mnuFile", "&File", "文件&F"},
        {"menu::mnuFileNew", "&New", "新建(&N)"},
        {"menu::mnuEdit", "&Edit", "编辑(E)"},
        {"menu::mnuChannelInfo", "&Channel Information", "信道信息(&C)"},
        {"menu::mnuOptFeature", "&Option Features", "可选功能(&O)"},
        {"menu::mnuEmbeddedMsg", "Local &Information", "本机信息(&I)"},
        {"menu::mnuEMG", "Embedded &Message", "嵌入信息(&M)"},
        {"menu::mnuComm", "&Communication Port", "通讯端口(&C)"},
        {"menu::MnuInitial", "&Initial Setting", "初始化设置(&I)"},
        {"menu::mnuHelpAbout", "&About MV_3800ZETA", "关于 MV_3800ZETA&A)"},
        {"mainwin::FileNameLabel", "File Name", "文件名"},
        {"label::PortPrefix", "COM", "通信口"},
        {"button::Close", "&Close", "关闭(&C)"},
        {"msg::ButtonOk", "&OK", "确定(&O)"},
        {"msg::ConfirmRead", "Read data from radio.\r\nDo you wish continue?",
         "从对讲机读取数据。\r\n是否继续？"},
        {"channel::header::TxFre", "TX FreQuency", "发射频率"},
        {"channel::CaptionStart", "Channel Information[Channel -", "信道信息[信道 -"},
        {"option::label::RbFreq", "RB Frequecy", "RB 频率"},
        {"option::label::CwSqDelay", "CW/USB/LSB SQ Close Delay Time", "CW/USB/LSB SQ关闭延时时间"},
        {"option::check::PaEnable", "PA Enalbe", "使用PA"},
        {"option::list::kClarifierMode[1]", "Rx/Tx Frequency", "接收/发射 频率"},
        {"option::list::kLcdDisplayTx[3]", "TOT Remain Time Display", "TOT剩余时间显示"},
        {"progress::Completion", "Completion percentage:", "完成进度:"},
        {"port::SearchCaption", "Search for communication setting,please wait for a few minutes...",
         "正在匹配串口配置，可能需要几分钟，请等待。。。"},
        {"info::label::RiMakeDate", "Producted Date", "出厂日期"},
        {"info::label::Band", "Frequency", "频段"},
        {"embmsg::Caption", "Local Information", "本机信息"},
        {"about::SysInfoUnavailable", "此时系统信息不可用", "此时系统信息不可用"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(lookupText(c.key, Lang::English), c.en);
        EXPECT_EQ(lookupText(c.key, Lang::Chinese), c.zh);
        // langFromIndex gives English for 1 and Chinese for 2, as these lookups require.
        EXPECT_EQ(lookupText(c.key, langFromIndex(1)), c.en);
        EXPECT_EQ(lookupText(c.key, langFromIndex(2)), c.zh);
    }
    EXPECT_EQ(lookupText("menu::mnuNoSuchItem", Lang::English), "");
    EXPECT_EQ(lookupText("", Lang::Chinese), "");
}

// The positions are those of the controls that show the texts, so reordering a table moves its
// texts to other controls.
TEST(TextTables, OrderedTablesFollowTheControlIndexes) {
    EXPECT_EQ(channel::kHeaders[0].en, "CH No.");
    EXPECT_EQ(channel::kHeaders[2].en, "TX FreQuency");
    EXPECT_EQ(channel::kHeaders[9].zh, "扫描");
    EXPECT_EQ(channel::kHeaders[11].zh, "CTCSS/DCS 编码");
    EXPECT_EQ(channel::kSwitchTexts[1].zh, "使用");
    EXPECT_EQ(channel::kScanTexts[0].en, "Del");

    EXPECT_EQ(opt::selectors()[11].label.en, "Battery Voltage Protect Value 2 -- Max");
    EXPECT_EQ(opt::selectors()[12].label.en, "FM SQ Close Delay Time");
    EXPECT_EQ(opt::selectors()[18].label.en, "MIC Gain");
    EXPECT_EQ(opt::selectors()[27].label.zh, "MIC类型");
    EXPECT_EQ(opt::checkBoxes()[4].caption.en, "PA Enalbe");
    EXPECT_EQ(opt::checkBoxes()[10].caption.en, "VOIC");
    EXPECT_EQ(opt::checkBoxes()[16].caption.zh, "驻波保护使能");
    EXPECT_EQ(opt::checkBoxes()[17].caption.en, "DC Protect Enabled");
}

TEST(TextTables, LanguageNamesByDisplayAndNamedLanguage) {
    EXPECT_EQ(language::name(Lang::English, Lang::English), "English");
    EXPECT_EQ(language::name(Lang::English, Lang::Chinese), "Chinese");
    EXPECT_EQ(language::name(Lang::Chinese, Lang::English), "英语");
    EXPECT_EQ(language::name(Lang::Chinese, Lang::Chinese), "中文");
}

TEST(TextTables, ProgressCaptionFollowsTheKindOfTransfer) {
    EXPECT_EQ(progress::caption(true).en, "Read data from radio");
    EXPECT_EQ(progress::caption(false).zh, "向对讲机写入数据");
}

}  // namespace
}  // namespace hb
