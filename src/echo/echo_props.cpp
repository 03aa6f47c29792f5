// Steps 6, 7 and 9 of the input echo: the pile properties as the analysis
// sees them. PROPTAB holds one row per pile property (sections, increments,
// pile type, length); PSECT one entry per section with its extent below the
// pile head and its values at the section's top (1) and bottom (2), taken
// from the cross section it names. Step 6 also writes TABLE E, step 7
// numbers the moment-curvature sets of the nonlinear cross sections, and
// step 9 writes the cross-section property tables before it stores the
// section values. The pile-section lookups (soil/pslookup.h) read the result.
#include "echo/echo.h"

#include "base/convert.h"
#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/proptab.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <cstring>
#include <string>

namespace {

std::string propname(int p) {
  return "SECTION 7, PILE PROPERTIES: PILE PROPERTY " + std::to_string(p);
}

// Each property has 1 to 19 sections (slot NSECT+1 holds the end marker),
// each naming a cross section of the input.
void checkprops(int& status) {
  const PilepropRec& pp = PILEPROP;
  for (int p = 1; p <= pp.NPROP; ++p) {
    const int n = pp.PPNSEC[p];
    if (n < 1 || n > MXSSLT - 1) {
      write_fatal_message(status, IRS_RANGE,
                          {"INPUT ECHO, TABLE E: A PILE PROPERTY WITHOUT SECTIONS", propname(p),
                           "FIELD: NUMBER OF SECTIONS", "VALUE: " + std::to_string(n),
                           "ALLOWED: 1 TO " + std::to_string(MXSSLT - 1)});
      return;
    }
    for (int s = 1; s <= n; ++s) {
      const int k = pp.PPXSEC[p][s];
      if (k >= 1 && k <= XSECT.NXS) continue;
      write_fatal_message(
          status, IRS_RANGE,
          {"INPUT ECHO, TABLE E: A CROSS SECTION OUTSIDE ITS RANGE",
           propname(p) + ", SECTION " + std::to_string(s), "FIELD: CROSS SECT",
           "VALUE: " + std::to_string(k),
           "ALLOWED: 1 TO " + std::to_string(XSECT.NXS) + ", THE NUMBER OF CROSS SECTIONS"});
      return;
    }
  }
}

void tablee() {
  const PilepropRec& pp = PILEPROP;
  write_formatted(LUNECH,
                  "(///,5X,'* TABLE E *   PILE GEOMETRY AND PROPERTIES ',/,5X,'              PILE "
                  "TYPE = 1 - DRIVEN PILE',/,5X,'                        = 2 - DRILLED SHAFT')");
  write_formatted(LUNECH, "(/,7X,'PROP  ',' SECTS ','  INC  ','   PILE TYPE',6X,'LENGTH,',A3,4X)",
                  {caption_text(UCAPS.UDEPTH3)});
  for (int p = 1; p <= pp.NPROP; ++p) {
    OUTBLANK(LUNECH, 5);
    OUTINT(LUNECH, 5, p);
    OUTINT(LUNECH, 7, PROPTAB.NSECT[p]);
    OUTINT(LUNECH, 8, PROPTAB.NINC[p]);
    OUTINT(LUNECH, 11, PROPTAB.PTYPE[p]);
    OUTBLANK(LUNECH, 3);
    OUTREAL(LUNECH, 16, 4, TOFT(PROPTAB.PLEN[p]));
    OUTEOL(LUNECH);
  }
  const std::string_view dep = caption_text(UCAPS.UDEPTH2);
  write_formatted(LUNECH, "(/,5X,'* PILE SECTIONS *')");
  write_formatted(LUNECH, "(/,7X,'PROP    ','SECT',6X,'FROM,',A2,9X,'TO,',A2,4X,'CROSS SECT',2X)",
                  {dep, dep});
  for (int p = 1; p <= pp.NPROP; ++p)
    for (int s = 1; s <= PROPTAB.NSECT[p]; ++s) {
      OUTBLANK(LUNECH, 5);
      OUTINT(LUNECH, 5, p);
      OUTINT(LUNECH, 8, s);
      OUTBLANK(LUNECH, 1);
      OUTREAL(LUNECH, 14, 5, TOFT(PSECT.SECFROM[p][s]));
      OUTREAL(LUNECH, 15, 5, TOFT(PSECT.SECTO[p][s]));
      OUTINT(LUNECH, 8, PSECT.SECCS[p][s]);
      OUTEOL(LUNECH);
    }
}

// A second moment below 1e-10 (as a float) is replaced by that of a solid
// circle of the section's diameter, 0.0491 D^4 (0.0491 as a float).
double secmoment(double i, double d) {
  if (i < 1.000000013351432e-10) return 0.04910000041127205 * ((d * d) * (d * d));
  return i;
}

} // namespace

void echo_pile_properties(int& status) {
  if (status != 0) return;
  checkprops(status);
  if (status != 0) return;
  // The tables of this run start from zero.
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  std::memset(&PSECT, 0, sizeof PSECT);
  const PilepropRec& pp = PILEPROP;
  for (int p = 1; p <= pp.NPROP; ++p) {
    PROPTAB.NSECT[p] = pp.PPNSEC[p];
    PROPTAB.NINC[p] = pp.PPINC[p];
    PROPTAB.PTYPE[p] = pp.PPTYPE[p];
    PROPTAB.PLEN[p] = pp.PPLEN[p];
    for (int s = 1; s <= pp.PPNSEC[p]; ++s) {
      PSECT.SECCS[p][s] = pp.PPXSEC[p][s];
      PSECT.SECFROM[p][s] = pp.PPFROM[p][s];
      PSECT.SECTO[p][s] = pp.PPTO[p][s];
    }
  }
  tablee();
}

