// The input reference, docs/input.md, against the engine's sources and the
// host: every field name that a fatal message of the input reader or of the
// input checks can print is documented, every record of "Names.dat" has its
// row with the name the host gives it, every complete input of the manual
// runs to status 0, the reference input of every optional section uses each
// of them, and the complete inputs give the numbers the reference quotes.
#include "control/run.h"
#include "host.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace {

// The input block (between ``` lines) that follows a heading of the
// reference; empty when the heading or the block is missing.
std::string block_after(const std::string& heading) {
  const std::string text = doc();
  const size_t at = text.find(heading + "\n");
  if (at == std::string::npos) return "";
  const size_t open = text.find("```\n", at);
  const size_t close = open == std::string::npos ? open : text.find("```\n", open + 4);
  if (close == std::string::npos) return "";
  return text.substr(open + 4, close - open - 4);
}

// An input data file written to STEM.inp and run in the current folder;
// false with the reason when the run fails.
::testing::AssertionResult run_input(const std::string& input, const std::string& stem) {
  if (input.empty()) return ::testing::AssertionFailure() << "no input";
  writetext(stem + ".inp", input);
  std::string why;
  if (!write_names_file(".", stem + ".inp", false, why)) return ::testing::AssertionFailure() << why;
  if (ITARNO(12) != 0) return ::testing::AssertionFailure() << readtext(stem + ".run");
  return ::testing::AssertionSuccess();
}

// The input block that follows a heading of the reference, run as STEM.
::testing::AssertionResult run_block(const std::string& heading, const std::string& stem) {
  const std::string input = block_after(heading);
  if (input.empty()) return ::testing::AssertionFailure() << "no input block after " << heading;
  return run_input(input, stem);
}

// The numbers of the line after every line of a report that holds key.
std::vector<std::vector<double>> rows_after(const std::vector<std::string>& report,
                                            const std::string& key) {
  std::vector<std::vector<double>> out;
  for (size_t i = 0; i + 1 < report.size(); ++i) {
    if (report[i].find(key) == std::string::npos) continue;
    std::istringstream row(report[i + 1]);
    std::vector<double> v;
    for (double x; row >> x;)
      v.push_back(x);
    out.push_back(v);
  }
  return out;
}

} // namespace

TEST(InputDoc, TheCompleteInputRunsAndGivesTheQuotedDisplacements) {
  // The block after the heading "A complete small input" is a whole input
  // data file; the reference quotes the cap's settlement (1.16 mm), lateral
  // movement (0.96 mm) and rotation (-1.42E-04 rad) from its TABLE L.
  TempDir tmp;
  ASSERT_TRUE(run_block("## A complete small input", "small"));
  const auto cap = rows_after(lines(readtext("small.out")), "VERTICAL, M");
  ASSERT_FALSE(cap.empty());
  ASSERT_EQ(cap[0].size(), 3u);
  EXPECT_NEAR(cap[0][0] * 1000, 1.16, 0.005);
  EXPECT_NEAR(cap[0][1] * 1000, 0.96, 0.005);
  EXPECT_NEAR(cap[0][2], -1.42e-4, 0.005e-4);
}

