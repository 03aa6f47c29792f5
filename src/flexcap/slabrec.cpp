// The records of one flexible-cap analysis and the sizing of its work arrays,
// done once per analysis by SLABAN from the counts of the cap model file.
#include "flexcap/slabrec.h"

#include <exception>

SlabFiles SLABFILES;
SlabCtl SLABCTL;
SlabCase SLABCASE;
SlabWork SLABWRK;
SlabElem SLABEL;

namespace {

// Count a of rows times b of columns, a negative one counting as 0.
std::size_t cells(long long a, long long b) {
  // Clamped before the cast, since a negative count converted to size_t would become an enormous
  // size.
  if (a < 0) a = 0;
  if (b < 0) b = 0;
  return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
}

// The extra element is the unused slot 0, so an array with no entries still holds one; assign also
// overwrites whatever an earlier analysis left.
template <class T> void size(std::vector<T>& v, std::size_t n) {
  v.assign(n + 1, T{});
}

} // namespace

void slab_fixed_values() {
  SlabCtl& c = SLABCTL;
  c.NDOFN = 6;
  c.NDIME = 2;
  c.NSTRE = 8;
  c.NTYPE = 0;
  c.NPROP = 3;
  c.NCASE = 1;
  // Depends on NNODE, so the control record must be read before this call, and slab_allocate needs
  // the result: 8 nodes give 48.
  c.NEVAB = 6 * c.NNODE;
}

bool slab_allocate() {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  const long long nd = c.NDOFN;
  try {
    size(w.XYNOD, cells(c.NDIME, c.NPOIN));
    size(w.MATPR, cells(c.NPROP, c.NMATS));
    size(w.FIXVAL, cells(nd, c.NVFIX));
    size(w.NLVAL, cells(nd, c.NNLOD));
    size(w.NSVAL, cells(nd, c.NNSTI));
    size(w.EDLVL, cells(3, c.NELOD));
    size(w.EDSVL, cells(3, c.NESTI));
    size(w.DLINT, cells(nd, c.NDLOD));
    size(w.DSINT, cells(nd, c.NDSTI));
    size(w.CLVAL, cells(nd, c.NCLOD));
    size(w.CSVAL, cells(nd, c.NCSTI));
    size(w.CLXY, cells(2, c.NCLOD));
    size(w.CSXY, cells(2, c.NCSTI));
    size(w.PPXY, cells(2, c.NCTSTI));
    size(w.ASDIS, cells(nd, c.NPOIN));
    size(w.DSDIS, cells(nd, c.NPOIN));
    size(w.TSDIS, cells(nd, c.NPOIN));
    size(w.ELVEC, cells(c.NEVAB, c.NELEM));
    size(w.NODVEC, cells(nd, c.NPOIN));
    size(w.NODSTR, cells(c.NSTRE, c.NPOIN));
    size(w.NODWT, cells(1, c.NPOIN));
    // One full square matrix per element: 8 nodes and 100 elements take 48 * 48 * 100 = 230400
    // doubles.
    size(w.ELSTF, cells(c.NEVAB, c.NEVAB) * cells(1, c.NELEM));
    size(w.FIXNOD, cells(1, c.NVFIX));
    size(w.FIXCOD, cells(nd, c.NVFIX));
    size(w.NLNOD, cells(1, c.NNLOD));
    size(w.NSNOD, cells(1, c.NNSTI));
    size(w.EDLDF, cells(3, c.NELOD));
    size(w.EDSDF, cells(3, c.NESTI));
    size(w.DLELM, cells(1, c.NDLOD));
    size(w.DSELM, cells(1, c.NDSTI));
    size(w.CLELM, cells(1, c.NCLOD));
    size(w.CSELM, cells(1, c.NCSTI));
    size(w.PPELM, cells(1, c.NCTSTI));
    size(w.ELNOD, cells(c.NNODE, c.NELEM));
    size(w.ELMAT, cells(1, c.NELEM));
    size(w.NODLAB, cells(1, c.NPOIN));
    size(w.ELLAB, cells(1, c.NELEM));
  } catch (const std::exception&) {
    // Arrays sized before the failure still hold memory, so all are dropped before reporting it.
    slab_release();
    return false;
  }
  return true;
}

void slab_release() {
  // Assigning a fresh record gives the storage back, which clear() on the vectors would not;
  // pointers into the arrays are invalid afterwards.
  SLABWRK = SlabWork{};
}
