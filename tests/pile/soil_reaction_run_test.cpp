// The soil reaction printed along the piles under soil movement (section
// 19), through whole runs of the bundled examples with the soil moving 1 in
// along Y at X = 0, tapering to 0 at X = 20 ft. The analysis loads each node
// by its spring Es times the movement s and resists by Es times the pile's
// deflection y, so the soil's force on the pile per unit length is Es (y -
// s), and the printed reactions must be that force:
//  - equilibrium: over each pile, the trapezoidal sum of the printed
//    reaction (less the printed applied load, 0 here) equals the lateral
//    force at the pile head, in every solve;
//  - hand figure: on user p-y curves that are straight (p = k y up to 5 in),
//    the reaction at a node of X is k(X) (y - s), k(X) the straight line in
//    X through the two curves around the node, times the TABLE J1 factors
//    p / y of the pile's set.
// Cases: a layer of code 5 (curves at X = 0 and 20 ft, k = 2000 and 10000
// lb/in/in, a TABLE J1 set of p-factor 0.5 and y-factor 2), the piles' own
// set (curves at X = 0 and 60 ft), and soft clay with y-multipliers of 2,
// which divide the reaction the pile feels; in three dimensions (group3d)
// and in two (group2d, whose printed column is the soil's force along +Y,
// -Es (y - s)).
#include "control/itarno_api.h"
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Variant {
  const char* why;
  int ndim;           // 3 group3d, 2 group2d
  int pyset;          // p-y set of every pile: -1 the layers of code 5, 1 the whole pile
  bool code5;         // layer 1 of soil code 5
  double top, bottom; // X of the two user curves (ft)
  double ymult;       // y-multipliers of every pile (section 6)
  bool rfl;           // TABLE J1 set 1 on every pile: p-factor 0.5, y-factor 2
};

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;)
    w.push_back(t);
  return w;
}

std::string join(const std::vector<std::string>& w, size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < to && k < w.size(); ++k)
    s += (s.empty() ? "" : " ") + w[k];
  return s;
}

// The example's input with the variant's options, p-y sets, multipliers,
// soil code and sections: each record edited is told by its comment.
std::string variant_input(const Variant& v) {
  const std::string name = v.ndim == 3 ? "group3d" : "group2d";
  const std::vector<std::string> in =
      lines(readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp"));
  std::ostringstream s;
  bool options = false;
  for (const std::string& l : in) {
    std::vector<std::string> w = words(l);
    if (!options && w.size() > 21 && w[21] == "IUNITS") {
      options = true;
      w[4] = v.pyset != 0 ? "1" : "0"; // IPYUSR
      w[17] = v.rfl ? "1" : "0";       // IRFDEP
      w[18] = "1";                     // ISMOVE
      s << join(w, 0, 21) << "\n";
      continue;
    }
    const bool g3int = w.size() > 10 && w[10].rfind("G3INT", 0) == 0;
    const bool g2int = w.size() > 7 && w[7].rfind("G2INT", 0) == 0;
    if (g3int || g2int) { // the p-y set and the R-F-L set of each pile
      w[3] = std::to_string(v.pyset);
      w[g3int ? 6 : 5] = v.rfl ? "1" : "0";
      s << join(w, 0, g3int ? 10 : 7) << "\n";
      continue;
    }
    if (w.size() > 7 && w[7].rfind("G3RA", 0) == 0) { // y-multipliers along Y and Z
      w[3] = w[5] = std::to_string(v.ymult);
      s << join(w, 0, 7) << "\n";
      continue;
    }
    if (w.size() > 5 && w[5].rfind("G2RA", 0) == 0) { // y-multiplier
      w[3] = std::to_string(v.ymult);
      s << join(w, 0, 5) << "\n";
      continue;
    }
    if (v.code5 && w.size() > 2 && w[0] == "1" && w[2] == "LYID") {
      s << "1 5\n";
      continue;
    }
    if (v.pyset != 0 && l.rfind("PILE ROWS OF GENERATED LOAD-SETTLEMENT", 0) == 0) {
      s << "USER P-Y CURVES\n1\n1 2\n";
      for (auto [x, k] : {std::pair{v.top, 2000.0}, {v.bottom, 10000.0}})
        s << x << "\n3\n0 0\n" << 5 * k << " 5\n" << 5 * k << " 50\n";
    }
    s << l << "\n";
  }
  if (v.rfl) s << "REDUCTION FACTORS ALONG DEPTH\n1\n1 2\n-10 0.5 2\n100 0.5 2\n";
  s << "SOIL MOVEMENT\n2\n0 1 0\n20 0 0\n";
  return s.str();
}

// One pile block of the compact results file: the lateral head force in
// pile axes and the along-pile rows by result column (0: x).
struct PileBlock {
  double V = 0;
  std::vector<std::vector<double>> rows; // rows[node][column], columns 0..25
};

std::vector<PileBlock> pile_blocks(const std::string& compact, int ndim) {
  const std::vector<std::string> l = lines(compact);
  std::vector<PileBlock> out;
  for (size_t k = 0; k + 3 < l.size(); ++k) {
    if (l[k].find("PILE TOP DISP. AND REACT. LOCAL") == std::string::npos) continue;
    PileBlock b;
    const std::vector<double> top = line_numbers(l[k + 1]);
    b.V = top.at(ndim == 3 ? 7 : 4);
    const std::vector<double> flags = line_numbers(l[k + 3]);
    size_t r = k + 4;
    for (; r < l.size(); ++r) {
      const std::vector<double> v = line_numbers(l[r]);
      if (v.empty()) break;
      std::vector<double> row(26, 0.0);
      row[0] = v[0];
      size_t at = 1;
      for (int c = 1; c <= 25; ++c)
        if (flags.at(c) != 0) row[c] = v.at(at++);
      b.rows.push_back(row);
    }
    out.push_back(b);
    k = r;
  }
  return out;
}

} // namespace

