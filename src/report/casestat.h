// The case status file: the log, line by line, of which load cases,
// combinations, estimation points and envelopes the run has handled and how
// each solve ended. The case loop writes the headings and point records, the
// cap solvers one status record per solve, the flexibility points and the
// envelope writers their own records. Nothing reads the file back; the host
// program reads it after the run. Every routine appends whole records to the
// case status file (stream LUNSTA), which is open from RDNAMES to ENDRUN.
#pragma once

// Status codes of the records written by casestat_record.
enum : int {
  CS_COMPLETED = 1, // "    1 ANALYSIS COMPLETED"
  CS_PARTIAL = 2,   // "    2 SOLUTION AT ", F8.2, " % OF THE TOTAL LOAD"
  CS_NOCAP = 3,     // "    3 NO CONVERGENCE ON PILE CAP"
  CS_SKIPPED = 5,   // "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO"
  CS_NOPILE = 6,    // "    6 NO CONVERGENCE ON PILES   "
  CS_SINGULAR = 7,  // "    7 SINGULAR STIFFNESS MATRIX "
  CS_NOTRUN = 9,    // "     9 ANALYSIS NOT PERFORMED"
  CS_TARGET = 10,   // "    10 ANALYSIS COMPLETED"
  // "    11 TARGET DEFLECTION NOT REACHED": a target search that ended with
  // the displacement of its last solve outside the tolerance (or found no
  // next factor); its point is not estimated.
  CS_NOTREACHED = 11,
  // "    12 NO STIFFNESS ESTIMATED: SOME PILES MAY FAIL AT ITS LOAD": an
  // estimation point whose solve went through with piles past the ends of
  // their axial or torque-rotation curves; its point is not estimated.
  CS_NOSTIFF = 12,
};

// The status record of a code above; pct is the percentage of the load
// reached, read by code 2 only. Any other code writes nothing.
void casestat_record(int code, double pct = 0.0);

// Code 10 of a solve of a target search that gave up the rest of its load
// (the search goes on from the displacement it reached): "    10 SOLUTION
// AT ", F8.2, " % OF THE LOAD OF THIS SOLVE" with pct, as code 2 says it of
// a plain solve.
void casestat_partial_search_solve(double pct);

// The warning that goes with code 2 to the reports of a solve (the cap
// solvers' results and summary files, the flexible cap's also to the runtime
// file): "** WARNING **" "  TARNO COULD NOT GET SOLUTION FOR 100% OF THE
// LOAD" and "  RESULTS ARE FOR ", F8.2, "% OF THE TOTAL LOAD" with pct, on
// stream lun.
void write_partial_load_warning(int lun, double pct);

// "COMPUTATION RESULTS" and the first title line (all 80 characters).
void casestat_heading();
// "LOAD CASES RESULTS " (kind 0) or "LOAD COMBINATIONS RESULTS " (kind 1).
void casestat_section(int kind);
// "LOAD CASE : " (kind 0) or "LOAD COMB. : " (kind 1) with the number in
// five columns.
void casestat_case(int kind, int number);
// "       ANALYSIS TO NOT RUN   " and the code-9 record.
void casestat_not_run();
// "      ANALYSIS DUE TO TOTAL LOAD".
void casestat_total_load();
// "      STIFFNESS ESTIMATION, POINT : " point "/" count " FACTOR : " factor.
void casestat_stiffness_point(int point, int count, double factor);
// "      DOF : " dof " POINT : " point.
void casestat_flexibility_point(int dof, int point);
// "      STIFFNESS ESTIMATION, ITER : " iteration " FACTOR : " factor.
void casestat_stiffness_iteration(int iteration, double factor);
// The envelope heading: "LOAD CASE ENV : " (kind 1) or "LOAD COMB. ENV : "
// (any other kind), "1" (which 1) or "2", then "      MINIMUM ENVELOPE" or
// "      MAXIMUM ENVELOPE".
void casestat_envelope_heading(int kind, int which);
// "    1 CALCULATED AND PRINTED", after each envelope heading.
void casestat_envelope_done();
// "    9 ENVELOPE NOT PRINTED: IT HOLDS NO SOLVE", after the heading of an
// envelope over no solve.
void casestat_envelope_empty();
