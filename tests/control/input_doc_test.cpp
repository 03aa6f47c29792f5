// The input reference, docs/input.md, against the engine's sources and the
// host: every field name that a fatal message of the input reader or of the
// input checks can print is documented, every record of "Names.dat" has its
// row with the name the host gives it, and the complete input of the
// reference runs and gives the numbers the reference quotes.
#include "control/run.h"
#include "host.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ROOT = fs::path(TARNO_TEST_DATA).parent_path();

std::string doc() {
  return readtext((ROOT / "docs" / "input.md").string());
}

// The sources of one folder of src/ whose file names start with prefix.
std::vector<fs::path> sources(const std::string& folder, const std::string& prefix = "") {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(ROOT / "src" / folder)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".cpp" && name.rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The string literals of a source text (no raw strings, no escaped quotes
// that matter here).
std::vector<std::string> literals(const std::string& text) {
  std::vector<std::string> out;
  static const std::regex lit(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), lit); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1]);
  return out;
}

// A literal that is a field name as the reader passes it: an upper-case
// name with an optional index or "(SECOND VALUE)", or a phrase of two or
// three upper-case words (the parts of the file and the names without a
// field of their own, such as "LEGACY FLAG").
bool fieldlike(const std::string& s) {
  static const std::regex one(R"re([A-Z][A-Z0-9]*(\([0-9]+\))?( \(SECOND VALUE\))?)re");
  static const std::regex words(R"re([A-Z][A-Z0-9-]*( [A-Z0-9-]+){1,2})re");
  return std::regex_match(s, one) || std::regex_match(s, words);
}

// The arguments of every call of fn in text, split at the top-level commas.
std::vector<std::vector<std::string>> calls(const std::string& text, const std::string& fn) {
  std::vector<std::vector<std::string>> out;
  const std::regex start("\\b" + fn + "\\(");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), start);
       it != std::sregex_iterator(); ++it) {
    size_t p = static_cast<size_t>(it->position() + it->length());
    std::vector<std::string> args(1);
    int depth = 0;
    bool quoted = false;
    for (; p < text.size(); ++p) {
      const char c = text[p];
      if (quoted) {
        if (c == '\\') args.back() += text[p++];
        else if (c == '"') quoted = false;
        args.back() += c;
        continue;
      }
      if (c == '"') quoted = true;
      if ((c == ')' || c == '}') && depth == 0) break;
      if (c == '(' || c == '{') ++depth;
      if (c == ')' || c == '}') --depth;
      if (c == ',' && depth == 0) {
        args.emplace_back();
        continue;
      }
      args.back() += c;
    }
    out.push_back(args);
  }
  return out;
}

// The field name that argument a (as written in the source) gives: the
// leading literal, without an index opened by "(" and its trailing blanks.
std::string argname(const std::string& a) {
  const auto l = literals(a);
  if (l.empty()) return "";
  std::string s = l.front();
  if (!s.empty() && s.back() == '(') s.pop_back();
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

// Whether the reference names the field: in back quotes, possibly followed
// by its indices or by more words of the name.
bool documented(const std::string& text, const std::string& name) {
  for (const char* after : {"`", "(", " "})
    if (text.find("`" + name + after) != std::string::npos) return true;
  return false;
}

} // namespace

