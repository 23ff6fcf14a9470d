#include "cli/link_args.h"

#include <gtest/gtest.h>

namespace hb::cli {
namespace {

TEST(LinkArgs, ReadsTheOptionsOfEachVerb) {
    std::string error;
    const auto read =
        parseLinkArgs({"--port", "/dev/ttyUSB0", "-o", "a.dat", "--yes", "--retries", "3"},
                      {.output = true, .confirmation = true}, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->port, "/dev/ttyUSB0");
    EXPECT_EQ(read->output, "a.dat");
    EXPECT_TRUE(read->yes);
    EXPECT_EQ(read->retries, 3);

    const auto write =
        parseLinkArgs({"b.dat", "--port", "COM3"}, {.confirmation = true, .positional = 1}, error);
    ASSERT_TRUE(write) << error;
    EXPECT_EQ(write->positional, std::vector<std::string>{"b.dat"});
    EXPECT_FALSE(write->yes);
    EXPECT_EQ(write->retries, 0);

    const auto info = parseLinkArgs({}, {}, error);
    ASSERT_TRUE(info) << error;
    EXPECT_FALSE(info->port);
}

TEST(LinkArgs, RefusesWhatTheVerbDoesNotTake) {
    struct Case {
        std::vector<std::string> args;
        LinkArgsAllowed allowed;
    };
    const Case cases[] = {
        {{"--port"}, {}},
        {{"--port", ""}, {}},
        {{"--retries", "-1"}, {}},
        {{"--retries", "2x"}, {}},
        {{"--yes"}, {}},                                             // info asks nothing
        {{"-o", "x.dat"}, {.confirmation = true, .positional = 1}},  // write has no -o
        {{"--yes"}, {.output = true, .confirmation = true}},         // read without -o
        {{"a.dat", "b.dat"}, {.confirmation = true, .positional = 1}},
        {{"stray"}, {}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseLinkArgs(c.args, c.allowed, error)) << c.args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace hb::cli
