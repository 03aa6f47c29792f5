// The equivalent depths of layered soil under the printed p-y curves (TABLE
// N and the curve file). A criterion below the first layer starts its
// ultimate resistance at the equivalent depth of the layer top (EQDTOP),
// which the analysis settles at the pile's real nodes under the loading of
// the running case. The printed curves are generated on a one-node pile
// that cannot settle it, so the case loop calls this first, at the end of
// the run: the curves then take the equivalent depths of the loading they
// are printed for (ISTAT of RUNCTL), whether or not a solve ran.
#pragma once

// For every pile that TABLE N asks for (table_n: the valid requests of
// PYREQ) and, with curve_file, every pile: clears the pile's EQDTOP and runs
// the analysis's p-y generation once at its own nodes (NODE, or NODE2D in
// two dimensions) at zero deflection, which settles EQDTOP for every layer
// as a solve of that loading would. Reads RUNCTL's loading; rewrites the
// pile's NODTAB entries, PUINT, XGS and PCAP, which the report callers set
// again before use; IPYREP, IPYPRT and CPFLAG are 0 during the pass and
// restored after it. Piles on a set of user p-y curves of their own, layers
// of user p-y curves (soil code 5: no resistance summed, no depth) and
// piles whose property or increment count lies outside its table are left
// alone (the report callers deal with them).
//
// Fails as a solve of the pile would: a pile that reaches below the deepest
// layer (3, or 13 in two dimensions, with the fatal message of NODE) or a
// criterion that stops on the soil data (its own status and message). The
// first failure is stored and the remaining piles are skipped; the case
// loop then prints no curve (PYPRINT returns at once) and writes the curve
// file as after a failed curve. A status found on entry returns at once.
void settle_report_depths(bool table_n, bool curve_file, int& status);
