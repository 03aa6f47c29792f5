// Thread count of the parallel pile loops and of the two-way result writers.
// Each region sets its own size with a num_threads clause; the process-wide
// OpenMP setting is never changed.
#pragma once

// The count for a region: the request nreq when it is not 0 (at most nproc
// processors), else the automatic count (nproc - 2 above 3 processors,
// nproc - 1 at 2 or 3, 1 at 1); then at most nitems, and at most 2 when
// iwriter is 1. Always at least 1: no items, a negative request or an
// unknown processor count give 1. Pure; no side effect.
int thread_count(int nreq, int nproc, int nitems, int iwriter);

// The count of the next region for the running solve: thread_count with the
// processor count recorded at the start of the run (NPROC of RUNTIM; the
// nproc argument is not read, so that pinning the processor count at the
// start pins the whole run). Raises nthuse and nthmax (the callers pass
// NTHUSE and NTHMAX of RUNTIM) to the count when it is larger, and returns
// the count for the region's num_threads clause. Call it outside any
// parallel region.
int NTHREAD(int nreq, int nproc, int& nthuse, int& nthmax, int nitems, int iwriter);
