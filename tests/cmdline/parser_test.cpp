/*
 * Tests the command line parser, which reads options and operands against a constexpr Usage table
 * of Option entries. parse either returns a Parsed with the last value of each option, the list of
 * options in the order given, the operands, and help and version flags, or returns nothing and
 * sets a single error text. usageText and wrongUsageText build help text from the same table.
 * fileClash uses the options and operands the table marks as read or written files to find an
 * output that repeats another file. versionLine joins the program name and kProgramVersion.
 */
#include "cmdline/parser.h"
#include "hb/version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::cmdline {
namespace {

// A rule pairs the words used in the error text with a check: notEmpty refuses "", which gives
// "--port takes a device, not \"\"".
constexpr Option kPort{.name = "--port", .valueName = "DEVICE", .rule = {"a device", notEmpty}};
// Required, so a call without it fails with "missing -o FILE"; the alias --output sets the same
// option.
constexpr Option kOutput{.name = "-o", .valueName = "FILE", .alias = "--output", .required = true};
// Without a valueName the option is a flag, and "--yes=1" is refused.
constexpr Option kYes{.name = "--yes"};
// wholeNumberIn<1, 9> accepts only 1 to 9, so "0" and "ten" are refused.
constexpr Option kCount{.name = "--count",
                        .valueName = "N",
                        .rule = {"a whole number from 1 to 9", wholeNumberIn<1, 9>}};
constexpr Option kOptions[] = {kPort, kOutput, kYes, kCount};
// Exactly one operand; its name gives the text "missing FILE".
constexpr Usage kCommand{
    .program = "prog", .command = "cmd", .options = kOptions, .operands = {"FILE", 1}};

// Binds the braced lists of the tests to a named vector before calling parse.
std::optional<Parsed> parseArgs(std::vector<std::string> args, const Usage& usage,
                                std::string& error) {
    return parse(args, usage, error);
}

TEST(CommandLine, ReadsOptionsValuesAndOperands) {
    std::string error;
    auto p = parseArgs(
        {"in.dat", "--port", "-x", "--output=out.dat", "--count", "3", "--yes", "--count", "4"},
        kCommand, error);
    ASSERT_TRUE(p) << error;
    // The word after an option that takes a value is its value, even when it starts with a dash.
    EXPECT_EQ(p->value(kPort), "-x") << "a value may start with a dash";
    EXPECT_EQ(p->value(kOutput), "out.dat") << "an alias, with the value after =";
    EXPECT_EQ(p->value(kCount), "4") << "the last one given";
    EXPECT_TRUE(p->has(kYes));
    EXPECT_EQ(p->operands, std::vector<std::string>{"in.dat"});
    // given keeps all five occurrences in order, and stores the primary name "-o" even though
    // --output was typed.
    ASSERT_EQ(p->given.size(), 5u);
    EXPECT_EQ(p->given[1].name, "-o");
    EXPECT_EQ(p->given[2].value, "3");

    // After "--" everything is an operand; "-" alone always is one.
    p = parseArgs({"-o", "x", "--", "--yes"}, kCommand, error);
    ASSERT_TRUE(p) << error;
    EXPECT_FALSE(p->has(kYes));
    EXPECT_EQ(p->operands, std::vector<std::string>{"--yes"});
    p = parseArgs({"-o", "x", "-"}, kCommand, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->operands, std::vector<std::string>{"-"});
    // value is empty for an option that was never given.
    EXPECT_FALSE(p->value(kPort));
}

TEST(CommandLine, WrongUsageHasOneSetOfTexts) {
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"-o", "x", "a", "--bogus"}, "unknown option: --bogus"},
        {{"-o", "x", "a", "--bogus=1"}, "unknown option: --bogus"},
        {{"-o", "x", "a", "--port"}, "--port needs a value"},
        {{"-o", "x", "a", "--port", ""}, "--port takes a device, not \"\""},
        {{"-o", "x", "a", "--count", "0"}, "--count takes a whole number from 1 to 9, not \"0\""},
        {{"-o", "x", "a", "--count=ten"}, "--count takes a whole number from 1 to 9, not \"ten\""},
        {{"-o", "x", "a", "--yes=1"}, "--yes takes no value"},
        {{"a"}, "missing -o FILE"},
        {{"-o", "x"}, "missing FILE"},
        {{"-o", "x", "a", "b"}, "unexpected argument: b"},
        // The first problem is the one reported.
        {{"--port", "", "--bogus"}, "--port takes a device, not \"\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseArgs(c.args, kCommand, error)) << c.problem;
        EXPECT_EQ(error, c.problem);
    }
}

// Help anywhere wins, even after a bad option or a bad value, and parse still succeeds.
TEST(CommandLine, HelpWinsOverEverythingElse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--bogus", "--help"}, {"a", "b", "-h"}, {"--port", "", "-h"}}) {
        std::string error;
        const auto p = parseArgs(args, kCommand, error);
        ASSERT_TRUE(p) << error;
        EXPECT_TRUE(p->help);
    }
    // Unless it is the value of an option.
    std::string error;
    // Here --help is taken as the value of --port, so it is not a request for help.
    const auto p = parseArgs({"--port", "--help", "-o", "x", "a"}, kCommand, error);
    ASSERT_TRUE(p) << error;
    EXPECT_FALSE(p->help);
    EXPECT_EQ(p->value(kPort), "--help");
}