TEST(InputDoc, TheThreeDimensionalInputGivesTheQuotedNumbersAndBalancesItsLoads) {
  // The block after "A three-dimensional group": six piles at Y = -1.8, 0,
  // 1.8 m and Z = -0.9, +0.9 m under 4800 kN along X, 300 kN along Z and
  // 450 kN-m about Y, and a combination of 1.4 times that load. The
  // reference quotes TABLE L and the pile-top reactions; the reactions,
  // carried to the origin and summed, must give the load of the case and
  // of the combination (the statics of the rigid cap: sum of F and of
  // r x F + M over the heads).
  TempDir tmp;
  ASSERT_TRUE(run_block("### A three-dimensional group", "six"));
  const auto out = lines(readtext("six.out"));
  const auto disp = rows_after(out, "VERTICAL , M");
  const auto rot = rows_after(out, "ANGLE ROT. X,RAD");
  ASSERT_EQ(disp.size(), 2u);
  ASSERT_EQ(rot.size(), 2u);
  const struct {
    double settle, z, roty; // mm, mm, rad
  } quoted[] = {{1.39, 1.14, 2.97e-4}, {2.19, 1.79, 5.62e-4}};
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s == 0 ? "load case" : "combination");
    ASSERT_EQ(disp[s].size(), 3u);
    ASSERT_EQ(rot[s].size(), 3u);
    EXPECT_NEAR(disp[s][0] * 1000, quoted[s].settle, 0.005);
    EXPECT_NEAR(disp[s][2] * 1000, quoted[s].z, 0.005);
    EXPECT_NEAR(rot[s][1], quoted[s].roty, 0.005e-4);
  }

  // FOR. X, Y, Z and MOM X, Y, Z of each pile top in global axes: six rows
  // for the case, then six for the combination.
  const auto top = rows_after(out, "FOR. X, KN");
  ASSERT_EQ(top.size(), 12u);
  EXPECT_NEAR(top[0][0], 667.30, 0.005);
  EXPECT_NEAR(top[3][0], 932.70, 0.005);
  const double Y[6] = {-1.8, 0, 1.8, -1.8, 0, 1.8}, Z[6] = {-0.9, -0.9, -0.9, 0.9, 0.9, 0.9};
  const double load[6] = {4800, 0, 300, 0, 450, 0}; // FX FY FZ MX MY MZ
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s == 0 ? "load case" : "combination");
    double sum[6] = {};
    for (int i = 0; i < 6; ++i) {
      const auto& f = top[static_cast<size_t>(6 * s + i)];
      ASSERT_EQ(f.size(), 6u);
      for (int k = 0; k < 6; ++k)
        sum[k] += f[static_cast<size_t>(k)];
      // r x F with r = (0, Y, Z) and F = (FX, FY, FZ).
      sum[3] += Y[i] * f[2] - Z[i] * f[1];
      sum[4] += Z[i] * f[0];
      sum[5] += -Y[i] * f[0];
    }
    const double factor = s == 0 ? 1.0 : 1.4;
    // Five significant digits printed per reaction (1295.9 kN: 0.05 kN at
    // most), six reactions summed, moment arms below 2 m.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(sum[k], factor * load[k], 0.2) << "force " << k;
    for (int k = 3; k < 6; ++k)
      EXPECT_NEAR(sum[k], factor * load[k], 0.5) << "moment " << k;
  }
}

namespace {

// The input with the records whose line holds note rewritten by the pattern
// (its first match); n counts the records changed.
std::string edited(const std::string& input, const std::string& note, const std::regex& from,
                   const std::string& to, int& n) {
  std::string out;
  n = 0;
  for (const std::string& line : lines(input)) {
    std::string l = line;
    if (line.find(note) != std::string::npos) {
      l = std::regex_replace(line, from, to, std::regex_constants::format_first_only);
      if (l != line) ++n;
    }
    out += l + "\n";
  }
  return out;
}

// What a run of the example reports, in English units: per load case the
// cap's displacements X, Y, Z and rotations about X, Y, Z (TABLE L); per
// pile and case the six pile-top forces in global axes (TABLE M), piles of
// case 1 first; per pile and case the first row of its along-pile table
// (the head: x, three deflections, three moments, three shears, soil
// reaction along y, ...).
struct ExampleRun {
  std::vector<std::vector<double>> disp, rot, top, head;
};

ExampleRun example_results(const std::string& stem) {
  const auto out = lines(readtext(stem + ".out"));
  return {rows_after(out, "VERTICAL ,IN"), rows_after(out, "ANGLE ROT. X,RAD"),
          rows_after(out, "FOR. X,LBS"), rows_after(out, "**********  **********")};
}

} // namespace

