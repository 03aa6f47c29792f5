// The reports of a converged step of the flexible cap: displacements and
// reactions in the cap listing file, stresses at the Gauss points from the
// element records of "fort3", their extremes, nodal averages and the step
// data block. Called by SLABAN.
#include "flexcap/slabres.h"

#include "flexcap/scratch.h"
#include "flexcap/slabfail.h"
#include "flexcap/slabrec.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <array>
#include <cstring>

namespace {

// One element record of "fort3".
struct StressRecord {
  // Indexed [point][column][stress] from 0. The three arrays must keep the sizes of their SlabElem
  // namesakes, since SLABSTR reads the record by sizeof.
  double PLSTR[9][27][5];
  double MBSTR[9][18][3];
  double GPXY[9][2];
};
// Holds the element record read last; stresses() takes its matrices from here, so element e must
// be read before it is called for e.
StressRecord rec;

// Running extremes of the eight stresses with their element labels and
// Gauss points.
struct Extremes {
  double val[8];
  int elem[8];
  int gp[8];
};

void rows(int lun, const double* v) {
  for (int n = 1; n <= SLABCTL.NPOIN; ++n) {
    // Slot 0 of v is unused, so x[1]..x[6] belong to node n: for n = 2, x[1] is v[7].
    const double* x = v + 6 * (n - 1);
    write_formatted(lun, "(I10,6E14.6)", {n, x[1], x[2], x[3], x[4], x[5], x[6]});
  }
}

// The eight stresses at Gauss slot g of element e for the state ASDIS.
std::array<double, 8> stresses(int e, int g) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  std::array<double, 8> s{};
  for (int k = 1; k <= c.NNODE; ++k) {
    const int n = w.ELNOD[at2(k, e, c.NNODE)];
    const double* u = &w.ASDIS[at2(1, n, 6)];
    // The in-plane displacements u[0] and u[1] drive the three membrane stresses s[0..2], with two
    // matrix columns per node.
    for (int d = 0; d < 2; ++d)
      for (int q = 0; q < 3; ++q)
        s[static_cast<std::size_t>(q)] += rec.MBSTR[g - 1][2 * (k - 1) + d][q] * u[d];
    // The normal displacement and two slopes, u[2..4], drive the moments and shears s[3..7]
    // through three columns per node, 3 to 5 for k = 2. The in-plane rotation u[5] enters no
    // stress.
    for (int d = 0; d < 3; ++d)
      for (int q = 0; q < 5; ++q)
        s[static_cast<std::size_t>(3 + q)] += rec.PLSTR[g - 1][3 * (k - 1) + d][q] * u[2 + d];
  }
  return s;
}

void extremes(int lun, const char* title, const Extremes& x) {
  write_formatted(lun, "(/,10X,A,/)", {title});
  write_formatted(lun, "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,"
                       "'SIGMA_XY',3X,'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,"
                       "'YZ-S,FORCE')");
  write_formatted(
      lun, "(10X,A6,9X,8E13.5)",
      {"STRESS", x.val[0], x.val[1], x.val[2], x.val[3], x.val[4], x.val[5], x.val[6], x.val[7]});
  write_formatted(lun, "(10X,A6,9X,I6,7I12)",
                  {"ELEM. ", x.elem[0], x.elem[1], x.elem[2], x.elem[3], x.elem[4], x.elem[5],
                   x.elem[6], x.elem[7]});
  write_formatted(
      lun, "(10X,A6,9X,I6,7I12)",
      {"IP    ", x.gp[0], x.gp[1], x.gp[2], x.gp[3], x.gp[4], x.gp[5], x.gp[6], x.gp[7]});
}

void step_block() {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  const int lun = SLABFILES.STEP;
  // The block's header is written with step 1 only; later steps add just their own data.
  if (c.ISTEP == 1) {
    write_formatted(lun, "('STEP_DATA')");
    write_formatted(lun, "('14')");
    write_formatted(lun,
                    "('UX UY UZ ROTX ROTY ROTZ ','SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ')");
  }
  write_formatted(lun, "('STEP',I8)", {c.ISTEP});
  for (int n = 1; n <= c.NPOIN; ++n) {
    double* s = &w.NODSTR[at2(1, n, 8)];
    // Turns the weighted sums of SLABSTR into averages in place, so it must run just once per
    // accumulation.
    for (int q = 0; q < 8; ++q)
      s[q] /= w.NODWT[n];
    const double* u = &w.ASDIS[at2(1, n, 6)];
    write_formatted(lun, "(I5,15E12.4)",
                    {w.NODLAB[n], u[0], u[1], u[2], u[3], u[4], u[5], s[0], s[1], s[2], s[3], s[4],
                     s[5], s[6], s[7]});
  }
}

} // namespace

