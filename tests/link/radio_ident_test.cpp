/*
 * Checks how a radio's identification is named for display, and how it is tested against the
 * expected model, the firmware versions and the band. The table test builds a check from a default
 * ModelIdentity and a VersionTable of firmware pairs, then expects checkRadioIdent to report the
 * first test that fails.
 */
#include "link/radio_ident.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

TEST(RadioIdent, DisplayNamesTrimTheCodeAndNameTheHB7210) {
    // The code is trimmed of trailing NULs and spaces, and only an exact "KQ47" after trimming
    // shows as HB7210, so lower case is left as given.
    EXPECT_EQ(RadioModelDisplayName("KQ47"), "HB7210");
    EXPECT_EQ(RadioModelDisplayName(std::string("KQ47\0  ", 7)), "HB7210");
    EXPECT_EQ(RadioModelDisplayName("W614  "), "W614");
    EXPECT_EQ(RadioModelDisplayName("kq47"), "kq47");
    EXPECT_EQ(RadioModelDisplayName(""), "");
}

TEST(RadioIdent, TheFirstFailedTestRefuses) {
    struct Case {
        const char* what;
        std::string radioModel;
        int radioBand;
        std::string firmware;
        bool writing;
        Refusal refusal;
    };
    // The tests run model first, then firmware, then band, and the band only counts when writing.
    // V700 and V600 firmware pass through the listed pairs; V500 does not.
    const Case cases[] = {
        {"all match", "KQ47", 0, "V700", true, Refusal::None},
        {"model code padded with NUL", std::string("KQ47\0", 5), 0, "V700", false, Refusal::None},
        {"other band in a read", "KQ47", 1, "V700", false, Refusal::None},
        {"other band in a write", "KQ47", 1, "V700", true, Refusal::Band},
        {"other model", "W614", 0, "V700", false, Refusal::Model},
        {"other model wins over everything", "W614", 1, "V600", true, Refusal::Model},
        {"firmware of another version", "KQ47", 0, "V500", false, Refusal::Version},
        {"unknown firmware wins over the band", "KQ47", 1, "V500", true, Refusal::Version},
        {"a second listed pair", "KQ47", 0, "V600", true, Refusal::None},
    };
    for (const Case& c : cases) {
        VersionTable versions;
        versions.FirmPairs = {{"V700", "V700"}, {"V700", "V600"}};
        const RadioIdent radio{c.radioModel, 248, c.radioBand, c.firmware};
        EXPECT_EQ(checkRadioIdent(radioCheckOf(ModelIdentity{}, versions), radio, c.writing),
                  c.refusal)
            << c.what;
    }
}

}  // namespace
}  // namespace hb
