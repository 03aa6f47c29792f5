// Step 12 of the input echo: the p-y print requests, TABLE G and PYCURV,
// and the references that the p-y springs will follow. The golden text is
// composed by hand from the layouts (cells end their lines with a blank).
#include "control/test_support.h"
#include "echo/echo_pyuser.h"

#include "control/itarno_api.h"
#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "records/pywords.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string golden(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/soil/data/" + name);
}

template <class T> void zero(T& rec) {
  std::memset(&rec, 0, sizeof rec);
}

// Two requests (pile group 1 at 10 ft, 3 at 5.5 ft) and two user sets, in
// analysis units: set 1 with curves at X 0 and 240 in, set 2 with one at
// 60 in. Points are given as (p, y). Three piles of length 480 in, heads at
// X 0; pile 1 on set 1, pile 2 on set 2.
void records() {
  zero(OPTIONS), zero(PYREQ), zero(PYUSER), zero(PYCURV), zero(PILEDAT), zero(LAYERS);
  zero(PROPTAB);
  OPTIONS.IUNITS = 1;
  OPTIONS.NDIM = 2;
  OPTIONS.IPYPRT = 1;
  OPTIONS.IPYUSR = 1;
  UNITCAP(1, 0);
  PYREQ.NPYREQ = 2;
  PYREQ.PYRGRP[1] = 1, PYREQ.PYRDEP[1] = 120;
  PYREQ.PYRGRP[2] = 3, PYREQ.PYRDEP[2] = 66;
  PyuserRec& u = PYUSER;
  u.NPYSET = 2;
  u.PYSNC[1] = 2;
  u.PYSNP[1][1] = 2;
  u.PYSTB1[1][1][0] = 0;
  u.PYSTB1[1][1][2] = 500, u.PYSTB2[1][1][2] = 0.5;
  u.PYSNP[1][2] = 3;
  u.PYSTB1[1][2][0] = 240;
  u.PYSTB1[1][2][2] = 1000, u.PYSTB2[1][2][2] = 0.2;
  u.PYSTB1[1][2][3] = 1500, u.PYSTB2[1][2][3] = 1.0;
  u.PYSNC[2] = 1;
  u.PYSNP[2][1] = 1;
  u.PYSTB1[2][1][0] = 60;
  u.PYSTB1[2][1][1] = 250, u.PYSTB2[2][1][1] = 0.1;
  PILEDAT.NPILE = 3;
  for (int i = 1; i <= 3; ++i) {
    PILEDAT.PILPROP[i] = 1;
    PILEDAT.RFY1[i] = PILEDAT.RFY2[i] = 1.0;
  }
  PILEDAT.PYCRV[1] = 1;
  PILEDAT.PYCRV[2] = 2;
  PROPTAB.PLEN[1] = 480;
  LAYERS.NLAYER = 2;
  LAYERS.LSOIL[1] = 1, LAYERS.XTOP[1] = 0, LAYERS.XBOT[1] = 600;
  LAYERS.LSOIL[2] = 5, LAYERS.XTOP[2] = 600, LAYERS.XBOT[2] = 1200;
}

std::string echo(int& status) {
  EXPECT_EQ(stream_open(LUNECH, "echo.txt", STR_TEXT), 0);
  EXPECT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  check_user_py_curves(status);
  stream_close(LUNECH);
  stream_close(LUNRUN);
  return readtext("echo.txt");
}

} // namespace

TEST(EchoPyuser, RequestBlockTableGAndTheWorkingTable) {
  TempDir tmp;
  records();
  int status = 0;
  EXPECT_EQ(echo(status), golden("py_tableg_en.txt"));
  EXPECT_EQ(status, 0);
  const PycurvRec& t = PYCURV;
  EXPECT_EQ(t.NPYCS, 2);
  EXPECT_EQ(t.PYCNC[1], 2);
  EXPECT_EQ(t.PYCNP[1][2], 3);
  EXPECT_EQ(t.PYCY[1][2][0], 240.0) << "depth in plane 0 of both arrays";
  EXPECT_EQ(t.PYCP[1][2][0], 240.0);
  EXPECT_EQ(t.PYCY[1][2][3], 1.0) << "PYCY holds y";
  EXPECT_EQ(t.PYCP[1][2][3], 1500.0) << "PYCP holds p";
}

