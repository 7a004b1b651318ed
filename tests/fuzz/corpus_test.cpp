// Replays the committed fuzz corpora: every input, the findings fixed so far
// among them, must still end in a loaded result or a clean program error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "targets.h"

namespace korva::fuzz {

void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

namespace {

class CorpusTest : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusTest, EveryInputLoadsOrFailsCleanly) {
  const std::filesystem::path dir =
      std::filesystem::path(KORVA_FUZZ_DIR) / "corpus" / GetParam().name;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
      GetParam().run(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
      ADD_FAILURE() << entry.path().filename() << ": " << e.what();
    }
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "empty corpus " << dir;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusTest, ::testing::ValuesIn(kTargets, kTargets + kTargetCount),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::fuzz
