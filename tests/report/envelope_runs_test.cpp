// The envelopes of whole runs against the solves they hold, read from the
// compact results file (9 significant digits): TABLE L and every pile-top
// value of the minimum (maximum) envelope is the smallest (largest) that
// value took over the section's solves, and every along-pile value the
// smallest (largest) over the solves that have its column. The axial columns
// (movement along the pile, the global displacements that hold it, axial
// force) exist below the heads only in the solves with IAXVAR 1; at the head
// every solve has them, the head's axial movement, global displacements and
// force being those of its pile-top rows. An envelope lists a column when
// one of its solves does.
//
// The piles: two vertical pipe piles (three dimensions) or two rows of one
// (two dimensions); pile 2 makes generated load-settlement curve 1 from its
// own property and so has the axial columns, pile 1 is of a property that
// made none and never has them.
#include "host.h"
#include "control/test_support.h"
#include "equilib/capsol_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string fixture(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

// ---- The input: three load cases and three combinations ----------------

// The load cases or the combinations of a run: how many (at most 3), and
// each one's IAXVAR and INOANL (1: not analysed).
struct Solves {
  int n = 3;
  int iaxvar[3] = {1, 1, 1};
  int inoanl[3] = {0, 0, 0};
};

// Load case i with its concentrated load record (3-D: FX FY MZ FZ MY MX X Y
// Z; 2-D: vertical, horizontal, moment, -, -, -, X, Y, -).
std::string caserecords(int i, int iaxvar, int inoanl, const char* load) {
  std::ostringstream s;
  s << i << " 0 0 1 0 100 100\n0.0001 0.0001 0.25 0.01\nCASE " << i << "\n1 0 0 0 0 0 0 0\n"
    << "2 5 1.0 0 0 0 " << iaxvar << " " << inoanl << " 0\n0\n25*1\n1\n"
    << load << "\n0\n0\n";
  return s.str();
}

// Combination j: pile loads of the cases times the factors.
std::string combrecords(int j, int iaxvar, int inoanl,
                        const std::vector<std::pair<int, double>>& pairs) {
  std::ostringstream s;
  s << "1 0 0 1 0 100 100\n0.0001 0.0001 0.25 0.01\nCOMB " << j << "\n0.9 0.75 " << pairs.size()
    << "\n2 5 0 0 0 " << iaxvar << " " << inoanl << " 0\n0\n25*1\n"
    << pairs.size() << "\n";
  for (const auto& [c, f] : pairs)
    s << c << " " << f << "\n";
  return s.str();
}

// The fixture with its loads replaced: the load cases under the given
// loads and the combinations of them, and the envelopes of both asked for
// with every column.
std::string envinput(const std::string& name, const Solves& lc, const Solves& cb,
                     const char* const (&loads)[3]) {
  const std::vector<std::pair<int, double>> pairs[3] = {
      {{1, 1.0}, {2, 0.5}}, {{2, 1.2}}, {{1, 0.8}, {3, 1.0}}};
  std::string s = fixture(name);
  const std::size_t from = s.find("LOAD CASES\n");
  const std::size_t to = s.find("DISTRIBUTED LOAD SETS\n");
  std::string text = "LOAD CASES\n" + std::to_string(lc.n) + " 1 1 5 0\n25*1\n";
  for (int i = 0; i < lc.n; ++i)
    text += caserecords(i + 1, lc.iaxvar[i], lc.inoanl[i], loads[i]);
  text += "LOAD COMBINATIONS\n" + std::to_string(cb.n) + " 1 2 5 0\n25*1\n";
  for (int j = 0; j < cb.n; ++j)
    text += combrecords(j + 1, cb.iaxvar[j], cb.inoanl[j], pairs[j]);
  return s.replace(from, to - from, text);
}

// Loads that make each solve an extreme somewhere: a heavier and a lighter
// vertical load, lateral loads of both signs (a moment in two dimensions).
const char* const LOADS3D[3] = {"200000 10000 0 0 0 0 0 0 0", "320000 -6000 0 4000 0 0 0 0 0",
                                "120000 14000 0 -3000 0 0 0 0 0"};
const char* const LOADS2D[3] = {"200000 10000 0 0 0 0 0 0 0", "320000 -6000 200000 0 0 0 0 0 0",
                                "120000 14000 0 0 0 0 0 0 0"};

