// The one-node pile of the report-mode p-y callers, TABLE N (PYPRINT) and
// the p-y block of the curve file (CRVPY): node 1 of a pile moved to the
// depth of the curve and marked as the only node of the layer that holds
// it, so that PYGEN in report mode evaluates that layer's criterion there.
#pragma once

// Moves node 1 of pile i to X = x, both its coordinate NDEPTH and its
// position NDIST (the criteria look the section diameter up at NDIST, so
// the curve takes the section at x, not the one at the pile head), and
// node 2 by the same amounts; marks node 1 as the first and last node of
// the first layer whose bottom lies below x (LFIRST = LLAST = 1 there,
// LLAST = 1 in the layers below it, LFIRST = 0 in every other layer).
// Returns that layer, 0 when x lies at or below the bottom of the deepest
// one (then no layer holds the node).
int place_report_node(int i, double x);
