// The first three steps of the input echo: the opening lines with the
// "INPUT INFORMATION" banner and the title, the options block, and TABLE B
// (the pile cap) followed by the adjustment of the cap width that the
// passive-resistance and flexible-cap routines read. Called by ECHOINP.
#include "echo/echo.h"

#include "base/convert.h"
#include "records/input.h"
#include "soil/pygen.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

void echo_heading(int& status) {
  if (status != 0) return;
  std::memcpy(TITLE.ENDMRK, "END ", 4);
  write_formatted(LUNECH, "(//)");
  write_formatted(LUNECH, "(///,16X,'*****',5X,'INPUT INFORMATION',5X,'*****')");
  // Title line 1 as its twenty words of four characters.
  std::vector<FItem> words;
  for (int w = 0; w < LTITLE / 4; ++w)
    words.emplace_back(std::string_view(TITLE.TITLE1 + 4 * w, 4));
  write_formatted(LUNECH, "(//,5X,20A4)", std::span<const FItem>(words));
}

void echo_options(int& status) {
  if (status != 0) return;
  const OptionsRec& o = OPTIONS;
  write_formatted(LUNECH, "(/,5X,'ANALYSIS TYPE = ',I1,'D ANALYSIS',5X)", {o.NDIM});
  if (o.IBATDP == 1) write_formatted(LUNECH, "(/,5X,'ADJUST DEPTH FOR BATTER PILES')");
  if (o.IGENLS == 1)
    write_formatted(LUNECH,
                    "(/,5X,'GENERATE LOAD-DISP (AND T-R) CURVES BASED ON',' SOIL PROFILE')");
  if (o.IEXTLS == 1)
    write_formatted(LUNECH, "(/,5X,'EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES')");
  // A unit code without a name shows blanks.
  const char* units = o.IUNITS == 1 ? "ENGL" : o.IUNITS == 2 ? "METR" : o.IUNITS == 3 ? "OPEN" : "";
  write_formatted(LUNECH, "(/,5X,'UNITS SYSTEM  = ',A4)", {units});
}

