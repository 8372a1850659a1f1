/*
 * Checks SplitLines against a table of cases, each giving an input text and the exact lines
 * expected, with the suite run once per case.
 */
#include "vocabulary/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelpa {
namespace {

using ::testing::ElementsAreArray;

struct TSplitCase {
    std::string_view text;
    std::vector<std::string> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitLinesTest, SplitsAsATextControl) {
    EXPECT_THAT(SplitLines(GetParam().text), ElementsAreArray(GetParam().lines));
}

// The cases fix the rules. "\n", "\r\n" and a lone "\r" each end a line, and a final terminator
// adds no empty line, so "a\n\n" gives "a" and "". "\n\r" counts as two breaks, not one, and
// spaces and tabs stay inside their line.
INSTANTIATE_TEST_SUITE_P(Cases, SplitLinesTest,
                         ::testing::Values(TSplitCase{"", {}}, TSplitCase{"a", {"a"}},
                                           TSplitCase{"a\n", {"a"}}, TSplitCase{"a\r\n", {"a"}},
                                           TSplitCase{"a\r", {"a"}}, TSplitCase{"a\n\n", {"a", ""}},
                                           TSplitCase{"\n", {""}},
                                           TSplitCase{"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
                                           TSplitCase{"a\n\rb", {"a", "", "b"}},
                                           TSplitCase{"a\r\rb", {"a", "", "b"}},
                                           TSplitCase{" a \t\n", {" a \t"}}));

}  // namespace
}  // namespace zelpa