void number_moment_curvature_sets(int& status) {
  if (status != 0) return;
  XsectRec& x = XSECT;
  const bool three = OPTIONS.NDIM == 3;
  // The user sets come first: the input's own count when its section is
  // present, none otherwise (the count of an earlier run does not count).
  const int nmcs = OPTIONS.NMCSET > 0 ? MCUSER.NMCS : 0;
  int nset = nmcs;
  for (int j = 1; j <= x.NXS; ++j) {
    if (x.XKIND[j] != 1 || x.NLTYPE[j] == 10) continue;
    const int need = three ? 2 : 1;
    if (nset + need > MXMCT) {
      write_fatal_message(status, IRS_RANGE,
                          {"INPUT ECHO: MORE MOMENT-CURVATURE SETS THAN THE TABLE HOLDS",
                           "SECTION 8, CROSS SECTIONS: CROSS SECTION " + std::to_string(j),
                           "USER SETS: " + std::to_string(nmcs) + ", SETS NEEDED: AT LEAST " +
                               std::to_string(nset + need),
                           "CAPACITY: " + std::to_string(MXMCT)});
      return;
    }
    x.NLI6[j][3] = nset + 1;
    if (three) x.NLI6[j][4] = nset + 2;
    nset += need;
  }
  const PilepropRec& pp = PILEPROP;
  for (int p = 1; p <= pp.NPROP; ++p)
    for (int s = 1; s <= PROPTAB.NSECT[p]; ++s) {
      const int k = PSECT.SECCS[p][s];
      if (x.XKIND[k] != 0) {
        PSECT.SECEIZX[p][s] = x.NLI6[k][3];
        PSECT.SECEIYX[p][s] = x.NLI6[k][4];
        // A set named by a user-defined section must exist; the y set is
        // read in three dimensions only.
        const int bad = PSECT.SECEIZX[p][s] < 0 || PSECT.SECEIZX[p][s] > nset              ? 3
                        : three && (PSECT.SECEIYX[p][s] < 0 || PSECT.SECEIYX[p][s] > nset) ? 4
                                                                                           : 0;
        if (bad != 0) {
          write_fatal_message(status, IRS_RANGE,
                              {"INPUT ECHO: A MOMENT-CURVATURE SET OUTSIDE ITS RANGE",
                               "SECTION 8, CROSS SECTIONS: CROSS SECTION " + std::to_string(k) +
                                   ", NAMED BY " + propname(p) + ", SECTION " + std::to_string(s),
                               "FIELD: EI SET ABOUT " + std::string(bad == 3 ? "Z" : "Y"),
                               "VALUE: " + std::to_string(x.NLI6[k][bad]),
                               "ALLOWED: 0 TO " + std::to_string(nset) + ", THE SETS OF THIS RUN"});
          return;
        }
      }
      PSECT.SECE1[p][s] = x.XPROP[k][17];
      PSECT.SECE2[p][s] = x.XPROP[k][35];
    }
}

void echo_section_properties(int& status) {
  if (status != 0) return;
  write_section_tables();
  const XsectRec& x = XSECT;
  PsectRec& ps = PSECT;
  for (int p = 1; p <= PILEPROP.NPROP; ++p) {
    const int n = PROPTAB.NSECT[p];
    for (int s = 1; s <= n; ++s) {
      const int k = ps.SECCS[p][s];
      const double* v = x.XPROP[k];
      // A nonlinear section has no taper input: its taper code is 0.
      ps.SECTAP[p][s] = x.XKIND[k] == 0 ? x.ITAPER[k] : 0;
      ps.SECNL[p][s] = x.XKIND[k];
      ps.SECD1[p][s] = v[1];
      ps.SECA1[p][s] = v[10];
      ps.SECGJ1[p][s] = v[14];
      ps.SECP1A[p][s] = v[15];
      ps.SECP1B[p][s] = v[16];
      ps.SECIZ1[p][s] = secmoment(v[11], ps.SECD1[p][s]);
      ps.SECIY1[p][s] = secmoment(v[12], ps.SECD1[p][s]);
      ps.SECEIZ1[p][s] = ps.SECIZ1[p][s] * ps.SECE1[p][s];
      ps.SECEIY1[p][s] = ps.SECIY1[p][s] * ps.SECE1[p][s];
      ps.SECD2[p][s] = v[19];
      ps.SECA2[p][s] = v[28];
      ps.SECGJ2[p][s] = v[32];
      ps.SECP2A[p][s] = v[33];
      ps.SECP2B[p][s] = v[34];
      ps.SECIZ2[p][s] = secmoment(v[29], ps.SECD2[p][s]);
      ps.SECIY2[p][s] = secmoment(v[30], ps.SECD2[p][s]);
      ps.SECEIZ2[p][s] = ps.SECIZ2[p][s] * ps.SECE2[p][s];
      ps.SECEIY2[p][s] = ps.SECIY2[p][s] * ps.SECE2[p][s];
    }
    // The end marker of the lookups: 1.2 PLEN (1.2 as a float).
    ps.SECFROM[p][n + 1] = 1.2000000476837158 * PROPTAB.PLEN[p];
  }
}
