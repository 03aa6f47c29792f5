// A small model for the p-y tests, written straight into the records: one
// property of uniform diameter, piles with nodes every h from the head, and
// soil layers of uniform properties. The layer tables of a pile are set by
// depth (node k in the layer whose top lies at or above it and whose bottom
// lies below it; the deepest layer keeps its bottom), or by hand.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct PySoil {
  int code;
  double top, bot; // X of the layer's top and bottom
  double gam, c, k, e50, j;
  double phi = 0, er = 0; // friction angle (degrees), rock modulus
};

// Every record that the p-y generation reads back to 0, the constants and
// the captions of the unit system (1 English, 2 SI, 3 generic) set; static
// loading; analysis mode.
void pyreset(int units = 1);
// Property 1 with diameter b, n increments of length h.
void pyprop(double b, int n, double h);
// Property 1 narrowed (or widened) to width b2 from `at` below the head to
// its end: two sections of uniform width.
void pystep(double at, double b2);
// Pile i of property 1 with its head at X = xhead and the ground at X =
// xhead + ground; nodes every h (NDEPTH = NDIST).
void pypile(int i, double xhead, double ground);
// The soil profile; sets the layer tables of piles 1..npile by depth.
void pysoil(const std::vector<PySoil>& layers, int npile = 1);
// The layer tables of pile i by depth.
void pylayers(int i);
// Report mode on pile i: node 1 moved to X (node 2 one increment below),
// only `layer` holding it (LFIRST = LLAST = 1), IPYREP and IPYPRT set, the
// curve file chosen by crvuse; npt user deflections (0: built-in lists).
void pyreport(int i, double x, int layer, int crvuse, int npt = 0);
// TABLE J1 for pile i: IRFDEP 1 and set 1 of two points (depth, p-factor,
// y-factor), named by the pile.
void pyrfset(int i, double d1, double pf1, double yf1, double d2, double pf2, double yf2);
// Appends a curve at depth X to user set s of PYCURV: points (y, p).
void pycurve(int s, double x, const std::vector<std::pair<double, double>>& pts);

// One layer of soil code `code` from X 0 to 10 x (the top and bottom of
// `soil` are replaced), pile 1 of width b with its head and ground at X 0
// and five increments of x, so node 2 lies at depth x; units and loading
// (istat 1 static, 0 cyclic) as given.
void pyone(int code, int units, int istat, double b, double x, PySoil soil);

// PYGEN on pile 1 with every node deflected by y: the springs of node k and
// the status.
struct PyNodeOut {
  double es, p;
  int status;
};
PyNodeOut pynode(double y, int k = 2);

// The text that body writes to the output echo file and the plot output
// file (both opened in the current directory for it), and a golden file of
// tests/soil/data.
struct PyText {
  std::string echo, plot;
};
PyText pycapture(void (*body)());
std::string pygolden(const std::string& name);
