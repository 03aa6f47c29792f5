// The cap model file: the diagnoses of CHECK1 and CHECK2 with the
// post-disaster listing, the location of points in the mesh, a model of more
// than 250 elements with a front above 60, and the records refused before
// they could index outside the model.
#include "flexcap/slab_support.h"

#include "flexcap/locpnt.h"
#include "flexcap/slabrec.h"
#include "textout/streams.h"

#include "control/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Two 4-node elements side by side (nodes 1 2 3 / 4 5 6 in rows), held
// along x = 0, with a line after the model that only the post-disaster
// listing shows.
CapFile pair() {
  // Elements, materials and nodes are numbered from 1 in the records, while the vectors holding
  // them count from 0. The restraints take all six freedoms of nodes 1 and 4, the two nodes at x =
  // 0. The tests below rely on these sizes: 6 nodes, 2 elements, 1 material and 2 restraint
  // records.
  CapFile f;
  f.m = makerect(2, 1, 4, 2.0, 1.0).model;
  f.m.mats = {{1000.0, 0.25, 0.1}};
  f.m.fix = {{1, {1, 1, 1, 1, 1, 1}, {}}, {4, {1, 1, 1, 1, 1, 1}, {}}};
  return f;
}

const std::string AFTER = "LINE AFTER THE MODEL";

// The model text is split so that a test can replace one record by its index. AFTER is the last
// entry, behind every record of the model.
std::vector<std::string> textlines(const CapFile& f) {
  return lines(capfiletext(f) + AFTER + "\n");
}

// Reverses the split: each line gets its newline back, the last one included, so an edited text
// can go to runcap.
std::string join(const std::vector<std::string>& l) {
  std::string s;
  for (const auto& x : l)
    s += x + "\n";
  return s;
}

// The form in which the post-disaster listing echoes a record: five blanks, then the record padded
// to 80 columns. The record must not be longer than 80 characters, because the pad length is an
// unsigned difference.
std::string card(const std::string& l) {
  return "     " + l + std::string(80 - l.size(), ' ');
}

// The lines of the listing from the first one that starts with head.
std::vector<std::string> from(const std::string& text, const std::string& head) {
  const auto all = lines(text);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].rfind(head, 0) == 0) return {all.begin() + static_cast<long>(i), all.end()};
  // No line starts with head: the caller gets an empty vector, which then differs from whatever
  // listing it expects.
  return {};
}

// The analysis ends with its message last in the listing and one line in
// the runtime file: the same words after a model error, the line of the
// file after a record that cannot be read.
void expectended(const std::string& last, const char* why) {
  // The listing and the runtime file are both read from disk here, so the caller closes LUNRUN
  // first. An ASSERT in this helper leaves only the helper, and the calling test goes on with its
  // next case.
  EXPECT_EQ(lines(readtext("list.txt")).back(), last) << why;
  const auto rt = lines(readtext("run.txt"));
  ASSERT_EQ(rt.size(), 1u) << why;
  const std::string ended = " FLEXIBLE CAP ANALYSIS ENDED: ", error = " *** CAP MODEL ERROR: ";
  // A model error appears in both files with different prefixes, so the prefix is cut off and the
  // remaining words are compared. For a record that cannot be read, the runtime line ends in a
  // line number that is not checked, only the words before it.
  if (last.rfind(error, 0) == 0)
    EXPECT_EQ(rt[0], ended + last.substr(error.size())) << why;
  else
    EXPECT_EQ(rt[0].rfind(ended + "THE CAP MODEL FILE CANNOT BE READ AT LINE ", 0), 0u)
        << why << ": " << rt[0];
}

} // namespace

