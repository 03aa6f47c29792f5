// Text read from the input data file, through whole runs: titles, headers
// and names cut to their fields at a letter's edge, so that every report of
// an input written in UTF-8 stays UTF-8.
#include "control/run.h"
#include "base/status.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Whether text is well-formed UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing beyond U+10FFFF); the offset of the first fault in bad.
bool utf8(const std::string& text, size_t& bad) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      len = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      bad = i;
      return false;
    }
    if (i + len > n) {
      bad = i;
      return false;
    }
    for (size_t k = 1; k < len; ++k) {
      const unsigned char b = s[i + k];
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) {
        bad = i;
        return false;
      }
    }
    i += len;
  }
  return true;
}

} // namespace

TEST(ReaderText, NamesCutAtTheirFieldsKeepWholeLettersInEveryReport) {
  // group2d with, in UTF-8, lines read whole whose 80th byte is not the
  // last of its letter: a title line (line 1, inside a dash of three
  // bytes), the header of section 1 (line 3, inside ß), the name of load
  // case 1 (line 11) and of the combination (line 35, the 1st byte of Ö);
  // and a section name (line 64) whose ü lies across the echo's 32 bytes.
  const std::string casename = "Lastfall \xC3\x9C"
                               "berdr\xC3\xBC"
                               "ckung mit Querkraft: Bodenplatte gr\xC3\xB6\xC3\x9F"
                               "er, Fu\xC3\x9Fpunkt \xC3\xA4ndern \xC3\xBC"
                               "ber \xC3\x96";
  // 79 letters in 87 bytes; its 80 bytes end inside the ü of "über": 79
  // bytes and a blank are kept.
  const std::string kept = "Lastfall \xC3\x9C"
                           "berdr\xC3\xBC"
                           "ckung mit Querkraft: Bodenplatte "
                           "gr\xC3\xB6\xC3\x9F"
                           "er, Fu\xC3\x9Fpunkt \xC3\xA4ndern  ";
  ASSERT_EQ(kept.size(), 80u);
  std::string title = "Titel ", header = "Kopf 12: ", combname;
  for (int k = 0; k < 5; ++k)
    title += "Pfahlgr\xC3\xBCndung \xE2\x80\x94 "; // 19 bytes: byte 80 is the dash's 2nd
  for (int k = 0; k < 6; ++k)
    header += "Steuergr\xC3\xB6\xC3\x9F"
              "en "; // 15 bytes: byte 80 is the 1st of ß
  for (int k = 0; k < 12; ++k)
    combname += "\xC3\x84\xC3\x96\xC3\x9C "; // 7 bytes: byte 80 is the 1st of Ö
  const std::string xsname = "'Stahlrohr 4 \xC3\x97 12,7 mm Gr\xC3\xB6\xC3\x9F"
                             "e \xC3\xBC"
                             "ber'";
  std::string input = example_file("group2d", "group2d.inp");
  input = withline(input, 1, title);
  input = withline(input, 3, header);
  input = withline(input, 11, casename);
  input = withline(input, 35, combname);
  input = withline(input, 64, xsname);
  TempDir tmp;
  // The version text of Names.dat, 12 bytes: "v1.0 Grüßß" has 13.
  writetext("Names.dat",
            withline(example_file("group2d", "Names.dat"), 1, "v1.0 Gr\xC3\xBC\xC3\x9F\xC3\x9F"));
  writetext("group2d.inp", input);
  ASSERT_EQ(ITARNO(12), 0) << readtext("group2d.run");
  EXPECT_NE(readtext("group2d.out").find("Version v1.0 Gr\xC3\xBC\xC3\x9F \n"), std::string::npos);

  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name == "group2d.inp" || name == "Names.dat") continue;
    size_t bad = 0;
    const std::string text = readtext(name);
    EXPECT_TRUE(utf8(text, bad)) << name << " at byte " << bad << ": "
                                 << text.substr(bad > 40 ? bad - 40 : 0, 60);
  }
  for (const char* file : {"group2d.ech", "group2d.out", "group2d.sum", "group2d.run"}) {
    const std::string text = readtext(file);
    EXPECT_NE(text.find(" : " + kept + "\n"), std::string::npos) << file;
  }
  // The section name of 32 bytes: the two bytes of ü would be bytes 32 and
  // 33, so the echo shows the 31 before it and a blank.
  EXPECT_NE(readtext("group2d.ech")
                .find("SECTION NAME        : Stahlrohr 4 \xC3\x97 12,7 mm Gr\xC3\xB6\xC3\x9F"
                      "e  \n"),
            std::string::npos);
}

