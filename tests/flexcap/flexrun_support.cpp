// Test support of the flexible cap in whole runs (see flexrun_support.h).
#include "flexcap/flexrun_support.h"

#include "control/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

// Whole inputs go through the host program here, and its text reports come back as numbers to
// compare. The functions that take an input return an edited copy, so edits chain: stiffslab ends
// with negligibletorsion, which ends with withoptions, and rigidtwin then turns the same text into
// the rigid-cap input. hostreport runs an input and returns one report, flexheads or rigidheads
// parses it into rows of twelve values per pile, and headdifference compares two such sets. Most
// mismatches are recorded as non-fatal test failures, so a caller still gets a value back.
int hostrun(const std::string& text) {
  writetext("cap.inp", text);
  return runshell(std::string(TARNO_HOST) + " cap.inp --quiet --replace-names", 300);
}

std::string hostreport(const std::string& text, const std::string& ext, const std::string& what) {
  TempDir dir;
  EXPECT_EQ(hostrun(text), 0) << what << "\n" << readtext("cap.run");
  return readtext("cap." + ext);
}

std::vector<Heads> flexheads(const std::string& out, int npile) {
  std::vector<Heads> all;
  const auto ls = lines(out);
  for (size_t k = 0; k < ls.size(); ++k) {
    // rfind with position 0 can match at the start of the line alone, so this is a prefix test.
    if (ls[k].rfind(" PILE HEADS UNDER THE FLEXIBLE CAP", 0) != 0) continue;
    Heads h;
    for (int i = 0; i < npile; ++i) {
      // The row of pile 1 stands three lines below the title. A report cut short makes at() throw.
      std::istringstream row(ls.at(k + 3 + static_cast<size_t>(i)));
      int pile = 0;
      row >> pile;
      EXPECT_EQ(pile, i + 1);
      std::array<double, 12> v{};
      for (double& x : v)
        row >> x;
      EXPECT_FALSE(row.fail());
      h.push_back(v);
    }
    all.push_back(h);
  }
  return all;
}

std::vector<Heads> rigidheads(const std::string& cmp, int npile) {
  std::vector<Heads> all;
  const auto ls = lines(cmp);
  Heads h;
  for (size_t k = 0; k + 1 < ls.size(); ++k) {
    if (ls[k] != "       * PILE TOP DISP. AND REACT. GLOBAL") continue;
    std::istringstream row(ls[k + 1]);
    std::array<double, 12> v{};
    for (double& x : v)
      row >> x;
    EXPECT_FALSE(row.fail());
    h.push_back(v);
    // The heading comes once per pile, so every npile of them close one solve: with six piles,
    // headings 1 to 6 are the first and 7 to 12 the second. An incomplete last group is dropped.
    if (static_cast<int>(h.size()) == npile) {
      all.push_back(h);
      h.clear();
    }
  }
  return all;
}

std::string flexcap3d(const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string in = readtext(std::string(TARNO_EXAMPLES) + "/flexcap3d/flexcap3d.inp");
  for (const auto& [from, to] : edits) {
    // Edits apply in order, each to the first match in the text the earlier ones left.
    const size_t p = in.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) in.replace(p, from.size(), to);
  }
  return in;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  // The search resumes behind the inserted text, so a replacement may contain its own pattern, as
  // the MOMENT-CURVATURE heading does in negligibletorsion.
  for (; p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

std::string withoptions(const std::string& text, const std::vector<std::pair<int, int>>& options) {
  std::string in = text;
  const size_t c = in.find("CONTROL OPTIONS\n");
  EXPECT_NE(c, std::string::npos);
  if (c == std::string::npos) return in;
  // 16 is the length of the heading with its line end, so b is the start of the record below it.
  const size_t b = c + 16, e = in.find('\n', b);
  std::istringstream row(in.substr(b, e - b));
  std::vector<std::string> words;
  for (std::string w; row >> w;)
    words.push_back(w);
  EXPECT_GE(words.size(), 21u);
  for (const auto& [k, value] : options)
    words.at(static_cast<size_t>(k - 1)) = std::to_string(value);
  std::string line;
  for (const auto& w : words)
    line += w + " ";
  line.pop_back();
  in.replace(b, e - b, line);
  return in;
}

std::string negligibletorsion(const std::string& text) {
  // ITRUSR (option 7) 1; every pile's torque-rotation curve the user's curve
  // 1 (G3INT 6), none generated (G3INT 10, NTRGEN 0).
  std::string in = replaced(text, "2 2 1 0 0 0 0 0 1 1 ", "2 2 1 0 0 1 0 0 1 0 ");
  in = replaced(in,
                "1                           NTRGEN: generated torque-rotation curves\n"
                "1                           TRGPIL: the pile whose property and soil make "
                "curve 1\n",
                "0                           NTRGEN\n");
  in = replaced(in, "MOMENT-CURVATURE DATA OF THE CROSS SECTIONS\n",
                "USER TORQUE-ROTATION CURVES\n1\n1 3\n-1 -1\n0 0\n1 1\n"
                "MOMENT-CURVATURE DATA OF THE CROSS SECTIONS\n");
  return withoptions(in, {{7, 1}});
}

std::string stiffslab(const std::string& text) {
  // The slab record: the line that names SLBX0.
  std::string in = text;
  const size_t s = in.find("SLBX0");
  EXPECT_NE(s, std::string::npos);
  if (s != std::string::npos) {
    // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
    const size_t b = in.rfind('\n', s) + 1, e = in.find('\n', s);
    in.replace(b, e - b, replaced(in.substr(b, e - b), " 3.6e6 ", " 3.6e12 "));
  }
  return negligibletorsion(in);
}

std::string rigidtwin(const std::string& text) {
  std::string in = withoptions(text, {{4, 0}});
  const size_t s = in.find("SLBX0 SLBY0");
  EXPECT_NE(s, std::string::npos);
  if (s == std::string::npos) return in;
  // e lies past the line end, so the whole record goes and no blank line stays.
  const size_t b = in.rfind('\n', s) + 1, e = in.find('\n', s) + 1;
  in.erase(b, e - b);
  return in;
}

double headdifference(const Heads& ref, const Heads& other, double forcesign) {
  static const std::vector<std::vector<size_t>> kinds = {{0, 1, 2}, {4, 5}, {6, 7, 8}, {10, 11}};
  EXPECT_EQ(ref.size(), other.size());
  const size_t n = std::min(ref.size(), other.size());
  double worst = 0.0;
  for (const auto& kind : kinds) {
    double big = 0.0;
    for (size_t i = 0; i < n; ++i)
      for (size_t q : kind)
        big = std::max(big, std::fabs(ref[i][q]));
    if (big == 0.0) continue;
    for (size_t i = 0; i < n; ++i)
      for (size_t q : kind) {
        const double sign = q >= 6 ? forcesign : 1.0;
        // With a largest reference force of 200, a pair 200 and -198 under forcesign -1 gives |198
        // - 200| / 200 = 0.01.
        worst = std::max(worst, std::fabs(sign * other[i][q] - ref[i][q]) / big);
      }
  }
  return worst;
}