TEST(InputDoc, TheExampleOfHeadsAtTheGroundAndPinnedHeadsGivesTheQuotedNumbers) {
  // The block after "Example: a pile head at the ground and pinned heads":
  // four vertical piles at Y, Z = +-36 in, pinned, 30 ft long in 100
  // increments, E I = 3.0E+09 lb-in2, b = 12 in, on an elastic subgrade of
  // k = 100 lb/in3, with a user torque-rotation curve of 1.0E+08 lb-in/rad;
  // case 1 is 4000 lb along Y at the heads, case 2 1.0E+06 lb-in about X.
  // The reference runs it as written (heads on the ground), with the heads
  // buried 0.001 ft, and with connection 3 and springs of 0, by the edits
  // it names.
  const std::string input = block_after("### Example: a pile head at the ground and pinned heads");
  ASSERT_FALSE(input.empty());
  int n = 0;
  const std::string deeper =
      edited(input, "G3RB", std::regex(R"(^((?:\S+\s+){6})0(\s))"), "$1-0.001$2", n);
  ASSERT_EQ(n, 4) << "the last value of every G3RB record";
  const std::string buried = edited(deeper, "XTOP XBOT", std::regex(R"(^0(\s))"), "-0.001$1", n);
  ASSERT_EQ(n, 1) << "XTOP of the layer";
  const std::string spring = edited(input, "G3INT", std::regex(R"(^1 1(\s))"), "3 3$1", n);
  ASSERT_EQ(n, 4) << "the first two values of every G3INT record";

  TempDir tmp;
  ASSERT_TRUE(run_input(input, "ground"));
  ASSERT_TRUE(run_input(buried, "buried"));
  ASSERT_TRUE(run_input(spring, "spring"));
  EXPECT_NE(readtext("ground.ech").find("USER DEFINED TORQUE-ROTATION CURVE"), std::string::npos)
      << "the pinned piles' curve is echoed in TABLE I";
  const ExampleRun runs[3] = {example_results("ground"), example_results("buried"),
                              example_results("spring")};
  for (const ExampleRun& r : runs) {
    ASSERT_EQ(r.disp.size(), 2u);
    ASSERT_EQ(r.rot.size(), 2u);
    ASSERT_EQ(r.top.size(), 8u);
    ASSERT_EQ(r.head.size(), 8u);
    for (const auto& v : r.disp)
      ASSERT_EQ(v.size(), 3u);
    for (const auto& v : r.rot)
      ASSERT_EQ(v.size(), 3u);
    for (const auto& v : r.top)
      ASSERT_EQ(v.size(), 6u);
    for (const auto& v : r.head)
      ASSERT_GE(v.size(), 11u);
  }

  // A long free-head beam on an elastic foundation under a load H at its
  // end (Hetenyi, Beams on Elastic Foundation, 1946, ch. II):
  // y0 = 2 H beta / kh, beta = (kh / (4 E I))^(1/4), kh = k b the spring
  // per unit length; "long" holds for beta L above about pi (here 6.4).
  const double kh = 100.0 * 12.0, EI = 3.0e6 * 1000.0, H = 1000.0, L = 360.0, h = L / 100;
  const double beta = std::pow(kh / (4 * EI), 0.25);
  const double y0 = 2 * H * beta / kh;
  EXPECT_NEAR(beta, 0.017783, 5e-7);
  EXPECT_NEAR(y0, 0.029638, 5e-7);
  EXPECT_NEAR(beta * L, 6.4, 0.05);
  const double bh = beta * h; // 0.064

  // Case 1: every pile takes H; the cap's displacement along Y is the head
  // deflection. TABLE L prints it to six figures, the reference quotes its
  // error against y0 to 0.1 % and 0.01 %.
  const struct {
    int run;
    double quoted, error;
    bool spring; // the head node has its p-y spring
    const char* why;
  } lateral[] = {
      {0, 0.0316306, 0.067, false,
       "head on the ground: no spring at the head node, an error of order beta h"},
      {1, 0.0296078, -0.0010, true,
       "head buried 0.001 ft: the finite differences' error of order (beta h)^2"},
      {2, 0.0316306, 0.067, false, "connection 3 with springs of 0 bends as a pin"},
  };
  for (const auto& c : lateral) {
    SCOPED_TRACE(c.why);
    const ExampleRun& r = runs[c.run];
    const double y = r.disp[0][1];
    EXPECT_NEAR(y, c.quoted, 5e-8);
    const double e = y / y0 - 1;
    EXPECT_NEAR(e, c.error, c.spring ? 5e-5 : 5e-4);
    if (c.spring) {
      EXPECT_LT(std::fabs(e), bh * bh);
    } else {
      EXPECT_GT(e, 0.5 * bh);
      EXPECT_LT(e, 1.5 * bh);
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(r.top[static_cast<size_t>(i)][1], H, 0.05) << "pile " << i + 1;
      // The head's soil reaction: p = k b y with its spring, 0 without.
      const auto& head = r.head[static_cast<size_t>(i)];
      EXPECT_NEAR(head[10], c.spring ? kh * head[1] : 0.0, 0.01) << "pile " << i + 1;
    }
  }

  // Case 2: MX about X. A pile at (Y, Z) adds Y FZ - Z FY to the moment
  // about X; a pile head turned theta moves theta r across its radius r,
  // r^2 = 36^2 + 36^2 in2, against the lateral stiffness H / y of case 1,
  // and twists theta against the curve's kt when it carries torque: so
  // theta = MX / (4 (H / y) r^2 + 4 kt), kt counted only when not pinned.
  const double MX = 1.0e6, r2 = 2 * 36.0 * 36.0, kt = 1.0e6 / 0.01;
  const double Y[4] = {-36, 36, -36, 36}, Z[4] = {-36, -36, 36, 36};
  const struct {
    int run;
    double quoted;
    bool torque;
    const char* why;
  } twist[] = {
      {0, 3.05079e-3, false, "pinned: the curve is not used, the lateral forces alone resist"},
      {2, 1.37404e-3, true, "connection 3 with springs of 0: every pile carries kt theta"},
  };
  for (const auto& c : twist) {
    SCOPED_TRACE(c.why);
    const ExampleRun& r = runs[c.run];
    const double theta = r.rot[1][0];
    EXPECT_NEAR(theta, c.quoted, 5e-9);
    const double klat = H / r.disp[0][1];
    const double hand = MX / (4 * klat * r2 + (c.torque ? 4 * kt : 0.0));
    EXPECT_NEAR(theta, hand, 1e-4 * hand);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      const auto& f = r.top[static_cast<size_t>(4 + i)];
      // Five figures printed (1.3740E+05: 5 lb-in), theta to six.
      EXPECT_NEAR(f[3], c.torque ? kt * theta : 0.0, 6.0) << "pile " << i + 1;
      sum += f[3] + Y[i] * f[2] - Z[i] * f[1];
    }
    // Five figures per printed value: eight lateral forces at 36 in (3472.2
    // lb to 0.05 lb: 14.4 lb-in) and four torques (1.3740E+05 to 5 lb-in).
    EXPECT_NEAR(sum, MX, 14.4 + (c.torque ? 20.0 : 0.0));
  }
  EXPECT_NEAR(runs[0].top[4][1], 3472.2, 0.05);
  EXPECT_NEAR(runs[0].top[4][2], -3472.2, 0.05);
  EXPECT_NEAR(runs[2].top[4][3], 1.3740e5, 1e-6);
}

