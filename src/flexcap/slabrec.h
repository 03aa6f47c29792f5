// The flexible-cap model of one finite-element analysis of the pile cap: the
// control and stepping values of the cap model file, the state words of the
// load stepping, the Gauss rule, the check counters, the work arrays sized by
// the model's counts and the element work record. Filled by SLABAN and SLABIN,
// used by every routine of the flexible cap; one analysis at a time, on the
// calling thread only.
//
// Storage: every array is indexed from 1 with slot 0 unused and stored by
// columns, as the engine's numeric routines store theirs: entry (r, c) of an
// array with ld rows sits at at2(r, c, ld). ELSTF holds one NEVAB x NEVAB
// matrix per element, entry (k, l) of element e at atk(k, l, e, NEVAB).
#pragma once
#include "textout/streams.h"

#include <cstddef>
#include <vector>

// The streams of the flexible-cap files (their numbers are in the stream
// table, textout/streams.h). The analysis writes through SLABFILES, which
// SLABAN points at the streams it opens itself, or at the run's own streams
// when "gslab.dat" names a report the run holds open.
struct SlabFiles {
  int MODEL = LUNSLM;
  int LIST = LUNSLL;
  int STEP = LUNSLS;
  int LOG = LUNSLG;
  int TRACE = LUNSLT;
};
extern SlabFiles SLABFILES;

// The name of the iteration trace file, written in the current directory.
inline constexpr const char* SLABTRCNAME = "slabtrace.txt";

struct SlabCtl {
  // The control record, in file order.
  int NPOIN, NELEM, NMATS, NNODE, NGAUS, NVFIX, NNLOD, NNSTI, NDLOD, NDSTI, NCLOD, NCSTI, NELOD,
      NESTI, NCTSTI, IPSPR;
  // Fixed values set by the driver, whatever the file holds.
  int NDOFN, NDIME, NSTRE, NTYPE, NPROP, NCASE, NEVAB;
  // Front capacity of the frontal solver (set by CHECK2).
  int MFRONT;
  // The stepping record.
  double DT, TINI, TEND, DTMIN;
  int MAXITER;
  double TOLER;
  // State words of the stepping.
  double TCUR, DTSTEP;
  int ISTEP, ITER;
  // The Gauss rule of NGAUS points (slots 1..3).
  double GAUSX[4], GAUSW[4];
  // Diagnosis counters of CHECK1 and CHECK2, codes 1..24.
  int IERCNT[25];
  // What the analysis reached, kept for its caller after the analysis: how
  // the stepping ended (SLAB_COMPLETED, SLAB_ABANDONED when the increment
  // fell below DTMIN or DTLEASTF, SLAB_NOTSTARTED when TINI + DT passes TEND), the load
  // factor (TCUR - TINI) / (TEND - TINI) of the last converged step (0 when
  // none converged), whether the last pass over the pile heads ran, and the
  // resultant of that pass's pile forces on the cap at the model's origin,
  // global axes (slots 1..6: forces along X, Y, Z, moments about X, Y, Z;
  // the heads in the slab plane X = 0, model x = global Z, model y = global
  // Y).
  int ending;
  double reached;
  bool pilepass;
  double atorigin[7];
  // The cap origin, model (0, 0), located in the mesh as the points are
  // (element 0 when no element holds it), and the iterations of the last
  // converged step.
  int originelem;
  double originxy[3];
  int convergediter;
};
inline constexpr int SLAB_COMPLETED = 0;
inline constexpr int SLAB_ABANDONED = 1;
inline constexpr int SLAB_NOTSTARTED = 2;
extern SlabCtl SLABCTL;

// The solve the run hands the flexible-cap analysis, set by FLEXCAP before
// each analysis: the case's cap load at the origin (global axes, slots 1..6,
// not scaled by a load factor) and the torsion flag (1 when only its moment
// about X is not zero). The pile side reads them for the direction of the
// group reduction factors when the slab has not moved yet.
struct SlabCase {
  double P[7];
  int torsion;
};
extern SlabCase SLABCASE;

// The work arrays of one analysis (names as the engine's documents give them).
struct SlabWork {
  std::vector<double> XYNOD, MATPR, FIXVAL, NLVAL, NSVAL, EDLVL, EDSVL, DLINT, DSINT, CLVAL, CSVAL,
      CLXY, CSXY, PPXY, ASDIS, DSDIS, TSDIS, ELVEC, NODVEC, NODSTR, NODWT, ELSTF;
  std::vector<int> FIXNOD, FIXCOD, NLNOD, NSNOD, EDLDF, EDSDF, DLELM, DSELM, CLELM, CSELM, PPELM,
      ELNOD, ELMAT, NODLAB, ELLAB;
};
extern SlabWork SLABWRK;

constexpr std::size_t at2(int r, int c, int ld) {
  return static_cast<std::size_t>(c - 1) * static_cast<std::size_t>(ld) +
         static_cast<std::size_t>(r);
}
constexpr std::size_t atk(int k, int l, int e, int n) {
  return (static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(n) +
          static_cast<std::size_t>(l - 1)) *
             static_cast<std::size_t>(n) +
         static_cast<std::size_t>(k);
}

// Sets the fixed values of the control data (NDOFN 6, NDIME 2, NSTRE 8,
// NTYPE 0, NPROP 3, NCASE 1, NEVAB 6 x NNODE).
void slab_fixed_values();

// Sizes the work arrays from the counts of SLABCTL (a negative size counts as
// 0) and clears them; returns false, with every array released, when the
// memory cannot be had.
bool slab_allocate();

// Releases the work arrays.
void slab_release();

// The element work record: the current element's node coordinates, the shape
// functions and their derivatives at the current point, the elasticity and
// strain matrices, and the stress matrices and Gauss point coordinates that
// go to "fort3" (first index fastest, as the record holds them).
struct SlabElem {
  double ELXY[3][10];     // [x|y][node slot]
  double SHPN[10];        // [node slot]
  double SHPD[3][10];     // [d/dxi|d/deta][node slot]
  double SHPC[3][10];     // [d/dx|d/dy][node slot]
  double DM[4][4];        // membrane elasticity
  double DP[6][6];        // plate elasticity
  double BM[4][19];       // membrane strain matrix, 3 x 2 NNODE
  double DBM[4][19];      // DM x BM
  double BP[6][28];       // plate strain matrix, 5 x 3 NNODE
  double DBP[6][28];      // DP x BP
  double PLSTR[9][27][5]; // plate stress matrices [g][c][s]
  double MBSTR[9][18][3]; // membrane stress matrices [g][c][s]
  double GPXY[9][2];      // Gauss point coordinates [g][x|y]
};
extern SlabElem SLABEL;
