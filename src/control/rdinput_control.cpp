// Sections 1 and 2 of the input data file: the control options (unit
// system, analysis type, switches of the optional sections and analyses)
// and the pile cap. After the options the curve file is opened and the unit
// captions and column titles are set, since every report uses them.
#include "control/rdinput_sections.h"

#include "control/rdfields.h"
#include "base/platform.h"
#include "base/status.h"
#include "records/files.h"
#include "records/input.h"
#include "records/optional.h"
#include "soil/pygen.h"
#include "textout/coltitle.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <cstring>
#include <string>

namespace {

// The curve file is opened in every run, text or binary by ICRVUF; a file
// that nothing writes is emptied at the end of the run (ENDRUN).
void opencurves(int& status) {
  const int err = stream_open_named(LUNCRV, OPTIONS.ICRVUF != 0 ? STR_BINARY : STR_TEXT);
  if (err == 0) return;
  const int rec = names_record(LUNCRV);
  std::string name = "FILE: ";
  name.append(trim_right(std::string_view(FNAMES.NAMES[rec - 1], LNAME)));
  std::string why = "REASON: ";
  why.append(std::strerror(err));
  write_fatal_message(status, IRS_FILE,
                      {"THE CURVE FILE CANNOT BE OPENED", name,
                       "RECORD " + std::to_string(rec) + " OF Names.dat", why});
}

} // namespace

void read_control_options(int& status) {
  read_section_header(status, 1);
  OptionsRec& o = OPTIONS;
  int dropped = 0; // the twelfth value is read and not kept
  begin_read_record();
  int* const first[] = {&o.IUNITS, &o.NDIM,   &o.ICAP,   &o.ISLAB, &o.IPYUSR, &o.ILSUSR,
                        &o.ITRUSR, &o.IRFOPT, &o.NMCSET, &o.IFAXL, &o.IPYPRT};
  const char* const firstname[] = {"IUNITS", "NDIM",   "ICAP",   "ISLAB", "IPYUSR", "ILSUSR",
                                   "ITRUSR", "IRFOPT", "NMCSET", "IFAXL", "IPYPRT"};
  for (int k = 0; k < 11; ++k)
    read_int(status, *first[k], firstname[k]);
  read_int(status, dropped, "OPTION 12");
  int* const last[] = {&o.IRFAVD, &o.IBATDP, &o.IGENLS, &o.IEXTLS, &o.IKIPS,
                       &o.IRFDEP, &o.ISMOVE, &o.ICRVF,  &o.ICRVUF};
  const char* const lastname[] = {"IRFAVD", "IBATDP", "IGENLS", "IEXTLS", "IKIPS",
                                  "IRFDEP", "ISMOVE", "ICRVF",  "ICRVUF"};
  for (int k = 0; k < 9; ++k)
    read_int(status, *last[k], lastname[k]);
  if (status != 0) return;
  // A three-dimensional solve recombines the group reduction factors for
  // any positive option, while the echo knows only the options 1 to 4.
  if (o.NDIM == 3 && (o.IRFOPT < 0 || o.IRFOPT > 4)) {
    refuse_read_value(status, "FIELD: IRFOPT (GROUP REDUCTION FACTORS), ALLOWED 0 TO 4 IN THREE DIMENSIONS",
          std::to_string(o.IRFOPT));
    return;
  }

  o.RFMOVY = 1.0;
  o.RFMOVZ = 1.0;
  if (o.IRFOPT == 3 || o.IRFOPT == 4) {
    begin_read_record();
    read_real(status, o.RFMOVY, "RFMOVY");
    read_real(status, o.RFMOVZ, "RFMOVZ");
    if (status != 0) return;
  }

  CRVOPT.CRVNTZ = 19;
  opencurves(status);
  if (status != 0) return;
  UNITCAP(o.IUNITS == 2 ? -1 : (o.IUNITS == 1 ? 1 : 0), o.IKIPS);
  COLTITLE(o.NDIM);
}

void read_pile_cap(int& status) {
  read_section_header(status, 2);
  PilecapRec& c = PILECAP;
  int legacy = 0;
  begin_read_record();
  read_length(status, c.CAPLY, "CAPLY");
  read_length(status, c.CAPWZ, "CAPWZ");
  read_length(status, c.CAPTX, "CAPTX");
  // A negative thickness would turn the passive force on the cap into a
  // push along the movement; a zero thickness gives no passive force. The
  // flexible cap, which takes none, has its thickness checked by the echo.
  if (status == 0 && c.CAPTX < 0.0 && passive_on_cap())
    refuse_last_read(status, "A NEGATIVE CAP THICKNESS WITH PASSIVE RESISTANCE ON THE CAP (ICAP)",
                     "CAPTX");
  read_length(status, c.CAPDEQ, "CAPDEQ");
  read_real(status, c.CAPR5, "CAPR5");
  read_int(status, legacy, "LEGACY FLAG");
  if (status != 0) return;

  if (legacy == 1) { // an old block of cap data, read and dropped
    int n = 0;
    read_count(status, n, 0, -1, "LEGACY BLOCK COUNT");
    for (int b = 1; b <= n && status == 0; ++b) {
      int m = 0;
      read_count(status, m, 0, -1, "LEGACY VALUE COUNT", b);
      for (int k = 1; k <= m && status == 0; ++k) {
        double dropped = 0.0;
        begin_read_record();
        read_real(status, dropped, "LEGACY VALUE", b, k);
      }
    }
  }

  c.ICPEQV = 0;
  if (OPTIONS.ICAP > 1) {
    begin_read_record();
    read_int(status, c.ICPEQV, "ICPEQV");
    read_int(status, c.ICPSOIL, "ICPSOIL");
    read_int(status, c.NCPINC, "NCPINC");
    read_real(status, c.CPK50, "CPK50");
    read_real(status, c.CPFULT, "CPFULT");
    read_real(status, c.CPYMAX, "CPYMAX");
    // The three-dimensional solver applies the passive resistance as an
    // equivalent load (0) or through the cap as an extra pile (1), whose
    // nodes must fit a pile's node slots; any other method would apply none.
    if (status == 0 && OPTIONS.NDIM == 3) {
      if (c.ICPEQV != 0 && c.ICPEQV != 1)
        refuse_read_value(status, "SECTION 2: ICPEQV MUST BE 0 (EQUIVALENT LATERAL LOAD) OR 1 (EQUIVALENT "
                      "LATERAL SPRING)",
              std::to_string(c.ICPEQV));
      else if (c.ICPEQV == 1)
        check_read_count(status, c.NCPINC, 1, MXINC, "NCPINC");
    }
  }
  if (OPTIONS.ISLAB > 0) {
    begin_read_record();
    read_real(status, c.SLBX0, "SLBX0");
    read_real(status, c.SLBY0, "SLBY0");
    read_int(status, c.SLBNX, "SLBNX");
    read_int(status, c.SLBNY, "SLBNY");
    read_real(status, c.SLBE, "SLBE");
    read_real(status, c.SLBNU, "SLBNU");
  }
}