TEST(SlabModelFile, CheckOneDiagnosesTheControlValues) {
  // Codes 4, 5, 7, 9, 11 and 12 test values the driver sets itself.
  const struct {
    // The first six control values, in order: NPOIN, the number of elements, the number of
    // materials, NNODE, NGAUS and NVFIX. One value can break two rules: with NNODE = 2, two
    // elements hold at most 2 x 2 = 4 nodes, fewer than the 6 given, so code 2 comes along with
    // code 6.
    std::vector<int> control;
    // In the order in which the diagnoses are expected, which here is ascending.
    std::vector<int> codes;
    const char* why;
  } cases[] = {
      {{0, 2, 1, 4, 2, 2}, {1, 3}, "no nodes: NVFIX exceeds NPOIN too"},
      {{9, 2, 1, 4, 2, 2}, {2}, "more nodes than 2 elements of 4 can hold"},
      {{6, 2, 1, 4, 2, -1}, {3}, "a negative NVFIX"},
      {{6, 2, 1, 10, 2, 2}, {6}, "10 nodes per element"},
      {{6, 2, 1, 2, 2, 2}, {2, 6}, "2 nodes per element"},
      {{6, 2, 0, 4, 2, 2}, {8}, "no material"},
      {{6, 2, 3, 4, 2, 2}, {8}, "more materials than elements"},
      {{6, 2, 1, 4, 4, 2}, {10}, "NGAUS 4"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The runtime file is opened by the test, not by runcap, and is closed again before its
    // contents are compared.
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    std::vector<std::string> text = textlines(pair());
    std::string ctl;
    for (int v : c.control)
      ctl += std::to_string(v) + " ";
    // Replaces the whole control record: the six values of the case, then zeros for the other ten.
    text[1] = ctl + "0 0 0 0 0 0 0 0 0 0";
    EXPECT_EQ(runcap(join(text)), 47) << c.why;
    stream_close(LUNRUN);
    std::vector<std::string> want;
    for (int code : c.codes) {
      // Two blank lines come before each diagnosis. The code is right-aligned in three columns,
      // hence two blanks before a single digit and one before 10.
      want.insert(want.end(), {"", ""});
      want.push_back(" *** DIAGNOSIS BY CHECK1, ERROR" + std::string(code < 10 ? "  " : " ") +
                     std::to_string(code));
    }
    // The log holds the diagnoses alone. The same lines are then extended to form what the listing
    // must show.
    EXPECT_EQ(lines(readtext("log.txt")), want) << c.why;
    want.insert(want.end(), {"", "", " NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS", ""});
    // The title, control and stepping records (0 to 2) are already read when CHECK1 fails, so the
    // listing starts at record 3 and runs on to AFTER.
    for (size_t i = 3; i < text.size(); ++i) // every model record
      want.push_back(card(text[i]));
    // The listing is cut at the first diagnosis, which drops the two blank lines before it; the
    // expected lines skip their first two to match.
    EXPECT_EQ(from(readtext("list.txt"), " *** DIAGNOSIS"),
              std::vector<std::string>(want.begin() + 2, want.end()))
        << c.why;
    EXPECT_EQ(lines(readtext("run.txt")),
              std::vector<std::string>{" FLEXIBLE CAP ANALYSIS ENDED: THE CAP MODEL FAILS CHECK1"})
        << c.why;
  }
}

TEST(SlabModelFile, CheckTwoCountsMeshAndRestraintFaults) {
  struct Case {
    void (*edit)(CapFile&);
    // Code 18 counts the nodes that no element uses, and code 19 those of them that do not lie at
    // (0, 0). Node 6 belongs to element 2 alone, so each case that overwrites its place in that
    // element also expects 18 and 19, with node 6 in the never list.
    std::vector<std::pair<int, int>> counts; // (code, associated number)
    std::vector<int> never;                  // nodes no element uses
    const char* why;
  };
  const Case cases[] = {
      {[](CapFile& f) {
         // Node 7 shares the position of node 1, which gives code 13 once. Being at (0, 0), it
         // counts for code 18 but not for 19, while node 8 counts for both: 18 has 2 and 19 has 1.
         f.m.xy.push_back({0.0, 0.0}); // node 7: no element, at node 1's place
         f.m.xy.push_back({5.0, 5.0}); // node 8: no element
       },
       {{13, 1}, {18, 2}, {19, 1}},
       {7, 8},
       "a node at another's place; nodes no element uses, one away from (0, 0)"},
      {[](CapFile& f) {
         f.m.mat = {1, 0};
       },
       {{14, 1}},
       {},
       "material 0"},
      {[](CapFile& f) { f.m.elems[1][2] = 0; }, {{15, 1}, {18, 1}, {19, 1}}, {6}, "node 0"},
      {[](CapFile& f) { f.m.elems[1][2] = 9; }, {{16, 1}, {18, 1}, {19, 1}}, {6}, "node 9 of 6"},
      {[](CapFile& f) { f.m.elems[1][2] = -6; }, {{16, 1}, {18, 1}, {19, 1}}, {6}, "node -6"},
      {[](CapFile& f) { f.m.elems[1][2] = 3; }, {{17, 1}, {18, 1}, {19, 1}}, {6}, "a node twice"},
      {[](CapFile& f) {
         f.m.xy.push_back({5.0, 5.0});
         // The added node 7 is away from the origin and unused, which gives 18 and 19; restraining
         // it adds code 20.
         f.m.fix.push_back({7, {1, 0, 0, 0, 0, 0}, {}});
       },
       {{18, 1}, {19, 1}, {20, 1}},
       {7},
       "a restrained node that no element uses"},
      {[](CapFile& f) {
         f.m.fix.push_back({0, {1, 0, 0, 0, 0, 0}, {}});
       },
       {{22, 1}},
       {},
       "a restraint on node 0"},
      {[](CapFile& f) {
         f.m.fix.push_back({99, {1, 0, 0, 0, 0, 0}, {}});
       },
       {{22, 1}},
       {},
       "a restraint on node 99"},
      {[](CapFile& f) {
         f.m.fix.push_back({5, {0, 0, 0, 0, 0, 0}, {}});
       },
       {{23, 1}},
       {},
       "a restraint with no code"},
      {[](CapFile& f) {
         // pair() already restrains node 1, so these are its second and third records. The second
         // has one earlier record and the third has two, hence the associated number 3.
         f.m.fix.push_back({1, {1, 0, 0, 0, 0, 0}, {}});
         f.m.fix.push_back({1, {0, 1, 0, 0, 0, 0}, {}});
       },
       {{24, 3}},
       {},
       "node 1 restrained three times: 1 + 2 earlier records"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CapFile f = pair();
    c.edit(f);
    EXPECT_EQ(runcap(capfiletext(f) + AFTER + "\n"), 47) << c.why;
    std::vector<std::string> want;
    // One blank line comes before each of these messages, but two before the frontwidth and the
    // diagnoses. The start of the comparison below depends on this difference.
    for (int n : c.never)
      want.insert(want.end(), {"", " CHECK WHY NODE   " + std::to_string(n) + " NEVER APPEARS"});
    // Four active nodes of six freedoms each make 24. After element 1, nodes 1 and 4 leave the
    // front, and the two further nodes of element 2 take their place, so the front does not grow.
    want.insert(want.end(), {"", "", " MAXIMUM FRONTWIDTH ENCOUNTERED =   24"});
    for (const auto& [code, count] : c.counts) {
      char line[80];
      std::snprintf(line, sizeof line,
                    " *** DIAGNOSIS BY CHECK2, ERROR%3d       ASSOCIATED NUMBER%5d", code, count);
      want.insert(want.end(), {"", "", line});
    }
    // CHECK2 comes after the whole model has been read, so only the line behind the model is left
    // to list, unlike after CHECK1.
    want.insert(want.end(),
                {"", "", " NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS", "", card(AFTER)});
    const auto got = from(readtext("list.txt"), c.never.empty() ? " MAXIMUM" : " CHECK WHY");
    // Skips the blank lines in front of the first expected message: one if it is a CHECK WHY line,
    // two if it is the frontwidth.
    EXPECT_EQ(got, std::vector<std::string>(want.begin() + (c.never.empty() ? 2 : 1), want.end()))
        << c.why;
  }
}

TEST(SlabModelFile, ManyElementsAndAWideFront) {
  // 16 x 16 elements (more than 250), numbered row by row: at most 19 nodes
  // are active at once (17 - c on the row below an element of column c, c + 2
  // on the row above), a front of 114 > 60. With nu = 0 and the edge x = 0
  // held, a uniform traction s t on the edge x = L (consistent nodal forces
  // s t h, half at the corners) stretches the slab uniformly: u = s L / E.
  TempDir dir;
  const int n = 16;
  const double L = 16.0, E = 1000.0, t = 0.1, s = 1.0;
  // With L equal to n, each element is a 1 x 1 square. The nodal forces further down rely on this,
  // since the side length h = 1 is left out of them.
  SlabGrid g = makerect(n, n, 4, L, L);
  CapFile f;
  f.m = g.model;
  // A Poisson ratio of 0 means no sideways contraction, so the fully held edge does not disturb
  // the uniform stretch. Any other value would make the expected u = s L / E wrong near that edge.
  f.m.mats = {{E, 0.0, t}};
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const int k = g.node(i, j);
      // Away from the held edge only the two in-plane translations stay free; the deflection, its
      // slopes and the in-plane rotation are fixed, so the slab acts as a membrane.
      if (i == 0)
        f.m.fix.push_back({k, {1, 1, 1, 1, 1, 1}, {}});
      else
        f.m.fix.push_back({k, {0, 0, 1, 1, 1, 1}, {}});
      // Inner nodes of the loaded edge take 0.1 and the two corners 0.05, as a corner borders one
      // element side only. The sum is 15 x 0.1 + 2 x 0.05 = 1.6, which is s t L.
      if (i == n) f.m.nload.push_back({k, {s * t * (j == 0 || j == n ? 0.5 : 1.0), 0, 0, 0, 0, 0}});
    }
  ASSERT_EQ(runcap(f), 0);
  const std::string list = readtext("list.txt");
  EXPECT_EQ(from(list, " MAXIMUM FRONTWIDTH")[0], " MAXIMUM FRONTWIDTH ENCOUNTERED =  114");
  const auto rows = from(readtext("step.txt"), "STEP       1");
  // Row 0 is the STEP line, so row k is that of node k. The last node is 17 x 17 = 289, and there
  // must be at least 290 rows before it can be indexed.
  ASSERT_GT(rows.size(), static_cast<size_t>(g.node(n, n)));
  const std::string tip = rows[static_cast<size_t>(g.node(n, n))];
  // The u displacement stands in the 12 columns after the first five. The expected value is 1 x 16
  // / 1000 = 0.016.
  EXPECT_NEAR(std::stod(tip.substr(5, 12)), s * L / E, 1e-7);
}

TEST(SlabModelFile, PointsFoundInTheMesh) {
  // The bilinear map of a trapezoid element, written out by hand.
  const double X[4] = {0.0, 4.0, 3.0, 0.5}, Y[4] = {0.0, 0.5, 3.0, 2.0};
  // Corners 1 to 4 lie at (xi, eta) = (-1, -1), (1, -1), (1, 1) and (-1, 1). At the centre each
  // weight is 1/4, so the point is x = 7.5 / 4 = 1.875 and y = 5.5 / 4 = 1.375.
  auto map = [&](double xi, double eta) {
    const double N[4] = {(1 - xi) * (1 - eta) / 4, (1 + xi) * (1 - eta) / 4,
                         (1 + xi) * (1 + eta) / 4, (1 - xi) * (1 + eta) / 4};
    double x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
      x += N[i] * X[i];
      y += N[i] * Y[i];
    }
    return std::array<double, 2>{x, y};
  };
  SlabModel m;
  m.nnode = 4;
  for (int i = 0; i < 4; ++i)
    m.xy.push_back({X[i], Y[i]});
  // Nodes 5 and 6 complete a second element, which shares the side from node 2 to node 3 with the
  // trapezoid. A point on that side belongs to both.
  m.xy.push_back({7.0, 0.5});
  m.xy.push_back({7.0, 3.5});
  m.elems = {{1, 2, 3, 4}, {2, 5, 6, 3}};
  // LOCPNT takes no model argument and searches the installed one, so this must come first.
  install(m);
  const struct {
    double xi, eta;
    int elem;
    const char* why;
  } cases[] = {
      {0.0, 0.0, 1, "the centre"},
      {3e-12, 0.4, 1, "xi near 0: a change relative to xi would never settle"},
      {0.7, -0.2, 1, "anywhere inside"},
      {-1.0, -1.0, 1, "a corner of the mesh, whatever the rounding"},
      {1.0, 0.3, 1, "on the side shared with element 2: the lower element"},
      {-1.1, 0.0, 0, "outside the mesh"},
  };
  // Both arrays are used from index 1, with slot 0 idle. Point k, counted from 0, has its
  // coordinates at 2k + 1 and 2k + 2 and its element at k + 1.
  std::vector<double> pos(2 * std::size(cases) + 1);
  std::vector<int> elem(std::size(cases) + 1);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const auto p = map(cases[k].xi, cases[k].eta);
    pos[2 * k + 1] = p[0];
    pos[2 * k + 2] = p[1];
  }
  // Works in place: global x, y go in, and for a located point xi, eta come out in the same slots.
  LOCPNT(static_cast<int>(std::size(cases)), pos.data(), elem.data());
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(elem[k + 1], cases[k].elem) << cases[k].why;
    if (cases[k].elem == 0) {
      // A point in no element must keep its global coordinate unchanged. The exact comparison
      // holds because the same map yields the same double again.
      EXPECT_EQ(pos[2 * k + 1], map(cases[k].xi, cases[k].eta)[0]) << "keeps its x";
      continue;
    }
    EXPECT_NEAR(pos[2 * k + 1], cases[k].xi, 1e-9) << cases[k].why;
    EXPECT_NEAR(pos[2 * k + 2], cases[k].eta, 1e-9) << cases[k].why;
  }

  // An element whose xi runs along y: x_xi is 0 at its centre, where the
  // search starts, so nothing is located in it.
  SlabModel r;
  r.nnode = 4;
  // The x values at the xi = -1 corners (nodes 1 and 4) are 1 and 0, and those at the xi = +1
  // corners (nodes 2 and 3) are also 1 and 0. Their differences cancel, so x does not change with
  // xi at the centre.
  r.xy = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
  r.elems = {{1, 2, 3, 4}};
  install(r);
  double p[3] = {0, 0.5, 0.5};
  // Starts at 9 so that the 0 expected below must have been written by LOCPNT.
  int e[2] = {0, 9};
  LOCPNT(1, p, e);
  EXPECT_EQ(e[1], 0);
}

