// Whole runs of two piles under a case that includes the variation of axial
// load (IAXVAR 1): pile 2 makes generated load-settlement curve 1 from its
// own property, pile 1 is of a second property that made no generated curve
// and uses curve 1 (in two dimensions, rows 1 and 2 of one pile each). The
// axial columns (movement along the pile, the global displacements that
// hold it, axial force) carry the load-transfer solution for pile 2 only:
// pile 1 has none of them in the results and compact files and blank cells
// in the summary's extreme-value tables, whose minimum and maximum in those
// columns are then pile 2's. With the generating pile on a user curve no
// pile has the columns, and the summary leaves them out.
#include "control/itarno_api.h"
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string fixture(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

// Replaces the one occurrence of from.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The three-dimensional fixture with pile 2 on user load-settlement curve 1
// (ILSUSR 1): pile 2 still makes generated curve 1, which pile 1 uses.
std::string allwithout() {
  std::string s = fixture("axial_mixed3d.inp");
  s = replaced(s, "1 3 0 0 0 0 0 0 0 0", "1 3 0 0 0 1 0 0 0 0");
  s = replaced(s, "2 2 1 0 0 0 0 0 1 1         G3INT of pile 2",
               "2 2 1 0 1 0 0 0 0 1         G3INT of pile 2");
  return replaced(s, "MOMENT-CURVATURE DATA",
                  "USER LOAD-SETTLEMENT CURVES\n1\n1 3\n-400000 -1.0\n0 0\n400000 1.0\n"
                  "MOMENT-CURVATURE DATA");
}

struct Reports {
  std::string out, sum, cmp, run;
};

Reports runinput(const std::string& input) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  EXPECT_EQ(ITARNO(12), 0);
  return {readtext("f7.txt"), readtext("f8.txt"), readtext("f12.txt"), readtext("f10.txt")};
}

std::size_t find(const Lines& ls, const std::string& s, std::size_t from = 0) {
  for (std::size_t k = from; k < ls.size(); ++k)
    if (ls[k] == s) return k;
  return ls.size();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

std::string pileline(int pile) {
  std::ostringstream s;
  s << "* PILE GROUP *" << std::string(6 - std::to_string(pile).size(), ' ') << pile;
  return s.str();
}

// The four heading lines of pile i's along-pile table in the results file.
Lines resultheading(const Lines& out, int pile) {
  const std::size_t at = find(out, "       " + pileline(pile));
  const std::size_t eff = find(out, "        * EFFECTS FOR LATERALLY LOADED PILE *   ", at);
  if (eff + 6 > out.size()) return {};
  return Lines(out.begin() + eff + 3, out.begin() + eff + 7);
}

// Pile i's block of the compact results file: the column flags (1..25),
// the local pile-top line and the head row of the along-pile table.
struct CompactPile {
  std::vector<int> flags;
  std::vector<double> local, head;
};

CompactPile compactpile(const Lines& cmp, int pile) {
  CompactPile c;
  const std::size_t at = find(cmp, pileline(pile));
  const std::size_t loc = find(cmp, "       * PILE TOP DISP. AND REACT. LOCAL", at);
  const std::size_t eff = find(cmp, "        * EFFECTS FOR LATERALLY LOADED PILE *   ", at);
  if (loc + 1 >= cmp.size() || eff + 2 >= cmp.size()) return c;
  c.local = line_numbers(cmp[loc + 1]);
  std::istringstream h(cmp[eff + 1]);
  int n = 0, f = 0;
  h >> n;
  c.flags.push_back(0);
  while (h >> f)
    c.flags.push_back(f);
  c.head = line_numbers(cmp[eff + 2]);
  return c;
}

// The 12-character cell of the i-th printed column (from 0) of a row of the
// summary's extreme-value tables ("Pile N." rows: the pile number cell).
std::string cell(const std::string& row, int i, bool piles = false) {
  const std::size_t from = (piles ? 12 : 10) + 12 * i;
  std::string c = from < row.size() ? row.substr(from, piles ? 6 : 12) : "";
  return c.erase(0, std::min(c.find_first_not_of(' '), c.size()));
}

const std::set<int> AXIAL = {1, 5, 6, 7, 8, 18};

} // namespace

