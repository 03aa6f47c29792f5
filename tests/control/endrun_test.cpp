// The end-of-run report: closing messages by status code, the time report
// forms, and the copy of the temporary summary file.
#include "control/run.h"
#include "base/status.h"
#include "records/files.h"
#include "records/runstate.h"
#include "test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Runs ENDRUN with the runtime, summary and temporary summary files open and
// returns the runtime file.
std::string endrun(int status, const std::string& tsm = "") {
  EXPECT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  EXPECT_EQ(stream_open(LUNSUM, "sum.txt", STR_TEXT), 0);
  writetext("Names.dat", "");
  EXPECT_EQ(stream_open(LUNTSM, "tsm.txt", STR_TEXT), 0);
  stream_empty(LUNTSM);
  stream_write(LUNTSM, tsm);
  RUNTIM.TRUN = 0.25;
  RUNTIM.NTHMAX = 1;
  RUNTIM.NPROC = 4;
  ENDRUN(status);
  return readtext("run.txt");
}
} // namespace

TEST(EndRun, ClosingMessageOfEveryCode) {
  const std::string E = "     * ERROR IN ANALYSIS *\n";
  const std::string B = "     CURRENT DEPTH IS BEYOND THE EXTENT\n";
  const std::string P = "     PILE LENGTH EXTENDS BELOW THE BOTTOM\n";
  struct Case {
    int code;
    std::string lines;
  } cases[] = {
      {0, "     ANALYSIS COMPLETED\n"},
      {3, E + P + "     OF THE DEEPEST LAYER, NODE\n"},
      {4, "      *** ANALYSIS STOPPED BY USER ***\n"},
      {13, E + P + "     OF THE DEEPEST LAYER, NODE2D\n"},
      {21, E + "     WEAK ROCK, THE COHESIVE STRENGTH IS ZERO\n"},
      {22, E + B + "     OF INPUT CURVE FOR UNIT WEIGHT\n"},
      {23, E + B + "     OF INPUT CURVE FOR COHESION\n"},
      {24, E + B + "     OF INPUT CURVE FOR FRICTION ANGLE\n"},
      {25, E + B + "     OF INPUT CURVE FOR SIDE FRICTION\n"},
      {26, E + B + "     OF INPUT CURVE FOR SIDE RESISTANCE\n"},
      {27, E + B + "     OF INPUT CURVE FOR FRICTION ANGLE\n"},
      {28, E + "     SILT, THE FRICTION ANGLE IS ZERO\n"},
      {29, E + "     SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE\n"},
      {30, E + "     SAND, THE FRICTION ANGLE IS ZERO\n"},
      {31, E + "     31, UNKNOWN CODE\n"},
      {32, E + "      LS CURVE, E50 VALUE IS ZERO\n"},
      {33, E + "       LS CURVE, COHESION VALUE IS ZERO\n"},
      {34, E + "      TORQUE CURVE, E50 VALUE IS ZERO\n"},
      {35, E + "      TORQUE CURVE, COHESION VALUE IS ZERO\n"},
      {36, E + "     36, UNKNOWN CODE\n"},
      {40, E + "     FILE Names.dat IS MISSING, UNREADABLE OR SHORT\n"},
      {41, E + "     A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN\n"},
      {42, E + "     THE INPUT DATA FILE ENDS EARLY\n"},
      {43, E + "     AN INPUT VALUE CANNOT BE READ OR USED\n"},
      {44, E + "     AN INPUT COUNT OR REFERENCE IS OUT OF RANGE\n"},
      {45, E + "     AN ANALYSIS IS ALREADY IN PROGRESS\n"},
      {46, E + "     46, UNKNOWN CODE\n"}, // every option is analysed: no code 46
      {99, E + "     99, UNKNOWN CODE\n"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string run = endrun(c.code);
    const std::string want = "     \n" + c.lines +
                             "     Execution Time    :  250 ms\n"
                             "     Number Processors :  1/ 4\n";
    EXPECT_EQ(run, want) << "code " << c.code;
  }
}

TEST(EndRun, TimeReportForms) {
  struct Case {
    double t;
    std::string line;
    const char* why;
  } cases[] = {
      {0.75, "     Execution Time    :  750 ms", "below a second: milliseconds"},
      {59.5, "     Execution Time    :   59 sec  500 ms", "seconds form up to a minute"},
      {61.25, "     Execution Time    :    1 min    1 sec  250 ms", "minutes form"},
      {125.0, "     Execution Time    :    2 min    5 sec    0 ms", "whole seconds"},
      {3725.5, "     Execution Time    :       1 hr    2 min    5 sec  500 ms", "hours form"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    RUNTIM.NPROC = 8;
    write_time_lines(c.t, 3);
    stream_close(LUNRUN);
    EXPECT_EQ(readtext("run.txt"), c.line + "\n     Number Processors :  3/ 8\n") << c.why;
  }
  // More processors than the field holds show asterisks.
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  RUNTIM.NPROC = 128;
  write_time_lines(0.0, 1);
  stream_close(LUNRUN);
  EXPECT_EQ(lines(readtext("run.txt"))[1], "     Number Processors :  1/**");
}

TEST(EndRun, CaseTimeReportsTheSerialRest) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  RUNTIM = {};
  RUNTIM.TCASE = 2.5;
  RUNTIM.TPAR = 1.25;
  RUNTIM.TPRT = 0.125;
  RUNTIM.NTHUSE = 2;
  RUNTIM.NPROC = 4;
  CASETIME(0);
  stream_close(LUNRUN);
  EXPECT_DOUBLE_EQ(RUNTIM.TSER, 1.125);
  EXPECT_EQ(readtext("run.txt"), "     Execution Time    :    2 sec  500 ms\n"
                                 "     Number Processors :  2/ 4\n"
                                 "     Serial processing :     1.125 sec\n"
                                 "     Paral. processing :     1.250 sec\n"
                                 "     Print. processing :     0.125 sec\n");
}

TEST(EndRun, TemporarySummaryIsAppended) {
  const std::string head = "\n\n\n\n" + std::string(17, ' ') +
                           "*****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\n";
  struct Case {
    std::string tsm;
    std::string copied;
    const char* why;
  } cases[] = {
      {"", "", "an empty file leaves only the heading"},
      {std::string(100, 'A') + std::string(30, 'B') + "\n",
       std::string(100, 'A') + std::string(20, 'B') + " \n",
       "a long line is cut at 120 characters"},
      {"\n", "  \n", "a blank line becomes two blanks"},
      {"  X   \nY", "  X \nY \n", "trailing blanks cut, one blank added; a last line without end"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    endrun(0, c.tsm);
    EXPECT_EQ(readtext("sum.txt"), head + c.copied) << c.why;
  }
}

TEST(EndRun, ASummaryThatCannotBeWrittenIsNamedBeforeTheClosingMessage) {
  // The copy of the temporary summary is the last report that a run writes.
  // On the full device (opened here past the check that refuses a name of
  // anything but a regular file) it fails when its buffer is pushed out at
  // the close: the runtime file must name the summary in a fatal block and
  // close with the error of status 41, not with ANALYSIS COMPLETED. The
  // summary is record 8 of "Names.dat".
  TempDir tmp;
  std::memset(FNAMES.NAMES[7], ' ', LNAME);
  std::memcpy(FNAMES.NAMES[7], "/dev/full", 9);
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNSUM, "/dev/full", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNTSM, "tsm.txt", STR_TEXT), 0);
  stream_empty(LUNTSM);
  stream_write(LUNTSM, "   LOAD CASE 1 COMPLETED\n");
  RUNTIM.TRUN = 0.25;
  RUNTIM.NTHMAX = 1;
  RUNTIM.NPROC = 4;
  int status = 0;
  ENDRUN(status);
  EXPECT_EQ(status, 41);
  EXPECT_EQ(readtext("run.txt"), " **** FATAL ERROR ****\n"
                                 " A FILE CANNOT BE WRITTEN\n"
                                 " FILE: /dev/full\n"
                                 " RECORD 8 OF Names.dat\n"
                                 "     \n"
                                 "     * ERROR IN ANALYSIS *\n"
                                 "     A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN\n"
                                 "     Execution Time    :  250 ms\n"
                                 "     Number Processors :  1/ 4\n");
  // A run that has already failed keeps its own status and reason.
  TempDir again;
  stream_reset_failure();
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNSUM, "/dev/full", STR_TEXT), 0);
  status = IRS_VALUE;
  ENDRUN(status);
  EXPECT_EQ(status, IRS_VALUE);
  EXPECT_EQ(readtext("run.txt").find("FATAL ERROR"), std::string::npos);
}
