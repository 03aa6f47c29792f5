// PYPRINT, the report of generated p-y curves (TABLE N): at the end of the
// run, after the last load combination, one lateral soil-response curve per
// request of the input's p-y print section (PYREQ), generated for the
// requested pile at the requested depth with the criteria of the analysis.
// The report goes to the output echo file and, as one block, to the plot
// output file. The case loop writes the "* TABLE N *" heading and calls it
// when the p-y print option is set, with CRVUSE 0 and IPYPRT restored.
//
// Each request gets a status (PYRSTA): 0 generate; 1 generate as the one
// curve at pile-cap level (cap passive resistance on, depth within the cap
// thickness above the head); refused: 2 a second curve at pile-cap level, 3
// at or above the ground, 4 below the tip, 5 above the top of the pile cap,
// 6 above the pile head. A request to generate is still refused when its
// depth lies at or above the top of the soil profile, at or below its
// bottom, when the pile has user p-y curves, or when the depth lies in a
// layer of user p-y curves (soil code 5). A depth on a layer boundary
// belongs to the lower layer, for the criterion named in the heading and
// for the curve alike.
//
// Side effects: sets IPYREP to 1, NLAY to the number of input layers, and
// PYRNPT, PYRCUR for the criteria; moves node 1 of each requested pile to the
// requested depth (node 2 by the same amount) and marks only the layer
// holding it, as the curve file does after it; nothing later needs the
// pile's own nodes.
//
// Failures: a request naming a pile outside 1..NPILE ends the run with
// status 44 before anything is printed (the reader refuses such a request
// with its line, so that only records set otherwise meet this guard). A
// criterion that stores a status (a soil lookup beyond its curve, a soil
// value it cannot use, a zero strength or friction angle that stops it)
// ends its own curve only: the remaining requests are still printed, and
// the first such status is returned. A status found on entry returns at once.
#pragma once

void PYPRINT(int& status);