TEST(ReaderText, TheTextReadOfARefusedValueKeepsWholeLetters) {
  // TOLCAP of group2d's load case 1 (line 10) as x and 41 letters ä, 83
  // bytes: the fatal block shows the first 80 bytes, which end inside the
  // 40th ä, so x and 39 of them.
  std::string ae;
  for (int k = 0; k < 41; ++k)
    ae += "\xC3\xA4";
  TempDir tmp;
  writetext("Names.dat", example_file("group2d", "Names.dat"));
  writetext("group2d.inp",
            withline(example_file("group2d", "group2d.inp"), 10, "x" + ae + " 0.0001 0.25 0.01"));
  ASSERT_EQ(ITARNO(12), IRS_VALUE);
  const std::string rt = readtext("group2d.run");
  size_t bad = 0;
  EXPECT_TRUE(utf8(rt, bad)) << "at byte " << bad;
  EXPECT_NE(rt.find(" TEXT READ: x" + ae.substr(0, 78) + "\n"), std::string::npos) << rt;
}

TEST(ReaderText, ABlankLineTakenAsASectionHeaderIsNamedWhateverItsBlanks) {
  // A stray line before the header of group2d's section 4 (line 31) is
  // taken as the header, and the header's text is read as NCOMB: the block
  // says that a blank line was taken as the header, a line of blanks and
  // tabs being a blank line as between values.
  struct Case {
    const char* stray;
    const char* why;
  } cases[] = {
      {"", "an empty line"},
      {"    ", "blanks"},
      {"  \t  ", "blanks and a tab"},
      {"\t", "a tab alone"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("Names.dat", example_file("group2d", "Names.dat"));
    writetext("group2d.inp", withline(example_file("group2d", "group2d.inp"), 31,
                                      std::string(c.stray) + "\nLOAD COMBINATIONS"));
    EXPECT_EQ(ITARNO(12), IRS_VALUE) << c.why;
    const std::string rt = readtext("group2d.run");
    for (const char* line :
         {" LINE 32: NOT AN INTEGER\n", " SECTION 4, HEADER: (A BLANK LINE)\n", " FIELD: NCOMB\n",
          " TEXT READ: LOAD\n", " NOTE: A BLANK LINE WAS TAKEN AS THE HEADER OF THIS SECTION,\n",
          " SO THE HEADER TEXT THAT FOLLOWS IT WAS READ AS DATA\n"})
      EXPECT_NE(rt.find(line), std::string::npos) << c.why << ": " << line << "\n" << rt;
  }
}

TEST(ReaderText, AQuotedNumberIsRefusedWithItsQuotes) {
  // TOLCAP of group2d's load case 1 (line 10) written in quotes.
  TempDir tmp;
  writetext("Names.dat", example_file("group2d", "Names.dat"));
  writetext("group2d.inp",
            withline(example_file("group2d", "group2d.inp"), 10, "'0.0001' 0.0001 0.25 0.01"));
  ASSERT_EQ(ITARNO(12), IRS_VALUE);
  const std::string rt = readtext("group2d.run");
  for (const char* line : {" LINE 10: A QUOTED TEXT IN A NUMERIC POSITION\n",
                           " FIELD: LCTOL(1,1) OF LOAD CASE 1\n", " TEXT READ: '0.0001'\n"})
    EXPECT_NE(rt.find(line), std::string::npos) << line << "\n" << rt;
}

TEST(ReaderText, ANumberTooSmallForADoubleIsReadAsZeroAndSaidSo) {
  // DTMIN of group2d's load case 1 (line 10): gfortran 12 reads 1e-400 as 0
  // without a word (list-directed READ into a REAL(8)); the run goes on with
  // 0 and the runtime file says so, naming the line, field and text. A zero
  // written with a large exponent is zero and says nothing.
  struct Case {
    const char* dtmin;
    bool warned;
  } cases[] = {{"1e-400", true}, {"0e-400", false}};
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("Names.dat", example_file("group2d", "Names.dat"));
    writetext("group2d.inp", withline(example_file("group2d", "group2d.inp"), 10,
                                      std::string("0.0001 0.0001 0.25 ") + c.dtmin));
    ASSERT_EQ(ITARNO(12), 0) << c.dtmin;
    const std::string rt = readtext("group2d.run");
    const std::string block =
        std::string("     ** WARNING **  LINE 10: A NUMBER TOO SMALL FOR A DOUBLE\n") +
        "                    INPUT DATA FILE: group2d.inp\n" +
        "                    FIELD: LCTOL(1,4) OF LOAD CASE 1\n" +
        "                    TEXT READ: " + c.dtmin + "\n" +
        "                    IT IS READ AS 0\n";
    EXPECT_EQ(rt.find(block) != std::string::npos, c.warned) << c.dtmin << "\n" << rt;
    EXPECT_EQ(rt.find("TOO SMALL") != std::string::npos, c.warned) << c.dtmin;
  }
}
