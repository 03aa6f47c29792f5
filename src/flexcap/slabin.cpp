// The cap model file of the flexible cap, read record by record in free
// format: heading, control and stepping records for the driver, then the
// model records with their echo, the checks, the refusal of references that
// lie outside the model, and the location of points. Called by SLABAN.
#include "flexcap/slabin.h"

#include "flexcap/check.h"
#include "flexcap/locpnt.h"
#include "flexcap/shape.h"
#include "flexcap/slabfail.h"
#include "flexcap/slabrec.h"
#include "textout/freeread.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <string>
#include <vector>

namespace {

// Reads the cap model file in free format into SLABCTL and SLABWRK and echoes it to the cap
// listing file. slab_read_heading runs first, because its counts size the work arrays and drive
// the loops of SLABIN. The readers share one read state, rd, and the text in reading, so the order
// of the calls is the order of the records in the file. A helper that returns false has already
// written its message and called slab_stop, and its callers return at once. References are tested
// against the counts as they are read where an index depends on them, and the rest is left to the
// checks at the end of SLABIN.
FreeRd rd;

// What is being read, for the message of a record that cannot be read.
std::string reading;

void fail_read(int& status, int rc) {
  // The line of the offending value is reported when the reader has one; otherwise the line the
  // stream stands at.
  const int line = rc == 0 || rd.valline == 0 ? stream_line_number(SLABFILES.MODEL) : rd.valline;
  const std::string why = rd.why != nullptr ? rd.why : "";
  write_formatted(SLABFILES.LIST, "(/,' *** THE CAP MODEL FILE CANNOT BE READ AT LINE',I6,': ',A)",
                  {line, why});
  write_formatted(SLABFILES.LIST, "(' *** WHILE READING THE ',A)", {reading});
  slab_stop(status, IRS_SLAB, "THE CAP MODEL FILE CANNOT BE READ AT LINE " + std::to_string(line));
}

// Begins record k of the kind named (k = 0: a record of its own).
void record(const char* kind, int k = 0) {
  free_read_new_record(rd);
  // Kept for fail_read, so each record has to be announced before its first value is read. Kind
  // "NODE RECORD" with k = 3 gives "NODE RECORD 3"; k = 0 leaves the kind bare.
  reading = kind;
  if (k > 0) reading += " " + std::to_string(k);
}

// On failure the message and status are already set, so a caller only has to return. Callers chain
// these calls with ||, which evaluates left to right: the values are taken in file order and
// reading stops at the first bad one.
bool geti(int& status, int& v) {
  const int rc = free_read_int(rd, v);
  if (rc != 0) fail_read(status, rc);
  return rc == 0;
}

bool getr(int& status, double& v) {
  const int rc = free_read_real(rd, v);
  if (rc != 0) fail_read(status, rc);
  return rc == 0;
}

// Stops at the first value that cannot be read; the values before it are already stored in v.
bool getrs(int& status, double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!getr(status, v[i])) return false;
  return true;
}

// A record that breaks the model: its diagnosis and the end of the analysis.
bool refuse(int& status, const std::string& what) {
  write_formatted(SLABFILES.LIST, "(/,' *** CAP MODEL ERROR: ',A)", {what});
  slab_stop(status, IRS_SLAB, what);
  // The result is false in every case, so a reader can end with "return refuse(...)"; the void
  // callers ignore it and rely on status.
  return false;
}