TEST(CommandLine, ProgramOptionsEndAtTheVerbAndOfferTheVersion) {
    static constexpr Option kAsk{.name = "--ask"};
    static constexpr Option kGlobal[] = {kAsk};
    // With optionsEndAtFirstOperand the first operand, the verb, ends option parsing. All later
    // words, dashes included, are passed on as operands for the verb's own parse.
    constexpr Usage kProgram{.program = "prog",
                             .options = kGlobal,
                             .operands = {"<verb>", 1},
                             .optionsEndAtFirstOperand = true,
                             .offersVersion = true};
    std::string error;
    auto p = parseArgs({"--ask", "read", "--ask", "--help", "x"}, kProgram, error);
    ASSERT_TRUE(p) << error;
    EXPECT_TRUE(p->has(kAsk));
    EXPECT_FALSE(p->help) << "the verb's --help is the verb's";
    EXPECT_EQ(p->operands, (std::vector<std::string>{"read", "--ask", "--help", "x"}));

    p = parseArgs({"--version"}, kProgram, error);
    ASSERT_TRUE(p) << error;
    EXPECT_TRUE(p->version);
    // kCommand does not offer a version, so --version is just an unknown option.
    EXPECT_FALSE(parseArgs({"-o", "x", "a", "--version"}, kCommand, error)) << "not offered";
    EXPECT_EQ(error, "unknown option: --version");
    EXPECT_EQ(versionLine("prog"), "prog " + std::string(kProgramVersion));
}

TEST(CommandLine, AnOptionalOperandAndTheFilesTheTableMarks) {
    static constexpr Option kFiles[] = {
        {.name = "-o", .valueName = "FILE", .file = FileUse::Written},
        {.name = "--base", .valueName = "FILE", .file = FileUse::Read},
        {.name = "--log", .valueName = "FILE", .file = FileUse::Written},
    };
    constexpr Usage kOpens{
        .program = "prog",
        .options = kFiles,
        .operands = {.name = "FILE", .count = 1, .optional = true, .file = FileUse::Read}};
    // Options not marked required appear in brackets, in table order; the optional operand does
    // too.
    EXPECT_EQ(usageText(kOpens), "usage: prog [-o FILE] [--base FILE] [--log FILE] [FILE]\n");
    std::string error;
    EXPECT_TRUE(parseArgs({}, kOpens, error)) << error;
    EXPECT_FALSE(parseArgs({"a", "b"}, kOpens, error));
    EXPECT_EQ(error, "unexpected argument: b");

    const struct {
        std::vector<std::string> args;
        std::optional<FileClash> clash;
    } cases[] = {
        {{"--base", "in", "-o", "out", "--log", "log", "file"}, std::nullopt},
        {{"-o", "file", "file"}, FileClash{"file", "file", false}},
        {{"--base", "in", "--log", "in"}, FileClash{"in", "in", false}},
        {{"-o", "out", "--log", "out"}, FileClash{"out", "out", true}},
        // The value in force is the last one given.
        {{"-o", "file", "-o", "out", "file"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const auto p = parseArgs(c.args, kOpens, error);
        ASSERT_TRUE(p) << error;
        const auto clash = fileClash(*p, kOpens);
        ASSERT_EQ(clash.has_value(), c.clash.has_value());
        if (!clash) continue;
        EXPECT_EQ(clash->output, c.clash->output);
        EXPECT_EQ(clash->other, c.clash->other);
        EXPECT_EQ(clash->otherIsOutput, c.clash->otherIsOutput);
    }
}

// The synopsis lists the options in table order, then the operand; only the required -o goes
// without brackets.
TEST(CommandLine, UsageTextComesFromTheTable) {
    EXPECT_EQ(usageText(kCommand),
              "usage: prog cmd [--port DEVICE] -o FILE [--yes] [--count N] FILE\n");

    static constexpr Option kListed[] = {
        {.name = "--link", .valueName = "PATH", .required = true},
        {.name = "--a", .help = "first", .heading = "Group:"},
        {.name = "--bb", .valueName = "N", .help = "second,\non two lines", .alias = "-b"},
        {.name = "--a-very-long-option",
         .valueName = "VALUE",
         .help = "beside it",
         .heading = "Other:"},
    };
    constexpr Usage kListing{.program = "sim",
                             .options = kListed,
                             .synopsis = "--link PATH [options]",
                             .text = "Does things.\n",
                             .offersVersion = true};
    // Help text starts at column 24 when the option fits, and continued lines are indented to the
    // same column. The long option is followed by just two spaces. --link, which has no help,
    // appears only in the synopsis, and offersVersion adds the second usage line.
    EXPECT_EQ(usageText(kListing),
              "usage: sim --link PATH [options]\n"
              "       sim --version | --help\n"
              "Does things.\n"
              "\n"
              "Group:\n"
              "  --a                   first\n"
              "  --bb, -b N            second,\n"
              "                        on two lines\n"
              "\n"
              "Other:\n"
              "  --a-very-long-option VALUE  beside it\n");
    // Wrong usage is reported as "program: problem", followed by the full usage text.
    EXPECT_EQ(wrongUsageText(kCommand, "missing FILE"),
              "prog: missing FILE\n" + usageText(kCommand));
}

}  // namespace
}  // namespace hb::cmdline
