// The result writer: turns the stored results of the pile group (PHRES,
// APRES, CAPENV) into the per-pile tables of the reports. ENVEWR serves
// three-dimensional runs, ENVEWR2D two-dimensional ones.
//
// Callers: the result pass of the cap solvers with (0, 0) after every
// converged solve (the running load case or combination; its TABLE L comes
// from the solver); the case loop with (1, 1) and (1, 2) after the last load
// case when the load-case envelopes are asked for, and with (2, 1), (2, 2)
// after the last combination for the combination envelopes. which 1 prints
// the minimum envelope, 2 the maximum.
//
// One call writes: for an envelope, its heading (output results, output
// summary, temporary summary, compact results and case status files; the
// temporary summary, appended to the summary at the end of the run, would
// otherwise show the envelope's condensed tables under the last case's
// heading), TABLE L of the cap
// envelope, the TABLE M headings and the cap block of the compact file; then
// pile by pile the pile's block of the compact results file, its records of
// the pile results scratch file, and, by the print level, its pile-top block
// and along-pile table in the output results file; last the pile-top summary
// tables, which re-read the scratch file. The piles' blocks are built side
// by side on the threads of the pile loops (NTHREAD with the pile count),
// each pile's text kept apart (the per-pile capture of textout/streams.h)
// and written in pile order, group of piles by group of piles; the files
// are the same whatever the thread count. The wall time of the regions is
// added to TPRT.
//
// The axial columns of a pile (movement along the pile, the global
// displacements that hold it, axial force) carry values only when its
// axial response along the pile comes from the load-transfer solution
// (has_load_transfer of pile/axial.h): any other pile has none in its
// tables of the results and compact files and blank cells in the summary's
// extreme-value tables. A solve has them when its case or combination has
// IAXVAR 1 (0 leaves them out), an envelope when one of its solves had
// (ENVCTL.axial_passes above 1): their envelopes below the heads hold those
// solves only, at the heads every solve (pile/pilestore.h).
//
// An envelope that holds solves that gave up part of their load (counted in
// ENVCTL by count_envelope_solve) lists them under its heading in the
// results and summary files, with the part each reached, after "THIS
// ENVELOPE HOLDS SOLVES FOR PART OF THEIR LOAD ONLY,", and the load cases or
// combinations that were analysed and left no result in it
// (count_envelope_unsolved) after "THIS ENVELOPE LEAVES OUT LOAD CASES THAT
// GAVE NO RESULTS:".
//
// An envelope over no solve (envelope_solves of pile/envsolves.h: no load
// case or combination of its section printed a TABLE L, or the section has
// none) is not printed: its heading is followed by a warning that it holds
// no solve in the results and summary files, by one line in the compact
// file, by the case status record "    9 ENVELOPE NOT PRINTED: IT HOLDS NO
// SOLVE", and the minimum envelope's call warns in the runtime file ("THE
// LOAD CASE ENVELOPES HOLD NO SOLVE ..." or "THE LOAD COMBINATION ...").
//
// Only the pairs (0,0), (1,1), (1,2), (2,1), (2,2) write anything. A status
// found on entry returns at once; a scratch file that cannot be opened,
// written or read, or a report that cannot be written, gives status 41 with
// its message.
#pragma once

void ENVEWR(int kind, int which, int& status);
void ENVEWR2D(int kind, int which, int& status);
