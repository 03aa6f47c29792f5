// The records of the case status file, character by character: the texts
// the host program matches, with their trailing blanks, the six-column
// codes 9 and 10 and the fields of the point and envelope records.
#include "report/casestat.h"

#include "equilib/capsol_support.h"
#include "records/input.h"

#include <gtest/gtest.h>

#include <cstring>

// Writes each kind of record once in a fixed order, then compares the unit's full text, so a
// missing, extra or shifted line fails the test as much as a wrong character does.
TEST(CaseStatus, EveryRecordAsTheHostReadsIt) {
  StageRun run(readtext(std::string(TARNO_TEST_DATA) + "/control/data/minimal.inp"));
  ASSERT_EQ(run.status(), 0);
  casestat_heading();
  casestat_section(0);
  casestat_case(0, 1);
  casestat_not_run();
  // Five digits check the width of the number field: six columns follow the colon, so 12345 keeps
  // one blank where case 1 has five.
  casestat_case(0, 12345);
  casestat_total_load();
  // Code 2 is absent because it carries a percentage and is written through CS_PARTIAL below.
  // Codes 4, 8 and 0 come last and must add no line before that record.
  for (int code : {1, 3, 5, 6, 7, 9, 10, 4, 8, 0})
    casestat_record(code);
  casestat_record(CS_PARTIAL, 45.0);
  casestat_record(CS_PARTIAL, 0.0);
  // The product lies just above 71.875, so two decimals must give 71.88.
  casestat_record(CS_PARTIAL, 100.0 * 0.7187500000000001);
  casestat_stiffness_point(2, 3, 0.5);
  casestat_flexibility_point(4, 7);
  casestat_stiffness_iteration(3, 1.25);
  casestat_section(1);
  casestat_case(1, 2);
  casestat_envelope_heading(1, 1);
  casestat_envelope_done();
  casestat_envelope_heading(2, 2);
  casestat_envelope_done();

  // The explicit length keeps the trailing blanks and does not depend on a terminating null in the
  // title.
  std::string title(TITLE.TITLE1, 80);
  const std::vector<std::string> want = {
      "COMPUTATION RESULTS",
      title, // all 80 characters, trailing blanks included
      "LOAD CASES RESULTS ",
      "LOAD CASE :     1",
      "       ANALYSIS TO NOT RUN   ",
      "     9 ANALYSIS NOT PERFORMED",
      "LOAD CASE : 12345",
      "      ANALYSIS DUE TO TOTAL LOAD",
      "    1 ANALYSIS COMPLETED",
      "    3 NO CONVERGENCE ON PILE CAP",
      "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO",
      "    6 NO CONVERGENCE ON PILES   ",
      "    7 SINGULAR STIFFNESS MATRIX ",
      "     9 ANALYSIS NOT PERFORMED",
      "    10 ANALYSIS COMPLETED",
      // codes 4, 8 and 0 write nothing
      "    2 SOLUTION AT    45.00 % OF THE TOTAL LOAD",
      "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD",
      "    2 SOLUTION AT    71.88 % OF THE TOTAL LOAD",
      "      STIFFNESS ESTIMATION, POINT :    2/   3 FACTOR :      0.50000",
      "      DOF :     4 POINT :     7",
      "      STIFFNESS ESTIMATION, ITER :     3 FACTOR :      1.25000",
      "LOAD COMBINATIONS RESULTS ",
      "LOAD COMB. :     2",
      "LOAD CASE ENV : 1",
      "      MINIMUM ENVELOPE",
      "    1 CALCULATED AND PRINTED",
      "LOAD COMB. ENV : 2",
      "      MAXIMUM ENVELOPE",
      "    1 CALCULATED AND PRINTED",
  };
  EXPECT_EQ(lines(run.text(11)), want);
}
