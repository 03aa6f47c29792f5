// The one-node pile of TABLE N and of the curve file's p-y block (see
// reportnode.h).
#include "report/reportnode.h"

#include "records/capacity.h"
#include "records/nodes.h"
#include "records/soil.h"

#include <algorithm>

int place_report_node(int i, double x) {
  NodtabRec& t = NODTAB;
  const int nlay = std::clamp(SOILLAY.NLAY, 0, MXLAY);
  int lay = 0;
  for (int l = 1; l <= nlay && lay == 0; ++l)
    if (SOILLAY.LBOT[l] > x) lay = l;
  const double shift = x - t.NDEPTH[i][1];
  t.NDEPTH[i][1] = x;
  t.NDEPTH[i][2] += shift;
  const double dshift = x - t.NDIST[i][1];
  t.NDIST[i][1] = x;
  t.NDIST[i][2] += dshift;
  for (int l = 1; l <= nlay; ++l) {
    t.LFIRST[i][l] = l == lay ? 1 : 0;
    if (lay != 0 && l >= lay) t.LLAST[i][l] = 1;
  }
  return lay;
}