TEST(EchoPyuser, OptionsOffOrNoSets) {
  TempDir tmp;
  records();
  OPTIONS.IPYPRT = 0;
  OPTIONS.IPYUSR = 0;
  LAYERS.LSOIL[2] = 1;
  PYCURV.NPYCS = 5; // left by an earlier run
  int status = 0;
  EXPECT_EQ(echo(status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PYCURV.NPYCS, 0);
  // The print option without requests: the heading line alone; the user
  // option with no sets: no TABLE G.
  records();
  PYREQ.NPYREQ = 0;
  PYUSER.NPYSET = 0;
  PILEDAT.PYCRV[1] = PILEDAT.PYCRV[2] = 0;
  LAYERS.LSOIL[2] = 1;
  EXPECT_EQ(echo(status), "\n\n     * DATA TO PRINT GENERATED P-Y CURVES *\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(PYCURV.NPYCS, 0);
}

TEST(EchoPyuser, ReferencesThePySpringsCannotFollow) {
  struct Case {
    void (*change)();
    int status;
    const char* why;
  } cases[] = {
      {[] {}, 0, "the fixture: piles 1 and 2 on their sets, pile 3 above the code-5 layer"},
      {[] { PYUSER.PYSNP[1][2] = 0; }, IRS_RANGE, "a curve without points"},
      {[] { PILEDAT.PYCRV[2] = 3; }, IRS_RANGE, "a pile attached to a set beyond NPYCS"},
      {[] { PYUSER.PYSNC[2] = 0; }, IRS_RANGE, "a pile attached to a set without curves"},
      {[] { PROPTAB.PLEN[1] = 700; }, IRS_RANGE, "pile 3 (set 0) now reaches the code-5 layer"},
      {[] { PROPTAB.PLEN[1] = 700, PILEDAT.PYCRV[3] = -2; }, 0, "pile 3 reaches it with set |-2|"},
      {[] { PROPTAB.PLEN[1] = 700, OPTIONS.IPYUSR = 0, PILEDAT.PYCRV[3] = 1; }, IRS_RANGE,
       "the code-5 layer without the user p-y option"},
      {[] { PILEDAT.RFY1[2] = 0; }, IRS_VALUE, "a y-multiplier of 0"},
      {[] { PILEDAT.RFY1[3] = -1; }, IRS_VALUE, "a negative y-multiplier"},
      {[] { OPTIONS.NDIM = 3, PILEDAT.RFY2[1] = 0; }, IRS_VALUE, "3-D: the y-multiplier along Z"},
      {[] { PILEDAT.RFY2[1] = 0; }, 0, "2-D: the Z multiplier is not used"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    records();
    c.change();
    int status = 0;
    echo(status);
    EXPECT_EQ(status, c.status) << c.why;
    const bool fatal = readtext("run.txt").find("FATAL ERROR") != std::string::npos;
    EXPECT_EQ(fatal, c.status != 0) << c.why;
  }
}

TEST(EchoPyuser, RunStartsWithoutTheWordsOfTheLast) {
  TempDir tmp;
  records();
  PYWORDS.EQDTOP[7][2] = 3.5;
  PYWORDS.PUINT[7][1] = 8;
  PYWORDS.PCAP[7] = 2;
  int status = 0;
  echo(status);
  EXPECT_EQ(PYWORDS.EQDTOP[7][2], 0.0);
  EXPECT_EQ(PYWORDS.PUINT[7][1], 0.0);
  EXPECT_EQ(PYWORDS.PCAP[7], 0.0);
}

TEST(EchoPyuser, HostRunEchoesTheRequestsAndTableG) {
  // The same data through the whole input stage: depths in feet in the
  // input, p and y as given. The run may stop later for a stage this
  // version lacks; the echo holds the two blocks exactly.
  TempDir tmp;
  writenames(defaultnames());
  writetext("in.dat", readtext(std::string(TARNO_TEST_DATA) + "/soil/data/pyuser2d_en.inp"));
  const int status = ITARNO(12);
  const std::string echo = readtext("f6.txt");
  EXPECT_NE(echo.find(golden("py_tableg_en.txt")), std::string::npos) << "status " << status << "\n"
                                                                      << echo;
}