namespace {

// A whole input data file among the fenced blocks of the manual: two title
// lines, the header of section 1, then its record of 21 control options
// written as integers. A fragment that shows the layout of some records, or
// a fatal message, does not start so.
bool complete_input(const std::vector<std::string>& block) {
  if (block.size() < 4) return false;
  static const std::regex integer("-?[0-9]+");
  std::istringstream record(block[3]);
  int n = 0;
  for (std::string v; n < 21 && record >> v; ++n)
    if (!std::regex_match(v, integer)) return false;
  return n == 21;
}

struct DocInput {
  std::string where; // file and line of the block's first line
  std::string text;
};

// Every complete input in a fenced block of docs/*.md, in file order.
std::vector<DocInput> manual_inputs() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(ROOT / "docs"))
    if (e.path().extension() == ".md") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<DocInput> out;
  for (const fs::path& f : files) {
    const auto all = lines(readtext(f.string()));
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].rfind("```", 0) != 0) continue;
      size_t j = i + 1;
      while (j < all.size() && all[j].rfind("```", 0) != 0)
        ++j;
      const std::vector<std::string> block(all.begin() + static_cast<long>(i) + 1,
                                           all.begin() + static_cast<long>(j));
      if (complete_input(block)) {
        std::string text;
        for (const std::string& l : block)
          text += l + "\n";
        out.push_back({f.filename().string() + ":" + std::to_string(i + 2), text});
      }
      i = j;
    }
  }
  return out;
}

} // namespace

