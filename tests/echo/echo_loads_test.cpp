// TABLE C, the echo of the loads and control parameters, in runs of the
// input stages on small input files: the golden texts beside the inputs are written by hand
// from the layouts and compared from the TABLE C heading to the last line
// before TABLE D. The runs also check what the echo leaves in RUNCTL,
// PNTCTL and the case input (the default foundation-stiffness levels), and
// that bad load input ends the run before the echo.
#include "control/run.h"
#include "base/status.h"
#include "control/test_support.h"
#include "equilib/capsol_support.h"
#include "records/input.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string data(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/echo/data/" + name);
}

int run(const std::string& input) {
  writenames(defaultnames());
  writetext("in.dat", input);
  return ITARNO(12);
}

// TABLE C of the output echo file: its heading line to the last non-empty
// line before the TABLE D heading (or the end of the file).
std::vector<std::string> tablec(const std::string& echo) {
  const std::vector<std::string> all = lines(echo);
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : all) {
    if (l.find("* TABLE C *") != std::string::npos) in = true;
    if (l.find("* TABLE D *") != std::string::npos) break;
    if (in) out.push_back(l);
  }
  while (!out.empty() && out.back().empty())
    out.pop_back();
  return out;
}

void expectlines(const std::vector<std::string>& got, const std::vector<std::string>& want,
                 const std::string& what) {
  const size_t n = std::max(got.size(), want.size());
  int shown = 0;
  for (size_t k = 0; k < n && shown < 5; ++k) {
    const std::string g = k < got.size() ? got[k] : "<missing>";
    const std::string w = k < want.size() ? want[k] : "<missing>";
    if (g != w) {
      ++shown;
      ADD_FAILURE() << what << ", line " << k + 1 << "\n got: [" << g << "]\nwant: [" << w << "]";
    }
  }
  EXPECT_EQ(got.size(), want.size()) << what;
}

} // namespace

TEST(TableC, ThreeDimensionsInKips) {
  RUNCTL.BRF = -7.0;
  RUNCTL.SRF = -8.0;
  // The input stages alone, so that the case loop does not overwrite what
  // the echo leaves in RUNCTL.
  StageRun run(data("tablec3d.inp"));
  ASSERT_EQ(run.status(), 0) << run.text(10);
  expectlines(tablec(run.text(6)), lines(data("tablec3d.txt")), "tablec3d");

  // RUNCTL holds the combination, with the print values of its envelope;
  // IFSTIF that of the last case; BRF and SRF are not the echo's.
  const RunctlRec& r = RUNCTL;
  EXPECT_EQ(r.NTHRD, 3);
  EXPECT_EQ(r.ISTAT, 0);
  EXPECT_EQ(r.NCYCL, 20.0);
  EXPECT_EQ(r.MAXITF, 80);
  EXPECT_EQ(r.MAXITP, 90);
  EXPECT_EQ(r.TOLCAP, 2e-5);
  EXPECT_EQ(r.TOLPIL, 3e-5);
  EXPECT_EQ(r.DTINC, 0.25);
  EXPECT_EQ(r.DTMIN, 0.02);
  EXPECT_EQ(r.IPRINT, 2) << "IPRECB";
  EXPECT_EQ(r.NPREV, 4) << "NPRECB";
  EXPECT_EQ(r.IALTOL, 1);
  EXPECT_EQ(r.ALTOLD, 0.002);
  EXPECT_EQ(r.ALTOLR, 0.0003);
  EXPECT_EQ(r.IAXVAR, 0);
  EXPECT_EQ(r.IEIPRV, 0);
  EXPECT_EQ(r.IFSTIF, 1) << "the last case echoed";
  EXPECT_EQ(r.BRF, -7.0);
  EXPECT_EQ(r.SRF, -8.0);
  // The default levels stay in the input of case 3.
  EXPECT_EQ(PNTCTL.NFSC, 10);
  EXPECT_EQ(LOADCASE.NFS[3], 10);
  EXPECT_EQ(LOADCASE.FSL[3][1], 0.10000000149011612);
  for (int k = 2; k <= 10; ++k)
    EXPECT_EQ(LOADCASE.FSL[3][k], std::log10(static_cast<double>(k))) << k;
  EXPECT_EQ(LOADCASE.NFS[1], 0) << "IFSTIF 0: no levels stored";
}

TEST(TableC, TwoDimensionsInSI) {
  StageRun run(data("tablec2d.inp"));
  ASSERT_EQ(run.status(), 0) << run.text(10);
  expectlines(tablec(run.text(6)), lines(data("tablec2d.txt")), "tablec2d");
  const RunctlRec& r = RUNCTL;
  EXPECT_EQ(r.NTHRD, 4);
  EXPECT_EQ(r.ISTAT, 1);
  EXPECT_EQ(r.MAXITF, 40);
  EXPECT_EQ(r.IPRINT, 1) << "IPRECB";
  EXPECT_EQ(r.NPREV, 3) << "NPRECB";
  EXPECT_EQ(r.IAXVAR, 1);
  EXPECT_EQ(r.IEIPRV, 1);
  EXPECT_EQ(r.IFSTIF, 12) << "the last case echoed";
  EXPECT_EQ(PNTCTL.NFSC, 13) << "levels and trailer of the last case";
}

TEST(TableC, BadLoadInputEndsTheRunBeforeTheEcho) {
  // Each edit of the 3-D input breaks one reference; the run ends with its
  // status and message, the echo file holds no TABLE C and every file is
  // closed.
  struct Case {
    const char* from;
    const char* to;
    int status;
    const char* message;
  } cases[] = {
      // LCKIND 2 reads no point-of-definition records.
      {"0 0 0 0 0 0 0 1\n1 1 1.0 0 0 0 0 1 0\n0\n25*0\n1\n5.0e4 0 0 0 0 0 0 0 0\n0\n0\n"
       "0 1 1 0 2 1\n0.015 1.2e5 0.5 2.5e4 0.0025 3.0e6\n0.25 4.0e4 0.003 5.0e5 0.004 6.0e5\n"
       "1.5 -2.0 0.5\n",
       "0 0 0 0 0 0 0 2\n1 1 1.0 0 0 0 0 1 0\n0\n25*0\n1\n5.0e4 0 0 0 0 0 0 0 0\n0\n0\n", IRS_VALUE,
       "FIELD: LCKIND"},
      {"3 -0.8", "4 -0.8", IRS_RANGE, "FIELD: ICASE"},
      {"0 1 1 3 1 1 2.0 2 0.5", "0 1 1 4 1 1 2.0 2 0.5", IRS_RANGE,
       "FIELD: PILES (FIRST, LAST, INCREMENT)"},
      {"0 1 1 3 1 1 2.0 2 0.5", "0 1 1 3 1 1 2.0 3 0.5", IRS_RANGE, "FIELD: SET FOR Z"},
      {"0 0 2 0 0 2 1.0 0 0", "0 2 2 0 0 2 1.0 0 0", IRS_VALUE, "FIELD: AXIS CODE"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    std::string input = data("tablec3d.inp");
    const size_t at = input.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    input.replace(at, std::string(c.from).size(), c.to);
    EXPECT_EQ(run(input), c.status) << c.message;
    const std::string log = readtext("f10.txt");
    EXPECT_NE(log.find("**** FATAL ERROR ****"), std::string::npos) << c.message;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.message << "\n" << log;
    EXPECT_EQ(readtext("f6.txt").find("* TABLE C *"), std::string::npos) << c.message;
    for (int lun = 0; lun < NLUN; ++lun)
      EXPECT_FALSE(stream_is_open(lun)) << c.message << ", stream " << lun;
  }
}