TEST(SoilReactionRuns, PrintedReactionUnderSoilMovementIsTheOneTheAnalysisUsed) {
  const Variant cases[] = {
      {"3-D, a layer of code 5 with TABLE J1 factors", 3, -1, true, 0, 20, 1, true},
      {"3-D, the piles' own set", 3, 1, false, 0, 60, 1, false},
      {"3-D, soft clay, y-multipliers 2", 3, 0, false, 0, 0, 2, false},
      {"2-D, a layer of code 5 with TABLE J1 factors", 2, -1, true, 0, 20, 1, true},
      {"2-D, the rows' own set", 2, 1, false, 0, 60, 1, false},
      {"2-D, soft clay, y-multiplier 2", 2, 0, false, 0, 0, 2, false},
  };
  for (const Variant& v : cases) {
    SCOPED_TRACE(v.why);
    TempDir tmp;
    const std::string name = v.ndim == 3 ? "group3d" : "group2d";
    writetext("Names.dat", readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/Names.dat"));
    writetext(name + ".inp", variant_input(v));
    ASSERT_EQ(ITARNO(12), 0) << readtext(name + ".run");
    const std::vector<PileBlock> blocks = pile_blocks(readtext(name + ".cmp"), v.ndim);
    // Two cases and a combination, four piles or three rows each.
    ASSERT_EQ(blocks.size(), v.ndim == 3 ? 12u : 9u);
    // The printed column 15 against Es (y - s): the same in three
    // dimensions, its negative in two.
    const double sign = v.ndim == 3 ? 1.0 : -1.0;
    for (size_t b = 0; b < blocks.size(); ++b) {
      const auto& rows = blocks[b].rows;
      ASSERT_GE(rows.size(), 50u) << "block " << b;
      const double h = rows[1][0] - rows[0][0];
      double sum = 0;
      for (size_t j = 0; j < rows.size(); ++j)
        sum += (j == 0 || j + 1 == rows.size() ? h / 2 : h) * (sign * rows[j][15] - rows[j][22]);
      EXPECT_NEAR(sum, blocks[b].V, 1e-5 * std::fabs(blocks[b].V))
          << "block " << b << ": the printed reactions balance the head force";
      if (v.pyset == 0) continue;
      // Hand figure on the vertical piles (every pile of group3d, row 2 of
      // group2d), whose heads lie at X = 0: node X = x, movement s = 1 - X /
      // 240 in above 240 in, spring k(X) between the curves at top and
      // bottom, times 0.5 / 2 with the TABLE J1 set.
      if (v.ndim == 2 && b % 3 != 1) continue;
      const double xa = v.top * 12, xb = v.bottom * 12, f = v.rfl ? 0.25 : 1.0;
      for (const auto& r : rows) {
        const double X = r[0];
        // Below the soil movement, and below layer 1 for the layer of code 5
        // (group2d's layer 1 ends at 12 ft).
        if (X >= 240 || (v.code5 && v.ndim == 2 && X >= 144)) continue;
        const double s = 1 - X / 240;
        const double k = f * (10000 - (xb - X) / (xb - xa) * 8000);
        const double want = sign * k * (r[2] - s);
        EXPECT_NEAR(r[15], want, 1e-6 * k) << "block " << b << ", x = " << X;
        if (v.ndim == 2) continue;
        // Across the movement (z) the soil does not move; column 17 is the
        // size, positive where the pile lags behind the soil (y < s).
        EXPECT_NEAR(r[16], k * r[3], 1e-6 * k) << "block " << b << ", x = " << X;
        const double size = k * std::hypot(r[2] - s, r[3]);
        EXPECT_NEAR(r[17], r[2] <= s ? size : -size, 1e-6 * k)
            << "block " << b << ", x = " << X << ": column 17";
      }
    }
  }
}
