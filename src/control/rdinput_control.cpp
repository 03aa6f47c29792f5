// Sections 1 and 2 of the input data file: the control options (unit
// system, analysis type, switches of the optional sections and analyses)
// and the pile cap. After the options the curve file is opened and the unit
// captions and column titles are set, since every report uses them.
#include "control/rdinput_sections.h"

#include "textout/freeread.h"
#include "base/platform.h"
#include "base/status.h"
#include "records/files.h"
#include "records/input.h"
#include "records/optional.h"
#include "textout/coltitle.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <cstring>
#include <string>

namespace {

// The curve file is opened in every run, text or binary by ICRVUF; a file
// that nothing writes keeps its content (the stream opening rule).
void opencurves(int& status) {
  const int err = STROPENN(LUNCRV, OPTIONS.ICRVUF != 0 ? STR_BINARY : STR_TEXT);
  if (err == 0) return;
  const int rec = NAMEREC(LUNCRV);
  std::string name = "FILE: ";
  name.append(TRIMR(std::string_view(FNAMES.NAMES[rec - 1], LNAME)));
  std::string why = "REASON: ";
  why.append(std::strerror(err));
  FATALMSG(status, IRS_FILE,
           {"THE CURVE FILE CANNOT BE OPENED", name,
            "RECORD " + std::to_string(rec) + " OF Names.dat", why});
}

} // namespace

void RDOPTS(int& status) {
  RDSECT(status, 1);
  OptionsRec& o = OPTIONS;
  int dropped = 0; // the twelfth value is read and not kept
  RDREC();
  int* const first[] = {&o.IUNITS, &o.NDIM,   &o.ICAP,   &o.ISLAB, &o.IPYUSR, &o.ILSUSR,
                        &o.ITRUSR, &o.IRFOPT, &o.NMCSET, &o.IFAXL, &o.IPYPRT};
  const char* const firstname[] = {"IUNITS", "NDIM",   "ICAP",   "ISLAB", "IPYUSR", "ILSUSR",
                                   "ITRUSR", "IRFOPT", "NMCSET", "IFAXL", "IPYPRT"};
  for (int k = 0; k < 11; ++k)
    RDI(status, *first[k], firstname[k]);
  RDI(status, dropped, "OPTION 12");
  int* const last[] = {&o.IRFAVD, &o.IBATDP, &o.IGENLS, &o.IEXTLS, &o.IKIPS,
                       &o.IRFDEP, &o.ISMOVE, &o.ICRVF,  &o.ICRVUF};
  const char* const lastname[] = {"IRFAVD", "IBATDP", "IGENLS", "IEXTLS", "IKIPS",
                                  "IRFDEP", "ISMOVE", "ICRVF",  "ICRVUF"};
  for (int k = 0; k < 9; ++k)
    RDI(status, *last[k], lastname[k]);
  if (status != 0) return;

  o.RFMOVY = 1.0;
  o.RFMOVZ = 1.0;
  if (o.IRFOPT == 3 || o.IRFOPT == 4) {
    RDREC();
    RDR(status, o.RFMOVY, "RFMOVY");
    RDR(status, o.RFMOVZ, "RFMOVZ");
    if (status != 0) return;
  }

  CRVOPT.CRVNTZ = 19;
  opencurves(status);
  if (status != 0) return;
  UNITCAP(o.IUNITS == 2 ? -1 : (o.IUNITS == 1 ? 1 : 0), o.IKIPS);
  COLTITLE(o.NDIM);
}

void RDCAP(int& status) {
  RDSECT(status, 2);
  PilecapRec& c = PILECAP;
  int legacy = 0;
  RDREC();
  RDR(status, c.CAPLY, "CAPLY");
  RDR(status, c.CAPWZ, "CAPWZ");
  RDR(status, c.CAPTX, "CAPTX");
  RDR(status, c.CAPDEQ, "CAPDEQ");
  RDR(status, c.CAPR5, "CAPR5");
  RDI(status, legacy, "LEGACY FLAG");
  if (status != 0) return;

  if (legacy == 1) { // an old block of cap data, read and dropped
    int n = 0;
    RDCOUNT(status, n, 0, -1, "LEGACY BLOCK COUNT");
    for (int b = 1; b <= n && status == 0; ++b) {
      int m = 0;
      RDCOUNT(status, m, 0, -1, "LEGACY VALUE COUNT", b);
      for (int k = 1; k <= m && status == 0; ++k) {
        double dropped = 0.0;
        RDREC();
        RDR(status, dropped, "LEGACY VALUE", b, k);
      }
    }
  }

  c.ICPEQV = 0;
  if (OPTIONS.ICAP > 1) {
    RDREC();
    RDI(status, c.ICPEQV, "ICPEQV");
    RDI(status, c.ICPSOIL, "ICPSOIL");
    RDI(status, c.NCPINC, "NCPINC");
    RDR(status, c.CPK50, "CPK50");
    RDR(status, c.CPFULT, "CPFULT");
    RDR(status, c.CPYMAX, "CPYMAX");
  }
  if (OPTIONS.ISLAB > 0) {
    RDREC();
    RDR(status, c.SLBX0, "SLBX0");
    RDR(status, c.SLBY0, "SLBY0");
    RDI(status, c.SLBNX, "SLBNX");
    RDI(status, c.SLBNY, "SLBNY");
    RDR(status, c.SLBE, "SLBE");
    RDR(status, c.SLBNU, "SLBNU");
  }
}
