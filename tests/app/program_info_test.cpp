// nomika --help and --version, decided before any window exists.

#include "app/program_info.h"

#include <gtest/gtest.h>

// `args` leaves out the program name, so an empty list is a start without arguments.
struct InfoRow {
  const char* name;
  std::vector<std::string> args;
  const char* expected;  // "help", "version" or "" for a normal start
};

// Shows the row's name in failure output in place of its raw bytes.
void PrintTo(const InfoRow& row, std::ostream* os) { *os << row.name; }

class ProgramInfoTest : public testing::TestWithParam<InfoRow> {};

TEST_P(ProgramInfoTest, OnlyTheOptionWordsBeforeTheFileNameCount) {
  const InfoRow& row = GetParam();
  const std::optional<std::string> text = ProgramInfoText(row.args);
  const std::string expected = row.expected;
  if (expected.empty()) {
    // A normal start is nullopt, not an empty text.
    EXPECT_EQ(text, std::nullopt);
  } else {
    EXPECT_EQ(text, expected == "help" ? kNomikaUsage : NomikaVersionText());
  }
}

// The scan passes over encoding options such as "-e" and "/j" and ends at the first word of a file
// name, even one starting with a slash like "/tmp/x". "-s my" already contains a blank and so
// begins the file name. Only whole words match: "-help" and "--versions" do not.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramInfoTest,
    testing::Values(InfoRow{"Nothing", {}, ""}, InfoRow{"Help", {"--help"}, "help"},
                    InfoRow{"Version", {"--version"}, "version"},
                    InfoRow{"AfterAnEncoding", {"-e", "/j", "--help"}, "help"},
                    InfoRow{"TheFirstWins", {"--version", "--help"}, "version"},
                    InfoRow{"PartOfTheFileName", {"a.txt", "--help"}, ""},
                    InfoRow{"APathIsAFileName", {"/tmp/x", "--version"}, ""},
                    InfoRow{"InsideAnArgumentWithABlank", {"-s my", "--help"}, ""},
                    InfoRow{"OtherOptionsAreNot", {"-help", "--versions"}, ""}),
    [](const testing::TestParamInfo<InfoRow>& info) { return info.param.name; });

TEST(ProgramInfo, TheVersionLineNamesTheProgramAndItsVersion) {
  EXPECT_EQ(NomikaVersionText(), std::string("nomika (ノミカ) ") + NOMIKA_VERSION + "\n");
  for (const char* option :
       {"[-s|-j|-e|-u]", "-s, -j, -e, -u", "UTF-8 or UTF-16", "--help", "--version"}) {
    // Looks for fragments only, so the usage text may be reworded around them.
    EXPECT_NE(std::string(kNomikaUsage).find(option), std::string::npos) << option;
  }
}