TEST(SlabModelFile, RecordsThatWouldIndexOutsideTheModelAreRefused) {
  struct Case {
    // Edits work on the text, by line index and column, so they can form records that a CapFile
    // could not express, such as a broken number or a file that ends early. They depend on the
    // record layout of pair(): t[4][0] is the element number of element record 2, and resize(12)
    // keeps only the first restraint record.
    void (*edit)(std::vector<std::string>&);
    const char* last; // the last line of the listing
    const char* why;
  };
  // Line numbers of pair()'s text: 0 title, 1 control, 2 stepping, 3-4
  // elements, 5-10 nodes, 11-12 restraints, 13 material.
  const Case cases[] = {
      {[](std::vector<std::string>& t) { t[1].replace(6, 1, "6"); },
       " *** CAP MODEL ERROR: NNODE = 6: ELEMENTS OF 4, 8 OR 9 NODES ONLY", "6 nodes per element"},
      {[](std::vector<std::string>& t) { t[4][0] = '3'; },
       " *** CAP MODEL ERROR: ELEMENT 3 OUTSIDE THE MODEL IN ELEMENT RECORD 2", "element 3 of 2"},
      {[](std::vector<std::string>& t) { t[4][0] = '1'; },
       " *** CAP MODEL ERROR: ELEMENT 1 GIVEN TWICE, IN ELEMENT RECORD 2", "element 2 missing"},
      {[](std::vector<std::string>& t) { t[7][0] = '0'; },
       " *** CAP MODEL ERROR: NODE 0 OUTSIDE THE MODEL IN NODE RECORD 3", "node position 0"},
      {[](std::vector<std::string>& t) { t[13][0] = '2'; },
       " *** CAP MODEL ERROR: MATERIAL 2 OUTSIDE THE MODEL IN MATERIAL RECORD 1",
       "material 2 of 1"},
      {[](std::vector<std::string>& t) { t[13] = "1 1000 0.25 0"; },
       " *** CAP MODEL ERROR: MATERIAL 1: THE THICKNESS IS NOT POSITIVE", "thickness 0"},
      {[](std::vector<std::string>& t) { t[13] = "1 -1000 0.25 0.1"; },
       " *** CAP MODEL ERROR: MATERIAL 1: THE YOUNG MODULUS IS NOT POSITIVE", "E < 0"},
      {[](std::vector<std::string>& t) { t[13] = "1 1000 -1 0.1"; },
       " *** CAP MODEL ERROR: MATERIAL 1: THE POISSON RATIO LIES OUTSIDE (-1, 0.5]", "nu = -1"},
      {[](std::vector<std::string>& t) { t[6] = "2 2 1.0 0.x"; },
       " *** WHILE READING THE NODE RECORD 2", "a value that is not a number"},
      {[](std::vector<std::string>& t) { t.resize(12); },
       " *** WHILE READING THE RESTRAINT RECORD 2", "the file ends within the restraints"},
      {[](std::vector<std::string>& t) {
         // Node 6 is the last node, and with its record first the node records count as finished.
         // The line after it, t[6], is then taken as restraint record 1 and cannot be read as one.
         std::swap(t[5], t[10]);
         t[6] = "2 2 1.0 0.0";
       },
       " *** WHILE READING THE RESTRAINT RECORD 1",
       "node records in reverse order: the next node record is read as a restraint"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> t = textlines(pair());
    c.edit(t);
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    EXPECT_EQ(runcap(join(t)), 47) << c.why;
    stream_close(LUNRUN);
    expectended(c.last, c.why);
    // The refusal must come before any step results are written.
    EXPECT_EQ(readtext("step.txt"), "") << c.why;
  }

  // Load, spring and point records.
  struct Rec {
    // These edits add to the CapFile instead of its text. pair() has no loads, springs or piles,
    // so the first bad record of a kind is number 1 in its message.
    void (*edit)(CapFile&);
    const char* last;
    const char* why;
  };
  const Rec recs[] = {
      {[](CapFile& f) {
         // Node 7 is the first number past the 6 nodes of the model; the next case takes 0, just
         // below the valid range.
         f.m.nload.push_back({7, {1, 0, 0, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: NODE 7 OUTSIDE THE MODEL IN NODAL LOAD RECORD 1", "nodal load"},
      {[](CapFile& f) {
         f.m.nstiff.push_back({0, {1, 0, 0, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: NODE 0 OUTSIDE THE MODEL IN NODAL STIFFNESS RECORD 1",
       "nodal stiffness"},
      {[](CapFile& f) {
         f.m.dload.push_back({3, {1, 0, 0, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: ELEMENT 3 OUTSIDE THE MODEL IN DISTRIBUTED LOAD RECORD 1",
       "distributed load"},
      {[](CapFile& f) {
         f.m.dstiff.push_back({-1, {1, 0, 0, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: ELEMENT -1 OUTSIDE THE MODEL IN DISTRIBUTED STIFFNESS RECORD 1",
       "distributed stiffness"},
      {[](CapFile& f) {
         // Edge records hold the element, the side and the degree of freedom, then the
         // intensities. A 4-node element has sides 1 to 4, so 5 is the first one outside.
         f.m.eload.push_back({1, 5, 1, {1, 1, 1}});
       },
       " *** CAP MODEL ERROR: SIDE 5 OUTSIDE THE MODEL IN EDGE LOAD RECORD 1", "side 5"},
      {[](CapFile& f) {
         // Six freedoms per node make 7 the first invalid degree of freedom; element 1 and side 2
         // are valid, so only the freedom can be refused.
         f.m.estiff.push_back({1, 2, 7, {1, 1, 1}});
       },
       " *** CAP MODEL ERROR: DEGREE OF FREEDOM 7 OUTSIDE THE MODEL IN EDGE STIFFNESS RECORD 1",
       "degree of freedom 7"},
      {[](CapFile& f) {
         f.m.estiff.push_back({1, 0, 3, {1, 1, 1}});
       },
       " *** CAP MODEL ERROR: SIDE 0 OUTSIDE THE MODEL IN EDGE STIFFNESS RECORD 1", "side 0"},
      {[](CapFile& f) {
         f.m.eload.push_back({2, 3, 0, {1, 1, 1}});
       },
       " *** CAP MODEL ERROR: DEGREE OF FREEDOM 0 OUTSIDE THE MODEL IN EDGE LOAD RECORD 1",
       "degree of freedom 0"},
      {[](CapFile& f) {
         f.m.eload.push_back({3, 1, 1, {1, 1, 1}});
       },
       " *** CAP MODEL ERROR: ELEMENT 3 OUTSIDE THE MODEL IN EDGE LOAD RECORD 1", "element 3"},
      {[](CapFile& f) {
         // Element 0 marks a load given by global x, y, whose element has to be searched for. The
         // slab covers x from 0 to 2 and y from 0 to 1, so x = 2.5 lies beyond it.
         f.m.cload.push_back({0, 2.5, 0.5, {0, 0, 1, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: CONCENTRATED LOAD     1 AT X =  2.50000E+00, Y =  5.00000E-01 "
       "LIES IN NO ELEMENT",
       "a load outside the slab"},
      {[](CapFile& f) {
         f.m.cstiff.push_back({0, 1.0, -0.5, {0, 0, 1, 0, 0, 0}});
       },
       " *** CAP MODEL ERROR: CONCENTRATED STIFFNESS     1 AT X =  1.00000E+00, Y = "
       "-5.00000E-01 LIES IN NO ELEMENT",
       "a spring outside the slab"},
      {[](CapFile& f) {
         // The first pile lies on the side shared by both elements and is accepted; the message
         // must name point 2, the one at x = 3.
         f.piles = {{1.0, 0.5}, {3.0, 0.5}};
       },
       " *** CAP MODEL ERROR: PILE POINT     2 AT X =  3.00000E+00, Y =  5.00000E-01 LIES IN NO "
       "ELEMENT",
       "a pile outside the slab"},
  };
  for (const Rec& c : recs) {
    TempDir dir;
    CapFile f = pair();
    c.edit(f);
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    EXPECT_EQ(runcap(f), 47) << c.why;
    stream_close(LUNRUN);
    expectended(c.last, c.why);
  }
}