TEST(InputDoc, EveryCompleteInputOfTheManualRunsToStatusZero) {
  // A layout that the manual shows and the reader does not read ends its
  // run with status 42 or 43 (or misreads the sections after it into 44):
  // each complete input of docs/*.md is run as written, found by its form,
  // so that an input added to the manual is run without a change here.
  const std::vector<DocInput> inputs = manual_inputs();
  ASSERT_FALSE(inputs.empty()) << "no complete input found in docs/*.md";
  // The finder recognises the inputs that the tests above and below name.
  for (const char* heading : {"## A complete small input", "### A three-dimensional group",
                              "### Example: a pile head at the ground and pinned heads",
                              "### Every optional section"}) {
    const std::string block = block_after(heading);
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(),
                            [&](const DocInput& d) { return d.text == block; }))
        << "the input after " << heading << " is not found as a complete input";
  }
  for (const DocInput& d : inputs) {
    SCOPED_TRACE(d.where);
    TempDir tmp;
    EXPECT_TRUE(run_input(d.text, "doc"));
  }
}

namespace {

// The rows of every along-pile table of a report: per table, the numbers of
// each line from the one after its row of asterisks to the first blank line.
std::vector<std::vector<std::vector<double>>> along_pile_tables(
    const std::vector<std::string>& report) {
  std::vector<std::vector<std::vector<double>>> out;
  for (size_t i = 0; i < report.size(); ++i) {
    if (report[i].find("**********  **********") == std::string::npos) continue;
    out.emplace_back();
    for (size_t k = i + 1; k < report.size(); ++k) {
      std::istringstream row(report[k]);
      std::vector<double> v;
      for (double x; row >> x;)
        v.push_back(x);
      if (v.empty()) break;
      out.back().push_back(v);
    }
  }
  return out;
}

// The moment of a moment-curvature curve (phi[k], m[k]) at curvature f,
// linear between its points.
double curve_moment(const std::vector<double>& phi, const std::vector<double>& m, double f) {
  for (size_t k = 1; k < phi.size(); ++k)
    if (f <= phi[k]) return m[k - 1] + (f - phi[k - 1]) * (m[k] - m[k - 1]) / (phi[k] - phi[k - 1]);
  return m.back();
}

} // namespace

