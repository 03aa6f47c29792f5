// Test support of the curve file: an independent reader of its binary form
// (sequential records, 4-byte little-endian length markers, 4-byte
// integers, 8-byte little-endian doubles) that walks the file by its block
// grammar and renders every record in the text layouts, so that the two
// forms of one run can be compared line by line; and the layouts themselves
// (I10, F10.4, 1P,G15.8), written here with printf.
#pragma once
#include <string>
#include <vector>

// The records of a binary sequential file; false (and why) when a record's
// two length markers differ or the file ends inside a record.
bool crvrecords(const std::string& bin, std::vector<std::string>& recs, std::string& why);

// Runs one block writer (CRVPY, CRVTZ, CRVTQ) for a pile into the binary
// file crv.bin of the current directory and returns its records.
std::vector<std::string> crvblockrun(void (*block)(int, int&), int pile, int& status);

// Little-endian items of a record.
int crvint(const std::string& rec, int offset);
double crvreal(const std::string& rec, int offset);

// The text form of a whole binary curve file, walked by its grammar: the
// header (NPILE, NDIM, IUNITS), then per pile the section-property, p-y,
// axial and (three dimensions) torsional blocks. A record whose size does
// not fit the grammar ends the walk with a line "BAD RECORD ...".
std::string crvbintotext(const std::string& bin);

// One whole run of input in a fresh folder with the default names: its
// status, TABLE N (from its heading to the end of the output echo file,
// empty without it), the curve file and the runtime file.
struct CurveRun {
  int status;
  std::string tablen, curves, runtime;
};
CurveRun curve_run(const std::string& input);

// The first line where two texts differ ("line N:" with both lines), for a
// failure message.
std::string firstdiff(const std::string& a, const std::string& b);

// The text layouts of the curve file.
std::string crvi10(int v);
std::string crvf104(double x);
std::string crvg158(double x);

// One axial or torsional block decoded from binary records starting at
// record r (its block header): per node the position, flag and the 19
// points (d, f). r is left after the block; false when the records do not
// fit.
struct CrvTzNode {
  int k = 0;
  double z = 0.0;
  int flag = 0, npt = 0;
  std::vector<double> d, f; // points 1..npt at index 0..npt-1
};
struct CrvTzBlock {
  int pile = 0, nodes = 0, kind = 0;
  std::vector<CrvTzNode> node;
};
bool crvtzblock(const std::vector<std::string>& recs, size_t& r, CrvTzBlock& b);
