// The input echo through whole runs of ITARNO: four fixture inputs (2-D and
// 3-D, English and SI units) whose echo must equal golden text written by
// hand from the layouts, a second run in the same process that must give the
// echo and model of a fresh process, and bad input that must end the run
// with its status and message.
//
// Other steps of the echo write between and after the tables checked here,
// so each golden file holds two slices, separated by a line "%%": the
// opening lines to TABLE B (up to the heading of TABLE C or D), and TABLE D
// to the cross-section property tables (up to the heading of TABLE F or a
// later table). Trailing blank lines of a slice belong to the next heading
// and are not compared.
#include "control/run.h"
#include "base/status.h"
#include "control/test_support.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

std::string fixture(const std::string& name) {
  return std::string(TARNO_TEST_DATA) + "/echo/data/" + name;
}

void trimtail(Lines& l) {
  while (!l.empty() && l.back().empty())
    l.pop_back();
}

struct Slices {
  Lines head, model;
};

// The name of the table a heading line opens ("D" for "     * TABLE D *  ..."),
// or "" for any other line.
std::string tablename(const std::string& l) {
  const std::string lead = "     * TABLE ";
  if (l.rfind(lead, 0) != 0) return "";
  const size_t end = l.find(" *", lead.size());
  return end == std::string::npos ? "" : l.substr(lead.size(), end - lead.size());
}

// The two slices of an output echo file.
Slices slices(const std::string& echo) {
  const Lines l = lines(echo);
  size_t start = 0;
  while (start < l.size() && l[start].rfind("               Date:", 0) != 0)
    ++start;
  ++start; // the echo begins after the date stamp
  auto find = [&](size_t from, auto is) {
    for (size_t i = from; i < l.size(); ++i)
      if (is(tablename(l[i]))) return i;
    return l.size();
  };
  const size_t d = find(start, [](const std::string& t) { return t == "D"; });
  const size_t cd = find(start, [](const std::string& t) { return t == "C" || t == "D"; });
  const size_t f = find(d, [](const std::string& t) { return !t.empty() && t > "E"; });
  Slices s;
  if (start < cd)
    s.head.assign(l.begin() + static_cast<long>(start), l.begin() + static_cast<long>(cd));
  if (d < f) s.model.assign(l.begin() + static_cast<long>(d), l.begin() + static_cast<long>(f));
  trimtail(s.head);
  trimtail(s.model);
  return s;
}

Slices golden(const std::string& name) {
  const Lines l = lines(readtext(fixture(name)));
  Slices s;
  bool second = false;
  for (const std::string& x : l) {
    if (x == "%%") {
      second = true;
      continue;
    }
    (second ? s.model : s.head).push_back(x);
  }
  trimtail(s.head);
  trimtail(s.model);
  return s;
}

// Runs an input text through the entry point in the current directory.
int run(const std::string& input) {
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  return ITARNO(12);
}

// Whole runs of echo fixtures end with 0: every option of theirs is
// analysed.
bool echoed(int status) {
  return status == 0;
}

// The model records of the echo, as bytes.
std::string model() {
  std::string m;
  m.append(reinterpret_cast<const char*>(&PILEDAT), sizeof PILEDAT);
  m.append(reinterpret_cast<const char*>(&PROPTAB), sizeof PROPTAB);
  m.append(reinterpret_cast<const char*>(&PSECT), sizeof PSECT);
  m.append(reinterpret_cast<const char*>(&PILECAP.CAPWZ), sizeof PILECAP.CAPWZ);
  m.append(reinterpret_cast<const char*>(&CONST.PI), sizeof CONST.PI);
  return m;
}

std::string joined(const Slices& s) {
  std::string t;
  for (const Lines* l : {&s.head, &s.model}) {
    for (const std::string& x : *l)
      t += x + "\n";
    t += "%%\n";
  }
  return t;
}

} // namespace