namespace {

// ICAP asks for passive resistance that the cap solver does not apply: the
// flexible cap takes none, a two-dimensional run takes it with ICAP 1 only.
// TABLE B's line still names the resistance (readers of the echo look for
// it), so a warning follows it there and goes to the runtime file, whose
// warnings the host repeats; the numbers are those of ICAP 0.
void no_passive() {
  const bool flexible = OPTIONS.NDIM == 3 && OPTIONS.ISLAB > 0;
  const char* fmt =
      flexible ? "5X,'** WARNING **  NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP:',/,"
                 "5X,15X,'THE FLEXIBLE PILE CAP (ISLAB = ',A,') TAKES NONE, WHATEVER ICAP IS'"
               : "5X,'** WARNING **  NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP:',/,"
                 "5X,15X,'A TWO-DIMENSIONAL ANALYSIS TAKES IT WITH ICAP = 1 ONLY, NOT ICAP = ',A";
  const std::string value = std::to_string(flexible ? OPTIONS.ISLAB : OPTIONS.ICAP);
  write_formatted(LUNECH, "(" + std::string(fmt) + ",/)", {value});
  write_formatted(LUNRUN, "(/," + std::string(fmt) + ")", {value});
}

// The soil codes whose p-y criterion records no soil reaction in the cap
// pass at a pile head, by name: vuggy limestone, weak rock and the elastic
// subgrade have no cap pass, liquefied sand makes the cap's curve without
// recording it. A pile head in one of them counts 0 in the mean soil
// reaction of the equivalent passive load on the cap.
const char* no_cap_reaction(int code) {
  switch (code) {
  case 6: return "VUGGY LIMESTONE";
  case 9: return "WEAK ROCK";
  case 11: return "LIQUEFIED SAND";
  case 12: return "ELASTIC SUBGRADE";
  default: return nullptr;
  }
}

// Whether pile (or row) i takes the curve of the cap at its head from the
// criterion of layer 1, as the node generation places the node of the head:
// a pile without user p-y curves of its own whose head lies at or below the
// top of the first layer and at least 1e-6 below its ground surface (a node
// less deep gets no p-y spring).
bool head_takes_layer_one(int i) {
  const ArrangeRec& a = ARRANGE;
  const bool three = OPTIONS.NDIM == 3;
  const double head = three ? a.G3RB[i][1] : a.G2RB[i][1];
  const double ground = three ? a.G3RB[i][7] : a.G2RB[i][4];
  const int set = three ? a.G3INT[i][4] : a.G2INT[i][4];
  if (OPTIONS.IPYUSR == 1 && set > 0) return false;
  return LAYERS.XTOP[1] <= head && -ground >= 9.999999974752427e-07; // 1e-6 as a float
}

// The equivalent passive load on the cap (a rigid cap in three dimensions
// with ICAP 1 or ICPEQV 0, ICAP 1 in two) is the mean over the piles of the
// soil reaction of the cap's curve at each head. Where the soil at a head
// gives none, the pile counts 0 in that mean: a warning after TABLE B and in
// the runtime file names the piles (the first few ranges of them) and the
// layer, whose warnings the host repeats.
void no_head_reaction() {
  if (!passive_on_cap() || PILECAP.ICPEQV != 0 || LAYERS.NLAYER < 1) return;
  const char* soil = no_cap_reaction(LAYERS.LSOIL[1]);
  if (soil == nullptr) return;
  const bool three = OPTIONS.NDIM == 3;
  const int n = three ? ARRANGE.NG3 : ARRANGE.NG2;
  std::string list;
  int count = 0, ranges = 0;
  for (int i = 1; i <= n; ++i) {
    if (!head_takes_layer_one(i)) continue;
    int j = i;
    while (j < n && head_takes_layer_one(j + 1))
      ++j;
    count += j - i + 1;
    if (++ranges <= 4) {
      if (!list.empty()) list += ", ";
      list += std::to_string(i);
      if (j > i) list += " TO " + std::to_string(j);
    }
    i = j;
  }
  if (count == 0) return;
  if (ranges > 4) list += ", ...";
  const std::string piles = std::string(three ? "PILES " : "PILE ROWS ") + list + " (" +
                            std::to_string(count) + " OF " + std::to_string(n) + ")";
  const std::string layer = "LAYER 1 (SOIL CODE " + std::to_string(LAYERS.LSOIL[1]) + ", " + soil +
                            ") GIVES THE CAP NO SOIL REACTION:";
  const char* over = three ? "PILES" : "PILE ROWS";
  const char* fmt = "5X,'** WARNING **  THE SOIL AT THE PILE HEADS GIVES THE PILE CAP NO PASSIVE "
                    "RESISTANCE:',/,5X,15X,'AT THE HEADS OF ',A,/,5X,15X,A,/,5X,15X,"
                    "'THE PASSIVE LOAD ON THE CAP, THE MEAN OVER THE ',A,', TAKES 0 FOR THEM'";
  write_formatted(LUNECH, "(" + std::string(fmt) + ",/)", {piles, layer, over});
  write_formatted(LUNRUN, "(/," + std::string(fmt) + ")", {piles, layer, over});
}

// TABLE B: the cap dimensions in report units, then the passive-resistance
// options. The FHD parameters are shown as stored.
void tableb() {
  const PilecapRec& c = PILECAP;
  const std::string_view len = caption_text(UCAPS.UDEPTH2);
  write_formatted(LUNECH, "(///,5X,'* TABLE B *  PILE CAP OPTIONS')");
  write_formatted(
      LUNECH,
      "(/,5X,'LENGTH,YY    ( ',A2,' ) = ',1P,G12.4,'   ',/,5X,'WIDTH, ZZ    ( ',A2,' ) = ',"
      "G12.4,'   ',/,5X,'THICKNESS,XX ( ',A2,' ) = ',G12.4)",
      {len, TOFT(c.CAPLY), len, TOFT(c.CAPWZ), len, TOFT(c.CAPTX)});
  if (c.CAPDEQ > 0)
    write_formatted(LUNECH, "(5X,'EQ. DIAMETER ( ',A2,' ) = ',1P,G12.4)", {len, TOFT(c.CAPDEQ)});
  if (OPTIONS.ICAP < 1) {
    write_formatted(LUNECH, "(/,5X,'* PILE CAP DIMENSIONS ARE NOT CONSIDERED',/,5X,'  FOR THE PILE "
                            "GROUP ANALYSIS ',/)");
    return;
  }
  write_formatted(LUNECH, "(/,5X,'* PILE CAP IS EMBEDDED AND PASSIVE EARTH',/,5X,'  RESISTANCE IN "
                          "FRONT OF PILE CAP WILL ','BE CONSIDERED',/)");
  if (!passive_on_cap()) no_passive();
  if (OPTIONS.ICAP != 2) return;
  if (c.ICPEQV != 0) {
    write_formatted(LUNECH, "(5X,'- USING EQUIVALENT LATERAL SPRING')");
    write_formatted(LUNECH, "(5X,'  INCREMENTS = ',I5)", {c.NCPINC});
  } else {
    write_formatted(LUNECH, "(5X,'- USING EQUIVALENT LATERAL LOAD')");
  }
  if (c.ICPSOIL == 0) {
    write_formatted(LUNECH, "(5X,'- USE SOIL MODEL FROM SOIL DATA')");
  } else if (c.ICPSOIL == 1) {
    write_formatted(LUNECH, "(5X,'- USE FHD MODEL BASED ON SOIL ','PARAMETERS')");
  } else {
    const std::string_view frc = caption_text(UCAPS.UFRC3);
    const std::string_view in = caption_text(UCAPS.ULEN2);
    write_formatted(LUNECH, "(5X,'- USE FHD MODEL, PARAMETERS:    ')");
    write_formatted(
        LUNECH,
        "(5X,'  K50    (',A3,'/',A2,'/',A2,') = ',1P,G12.4,'   ',/,5X,'  F ULT  (',A3,'/',"
        "A2,')    = ',G12.4,'   ',/,5X,'  Y MAX  (',A2,')        = ',G12.4)",
        {frc, in, in, c.CPK50, frc, in, c.CPFULT, in, c.CPYMAX});
  }
}

void refuse_slab(int& status, int code, const char* field, const std::string& value,
                 const char* allowed) {
  write_fatal_message(status, code,
                      {"INPUT ECHO, TABLE B: THE FLEXIBLE PILE CAP CANNOT BE MESHED",
                       "SECTION 2, PILE CAP", std::string("FIELD: ") + field, "VALUE: " + value,
                       std::string("ALLOWED: ") + allowed});
}

// The slab data of a three-dimensional flexible cap must make a mesh: at
// least one element each way, a cap and a slab of positive size and
// stiffness, a Poisson ratio the plate matrices accept, finite offsets, and
// at most MXSLABEL elements for the export (every element keeps its 48 x 48
// matrix); the analysis takes at most MXSLABAN elements and MXSLABNX along
// the cap's length, the mesh it solves in about two minutes at most.
void check_slab(int& status) {
  const PilecapRec& c = PILECAP;
  if (OPTIONS.NDIM != 3 || OPTIONS.ISLAB <= 0) return;
  const struct {
    const char* field;
    double v;
    bool ok;
  } reals[] = {
      {"CAPLY", TOFT(c.CAPLY), c.CAPLY > 0.0 && std::isfinite(c.CAPLY)},
      {"CAPWZ", TOFT(c.CAPWZ), c.CAPWZ > 0.0 && std::isfinite(c.CAPWZ)},
      {"CAPTX", TOFT(c.CAPTX), c.CAPTX > 0.0 && std::isfinite(c.CAPTX)},
      {"SLBX0", c.SLBX0, std::isfinite(c.SLBX0)},
      {"SLBY0", c.SLBY0, std::isfinite(c.SLBY0)},
  };
  for (const auto& r : reals)
    if (!r.ok)
      return refuse_slab(status, IRS_VALUE, r.field, fatal_number(r.v),
                         r.field[0] == 'C' ? "A POSITIVE LENGTH" : "A FINITE NUMBER");
  if (c.SLBNX < 1)
    return refuse_slab(status, IRS_VALUE, "SLBNX", std::to_string(c.SLBNX), "1 OR MORE");
  if (c.SLBNY < 1)
    return refuse_slab(status, IRS_VALUE, "SLBNY", std::to_string(c.SLBNY), "1 OR MORE");
  const bool export_only = OPTIONS.ISLAB == 2;
  const long long nelem = static_cast<long long>(c.SLBNX) * c.SLBNY;
  const int most = export_only ? MXSLABEL : MXSLABAN;
  if (nelem > most) {
    std::string allowed = "AT MOST " + std::to_string(most) + " ELEMENTS";
    if (!export_only)
      allowed += " FOR THE ANALYSIS (" + std::to_string(MXSLABEL) + " FOR THE EXPORT)";
    return refuse_slab(status, IRS_RANGE, "SLBNX x SLBNY", std::to_string(nelem), allowed.c_str());
  }
  if (!export_only && c.SLBNX > MXSLABNX) {
    const std::string allowed =
        "AT MOST " + std::to_string(MXSLABNX) + " ELEMENTS ALONG THE CAP LENGTH FOR THE ANALYSIS";
    return refuse_slab(status, IRS_RANGE, "SLBNX", std::to_string(c.SLBNX), allowed.c_str());
  }
  if (!(c.SLBE > 0.0 && std::isfinite(c.SLBE)))
    return refuse_slab(status, IRS_VALUE, "SLBE", fatal_number(c.SLBE), "A POSITIVE MODULUS");
  if (!(c.SLBNU > -1.0 && c.SLBNU <= 0.5))
    return refuse_slab(status, IRS_VALUE, "SLBNU", fatal_number(c.SLBNU),
                       "ABOVE -1 AND AT MOST 0.5");
}

} // namespace

void echo_pile_cap(int& status) {
  if (status != 0) return;
  PilecapRec& c = PILECAP;
  // The table is written when the cap counts or has any dimension
  // (1e-10 as a float).
  if (OPTIONS.ICAP >= 1 || c.CAPLY + c.CAPWZ + c.CAPTX > 1.000000013351432e-10) tableb();
  no_head_reaction();
  check_slab(status);
  if (status != 0) return;
  c.CAPWZ0 = c.CAPWZ; // the flexible cap's mesh spans the width as read
  // The width that the passive resistance works on: the plan diagonal in
  // three dimensions, replaced by the equivalent diameter when one is given
  // for an embedded cap. TABLE B has shown the width as read.
  if (OPTIONS.NDIM == 3) c.CAPWZ = std::sqrt(c.CAPWZ * c.CAPWZ + c.CAPLY * c.CAPLY);
  if (OPTIONS.ICAP >= 1 && c.CAPDEQ > 0) c.CAPWZ = c.CAPDEQ;
}
