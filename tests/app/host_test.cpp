// The host program: "Names.dat" for an input data file, a whole run through
// the program, and Ctrl-C turned into a stop request.
#include "control/test_support.h"
#include "host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

TEST(Host, FileArgumentWritesNamesAndRuns) {
  TempDir tmp;
  writetext("case1.inp", minimalinput());
  std::string cmd = std::string(TARNO_HOST) + " case1.inp --quiet";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto names = lines(readtext("Names.dat"));
  ASSERT_EQ(names.size(), 27u);
  EXPECT_EQ(names[4], "case1.inp");
  EXPECT_EQ(names[9], "case1.run");
  EXPECT_NE(readtext("case1.run").find("ANALYSIS COMPLETED"), std::string::npos);
  // An existing "Names.dat" is replaced only on request.
  writetext("Names.dat", "KEEP\n");
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_EQ(readtext("Names.dat"), "KEEP\n");
  ASSERT_EQ(std::system((cmd + " --replace-names").c_str()), 0);
  EXPECT_EQ(lines(readtext("Names.dat")).size(), 27u);
}

TEST(Host, DirectoryArgumentClearsAStaleStopRequest) {
  TempDir tmp;
  writetext("case1.inp", minimalinput());
  std::string why;
  ASSERT_TRUE(WRITENAMES(".", "case1.inp", false, why)) << why;
  writetext("case1.stp", "1\n");
  std::string cmd = std::string(TARNO_HOST) + " . --quiet";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(Host, NamesLongerThanSeventyFiveCharactersAreRefused) {
  TempDir tmp;
  std::string why;
  EXPECT_FALSE(WRITENAMES(".", std::string(74, 'a') + ".inp", false, why));
  EXPECT_FALSE(exists("Names.dat"));
  EXPECT_TRUE(WRITENAMES(".", std::string(71, 'a') + ".inp", false, why)) << why;
}

TEST(Host, CtrlCWritesAStopRequest) {
  TempDir tmp;
  MONSTART("prog.txt", "stop.txt", false);
  std::raise(SIGINT);
  std::string content;
  for (int i = 0; i < 100 && content.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    content = readtext("stop.txt");
  }
  MONSTOP();
  EXPECT_EQ(content, "1\n");
}
