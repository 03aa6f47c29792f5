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