// ---- The compact results file -------------------------------------------

struct PileBlock {
  std::vector<double> global, local; // the pile-top rows
  std::vector<int> flags;            // 1..25
  std::vector<std::map<int, double>> nodes;
};

struct Section {
  std::vector<double> P, U; // TABLE L, when printed
  std::map<int, PileBlock> piles;
};

// The sections of a compact results file, by their heading line ("LOAD CASE
// :     1", "LOAD COMB. ENV : 2", ...).
std::map<std::string, Section> compactsections(const std::string& text) {
  std::map<std::string, Section> out;
  const Lines ls = lines(text);
  Section* sec = nullptr;
  for (std::size_t k = 0; k < ls.size(); ++k) {
    const std::string& l = ls[k];
    if (l.rfind("LOAD CASE ", 0) == 0 || l.rfind("LOAD COMB. ", 0) == 0) {
      sec = &out[l];
      continue;
    }
    if (l.rfind("LOAD COMBINATIONS RESULTS", 0) == 0) sec = nullptr;
    if (sec == nullptr || k + 1 >= ls.size()) continue;
    if (l == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") sec->P = line_numbers(ls[k + 1]);
    if (l == "* DISPLACEMENT OF PILE CAP AT ORIGIN *") sec->U = line_numbers(ls[k + 1]);
    if (l.rfind("* PILE GROUP *", 0) != 0 || k + 6 >= ls.size()) continue;
    PileBlock& p = sec->piles[std::stoi(l.substr(14))];
    p.global = line_numbers(ls[k + 2]);
    p.local = line_numbers(ls[k + 4]);
    const std::vector<double> f = line_numbers(ls[k + 6]);
    p.flags.assign(26, 0);
    for (std::size_t c = 1; c < f.size() && c <= 25; ++c)
      p.flags[c] = static_cast<int>(f[c]);
    for (std::size_t r = k + 7; r < ls.size(); ++r) {
      const std::vector<double> v = line_numbers(ls[r]);
      if (v.empty() || ls[r].rfind("      ", 0) != 0 || ls[r][6] == '*') break;
      std::map<int, double> node;
      std::size_t at = 1;
      for (int c = 1; c <= 25; ++c)
        if (p.flags[c] != 0 && at < v.size()) node[c] = v[at++];
      p.nodes.push_back(node);
    }
  }
  return out;
}

const int AXIAL[] = {1, 5, 6, 7, 8, 18};

bool axialcolumn(int k) {
  return std::find(std::begin(AXIAL), std::end(AXIAL), k) != std::end(AXIAL);
}

// The head value of axial column k from a solve's pile-top rows.
double headvalue(const PileBlock& p, int k, int ndim) {
  const int n = ndim == 3 ? 6 : 3;
  switch (k) {
  case 1: return p.local.at(0);
  case 5: return p.global.at(0);
  case 6: return p.global.at(1);
  case 7: return p.global.at(2);
  case 8: return std::hypot(p.global.at(1), p.global.at(2));
  default: return p.local.at(n); // 18, the axial force
  }
}

bool same(double a, double b, double rel) {
  return std::fabs(a - b) <= rel * std::max({std::fabs(a), std::fabs(b), 1e-30});
}

// The envelope of one side (which 1 minimum, 2 maximum) of a section
// against its solves.
void checkenvelope(const Section& env, const std::vector<const Section*>& solves, int which,
                   int ndim) {
  auto pick = [which](double a, double b) { return which == 1 ? std::min(a, b) : std::max(a, b); };
  ASSERT_FALSE(solves.empty());
  for (int part = 0; part < 2; ++part) {
    const std::vector<double>& e = part == 0 ? env.P : env.U;
    ASSERT_EQ(e.size(), ndim == 3 ? 6u : 3u) << "TABLE L";
    for (std::size_t k = 0; k < e.size(); ++k) {
      double x = (part == 0 ? solves[0]->P : solves[0]->U).at(k);
      for (const Section* s : solves)
        x = pick(x, (part == 0 ? s->P : s->U).at(k));
      EXPECT_TRUE(same(e[k], x, 1e-8))
          << "TABLE L " << part << "," << k << ": " << e[k] << " " << x;
    }
  }
  ASSERT_EQ(env.piles.size(), 2u);
  for (const auto& [pile, ep] : env.piles) {
    SCOPED_TRACE("pile " + std::to_string(pile));
    std::vector<const PileBlock*> sp;
    for (const Section* s : solves) {
      ASSERT_EQ(s->piles.count(pile), 1u);
      sp.push_back(&s->piles.at(pile));
    }
    for (int top = 0; top < 2; ++top) {
      const std::vector<double>& e = top == 0 ? ep.global : ep.local;
      ASSERT_EQ(e.size(), sp[0]->global.size());
      for (std::size_t k = 0; k < e.size(); ++k) {
        double x = (top == 0 ? sp[0]->global : sp[0]->local)[k];
        for (const PileBlock* p : sp)
          x = pick(x, (top == 0 ? p->global : p->local)[k]);
        EXPECT_TRUE(same(e[k], x, 1e-8)) << "pile top " << top << ", value " << k + 1;
      }
    }
    // The columns: those of the solves, every one of them.
    for (int k = 1; k <= 25; ++k) {
      int any = 0;
      for (const PileBlock* p : sp)
        any = std::max(any, p->flags[k]);
      EXPECT_EQ(ep.flags[k], any) << "column " << k;
    }
    ASSERT_EQ(ep.nodes.size(), sp[0]->nodes.size());
    for (std::size_t m = 0; m < ep.nodes.size(); ++m) {
      for (const auto& [k, v] : ep.nodes[m]) {
        bool found = false;
        double x = 0.0;
        for (const PileBlock* p : sp) {
          const auto at = p->nodes[m].find(k);
          double y;
          if (at != p->nodes[m].end()) {
            y = at->second;
          } else if (m == 0 && axialcolumn(k)) {
            y = headvalue(*p, k, ndim);
          } else {
            continue;
          }
          x = found ? pick(x, y) : y;
          found = true;
        }
        ASSERT_TRUE(found) << "node " << m << ", column " << k << ": no solve has it";
        // The head of an axial column from a pile-top row carries its 9
        // digits in another layout.
        const double rel = m == 0 && axialcolumn(k) ? 1e-7 : 1e-8;
        EXPECT_TRUE(same(v, x, rel)) << "node " << m << ", column " << k << ": " << v << " " << x;
      }
    }
    // The head rows agree with the pile top: the axial movement and the
    // global displacements within the load-transfer solution's closure.
    if (ep.flags[1] == 0) continue;
    EXPECT_TRUE(same(ep.nodes[0].at(1), ep.local[0], 1e-4)) << "axial movement of the head";
    EXPECT_TRUE(same(ep.nodes[0].at(5), ep.global[0], 1e-4)) << "X of the head";
  }
}

// Every envelope of a run's compact results file against its solves; the
// solves are the sections of the kind ("LOAD CASE :" or "LOAD COMB. :").
void checkrun(const std::string& cmp, int ndim) {
  const auto secs = compactsections(cmp);
  for (const char* kind : {"LOAD CASE ", "LOAD COMB. "}) {
    SCOPED_TRACE(kind);
    std::vector<const Section*> solves;
    for (const auto& [head, sec] : secs)
      if (head.rfind(std::string(kind) + ":", 0) == 0 && !sec.P.empty()) solves.push_back(&sec);
    for (int which : {1, 2}) {
      SCOPED_TRACE(which == 1 ? "minimum" : "maximum");
      const auto at = secs.find(std::string(kind) + "ENV : " + std::to_string(which));
      ASSERT_NE(at, secs.end());
      checkenvelope(at->second, solves, which, ndim);
    }
  }
}

// The condensed summary appended to the summary file: each heading of a
// load case, combination or envelope with the number of TABLE M blocks
// under it, in order ("LOAD CASE :     1 1", "LOAD CASE ENV : 1 1", ...).
Lines condensedheads(const std::string& sum) {
  Lines out;
  const Lines ls = lines(sum.substr(sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS")));
  int blocks = 0;
  for (const std::string& l : ls) {
    const std::string t = l.substr(std::min(l.size(), l.find_first_not_of(' ')));
    if (t.rfind("LOAD CASE", 0) == 0 || t.rfind("LOAD COMB", 0) == 0) {
      if (!out.empty()) out.back() += " " + std::to_string(blocks);
      out.push_back(t.substr(0, t.find_last_not_of(' ') + 1));
      blocks = 0;
    }
    if (t.rfind("* TABLE M *", 0) == 0) ++blocks;
  }
  if (!out.empty()) out.back() += " " + std::to_string(blocks);
  return out;
}

} // namespace

// Solves with and without the variation of axial load in one envelope: the
// solves without it put no 0 movement and no head force below the heads
// into the axial columns, and no deflection without its axial part into
// the global displacements; the heads take every solve; an envelope whose
// last solve is without the columns still lists them.
TEST(EnvelopeRuns, SolvesWithAndWithoutTheAxialLoadVariation) {
  struct Case {
    const char* fixture;
    int ndim;
    int iaxvar[3];
    const char* why;
  };
  const Case cases[] = {
      {"axial_mixed3d.inp", 3, {1, 0, 1}, "a solve without the columns between two with them"},
      {"axial_mixed3d.inp", 3, {1, 1, 0}, "the last solve without them"},
      {"axial_mixed3d.inp", 3, {0, 1, 1}, "the first solve without them starts no envelope"},
      {"axial_mixed2d.inp", 2, {1, 0, 1}, "two dimensions"},
      {"axial_mixed2d.inp", 2, {0, 1, 0}, "two dimensions, one solve with the columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Solves solves;
    std::copy(std::begin(c.iaxvar), std::end(c.iaxvar), solves.iaxvar);
    TempDir tmp;
    const auto& loads = c.ndim == 3 ? LOADS3D : LOADS2D;
    ASSERT_EQ(wholerun(envinput(c.fixture, solves, solves, loads)), 0) << readtext("f10.txt");
    checkrun(readtext("f12.txt"), c.ndim);
    // The results file prints pile 2's axial columns in every envelope.
    const Lines out = lines(readtext("f7.txt"));
    int shown = 0;
    for (std::size_t k = 0; k + 2 < out.size(); ++k)
      if (out[k].find("ENV : ") != std::string::npos) {
        const auto p2 = std::find(out.begin() + k, out.end(), "       * PILE GROUP *     2");
        const auto eff =
            std::find(p2, out.end(), "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
        ASSERT_LT(eff + 4, out.end());
        if ((eff + 4)->find("x-DIR") != std::string::npos) ++shown;
      }
    EXPECT_EQ(shown, 4) << "both envelopes of the cases and of the combinations";
    EXPECT_EQ(count_text(readtext("f7.txt"), "FOR PART OF THEIR LOAD ONLY"), 0u)
        << "every solve reached its whole load";
    // The condensed summary heads the envelopes' tables as it heads the
    // solves' (whose TABLE M heading only three dimensions repeat there):
    // they are not more tables of the last solve.
    Lines heads;
    const std::string m = c.ndim == 3 ? " 1" : " 0";
    for (const auto& [solve, env] : {std::pair{"LOAD CASE :     ", "LOAD CASE ENV : "},
                                     std::pair{"LOAD COMB :     ", "LOAD COMB. ENV : "}}) {
      for (int i = 1; i <= 3; ++i)
        heads.push_back(solve + std::to_string(i) + m);
      for (int which : {1, 2})
        heads.push_back(env + std::to_string(which) + " 1");
    }
    EXPECT_EQ(condensedheads(readtext("f8.txt")), heads);
  }
}

// An envelope over no solve is not printed as results: its heading is
// followed by a warning that it holds no solve in the results and summary
// files and by one line in the compact file, its case status record reads
// code 9, the runtime file warns once for the section and tarno on standard
// error. The other section's envelopes, over solves, are printed.
TEST(EnvelopeRuns, AnEnvelopeOverNoSolveIsNotPrinted) {
  struct Case {
    std::string input;
    const char* empty;   // the section whose envelopes hold no solve
    const char* printed; // the other section's, when it prints envelopes
    const char* why;
  };
  Solves none, zero;
  none.inoanl[0] = none.inoanl[1] = none.inoanl[2] = 1;
  zero.n = 0;
  std::string flexcap = readtext(std::string(TARNO_EXAMPLES) + "/flexcap3d/flexcap3d.inp");
  const std::string nlc = "2 0 1 1 0                   NLC IENVLC IPRELC NPRELC LCHDR5\n";
  flexcap.replace(flexcap.find(nlc), nlc.size(), "2 1 1 1 0\n25*1\n");
  const Case cases[] = {
      {envinput("axial_mixed3d.inp", none, Solves{}, LOADS3D), "LOAD CASE", "LOAD COMB.",
       "no load case analysed; the combinations of their loads are"},
      {envinput("axial_mixed3d.inp", Solves{}, zero, LOADS3D), "LOAD COMB.", "LOAD CASE",
       "no combination: its envelopes once printed those of the load cases"},
      {envinput("axial_mixed2d.inp", Solves{}, none, LOADS2D), "LOAD COMB.", "LOAD CASE",
       "two dimensions, no combination analysed"},
      {flexcap, "LOAD CASE", nullptr, "the flexible cap prints no TABLE L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    ASSERT_EQ(wholerun(c.input), 0) << readtext("f10.txt");
    const Lines out = lines(readtext("f7.txt")), sta = lines(readtext("f11.txt"));
    const Lines cmp = lines(readtext("f12.txt"));
    const std::string run = readtext("f10.txt");
    for (const char* kind : {c.empty, c.printed}) {
      if (kind == nullptr) continue;
      const bool empty = kind == c.empty;
      for (int which : {1, 2}) {
        const std::string head = std::string(kind) + " ENV : " + std::to_string(which);
        SCOPED_TRACE(head);
        const auto s = std::find(sta.begin(), sta.end(), head);
        ASSERT_LT(s + 2, sta.end());
        EXPECT_EQ(*(s + 2), empty ? "    9 ENVELOPE NOT PRINTED: IT HOLDS NO SOLVE"
                                  : "    1 CALCULATED AND PRINTED");
        const auto k = std::find(cmp.begin(), cmp.end(), head);
        ASSERT_LT(k + 1, cmp.end());
        EXPECT_EQ(*(k + 1) == "* NO SOLVE IN THE ENVELOPE: NOT PRINTED *", empty) << *(k + 1);
        // The results file, from the heading to the next heading or banner.
        const auto o = std::find(out.begin(), out.end(), "     " + head);
        ASSERT_LT(o + 5, out.end());
        std::string text;
        for (auto l = o + 1; l != out.end() && l->find(" ENV : ") == std::string::npos &&
                             l->find("*****     ") == std::string::npos;
             ++l)
          text += *l + "\n";
        EXPECT_EQ(text.find("* TABLE L *") == std::string::npos, empty);
        EXPECT_EQ(text.find("* PILE GROUP *") == std::string::npos, empty);
        if (!empty) continue;
        const std::string what =
            kind == std::string("LOAD CASE") ? "LOAD CASE" : "LOAD COMBINATION";
        EXPECT_EQ(*(o + 3), "     **** WARNING ****");
        EXPECT_EQ(*(o + 4), "     THIS ENVELOPE HOLDS NO SOLVE: NO " + what + " PRINTED A TABLE L");
      }
      const std::string warning =
          std::string("THE ") +
          (kind == std::string("LOAD CASE") ? "LOAD CASE" : "LOAD COMBINATION") +
          " ENVELOPES HOLD NO SOLVE AND ARE NOT PRINTED:";
      EXPECT_EQ(count_text(run, warning), empty ? 1u : 0u) << warning;
    }
    // The condensed summary at the end of the summary file: the heading and
    // the warning of each empty envelope, no tables.
    const std::string sum = readtext("f8.txt");
    const std::string condensed = sum.substr(sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS"));
    EXPECT_EQ(count_text(condensed, "THIS ENVELOPE HOLDS NO SOLVE"), 2u);
    for (const std::string& h : condensedheads(sum)) {
      if (h.rfind(std::string(c.empty) + " ENV", 0) == 0) {
        EXPECT_EQ(h.back(), '0') << h;
      }
    }
    const std::string console = warnings_report("f11.txt", "f10.txt", ".");
    const bool cases_empty = c.empty == std::string("LOAD CASE");
    EXPECT_EQ(console.find("the load-case envelopes hold no solve and are not printed; see ") !=
                  std::string::npos,
              cases_empty)
        << console;
    EXPECT_EQ(console.find("the combination envelopes hold no solve and are not printed; see ") !=
                  std::string::npos,
              !cases_empty)
        << console;
  }
}

// Solves that gave up part of their load enter the envelopes with the part
// they reached (TABLE L and every value, as the compact file shows) and are
// named under each envelope heading of the results and summary files, with
// the percentage their case status record gives; cases and combinations
// that gave no result are named there too. Case 2 pushes the piles past the
// bearing end of their load-settlement curves (no extension): the load is
// given up, in case 2 and in the two combinations that hold it. Case 3 and
// combination 3 may take 3 cap iterations a step and halve their first step
// (0.25) once at most: no step converges.
TEST(EnvelopeRuns, SolvesForPartOfTheirLoadAndWithoutResultsAreNamed) {
  TempDir tmp;
  const char* const loads[3] = {LOADS3D[0], "3000000 0 0 0 0 0 0 0 0", LOADS3D[2]};
  std::string in = envinput("axial_mixed3d.inp", Solves{}, Solves{}, loads);
  for (const char* name : {"3 0 0 1 0 100 100\n0.0001 0.0001 0.25 0.01\nCASE 3",
                           "1 0 0 1 0 100 100\n0.0001 0.0001 0.25 0.01\nCOMB 3"}) {
    std::string to = name;
    to.replace(to.find("100 100"), 7, "3 100").replace(to.find("0.01\n"), 4, "0.2");
    in.replace(in.find(name), std::string(name).size(), to);
  }
  ASSERT_EQ(wholerun(in), 0) << readtext("f10.txt");
  checkrun(readtext("f12.txt"), 3);
  // The partial solves of the case status file, in order, as the envelopes
  // name them ("LOAD CASE     2 AT ", the percentage, " % OF THE TOTAL LOAD"),
  // and those without a result.
  std::map<std::string, Lines> partial;
  std::map<std::string, std::string> unsolved;
  std::string heading;
  for (const std::string& l : lines(readtext("f11.txt"))) {
    if (l.rfind("LOAD CASE :", 0) == 0 || l.rfind("LOAD COMB. :", 0) == 0) heading = l;
    const std::string kind = heading.substr(0, heading.find(" :") + 1); // "LOAD CASE "
    if (l == "    3 NO CONVERGENCE ON PILE CAP")
      unsolved[kind] += heading.substr(heading.size() - 6);
    const std::string mark = "    2 SOLUTION AT ";
    if (l.rfind(mark, 0) != 0) continue;
    partial[kind].push_back("     " + kind + heading.substr(heading.size() - 5) + " AT " +
                            l.substr(mark.size(), 8) + " % OF THE TOTAL LOAD");
  }
  ASSERT_EQ(partial["LOAD CASE "].size(), 1u) << "case 2";
  ASSERT_EQ(partial["LOAD COMB. "].size(), 2u) << "combinations 1 and 2";
  ASSERT_EQ(unsolved["LOAD CASE "], "     3") << "case 3";
  ASSERT_EQ(unsolved["LOAD COMB. "], "     3") << "combination 3";
  for (const char* file : {"f7.txt", "f8.txt"}) {
    const Lines out = lines(readtext(file));
    for (const auto& [kind, named] : partial)
      for (int which : {1, 2}) {
        const std::string head = "     " + kind + "ENV : " + std::to_string(which);
        SCOPED_TRACE(std::string(file) + ": " + head);
        const auto at = std::find(out.begin(), out.end(), head);
        ASSERT_LT(at + 6 + named.size(), out.end());
        EXPECT_EQ(*(at + 3), "     **** WARNING ****");
        EXPECT_EQ(*(at + 4), "     THIS ENVELOPE HOLDS SOLVES FOR PART OF THEIR LOAD ONLY,");
        EXPECT_EQ(Lines(at + 6, at + 6 + named.size()), named);
        const auto left = at + 6 + named.size();
        ASSERT_LT(left + 3, out.end());
        EXPECT_EQ(*(left + 2),
                  "     THIS ENVELOPE LEAVES OUT " +
                      std::string(kind == "LOAD CASE " ? "LOAD CASES" : "LOAD COMBINATIONS") +
                      " THAT GAVE NO RESULTS:");
        EXPECT_EQ(*(left + 3), "    " + unsolved[kind] + " ");
      }
  }
}
