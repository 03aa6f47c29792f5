// Step 14 of the input echo: TABLE J and the moment-curvature table MCTAB
// built from the user sets and the nonlinear cross sections (see
// echo_mcurv.h). Called by ECHOINP.
#include "echo/echo_mcurv.h"

#include "base/convert.h"
#include "base/status.h"
#include "echo/echo.h"
#include "records/input.h"
#include "records/mctab.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <string>
#include <string_view>

static_assert(MXMCSET == MXMCT, "the table holds the sets the cross-section step numbers");

namespace {

constexpr int LREC = 256; // characters kept of a report-file line

// A count outside 0..cap: status 44 with its message.
bool badcount(int& status, int value, int cap, const std::string& where, const char* field) {
  if (value >= 0 && value <= cap) return false;
  write_fatal_message(status, IRS_RANGE,
                      {"INPUT ECHO, TABLE J: A MOMENT-CURVATURE COUNT OUTSIDE ITS RANGE", where,
                       std::string("FIELD: ") + field, "VALUE: " + std::to_string(value),
                       "CAPACITY: " + std::to_string(cap)});
  return true;
}

// The level and point counts of one bending axis of a section-17 item.
bool badaxis(int& status, int nc, const int* np, const std::string& where, const char* fnc,
             const char* fnp) {
  if (badcount(status, nc, MXMCLEV, where, fnc)) return true;
  for (int v = 1; v <= nc; ++v)
    if (badcount(status, np[v], MXMCPNT, where + ", CURVE " + std::to_string(v), fnp)) return true;
  return false;
}

bool computed(int t) {
  return XSECT.XKIND[t] == 1 && XSECT.NLTYPE[t] != 10;
}

// Every count the build will index, checked before anything is stored.
bool check(int& status, int nmcs) {
  const McuserRec& u = MCUSER;
  const McsectRec& m = MCSECT;
  const bool three = OPTIONS.NDIM == 3;
  if (badcount(status, nmcs, MXMCSET, "SECTION 16, USER MOMENT-CURVATURE SETS", "NMCS"))
    return false;
  for (int s = 1; s <= nmcs; ++s) {
    const std::string where = "SECTION 16, USER MOMENT-CURVATURE SETS: SET " + std::to_string(s);
    if (badaxis(status, u.MCSNC[s], u.MCSNP[s], where, "MCSNC", "MCSNP")) return false;
  }
  const int nxs = XSECT.NXS;
  if (nxs <= 0) return true;
  const std::string sect = "SECTION 17, MOMENT-CURVATURE OF THE CROSS SECTIONS";
  if (badcount(status, m.NMCX, std::min(nxs, MXMCX), sect + " (ONE ITEM PER CROSS SECTION)",
               "NMCX"))
    return false;
  int count = nmcs;
  for (int t = 1; t <= m.NMCX; ++t) {
    if (!computed(t)) continue;
    const std::string where = sect + ": ITEM " + std::to_string(t);
    count += three ? 2 : 1;
    if (badcount(status, count, MXMCSET, where, "MOMENT-CURVATURE SETS (USER AND COMPUTED)"))
      return false;
    if (badaxis(status, m.MCXNC[t], m.MCXNP[t], where, "MCXNC", "MCXNP")) return false;
    if (three && badaxis(status, m.MCYNC[t], m.MCYNP[t], where, "MCYNC", "MCYNP")) return false;
  }
  return true;
}

// One set of MCTAB from nc levels: axial loads ax(v), point counts np(v),
// moments tb1(v, k) and curvatures tb2(v, k).
template <class AX, class TB>
void fillset(int s, int nc, const AX& ax, const int* np, const TB& tb1, const TB& tb2) {
  MctabRec& t = MCTAB;
  t.MCNLEV[s] = nc;
  for (int v = 1; v <= nc; ++v) {
    t.MCAXL[s][v] = ax(v);
    t.MCNPT[s][v] = np[v];
    for (int k = 1; k <= np[v]; ++k) {
      t.MCMOM[s][v][k] = tb1[v][k];
      t.MCPHI[s][v][k] = tb2[v][k];
    }
  }
}

// The echo of the user sets.
void usersets() {
  const MctabRec& t = MCTAB;
  const UcapsRec& u = UCAPS;
  const std::string_view frc = caption_text(u.UOFRC4), len = caption_text(u.ULEN2);
  write_formatted(LUNECH, "(/,/,5X,'  USER DEFINED MOMENT CURVATURE')");
  write_formatted(LUNECH, "(/,7X,'NUM OF SETS :',I3)", {t.NMCTAB});
  for (int s = 1; s <= t.NMCTAB; ++s) {
    write_formatted(LUNECH, "(/,/,7X,'CURVE SET',I3,10X,'NUM OF CURVES',I3,/)", {s, t.MCNLEV[s]});
    for (int v = 1; v <= t.MCNLEV[s]; ++v) {
      write_formatted(LUNECH, "(/,8X,'CURVE',I3,6X,'        AXIAL LOAD ',3X,E10.3,A4,/)",
                      {v, TOKIPS(t.MCAXL[s][v]), frc});
      write_formatted(LUNECH,
                      "(12X,'POINT',14X,'MOMENT',13X,'CURVATURE',/,12X,'     ',13X,A4,'-',A2,13X,"
                      "'RADIAN/',A2)",
                      {frc, len, len});
      for (int k = 1; k <= t.MCNPT[s][v]; ++k) {
        OUTBLANK(LUNECH, 10);
        OUTINT(LUNECH, 5, k);
        OUTBLANK(LUNECH, 11);
        OUTREAL(LUNECH, 12, 5, TOKIPS(t.MCMOM[s][v][k]));
        OUTBLANK(LUNECH, 9);
        OUTREAL(LUNECH, 12, 5, t.MCPHI[s][v][k]);
        OUTEOL(LUNECH);
      }
    }
  }
}

// The moment-curvature report file, line by line: at most 256 characters,
// trailing blanks cut, one blank and the line end. Ends at the end of the
// file or at the first read error.
void copyreport() {
  std::string_view line;
  while (stream_read(LUNMCR, line) == 0) {
    OUTTRIM(LUNECH, line.substr(0, LREC));
    OUTEOL(LUNECH);
  }
}

// Whether set m of MCTAB holds a curve that the laterally loaded pile can
// bend by: a level of two points or more (FLEXRY and FLEXRZ keep the
// elastic EI where a set has no level, or its level fewer points).
bool bends_by(int m) {
  if (m < 1 || m > MXMCSET) return false;
  const MctabRec& t = MCTAB;
  if (t.MCNLEV[m] > MXMCLEV) return false;
  for (int v = 1; v <= t.MCNLEV[m]; ++v)
    if (t.MCNPT[m][v] >= 2 && t.MCNPT[m][v] <= MXMCPNT) return true;
  return false;
}

// A nonlinear cross section of a type other than 10 bends by the curves of
// section 17, about z and, in three dimensions, about y. Where a section
// that a pile uses has none there (no item for it, an item without curves,
// or curves of fewer than two points), its piles bend with the elastic EI
// of its given Iz, Iy and E: a warning in the echo and the runtime file,
// which the host repeats, names the section and the axes. A section read as
// nonlinear with an XKIND other than 1 takes no curves of section 17 at all,
// whatever that section gives it, and is said the same way with its reason.
void warn_sections_without_curves() {
  const XsectRec& x = XSECT;
  const bool three = OPTIONS.NDIM == 3;
  bool used[MXXSEC + 1] = {};
  for (int i = 1; i <= std::min(PILEDAT.NPILE, MXPILE); ++i) {
    const int p = PILEDAT.PILPROP[i];
    if (p < 1 || p > MXPTAB) continue;
    for (int s = 1; s <= std::min(PROPTAB.NSECT[p], MXSSLT); ++s)
      if (PSECT.SECCS[p][s] >= 1 && PSECT.SECCS[p][s] <= MXXSEC) used[PSECT.SECCS[p][s]] = true;
  }
  for (int k = 1; k <= std::min(x.NXS, MXXSEC); ++k) {
    // Read as nonlinear (XKIND not 0) but of a kind that section 17 does not serve.
    const bool otherkind = x.XKIND[k] != 0 && x.XKIND[k] != 1 && x.NLTYPE[k] != 10;
    if (!used[k] || !(computed(k) || otherkind)) continue;
    const bool z = otherkind || !bends_by(x.NLI6[k][3]);
    const bool y = three && (otherkind || !bends_by(x.NLI6[k][4]));
    if (!z && !y) continue;
    const char* axes = z && y ? "Z AND Y" : z ? "Z" : "Y";
    const char* values = z && y ? "IZ, IY AND E" : z ? "IZ AND E" : "IY AND E";
    const char* why = otherkind ? "(XKIND IS NOT 1)" : "(SECTION 17)";
    const char* fmt =
        "5X,'** WARNING **  NONLINEAR CROSS SECTION ',I3,' HAS NO MOMENT-CURVATURE CURVES ',"
        "'ABOUT ',A,/,5X,15X,A,': ITS PILES BEND WITH THE ELASTIC EI OF ITS ',A";
    write_formatted(LUNECH, "(/," + std::string(fmt) + ")", {k, axes, why, values});
    write_formatted(LUNRUN, "(/," + std::string(fmt) + ")", {k, axes, why, values});
  }
}

} // namespace