void SLABDSP() {
  const SlabCtl& c = SLABCTL;
  const int lun = SLABFILES.LIST;
  write_formatted(lun, "('   STEP =',I5,'   TIME =',F10.4)", {c.ISTEP, c.TCUR});
  write_formatted(lun, "(/,' ',5X,'DISPLACEMENTS')");
  write_formatted(lun,
                  "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',"
                  "7X,'Z-ROT')");
  rows(lun, SLABWRK.ASDIS.data());
  write_formatted(lun, "(/,' ',5X,'REACTIONS')");
  write_formatted(lun, "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,"
                       "'YZ-MOMENT',5X,'Z-MOMENT')");
  // NODVEC must hold the reactions by now; it is printed as it stands.
  rows(lun, SLABWRK.NODVEC.data());
}

void SLABSTR(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  const int lun = SLABFILES.LIST;
  write_formatted(lun, "(/,10X,'STRESSES',/)");
  write_formatted(lun, "(/,' ','G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,"
                       "'SIGMA_XY',3X,'X-MOMENT',4X,'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,"
                       "'YZ-S,FORCE')");
  // The sums run over all elements of this step, and step_block left the previous step's averages
  // here, so both arrays start from zero.
  std::fill(w.NODSTR.begin(), w.NODSTR.end(), 0.0);
  std::fill(w.NODWT.begin(), w.NODWT.end(), 0.0);
  Extremes hi{}, lo{};
  for (int e = 1; e <= c.NELEM; ++e) {
    // The call names no element, so the records must lie in element order, with the file standing
    // at the first one on entry.
    if (!scratch_read(SCRF3, {{rec.PLSTR, sizeof rec.PLSTR},
                              {rec.MBSTR, sizeof rec.MBSTR},
                              {rec.GPXY, sizeof rec.GPXY}})) {
      write_formatted(lun, "(/,' *** THE SCRATCH FILE fort3 CANNOT BE READ')");
      slab_stop(status, IRS_SLAB, "THE SCRATCH FILE fort3 CANNOT BE READ");
      // Leaves before the extremes and the step block, so a partial accumulation is not reported
      // as averages.
      return;
    }
    write_formatted(lun, "(/,5X,'ELEMENT NO.=',I5)", {w.ELLAB[e]});
    for (int g = 1; g <= c.NGAUS * c.NGAUS; ++g) {
      const std::array<double, 8> s = stresses(e, g);
      const double xg = rec.GPXY[g - 1][0], yg = rec.GPXY[g - 1][1];
      write_formatted(lun, "(I5,2F10.4,8E13.5)",
                      {g, xg, yg, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]});
      for (int q = 0; q < 8; ++q) {
        // The first point seeds both extremes; starting from the zeros of hi and lo, stresses that
        // are all negative would report a maximum of 0 at element 0. Strict comparisons keep the
        // earlier point on a tie.
        const bool start = e == 1 && g == 1;
        if (start || s[static_cast<std::size_t>(q)] > hi.val[q]) {
          hi.val[q] = s[static_cast<std::size_t>(q)];
          hi.elem[q] = w.ELLAB[e];
          hi.gp[q] = g;
        }
        if (start || s[static_cast<std::size_t>(q)] < lo.val[q]) {
          lo.val[q] = s[static_cast<std::size_t>(q)];
          lo.elem[q] = w.ELLAB[e];
          lo.gp[q] = g;
        }
      }
      // Each point adds its stresses to the element's nodes with weight 1 / distance squared, and
      // step_block divides by the summed weights: 10 at distance 0.5 and 20 at distance 1 weigh 4
      // and 1 and average (40 + 20) / 5 = 12.
      for (int k = 1; k <= c.NNODE; ++k) {
        const int n = w.ELNOD[at2(k, e, c.NNODE)];
        const double dx = w.XYNOD[at2(1, n, 2)] - xg, dy = w.XYNOD[at2(2, n, 2)] - yg;
        const double wt = 1.0 / (dx * dx + dy * dy);
        for (int q = 0; q < 8; ++q)
          w.NODSTR[at2(q + 1, n, 8)] += wt * s[static_cast<std::size_t>(q)];
        w.NODWT[n] += wt;
      }
    }
  }
  extremes(lun, "MAXIMUM STRESSES", hi);
  extremes(lun, "MINIMUM STRESSES", lo);
  step_block();
}
