// Whole runs of the example analyses, pinned: every report and working file a
// run leaves must match, line by line, the expected file committed beside the
// example (examples/<name>/expected/). Only the lines carrying the date, the
// clock time, execution times or processor counts are masked. Each example
// runs once on one thread and once on several, so the pinned files also prove
// that results do not depend on the thread count. The numbers in them are
// checked independently (see expected/CHECKED.md of each example);
// scripts/pin-examples.sh rewrites the expected files on purpose.
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The non-empty regular files of a folder, by name, except those in skip.
std::map<std::string, std::string> nonemptyfiles(const fs::path& dir,
                                                 const std::vector<std::string>& skip) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || fs::file_size(e.path()) == 0) continue;
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    out[name] = readtext(e.path().string());
  }
  return out;
}

// The first differing lines of a file (masked lines aside), as a message
// naming the file and line numbers; empty when the files match.
std::string firstdifferences(const std::string& file, const std::string& want,
                             const std::string& got) {
  const std::vector<std::string> a = lines(want), b = lines(got);
  const bool wantend = !want.empty() && want.back() == '\n';
  const bool gotend = !got.empty() && got.back() == '\n';
  std::ostringstream msg;
  int shown = 0;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n && shown < 5; ++i) {
    const std::string* wa = i < a.size() ? &a[i] : nullptr;
    const std::string* gb = i < b.size() ? &b[i] : nullptr;
    if (wa && gb && (*wa == *gb || (masked_report_line(*wa) && masked_report_line(*gb))))
      continue;
    msg << file << ":" << i + 1 << "\n  expected: " << (wa ? "[" + *wa + "]" : "(no line)")
        << "\n  got:      " << (gb ? "[" + *gb + "]" : "(no line)") << "\n";
    ++shown;
  }
  if (shown == 0 && wantend != gotend) msg << file << ": the last line end differs\n";
  return msg.str();
}

struct ExampleRun {
  const char* example;
  int threads;
};

void PrintTo(const ExampleRun& r, std::ostream* os) {
  *os << r.example << " on " << r.threads << " thread(s)";
}

class PinnedReports : public testing::TestWithParam<ExampleRun> {};

TEST_P(PinnedReports, EveryFileOfTheRunMatchesItsExpectedFile) {
  const ExampleRun run = GetParam();
  const fs::path src = fs::path(TARNO_EXAMPLES) / run.example;
  TempDir tmp;
  std::vector<std::string> inputs;
  for (const auto& e : fs::directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    fs::copy_file(e.path(), e.path().filename());
    inputs.push_back(e.path().filename().string());
  }
  const std::string cmd = "OMP_NUM_THREADS=" + std::to_string(run.threads) + " " +
                          std::string(TARNO_HOST) + " . --quiet";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "the example ends with a non-zero run status";

  const auto expected = nonemptyfiles(src / "expected", {"CHECKED.md"});
  const auto produced = nonemptyfiles(".", inputs);
  ASSERT_FALSE(expected.empty()) << "no expected files in " << (src / "expected");
  for (const auto& [name, text] : expected)
    EXPECT_TRUE(produced.count(name)) << name << ": expected, but the run left it empty or absent";
  for (const auto& [name, text] : produced) {
    auto it = expected.find(name);
    if (it == expected.end()) {
      ADD_FAILURE() << name << ": the run writes it, but it has no expected file";
      continue;
    }
    const std::string diff = firstdifferences(name, it->second, text);
    EXPECT_TRUE(diff.empty()) << diff;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, PinnedReports,
                         testing::Values(ExampleRun{"group3d", 1}, ExampleRun{"group3d", 8},
                                         ExampleRun{"group2d", 1}, ExampleRun{"group2d", 8},
                                         ExampleRun{"group3x3", 1}, ExampleRun{"group3x3", 8},
                                         ExampleRun{"group3x3crv", 1}, ExampleRun{"group3x3crv", 8},
                                         ExampleRun{"capflex3d", 1}, ExampleRun{"capflex3d", 8},
                                         ExampleRun{"captarget2d", 1},
                                         ExampleRun{"captarget2d", 8},
                                         ExampleRun{"apisand2x2", 1},
                                         ExampleRun{"apisand2x2", 8},
                                         ExampleRun{"groupfactors", 1},
                                         ExampleRun{"groupfactors", 8},
                                         ExampleRun{"pointdef3d", 1},
                                         ExampleRun{"pointdef3d", 8},
                                         ExampleRun{"embedded3d", 1},
                                         ExampleRun{"embedded3d", 8},
                                         ExampleRun{"flexcap3d", 1},
                                         ExampleRun{"flexcap3d", 8}),
                         [](const testing::TestParamInfo<ExampleRun>& info) {
                           return std::string(info.param.example) + "_threads" +
                                  std::to_string(info.param.threads);
                         });

} // namespace