void echo_moment_curvature(int& status) {
  if (status != 0) return;
  const OptionsRec& o = OPTIONS;
  const McuserRec& u = MCUSER;
  const McsectRec& m = MCSECT;
  // The user sets of this run's input only (section 16 present).
  const int nmcs = o.NMCSET > 0 ? u.NMCS : 0;
  if (!check(status, nmcs)) return;

  MctabRec& t = MCTAB;
  t.NMCTAB = nmcs;
  for (int s = 0; s <= MXMCSET; ++s)
    t.MCNLEV[s] = 0;
  if (o.NMCSET >= 1) {
    write_formatted(LUNECH, "(/,/,/,5X,'* TABLE J *   MOMENT CURVATURE SETS    ')");
    if (nmcs >= 1) {
      for (int s = 1; s <= nmcs; ++s)
        fillset(
            s, u.MCSNC[s], [&](int v) { return u.MCSTB1[s][v][0]; }, u.MCSNP[s], u.MCSTB1[s],
            u.MCSTB2[s]);
      usersets();
    }
  }
  int count = nmcs;
  if (XSECT.NXS > 0 && m.NMCX >= 1) {
    for (int x = 1; x <= m.NMCX; ++x) {
      if (!computed(x)) continue;
      fillset(
          ++count, m.MCXNC[x], [&](int v) { return m.MCXAX[x][v]; }, m.MCXNP[x], m.MCXTB1[x],
          m.MCXTB2[x]);
      if (o.NDIM == 3)
        fillset(
            ++count, m.MCYNC[x], [&](int v) { return m.MCYAX[x][v]; }, m.MCYNP[x], m.MCYTB1[x],
            m.MCYTB2[x]);
    }
  }
  t.nsets = count;
  if (count > nmcs) {
    write_formatted(LUNECH, "(/,/,5X,'  INTERNALLY GENERATED MOMENT CURVATURE',/)");
    copyreport();
  }
  warn_sections_without_curves();
}
