// Support of the result-table tests: the records that the writers read,
// reset and filled by hand, and the report streams opened on files of the
// current directory (res.txt, sum.txt, cmp.txt, sta.txt, tsm.txt, the scratch
// file scr.txt, run.txt, echo.txt, plot.txt).
#pragma once
#include <string>

// Clears the records the writers read (the results of piles 1..3 only),
// sets the unit system (1 English, 2 SI), the kips option, the analysis
// type, the captions and the column titles, load case 1 running, two
// processors and one requested thread.
void rptreset(int units, int kips, int ndim);
// Pile i of property prop with ninc increments of length inclen and
// load-settlement curve lscrv (above 0 a user curve; otherwise generated,
// and the property holds its generated table).
void rptpile(int i, int prop, int ninc, double inclen, int lscrv = 0);

// The pile-top columns 1..26 of the two fixture piles (t[1], t[2]): zero,
// negative, tiny and large values in fixed and exponent forms.
void rpttops(double (&t)[3][27]);

// Opens every report stream on its file (emptied) and names the scratch file.
void rptopen();
struct RptFiles {
  std::string res, sum, cmp, sta, tsm, scr, run, ech, plt;
};
// Closes the streams and reads the files.
RptFiles rptclose();

// Line n (from 1) of a text, "" past the end.
std::string lineof(const std::string& text, int n);
// The index (from 1) of the first line equal to s, 0 when none.
int findline(const std::string& text, const std::string& s);
