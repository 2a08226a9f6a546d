#include "data/export_needed_flags.h"

#include <gtest/gtest.h>

#include <string>

namespace kelm {
namespace {

TEST(ExportNeededFlags, OnlyTMeansToBeExportedAndTheTemplateHas36Characters) {
  EXPECT_EQ(ExportNeededTemplate(efToBeExported), std::string(36, 'T'));
  EXPECT_EQ(ExportNeededTemplate(efExported), std::string(36, 'o'));
  for (char c : {'o', ' ', 'X', 't', '\0'}) EXPECT_EQ(ExportFlagCharToRight(c), efExported) << int(c);
  EXPECT_EQ(ExportFlagCharToRight('T'), efToBeExported);
}

TEST(ExportNeededFlags, StoredStringsArePaddedWithTAndCutTo36) {
  const std::string allExported(36, 'o');
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {"", std::string(36, 'T')},
      {"oo", "oo" + std::string(34, 'T')},
      {allExported + "oooo", allExported},
      {allExported, allExported},
  };
  for (const auto& c : cases) EXPECT_EQ(PaddedExportFlags(c.stored), c.read) << c.stored;

  // The flag at a rank: a missing position is still to be exported; no
  // position outside 1..36.
  EXPECT_EQ(ExportFlagAtRank("oo", 2), efExported);
  EXPECT_EQ(ExportFlagAtRank("oo", 3), efToBeExported);
  EXPECT_EQ(ExportFlagAtRank(std::string(36, 'T'), 0), efExported);
  EXPECT_EQ(ExportFlagAtRank(std::string(36, 'T'), 37), efExported);

  EXPECT_EQ(WithExportFlagAtRank("", 36, efExported), std::string(35, 'T') + "o");
  EXPECT_EQ(WithExportFlagAtRank("oo", 1, efToBeExported), "To" + std::string(34, 'T'));
  EXPECT_EQ(WithExportFlagAtRank("oo", 0, efToBeExported), "oo" + std::string(34, 'T'));
}

TEST(ExportNeededFlags, CertificationTurnsStrangeCharactersAndMissingPositionsIntoExported) {
  bool changed = false;
  EXPECT_EQ(CertifiedExportFlags("TxT", changed), "ToT" + std::string(33, 'o'));
  EXPECT_TRUE(changed);
  const std::string sound = "T" + std::string(35, 'o');
  EXPECT_EQ(CertifiedExportFlags(sound, changed), sound);
  EXPECT_FALSE(changed);
  EXPECT_EQ(CertifiedExportFlags(sound + "T", changed), sound);
  EXPECT_TRUE(changed);
}

TEST(ExportNeededFlags, CertifiedExportNeededStringsArePaddedAsTheAccessorsReadThem) {
  const struct {
    std::string stored, certified;
    bool changed;
  } cases[] = {
      {"TTxT", "TToT" + std::string(32, 'T'), true},
      {"", std::string(36, 'T'), true},
      {"oo", "oo" + std::string(34, 'T'), true},
      {std::string(36, 'o'), std::string(36, 'o'), false},
      {std::string(37, 'T'), std::string(36, 'T'), true},
  };
  for (const auto& c : cases) {
    bool changed = !c.changed;
    EXPECT_EQ(CertifiedExportNeeded(c.stored, changed), c.certified) << c.stored;
    EXPECT_EQ(changed, c.changed) << c.stored;
    EXPECT_EQ(PaddedExportFlags(c.certified), c.certified) << c.stored << ": nothing left for the accessors to pad";
  }
}

TEST(ExportNeededFlags, BranchRanksAreDecimalTextFrom1To36) {
  const struct {
    const char* stored;
    int rank;
  } cases[] = {{"1", 1}, {"12", 12}, {"36", 36}, {"", 0}, {"0", 0}, {"37", 0}, {"01", 0}, {"x", 0}, {"1a", 0},
               {"100", 0}, {"-1", 0}};
  for (const auto& c : cases) EXPECT_EQ(ReadBranchRank(c.stored), c.rank) << c.stored;
  EXPECT_EQ(BranchRankText(7), "7");
  EXPECT_EQ(BranchRankText(36), "36");
  EXPECT_EQ(BranchRankText(0), "");
  EXPECT_EQ(BranchRankText(37), "");
}

}  // namespace
}  // namespace kelm
