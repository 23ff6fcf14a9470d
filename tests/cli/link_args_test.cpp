/*
 * Tests linkArgsOf together with the shared --port, --yes and --retries options, parsed against a
 * usage for "hb7210ctl read". One test reads the values back with all three options given and with
 * none. The other checks the parser's exact message for each value it refuses, and that the upper
 * end of the retries range is accepted.
 */
#include "cli/link_args.h"

#include <gtest/gtest.h>

namespace hb::cli {
namespace {

constexpr cmdline::Option kOptions[] = {kPortOption, kYesOption, kRetriesOption};
constexpr cmdline::Usage kUsage{.program = "hb7210ctl", .command = "read", .options = kOptions};

std::optional<cmdline::Parsed> parse(std::vector<std::string> args, std::string& error) {
    // cmdline::parse returns nothing when it refuses the arguments, and leaves its message in
    // error.
    return cmdline::parse(args, kUsage, error);
}

TEST(LinkArgs, ReadsThePortTheConfirmationAndTheRetries) {
    std::string error;
    auto parsed = parse({"--port", "/dev/ttyUSB0", "--yes", "--retries", "3"}, error);
    ASSERT_TRUE(parsed) << error;
    LinkArgs link = linkArgsOf(*parsed);
    EXPECT_EQ(link.port, "/dev/ttyUSB0");
    EXPECT_TRUE(link.yes);
    EXPECT_EQ(link.retries, 3);

    parsed = parse({}, error);
    ASSERT_TRUE(parsed) << error;
    link = linkArgsOf(*parsed);
    EXPECT_FALSE(link.port);
    EXPECT_FALSE(link.yes);
    // With no options given, the port is empty, yes is false and retries is 0.
    EXPECT_EQ(link.retries, 0);
}

TEST(LinkArgs, RefusesAnEmptyPortAndRetriesOutsideTheRange) {
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"--port", ""}, "--port takes a device name, not \"\""},
        {{"--retries", "-1"}, "--retries takes a whole number from 0 to 1000, not \"-1\""},
        {{"--retries", "1001"}, "--retries takes a whole number from 0 to 1000, not \"1001\""},
        {{"--retries", "2x"}, "--retries takes a whole number from 0 to 1000, not \"2x\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.problem;
        EXPECT_EQ(error, c.problem);
    }
    std::string error;
    // 1000 is accepted, which fixes the upper end that the "1001" case refuses.
    ASSERT_TRUE(parse({"--retries", "1000"}, error)) << error;
}

}  // namespace
}  // namespace hb::cli