// Both bounds are included, which suits the numbering from 1: inside(v, 1, 4) accepts 1 and 4 and
// rejects 0.
bool inside(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

std::string outside_msg(const char* what, int v, const char* rec, int k) {
  return std::string(what) + " " + std::to_string(v) + " OUTSIDE THE MODEL IN " + rec + " " +
         std::to_string(k);
}

void echo_control() {
  const SlabCtl& c = SLABCTL;
  const int lun = SLABFILES.LIST;
  // NCASE, NTYPE, NDOFN, NPROP, NDIME, NSTRE and NEVAB are not among the words slab_read_heading
  // reads, so they must hold their values before SLABIN is called.
  write_formatted(
      lun,
      "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,"
      "4X,' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,"
      "4X,' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)",
      {c.NPOIN, c.NELEM, c.NVFIX, c.NCASE, c.NTYPE, c.NNODE, c.NDOFN, c.NMATS, c.NPROP, c.NGAUS,
       c.NDIME, c.NSTRE, c.NEVAB});
  write_formatted(
      lun,
      "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,"
      "4X,' NCSTI =',I4,' NCTSTI =',I4)",
      {c.NNLOD, c.NNSTI, c.NDLOD, c.NDSTI, c.NCLOD, c.NCSTI, c.NCTSTI});
  write_formatted(
      lun,
      "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X,"
      "' MAXITER =',I5)",
      {c.DT, c.TINI, c.TEND, c.DTMIN, c.MAXITER});
}

bool read_elements(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  write_formatted(SLABFILES.LIST, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')");
  // Records may come in any order. As there are exactly NELEM of them, each in range and none
  // repeated, every element has its record once the loop ends. Slot 0 is unused.
  std::vector<char> given(static_cast<std::size_t>(c.NELEM) + 1, 0);
  for (int r = 1; r <= c.NELEM; ++r) {
    record("ELEMENT RECORD", r);
    int e = 0, label = 0, mat = 0;
    if (!geti(status, e) || !geti(status, label) || !geti(status, mat)) return false;
    // The whole record is read into locals first; the work arrays are touched only after e has
    // passed the range and duplicate tests, since e is their index.
    std::vector<int> nodes(static_cast<std::size_t>(c.NNODE));
    for (int& n : nodes)
      if (!geti(status, n)) return false;
    if (!inside(e, 1, c.NELEM))
      return refuse(status, outside_msg("ELEMENT", e, "ELEMENT RECORD", r));
    if (given[static_cast<std::size_t>(e)])
      return refuse(status, "ELEMENT " + std::to_string(e) + " GIVEN TWICE, IN ELEMENT RECORD " +
                                std::to_string(r));
    given[static_cast<std::size_t>(e)] = 1;
    w.ELLAB[e] = label;
    w.ELMAT[e] = mat;
    // The echo shows the label, not the element number e. Node and material numbers are stored as
    // read, without a range test here.
    std::vector<FItem> row = {label, mat};
    for (int k = 1; k <= c.NNODE; ++k) {
      w.ELNOD[at2(k, e, c.NNODE)] = nodes[static_cast<std::size_t>(k - 1)];
      row.emplace_back(nodes[static_cast<std::size_t>(k - 1)]);
    }
    write_formatted(SLABFILES.LIST, "(12I8)", row);
  }
  return true;
}

bool read_nodes(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  // Records may leave nodes out, and such nodes keep the coordinates (0, 0) when this reader ends.
  std::fill(w.XYNOD.begin(), w.XYNOD.end(), 0.0);
  for (int r = 1;; ++r) {
    record("NODE RECORD", r);
    int n = 0, label = 0;
    double x = 0.0, y = 0.0;
    if (!geti(status, n) || !geti(status, label) || !getr(status, x) || !getr(status, y))
      return false;
    if (!inside(n, 1, c.NPOIN)) return refuse(status, outside_msg("NODE", n, "NODE RECORD", r));
    w.NODLAB[n] = label;
    w.XYNOD[at2(1, n, 2)] = x;
    w.XYNOD[at2(2, n, 2)] = y;
    // No count is given for node records: the one for node NPOIN ends them and so has to come
    // last. With NPOIN = 21, records for 1, 3 and 21 end the loop after three. A node given again
    // before that overwrites its earlier values.
    if (n == c.NPOIN) break;
  }
  write_formatted(SLABFILES.LIST, "(/,/,'   NODAL POINT COORDINATES')");
  write_formatted(SLABFILES.LIST, "('     NODE',10X,'X',12X,'Y')");
  for (int n = 1; n <= c.NPOIN; ++n)
    write_formatted(SLABFILES.LIST, "(1X,I8,3F13.4)",
                    {w.NODLAB[n], w.XYNOD[at2(1, n, 2)], w.XYNOD[at2(2, n, 2)]});
  return true;
}

// The label of node n in an echo row; the number itself when it lies
// outside the model (the mesh check diagnoses it).
int node_label(int n) {
  return inside(n, 1, SLABCTL.NPOIN) ? SLABWRK.NODLAB[n] : n;
}

bool read_restraints(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  write_formatted(SLABFILES.LIST, "(/,/,' RESTRAINED NODES')");
  write_formatted(SLABFILES.LIST, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')");
  for (int r = 1; r <= c.NVFIX; ++r) {
    record("RESTRAINT RECORD", r);
    // The first index of at2 runs fastest, so the six codes of record r lie side by side and
    // code[0] to code[5] reach them; val works the same way for the six values.
    int* code = &w.FIXCOD[at2(1, r, 6)];
    double* val = &w.FIXVAL[at2(1, r, 6)];
    if (!geti(status, w.FIXNOD[r])) return false;
    for (int j = 0; j < 6; ++j)
      if (!geti(status, code[j])) return false;
    if (!getrs(status, val, 6)) return false;
    // The node number has not been range-tested at this point, hence node_label rather than a
    // direct look-up. Each code has one column, so only a single digit prints as a number.
    write_formatted(SLABFILES.LIST, "(1X,I7,2X,6I1,6E13.5)",
                    {node_label(w.FIXNOD[r]), code[0], code[1], code[2], code[3], code[4], code[5],
                     val[0], val[1], val[2], val[3], val[4], val[5]});
  }
  return true;
}

bool read_materials(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  write_formatted(SLABFILES.LIST, "(/,/,'  MATERIAL PROPERTIES')");
  write_formatted(SLABFILES.LIST,
                  "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')");
  std::vector<char> given(static_cast<std::size_t>(c.NMATS) + 1, 0);
  for (int r = 1; r <= c.NMATS; ++r) {
    record("MATERIAL RECORD", r);
    int m = 0;
    double v[3] = {0.0, 0.0, 0.0};
    if (!geti(status, m) || !getrs(status, v, 3)) return false;
    if (!inside(m, 1, c.NMATS))
      return refuse(status, outside_msg("MATERIAL", m, "MATERIAL RECORD", r));
    // A repeated number is not refused here; the later record overwrites the earlier. Since there
    // are NMATS records, a repeat leaves another material without one, which the second loop
    // reports: with NMATS = 2 and two records for material 1, material 2 has no record.
    given[static_cast<std::size_t>(m)] = 1;
    for (int j = 0; j < 3; ++j)
      w.MATPR[at2(j + 1, m, 3)] = v[j];
    write_formatted(SLABFILES.LIST, "(1X,I5,7X,5E14.6)", {m, v[0], v[1], v[2]});
  }
  for (int m = 1; m <= c.NMATS; ++m) {
    const std::string name = "MATERIAL " + std::to_string(m);
    const double E = w.MATPR[at2(1, m, 3)], nu = w.MATPR[at2(2, m, 3)], t = w.MATPR[at2(3, m, 3)];
    // Tested before the values, so that an absent material is reported as such and not by whatever
    // its slots hold.
    if (!given[static_cast<std::size_t>(m)]) return refuse(status, name + " HAS NO RECORD");
    // This test and the two below are negated comparisons, so a NaN is refused as well. For the
    // Poisson ratio 0.5 is accepted and -1 is not.
    if (!(E > 0.0)) return refuse(status, name + ": THE YOUNG MODULUS IS NOT POSITIVE");
    if (!(nu > -1.0 && nu <= 0.5))
      return refuse(status, name + ": THE POISSON RATIO LIES OUTSIDE (-1, 0.5]");
    if (!(t > 0.0)) return refuse(status, name + ": THE THICKNESS IS NOT POSITIVE");
  }
  return true;
}

// Records of a node (nodal) or an element (distributed) and six values.
bool read_six(int& status, int count, int hi, const char* what, const char* rec,
              std::vector<int>& at, std::vector<double>& vals, bool bynode) {
  for (int r = 1; r <= count; ++r) {
    record(rec, r);
    double* v = &vals[at2(1, r, 6)];
    if (!geti(status, at[static_cast<std::size_t>(r)]) || !getrs(status, v, 6)) return false;
    const int n = at[static_cast<std::size_t>(r)];
    // The label look-up below indexes with n, so the range test has to come first. The caller
    // passes as hi the count that matches bynode: NPOIN for nodes, NELEM for elements.
    if (!inside(n, 1, hi)) return refuse(status, outside_msg(what, n, rec, r));
    const int label = bynode ? SLABWRK.NODLAB[n] : SLABWRK.ELLAB[n];
    write_formatted(SLABFILES.LIST, "(1X,I7,2X,6E13.5)",
                    {label, v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  return true;
}

// Point records: x, y and six values (pile points: x, y only).
bool read_points(int& status, int count, const char* rec, std::vector<double>& xy, double* vals) {
  for (int r = 1; r <= count; ++r) {
    record(rec, r);
    double* p = &xy[at2(1, r, 2)];
    if (!getrs(status, p, 2)) return false;
    // A null vals marks records that hold only x and y, as for the pile points; reading six more
    // values would run into the next record.
    if (vals == nullptr) {
      write_formatted(SLABFILES.LIST, "(1X,2F10.4,2X,6E13.5)", {p[0], p[1]});
      continue;
    }
    // The values are numbered from 1 and slot 0 is unused: value j of record r lies at 6 (r - 1) +
    // j, so record 2 fills slots 7 to 12.
    double* v = vals + 6 * (r - 1);
    if (!getrs(status, v + 1, 6)) return false;
    write_formatted(SLABFILES.LIST, "(1X,2F10.4,2X,6E13.5)",
                    {p[0], p[1], v[1], v[2], v[3], v[4], v[5], v[6]});
  }
  return true;
}

bool read_edges(int& status, int count, const char* rec, std::vector<int>& df,
                std::vector<double>& vals) {
  const SlabCtl& c = SLABCTL;
  for (int r = 1; r <= count; ++r) {
    record(rec, r);
    int* d = &df[at2(1, r, 3)];
    double* v = &vals[at2(1, r, 3)];
    if (!geti(status, d[0]) || !geti(status, d[1]) || !geti(status, d[2]) || !getrs(status, v, 3))
      return false;
    // Element, side and degree of freedom are tested after the full record is read and before it
    // is echoed, so a refused record does not appear in the listing's table.
    if (!inside(d[0], 1, c.NELEM)) return refuse(status, outside_msg("ELEMENT", d[0], rec, r));
    if (!inside(d[1], 1, 4)) return refuse(status, outside_msg("SIDE", d[1], rec, r));
    if (!inside(d[2], 1, 6)) return refuse(status, outside_msg("DEGREE OF FREEDOM", d[2], rec, r));
    write_formatted(SLABFILES.LIST, "(3I8,2X,6E13.5)", {d[0], d[1], d[2], v[0], v[1], v[2]});
  }
  return true;
}

void headings(const char* title, const char* columns) {
  write_formatted(SLABFILES.LIST, "(/,/,A)", {title});
  write_formatted(SLABFILES.LIST, "(A)", {columns});
}

constexpr const char* NODECOLS = "    NODE,      "
                                 "     VALUES";
constexpr const char* ELEMCOLS = "  ELEMENT      "
                                 "     VALUES";
constexpr const char* POINTCOLS = "     X        Y       "
                                  "     VALUES";
constexpr const char* EDGECOLS = "   ELEM    SIDE    DOF        "
                                 "     VALUES";

// The loads, springs and pile points, each kind only when its count is
// positive, in file order; points are located after their records.
bool read_loads(int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  // The order of these blocks is the order of the file. A kind with a zero count has no records
  // and gets no heading, so moving a block would make it read another kind's records.
  if (c.NNLOD > 0) {
    headings(" NODAL LOADS", NODECOLS);
    if (!read_six(status, c.NNLOD, c.NPOIN, "NODE", "NODAL LOAD RECORD", w.NLNOD, w.NLVAL, true))
      return false;
  }
  if (c.NNSTI > 0) {
    headings(" NODAL STIFFNESSES", NODECOLS);
    if (!read_six(status, c.NNSTI, c.NPOIN, "NODE", "NODAL STIFFNESS RECORD", w.NSNOD, w.NSVAL,
                  true))
      return false;
  }
  if (c.NDLOD > 0) {
    headings(" DISTRIBUTED LOADS", ELEMCOLS);
    if (!read_six(status, c.NDLOD, c.NELEM, "ELEMENT", "DISTRIBUTED LOAD RECORD", w.DLELM, w.DLINT,
                  false))
      return false;
  }
  if (c.NDSTI > 0) {
    headings(" DISTRIBUTED STIFFNESSES", ELEMCOLS);
    if (!read_six(status, c.NDSTI, c.NELEM, "ELEMENT", "DISTRIBUTED STIFFNESS RECORD", w.DSELM,
                  w.DSINT, false))
      return false;
  }
  if (c.NCLOD > 0) {
    headings(" CONCENTRATED LOADS", POINTCOLS);
    if (!read_points(status, c.NCLOD, "CONCENTRATED LOAD RECORD", w.CLXY, w.CLVAL.data()))
      return false;
    // Needs the elements and nodes, which SLABIN reads before the loads. The element found for
    // each point goes to CLELM, where 0 means none; that is not refused here because the mesh
    // itself has not been checked yet.
    LOCPNT(c.NCLOD, w.CLXY.data(), w.CLELM.data());
  }
  if (c.NCSTI > 0) {
    headings(" CONCENTRATED STIFFNESSES", POINTCOLS);
    if (!read_points(status, c.NCSTI, "CONCENTRATED STIFFNESS RECORD", w.CSXY, w.CSVAL.data()))
      return false;
    LOCPNT(c.NCSTI, w.CSXY.data(), w.CSELM.data());
  }
  if (c.NELOD > 0) {
    headings(" EDGE LOADS", EDGECOLS);
    if (!read_edges(status, c.NELOD, "EDGE LOAD RECORD", w.EDLDF, w.EDLVL)) return false;
  }
  if (c.NESTI > 0) {
    headings(" EDGE STIFFNESS", EDGECOLS);
    if (!read_edges(status, c.NESTI, "EDGE STIFFNESS RECORD", w.EDSDF, w.EDSVL)) return false;
  }
  // Pile points come last in the file, after the edge records, although they are located like the
  // other points.
  if (c.NCTSTI > 0) {
    headings(" CONCENTRATED TOTAL STIFFNESSES", "       X          Y ");
    if (!read_points(status, c.NCTSTI, "PILE POINT RECORD", w.PPXY, nullptr)) return false;
    LOCPNT(c.NCTSTI, w.PPXY.data(), w.PPELM.data());
  }
  return true;
}

// Every concentrated load, concentrated spring and pile point lies in an
// element (checked once the mesh has passed its check).
bool all_located(int& status) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  // The vectors are held by reference, so the table copies no work array. A kind with a zero count
  // is passed over by the inner loop.
  const struct {
    int n;
    const std::vector<int>& elem;
    const std::vector<double>& xy;
    const char* what;
  } kinds[] = {{c.NCLOD, w.CLELM, w.CLXY, "CONCENTRATED LOAD"},
               {c.NCSTI, w.CSELM, w.CSXY, "CONCENTRATED STIFFNESS"},
               {c.NCTSTI, w.PPELM, w.PPXY, "PILE POINT"}};
  for (const auto& k : kinds)
    for (int r = 1; r <= k.n; ++r) {
      // The first point without an element ends the analysis; later ones are not listed.
      if (k.elem[static_cast<std::size_t>(r)] != 0) continue;
      std::string where;
      // The scale factor 1P stays in force for the second E13.5, so both coordinates print with
      // one digit before the decimal point.
      format_layout(where, "(A,I6,' AT X =',1PE13.5,', Y =',E13.5,' LIES IN NO ELEMENT')",
                    {k.what, r, k.xy[at2(1, r, 2)], k.xy[at2(2, r, 2)]});
      where.pop_back(); // the record end
      return refuse(status, where);
    }
  return true;
}

} // namespace

void slab_read_heading(int& status) {
  SlabCtl& c = SLABCTL;
  free_read_start(rd, SLABFILES.MODEL);
  char title[72];
  // Set directly instead of through record(), because the title is taken as a whole line of 72
  // characters and not as free-format values.
  reading = "TITLE";
  if (int rc = free_read_line(rd, title, 72); rc != 0) return fail_read(status, rc);
  write_formatted(SLABFILES.LIST, "(A72)", {std::string_view(title, 72)});
  record("CONTROL RECORD");
  // The position in this table is the position in the control record, so reordering the entries
  // changes the file format. The counts are stored as read; SLABIN has them checked before it uses
  // them.
  int* ctl[16] = {&c.NPOIN, &c.NELEM, &c.NMATS, &c.NNODE, &c.NGAUS, &c.NVFIX, &c.NNLOD,  &c.NNSTI,
                  &c.NDLOD, &c.NDSTI, &c.NCLOD, &c.NCSTI, &c.NELOD, &c.NESTI, &c.NCTSTI, &c.IPSPR};
  for (int* v : ctl)
    if (!geti(status, *v)) return;
  record("STEPPING RECORD");
  if (!getr(status, c.DT) || !getr(status, c.TINI) || !getr(status, c.TEND) ||
      !getr(status, c.DTMIN) || !geti(status, c.MAXITER) || !getr(status, c.TOLER))
    return;
}

void SLABIN(int& status) {
  const SlabCtl& c = SLABCTL;
  // Echoed before any check, so the listing shows the control values even when they are refused.
  echo_control();
  CHECK1(status);
  if (status != 0) return;
  // Comes before the allocation and the element records, which take NNODE node numbers each.
  if (c.NNODE != 4 && c.NNODE != 8 && c.NNODE != 9) {
    refuse(status, "NNODE = " + std::to_string(c.NNODE) + ": ELEMENTS OF 4, 8 OR 9 NODES ONLY");
    return;
  }
  // Has to follow the control checks, as the counts must be accepted first, and precede the
  // readers, which write into the work arrays.
  if (!slab_allocate()) {
    refuse(status, "NO MEMORY FOR THE WORK ARRAYS OF THE MODEL");
    return;
  }
  // The chain stops at the first reader that fails. Its order is that of the file, and it also
  // gives later readers what they use: the restraint and load echoes need the node labels, and
  // locating points needs the mesh.
  if (!read_elements(status) || !read_nodes(status) || !read_restraints(status) ||
      !read_materials(status) || !read_loads(status))
    return;
  GAUSPT();
  CHECK2(status);
  if (status != 0) return;
  // The result can be dropped because a refusal has already set status. It runs after CHECK2, so a
  // point is reported as outside only on a mesh that passed.
  all_located(status);
}