// Pile 1's property made no generated curve: the runtime file says so, and
// no table prints an axial movement or force for it. Pile 2's axial
// columns start at its head with the head values of TABLE M: the movement
// within the load-transfer solution's closure (|r / x| <= 1e-4 of the
// head movement), the force to the 8 digits of the compact file (the head
// force is the solution's).
TEST(EnvewrRuns, PileWithoutALoadTransferTableHasNoAxialColumns) {
  struct Case {
    const char* input;
    int ndim;
    std::vector<int> shown; // the columns of the summary's extreme-value tables
  };
  const Case cases[] = {
      {"axial_mixed3d.inp", 3, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
      {"axial_mixed2d.inp", 2, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const Reports r = runinput(fixture(c.input));
    EXPECT_NE(r.run.find("NO LOAD-TRANSFER TABLE FOR PILE PROPERTY  2 OF PILE GROUP    1"),
              std::string::npos);
    const int naxial = c.ndim == 3 ? 6 : 4; // 2-D has no columns 7 and 8
    const int ncols = static_cast<int>(c.shown.size());

    // Results file: the heading of each pile's along-pile table.
    const Lines out = lines(r.out);
    const Lines h1 = resultheading(out, 1), h2 = resultheading(out, 2);
    ASSERT_EQ(h1.size(), 4u);
    ASSERT_EQ(h2.size(), 4u);
    EXPECT_EQ(count(h1[1], "x-DIR") + count(h1[1], "X-DIR"), 0) << h1[1];
    EXPECT_EQ(count(h1[3], "**********"), 1 + ncols - naxial);
    EXPECT_EQ(count(h2[1], "x-DIR") + count(h2[1], "X-DIR"), c.ndim == 3 ? 3 : 2) << h2[1];
    EXPECT_EQ(count(h2[3], "**********"), 1 + ncols);

    // Compact results file: the flags, a row of as many values, and pile
    // 2's head row against its pile top (local: disp. x first, the axial
    // force after the displacements).
    const Lines cmp = lines(r.cmp);
    const CompactPile p1 = compactpile(cmp, 1), p2 = compactpile(cmp, 2);
    ASSERT_EQ(p1.flags.size(), 26u);
    ASSERT_EQ(p2.flags.size(), 26u);
    int set1 = 0, set2 = 0, at18 = 0;
    for (int k = 1; k <= 25; ++k) {
      if (AXIAL.count(k) != 0) {
        EXPECT_EQ(p1.flags[k], 0) << k;
      }
      set1 += p1.flags[k];
      set2 += p2.flags[k];
      if (k <= 18) at18 += p2.flags[k];
    }
    EXPECT_EQ(set2 - set1, naxial);
    EXPECT_EQ(p1.head.size(), static_cast<std::size_t>(1 + set1));
    ASSERT_EQ(p2.head.size(), static_cast<std::size_t>(1 + set2));
    ASSERT_EQ(p2.flags[1], 1);
    ASSERT_EQ(p2.flags[18], 1);
    const int n = c.ndim == 3 ? 6 : 3;
    ASSERT_GE(p2.local.size(), static_cast<std::size_t>(n + 1));
    EXPECT_GT(p2.local[0], 0.0) << "the head settles";
    EXPECT_NEAR(p2.head[1], p2.local[0], 1e-4 * p2.local[0]);
    EXPECT_NEAR(p2.head[at18], p2.local[n], 1e-7 * p2.local[n]);

    // Summary file: pile 1's axial cells blank in both extreme-value
    // tables; the minimum and maximum of those columns are pile 2's.
    const Lines sum = lines(r.sum);
    for (const char* title :
         {"       * MINIMUM VALUES AND LOCATIONS *", "       * MAXIMUM VALUES AND LOCATIONS *"}) {
      SCOPED_TRACE(title);
      const std::size_t t = find(sum, title);
      ASSERT_LT(t + 12, sum.size());
      const Lines rows(sum.begin() + t + 6, sum.begin() + t + 13);
      ASSERT_EQ(rows[0].substr(0, 10), "        1 ");
      ASSERT_EQ(rows[2].substr(0, 10), "        2 ");
      ASSERT_EQ(rows[5].substr(0, 10), title[10] == 'I' ? "      Min." : "      Max.") << rows[5];
      for (int i = 0; i < ncols; ++i) {
        const int k = c.shown[i];
        const bool axial = AXIAL.count(k) != 0;
        EXPECT_EQ(cell(rows[0], i).empty(), axial) << "pile 1, column " << k;
        EXPECT_EQ(cell(rows[1], i).empty(), axial) << "pile 1 depth, column " << k;
        EXPECT_FALSE(cell(rows[2], i).empty()) << "pile 2, column " << k;
        if (!axial) continue;
        EXPECT_EQ(cell(rows[5], i), cell(rows[2], i)) << "extreme of column " << k;
        EXPECT_EQ(cell(rows[6], i, true), "2") << "pile of column " << k;
      }
    }
  }
}

// No pile takes the load-transfer solution (the generating pile is on a
// user curve): no table of any file has an axial column.
TEST(EnvewrRuns, NoPileWithALoadTransferTableLeavesTheAxialColumnsOut) {
  const Reports r = runinput(allwithout());
  const Lines out = lines(r.out), cmp = lines(r.cmp), sum = lines(r.sum);
  for (int pile : {1, 2}) {
    SCOPED_TRACE(pile);
    const Lines h = resultheading(out, pile);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(count(h[1], "x-DIR") + count(h[1], "X-DIR"), 0) << h[1];
    const CompactPile p = compactpile(cmp, pile);
    ASSERT_EQ(p.flags.size(), 26u);
    for (int k : AXIAL)
      EXPECT_EQ(p.flags[k], 0) << k;
  }
  for (const char* title :
       {"       * MINIMUM VALUES AND LOCATIONS *", "       * MAXIMUM VALUES AND LOCATIONS *"}) {
    const std::size_t t = find(sum, title);
    ASSERT_LT(t + 3, sum.size());
    EXPECT_EQ(count(sum[t + 3], "x-DIR") + count(sum[t + 3], "X-DIR"), 0) << sum[t + 3];
    EXPECT_EQ(count(sum[t + 5], "**********"), 23 - 6) << sum[t + 5];
  }
}