TEST(InputDoc, EveryFieldTheReaderCanNameIsDocumented) {
  const std::string text = doc();
  ASSERT_FALSE(text.empty()) << "docs/input.md is missing";
  std::set<std::string> names;
  // The reader: every field name and part name its section readers pass
  // to the field readers.
  for (const fs::path& f : sources("control", "rdinput"))
    for (const std::string& s : literals(readtext(f.string())))
      if (fieldlike(s)) names.insert(s);
  const size_t reader = names.size();
  EXPECT_GT(reader, 150u) << "the reader's field names were not found";

  // The checks after reading: "FIELD: ..." texts of the input checks, and
  // the field arguments of the routines that write their blocks.
  std::vector<fs::path> checks = sources("control", "loadchk");
  for (const char* folder : {"echo", "soil"})
    for (const fs::path& f : sources(folder))
      checks.push_back(f);
  checks.push_back(ROOT / "src" / "control" / "rdinput_control.cpp");
  static const std::regex field("FIELD: ([A-Z][^\",]*?)(?: \\(|,|\"|$)");
  struct Arg {
    const char* fn;
    int at; // argument index, from the end when negative
  };
  const Arg args[] = {{"refuse", 3},         {"refuse_slab", 2}, {"bad_soil_value", 2},
                      {"badcount", -1},      {"badaxis", -2},    {"badaxis", -1},
                      {"checkref", -1},      {"checkrows", -1}};
  for (const fs::path& f : checks) {
    const std::string src = readtext(f.string());
    for (const std::string& s : literals(src)) {
      std::smatch m;
      if (std::regex_search(s, m, field)) {
        std::string n = m[1];
        while (!n.empty() && n.back() == ' ')
          n.pop_back();
        names.insert(n);
      }
    }
    for (const Arg& a : args)
      for (const auto& call : calls(src, a.fn)) {
        const int n = static_cast<int>(call.size());
        const int k = a.at >= 0 ? a.at : n + a.at;
        if (k < 0 || k >= n) continue;
        const std::string name = argname(call[static_cast<size_t>(k)]);
        if (!name.empty()) names.insert(name);
      }
  }
  EXPECT_GT(names.size(), reader + 20) << "the checks' field names were not found";

  std::vector<std::string> missing;
  for (const std::string& n : names)
    if (!documented(text, n)) missing.push_back(n);
  std::string list;
  for (const std::string& n : missing)
    list += "\n  " + n;
  EXPECT_TRUE(missing.empty()) << "field names missing from docs/input.md:" << list;
}

TEST(InputDoc, EveryRecordOfNamesDatHasItsRowWithTheHostsName) {
  const std::string text = doc();
  TempDir tmp;
  std::string why;
  ASSERT_TRUE(write_names_file(".", "STEM.inp", false, why)) << why;
  const auto recs = lines(readtext("Names.dat"));
  ASSERT_EQ(recs.size(), 27u);
  const auto rows = lines(text);
  for (int r = 1; r <= 27; ++r) {
    SCOPED_TRACE("record " + std::to_string(r));
    const std::string head = "| " + std::to_string(r) + " |";
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& l) {
      return l.rfind(head, 0) == 0;
    });
    ASSERT_NE(row, rows.end()) << "no row of the Names.dat table";
    if (r >= 5) {
      EXPECT_NE(row->find("`" + recs[static_cast<size_t>(r - 1)] + "`"), std::string::npos)
          << *row;
    }
  }
}

TEST(InputDoc, TheCompleteInputRunsAndGivesTheQuotedDisplacements) {
  // The block after the heading "A complete small input" is a whole input
  // data file; the reference quotes the cap's settlement (1.16 mm), lateral
  // movement (0.96 mm) and rotation (-1.42E-04 rad) from its TABLE L.
  const std::string text = doc();
  const size_t at = text.find("## A complete small input");
  ASSERT_NE(at, std::string::npos);
  const size_t open = text.find("```\n", at);
  ASSERT_NE(open, std::string::npos);
  const size_t close = text.find("```\n", open + 4);
  ASSERT_NE(close, std::string::npos);
  TempDir tmp;
  writetext("small.inp", text.substr(open + 4, close - open - 4));
  std::string why;
  ASSERT_TRUE(write_names_file(".", "small.inp", false, why)) << why;
  ASSERT_EQ(ITARNO(12), 0) << readtext("small.run");
  const auto out = lines(readtext("small.out"));
  const auto head = std::find_if(out.begin(), out.end(), [](const std::string& l) {
    return l.find("VERTICAL, M") != std::string::npos;
  });
  ASSERT_TRUE(head != out.end() && head + 1 != out.end());
  std::istringstream row(*(head + 1));
  double x = 0, y = 0, r = 0;
  ASSERT_TRUE(row >> x >> y >> r) << *(head + 1);
  EXPECT_NEAR(x * 1000, 1.16, 0.005);
  EXPECT_NEAR(y * 1000, 0.96, 0.005);
  EXPECT_NEAR(r, -1.42e-4, 0.005e-4);
}
