// The manual page and the bash completion are written by hand; these tests hold them to the
// verb table, so a new verb or option cannot be left out of either.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "cli/verbs.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

std::string sourceFile(const std::string& path) {
    return testing::TempDir::readPath(std::string(HB_SOURCE_DIR) + "/" + path);
}

// The words of the completion's `[verb]="..."` line, padded with spaces for whole-word search.
std::string completionWords(const std::string& completion, std::string_view verb) {
    const std::regex line("\\[" + std::string(verb) + "\\]=\"([^\"]*)\"");
    std::smatch match;
    if (!std::regex_search(completion, match, line)) return {};
    return " " + match[1].str() + " ";
}

// The man page's section of a verb: from its "## verb" heading to the next heading.
std::string manSection(const std::string& page, std::string_view verb) {
    const std::string heading = "\n## " + std::string(verb);
    const std::size_t start = page.find(heading + " ") != std::string::npos
                                  ? page.find(heading + " ")
                                  : page.find(heading + "\n");
    if (start == std::string::npos) return {};
    const std::size_t end = page.find("\n#", start + heading.size());
    return page.substr(start, end - start);
}

TEST(VerbDocs, TheCompletionOffersEveryVerbWithItsOptions) {
    const std::string completion = sourceFile("dist-files/completion/hb7210ctl");
    ASSERT_FALSE(completion.empty());
    for (const Verb& verb : allVerbs()) {
        SCOPED_TRACE(std::string(verb.name));
        EXPECT_NE(completion.find("[" + std::string(verb.name) + "]="), std::string::npos);
        const std::string words = completionWords(completion, verb.name);
        for (const cmdline::Option& option : verb.options)
            EXPECT_NE(words.find(" " + std::string(option.name) + " "), std::string::npos)
                << option.name;
    }
}

TEST(VerbDocs, TheManualPageDescribesEveryVerbAndOption) {
    const std::string page = sourceFile("docs/man/hb7210ctl.1.scd");
    ASSERT_FALSE(page.empty());
    for (const Verb& verb : allVerbs()) {
        SCOPED_TRACE(std::string(verb.name));
        const std::string section = manSection(page, verb.name);
        ASSERT_FALSE(section.empty()) << "no section for the verb";
        for (const cmdline::Option& option : verb.options)
            EXPECT_NE(section.find(option.name), std::string::npos) << option.name;
    }
}

}  // namespace
}  // namespace hb