TEST(InputDoc, TheReferenceInputUsesEveryOptionalSectionAndGivesTheQuotedNumbers) {
  // The block after "Every optional section": four piles at Y, Z = +-1.5 m,
  // every section 10 to 20 present. A section that its control option no
  // longer asks for is not read (or its records are read as the next
  // section's), so each must show in the run.
  const std::string input = block_after("### Every optional section");
  ASSERT_FALSE(input.empty());
  TempDir tmp;
  ASSERT_TRUE(run_input(input, "every"));

  // The runtime file names each section header as it is read: the title
  // line and sections 1 to 20.
  const auto run = lines(readtext("every.run"));
  const auto reading = std::count_if(run.begin(), run.end(), [](const std::string& l) {
    return l.find("     READING ") == 0 && l.find("TITLE AND VERSION") == std::string::npos;
  });
  EXPECT_EQ(reading, 20) << "section headers read";

  const std::string ech = readtext("every.ech");
  const struct {
    const char* text;
    const char* why;
  } shown[] = {
      {"* DATA TO PRINT GENERATED P-Y CURVES *", "section 10: the print requests"},
      {"NUMBER OF POINTS ON CURVE =    4", "section 10: the four deflections given for pile 1"},
      {"* TABLE G *   INPUT P-Y CURVES", "section 11: the user p-y set"},
      {"AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY", "section 12"},
      {"TORQUE-ROTATION CURVES GENERATED INTERNALLY", "section 13"},
      {"USER DEFINED AXIAL LOAD-DISPLACEMENT CURVES", "section 14"},
      {"USER DEFINED TORQUE-ROTATION CURVE", "section 15"},
      {"USER DEFINED MOMENT CURVATURE", "section 16"},
      {"INTERNALLY GENERATED MOMENT CURVATURE", "section 17: a section of type 3 with its curves"},
      {"* TABLE J1 *", "section 18"},
      {"* TABLE J2 *", "section 19"},
  };
  for (const auto& s : shown)
    EXPECT_NE(ech.find(s.text), std::string::npos) << s.why << ": " << s.text;

  // TABLE D: every pile names p-y set -1 (the code-5 layer) and reduction
  // set 1; piles 1 and 2 the user curves of sections 14 and 15, piles 3 and
  // 4 the generated curves of sections 12 and 13.
  const auto echo = lines(ech);
  const auto d = std::find_if(echo.begin(), echo.end(), [](const std::string& l) {
    return l.find("GROUP  CONN.Z-Z") != std::string::npos;
  });
  ASSERT_NE(d, echo.end());
  for (int g = 1; g <= 4; ++g) {
    std::istringstream row(*(d + g));
    std::vector<std::string> v;
    for (std::string s; row >> s;)
      v.push_back(s);
    ASSERT_EQ(v.size(), 10u) << *(d + g);
    const std::string kind = g <= 2 ? "U" : "G";
    EXPECT_EQ(v[4], "-1") << *(d + g);
    EXPECT_EQ(v[5] + v[6] + v[7] + v[8], "1" + kind + "1" + kind) << *(d + g);
    EXPECT_EQ(v[9], "1") << *(d + g);
  }

  // TABLE N at the end of the echo: two curves.
  EXPECT_NE(ech.find("NUMBER OF CURVES  :    2"), std::string::npos) << "section 10: TABLE N";

  // Section 20: the curve file of four piles in three dimensions, SI; each
  // of the seven nodes of each pile has a p-y curve of nine points, the
  // list 0 .. 0.03 m and its mirror: the six below the ground, and the
  // head, on the ground, from the half increment below it, in the fill of
  // user p-y curves (code 5).
  const auto crv = lines(readtext("every.crv"));
  ASSERT_FALSE(crv.empty()) << "section 20: no curve file";
  EXPECT_EQ(crv[0], "         4         3         2");
  static const std::regex pyhead(R"(\s+1\s+9\s+[0-9]+\s*)");
  EXPECT_EQ(std::count_if(crv.begin(), crv.end(),
                          [](const std::string& l) { return std::regex_match(l, pyhead); }),
            28);

  // TABLE L, quoted: the cap settles 2.12 mm and moves 15.8 mm along Y.
  const auto out = lines(readtext("every.out"));
  const auto cap = rows_after(out, "VERTICAL , M");
  ASSERT_EQ(cap.size(), 1u);
  ASSERT_EQ(cap[0].size(), 3u);
  EXPECT_NEAR(cap[0][0] * 1000, 2.12, 0.005);
  EXPECT_NEAR(cap[0][1] * 1000, 15.8, 0.05);

  // Sections 14 and 15 by hand: the measured curves are straight lines
  // through 1500 kN at 0.005 m and 300 kN-m at 0.01 rad, so the head force
  // of piles 1 and 2 is 300,000 kN/m times the head settlement and the
  // torque 30,000 kN-m/rad times the twist (five figures printed).
  const auto disp = rows_after(out, "DISP. X, M");
  const auto top = rows_after(out, "FOR. X, KN");
  ASSERT_EQ(disp.size(), 4u);
  ASSERT_EQ(top.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(disp[i].size(), 6u);
    ASSERT_EQ(top[i].size(), 6u);
  }
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("pile " + std::to_string(i + 1));
    EXPECT_NEAR(top[i][0], 3.0e5 * disp[i][0], 0.06);
    EXPECT_NEAR(top[i][3], 3.0e4 * disp[i][3], 3e-4);
  }
  EXPECT_NEAR(disp[0][0], 1.8360e-3, 5e-8);
  EXPECT_NEAR(top[0][0], 550.79, 0.005);
  EXPECT_NEAR(disp[0][3], 1.9277e-4, 5e-9);
  EXPECT_NEAR(top[0][3], 5.7831, 5e-5);
  EXPECT_NEAR(top[2][3], 5.5904, 5e-5);
  EXPECT_NEAR(top[3][3], 5.5904, 5e-5);

  // Sections 16 and 17 act on the bending stiffness (FLEX. RIG. about z,
  // column 15 of the along-pile table of pile 1; the moment about z is
  // column 5). At the head, in cross section 1, the stiffness is the secant
  // of the section-17 curve: the point (M / EI, M) lies on that curve, past
  // its first segment. Below 6 m, in the type-10 section 2, it is the first
  // segment of the user set, 850.6 kN-m at 0.004 1/m = 212,650 kN-m2 (the
  // section's own E Iz would print 2.1266E+05).
  const std::vector<double> phi17 = {0, 0.001, 0.002, 0.004, 0.006, 0.008, 0.010, 0.015};
  const std::vector<double> m17 = {0, 310.7, 574.4, 1088.3, 1531.0, 1713.3, 1787.1, 1852.3};
  const auto tables = along_pile_tables(out);
  ASSERT_EQ(tables.size(), 4u);
  const auto& pile1 = tables[0];
  ASSERT_EQ(pile1.size(), 7u) << "every 6th node of 36: X = 0, 3, .. 18 m";
  for (const auto& r : pile1)
    ASSERT_GE(r.size(), 16u);
  const double m = std::fabs(pile1[0][4]), ei = pile1[0][14];
  EXPECT_NEAR(m, 418.05, 0.005);
  EXPECT_NEAR(ei, 2.9706e5, 5);
  EXPECT_LT(ei, 310.7 / 0.001 - 100) << "past the first segment of the curve";
  EXPECT_NEAR(curve_moment(phi17, m17, m / ei), m, 1e-3 * m);
  EXPECT_NEAR(pile1[1][14], 310.7 / 0.001, 5) << "X = 3 m: the first segment";
  for (size_t k = 3; k < pile1.size(); ++k)
    EXPECT_NEAR(pile1[k][14], 850.6 / 0.004, 5) << "X = " << pile1[k][0] << " m";

  // Section 19: with the soil at rest (SMVY 0 at its three points) the cap
  // moves 1.64 mm along Y.
  std::string still;
  int left = -1;
  for (const std::string& line : lines(input)) {
    std::string l = line;
    std::smatch v;
    if (left > 0 && std::regex_match(line, v, std::regex(R"((\S+\s+)\S+(.*))"))) {
      l = v.str(1) + "0" + v.str(2); // SMVY
      --left;
    }
    if (line.find("NSMV") != std::string::npos) left = std::stoi(line);
    still += l + "\n";
  }
  ASSERT_EQ(left, 0) << "the points of section 19";
  ASSERT_TRUE(run_input(still, "still"));
  const auto rest = rows_after(lines(readtext("still.out")), "VERTICAL , M");
  ASSERT_EQ(rest.size(), 1u);
  ASSERT_EQ(rest[0].size(), 3u);
  EXPECT_NEAR(rest[0][1] * 1000, 1.64, 0.005);
}
