/*
 * Zeroes the soil records, fills them with depth points and value curves stored from index 1, and
 * opens three report streams for a test to read back. Points go in before curves, because setting
 * them wipes the curves. Reading one report closes all three streams, so lookups that write must
 * run first.
 */
#include "soil/soil_support.h"

#include "records/soil.h"
#include "textout/streams.h"

#include <cstring>

void soilpoints(std::initializer_list<double> x) {
  std::memset(&SOILLAY, 0, sizeof SOILLAY);
  std::memset(&SOILCRV, 0, sizeof SOILCRV);
  int n = 0;
  for (double v : x) {
    ++n;
    SOILCRV.CRVX[n] = v;
    SOILCRV.CRVXW[n] = v;
    // Points 1 and 2 give layer 1, points 3 and 4 layer 2.
    const int l = (n + 1) / 2;
    if (n % 2 == 1)
      SOILLAY.LTOP[l] = v;
    else
      SOILLAY.LBOT[l] = v;
    SOILLAY.LCODE[l] = 1;
  }
  SOILCRV.NCRV = n;
  SOILCRV.NCRVW = n;
  SOILLAY.NLAY = n / 2;
}

void curve(double* y, std::initializer_list<double> v) {
  int n = 0;
  for (double a : v)
    y[++n] = a;
}

SoilFiles::SoilFiles() {
  stream_open(LUNRES, "res.txt", STR_TEXT);
  stream_open(LUNRUN, "run.txt", STR_TEXT);
  stream_open(LUNECH, "ech.txt", STR_TEXT);
}

SoilFiles::~SoilFiles() {
  close();
}

void SoilFiles::close() {
  if (!open_) return;
  stream_close(LUNRES);
  stream_close(LUNRUN);
  stream_close(LUNECH);
  open_ = false;
}

std::string SoilFiles::results() {
  close();
  return readtext("res.txt");
}

std::string SoilFiles::runtime() {
  close();
  return readtext("run.txt");
}

std::string SoilFiles::echo() {
  close();
  return readtext("ech.txt");
}
