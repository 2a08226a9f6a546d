#pragma once
// Golden copies of the exchange files the data tests write, in
// tests/data/golden. KELM_UPDATE_GOLDEN=1 in the environment writes the
// golden copy instead of comparing (then look at the difference in git).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelm::test {

inline std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(KELM_TRANSLATIONS_DIR).parent_path() / "tests/data/golden" / name;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void ExpectGoldenBytes(const std::string& bytes, const std::string& name) {
  const std::filesystem::path golden = GoldenPath(name);
  if (std::getenv("KELM_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << bytes;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(bytes, ReadBytes(golden)) << "differs from " << golden;
}

}  // namespace kelm::test
