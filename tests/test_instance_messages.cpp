// The messages between starts of a program: what a later start sends and how the first reads it.
#include "platform/InstanceMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The files the lines of `pieces`, taken one after the other, hand over ("" for none).
std::vector<std::string> Read(const std::vector<std::string>& pieces) {
    TInstanceMessageReader reader;
    std::vector<std::string> acted;
    for (const std::string& piece : pieces)
        EXPECT_TRUE(reader.Take(piece, [&](const std::string& path) { acted.push_back(path); }));
    return acted;
}

TEST(InstanceMessages, AnyPathComesThroughWholeInAnyPieces) {
    const std::string path = "/home/a b/\xb6\xb3\n\xff.ktg";  // any byte but zero
    const std::string message = InstanceMessage(path);
    EXPECT_EQ(InstanceMessage(""), "raise\n");
    EXPECT_THAT(Read({message}), ElementsAre(path));
    for (std::size_t cut = 0; cut <= message.size(); ++cut)
        EXPECT_THAT(Read({message.substr(0, cut), message.substr(cut)}), ElementsAre(path));
    EXPECT_THAT(Read({message + "raise\n" + message}), ElementsAre(path, "", path));
}

struct TLineCase {
    std::string line;
    std::vector<std::string> acted;
};

class InstanceMessageLines : public ::testing::TestWithParam<TLineCase> {};

TEST_P(InstanceMessageLines, AreReadAsAFileOrOnlyAsARaise) {
    EXPECT_THAT(Read({GetParam().line}), ElementsAreArray(GetParam().acted));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InstanceMessageLines,
    ::testing::Values(TLineCase{"open 2F612f62\n", {"/a/b"}}, TLineCase{"raise\n", {""}},
                      TLineCase{"\n", {""}}, TLineCase{"anything\n", {""}},
                      // Not a file in good form: odd, not hex, a zero byte, nothing.
                      TLineCase{"open 2f6\n", {""}}, TLineCase{"open zz\n", {""}},
                      TLineCase{"open 2f002f\n", {""}}, TLineCase{"open \n", {""}},
                      // Not ended: nothing yet.
                      TLineCase{"open 2f61", {}}));

TEST(InstanceMessages, BytesBeyondAnyMessageWithoutALineFeedCutThePeerOff) {
    TInstanceMessageReader reader;
    int acted = 0;
    const auto act = [&](const std::string&) { ++acted; };
    EXPECT_TRUE(reader.Take(std::string(kLongestInstanceMessage, 'x'), act));
    EXPECT_FALSE(reader.Take("x", act));
    EXPECT_EQ(acted, 0);
    // Long lines that end are no threat.
    TInstanceMessageReader other;
    EXPECT_TRUE(other.Take(std::string(kLongestInstanceMessage, 'x') + "\nraise\n", act));
    EXPECT_EQ(acted, 2);
}

}  // namespace
}  // namespace platform