TEST(EchoRun, FixturesEchoAsTheLayoutsSay) {
  for (const char* name : {"echo2d_en", "echo3d_si", "echo2d_si", "echo3d_en"}) {
    SCOPED_TRACE(name);
    TempDir tmp;
    ASSERT_PRED1(echoed, run(readtext(fixture(std::string(name) + ".inp")))) << readtext("f10.txt");
    const Slices got = slices(readtext("f6.txt"));
    const Slices want = golden(std::string(name) + ".gold");
    EXPECT_EQ(got.head, want.head);
    EXPECT_EQ(got.model, want.model);
  }
}

// Run in a separate process by SecondRunGivesTheResultOfAFreshProcess: one
// run of a fixture in a fresh process, its model and echo slices dumped.
TEST(EchoRun, DISABLED_FreshProcessRun) {
  const char* input = std::getenv("TARNO_ECHO_INPUT");
  const char* dump = std::getenv("TARNO_ECHO_DUMP");
  if (input == nullptr || dump == nullptr) GTEST_SKIP();
  TempDir tmp;
  ASSERT_PRED1(echoed, run(readtext(input)));
  writetext(dump, model());
  writetext(std::string(dump) + ".txt", joined(slices(readtext("f6.txt"))));
}

// Nothing of the first run may leak into the second: the records start from
// zero (or the reader's values) in each step that builds them. Both orders,
// since each input has what the other lacks (user moment-curvature sets, a
// tapered section where the other has a nonlinear one, the 3-D fields).
TEST(EchoRun, SecondRunGivesTheResultOfAFreshProcess) {
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  for (const auto& [first, second] :
       {std::pair{"echo3d_si.inp", "echo2d_en.inp"}, std::pair{"echo2d_en.inp", "echo3d_si.inp"}}) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    TempDir tmp;
    const std::string dump = tmp.path() + "/fresh.bin";
    const std::string cmd = "TARNO_ECHO_INPUT='" + fixture(second) + "' TARNO_ECHO_DUMP='" + dump +
                            "' '" + exe +
                            "' --gtest_also_run_disabled_tests "
                            "--gtest_filter=EchoRun.DISABLED_FreshProcessRun >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string fresh = readtext(dump);
    ASSERT_EQ(fresh.size(), model().size());

    ASSERT_PRED1(echoed, run(readtext(fixture(first))));
    ASSERT_PRED1(echoed, run(readtext(fixture(second))));
    EXPECT_EQ(joined(slices(readtext("f6.txt"))), readtext(dump + ".txt"));
    EXPECT_TRUE(model() == fresh) << "PILEDAT, PROPTAB or PSECT differ from a fresh process";
  }
}

TEST(EchoRun, BadInputEndsTheRunWithItsStatus) {
  struct Case {
    const char* from;
    const char* to;
    int want;
    const char* field; // a line of the fatal message
    const char* why;
  };
  const Case cases[] = {
      {"1 4 1 0 0 0 3\n", "1 4 3 0 0 0 3\n", IRS_RANGE, " FIELD: PILE PROP",
       "a pile names a property the input does not have"},
      {"2 1\n30 40 2\n0 40 3\n", "2 1\n30 40 2\n0 40 5\n", IRS_RANGE, " FIELD: CROSS SECT",
       "a section names a cross section beyond NXS"},
      {"2 1\n30 40 2\n0 40 3\n", "2 0\n30 40 2\n", IRS_RANGE, " FIELD: NUMBER OF SECTIONS",
       "a property without sections"},
  };
  const std::string base = readtext(fixture("echo2d_en.inp"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    std::string input = base;
    const size_t at = input.find(c.from);
    ASSERT_NE(at, std::string::npos);
    input.replace(at, std::string(c.from).size(), c.to);
    EXPECT_EQ(run(input), c.want);
    const Lines log = lines(readtext("f10.txt"));
    auto has = [&](const std::string& s) {
      for (const std::string& l : log)
        if (l == s) return true;
      return false;
    };
    EXPECT_TRUE(has(" **** FATAL ERROR ****"));
    EXPECT_TRUE(has(c.field));
    EXPECT_TRUE(has("     * ERROR IN ANALYSIS *"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(0, 24), "     Number Processors :");
  }
}
