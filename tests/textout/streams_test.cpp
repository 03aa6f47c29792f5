// The stream table: the opening rule (a written file ends after its last
// record, an unwritten one keeps its content), binary records, failures.
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

TEST(Streams, FirstWriteEmptiesTheFileAnUnwrittenOneIsKept) {
  TempDir tmp;
  writetext("a.txt", "one\ntwo\nthree\n");
  writetext("b.txt", "one\ntwo\nthree\n");
  ASSERT_EQ(STROPEN(LUNDMP, "a.txt", STR_TEXT), 0);
  ASSERT_EQ(STROPEN(LUNAXP, "b.txt", STR_TEXT), 0);
  STRWRITE(LUNDMP, "new");
  STREOL(LUNDMP);
  STRCLOSE(LUNDMP);
  STRCLOSE(LUNAXP);
  EXPECT_EQ(readtext("a.txt"), "new\n");
  EXPECT_EQ(readtext("b.txt"), "one\ntwo\nthree\n");
}

TEST(Streams, OpenLineIsContinuedAndEndedByClose) {
  TempDir tmp;
  ASSERT_EQ(STROPEN(LUNDMP, "a.txt", STR_TEXT), 0);
  STRWRITE(LUNDMP, "ab");
  STRWRITE(LUNDMP, "cd\nef");
  EXPECT_TRUE(STRLINEOPEN(LUNDMP));
  STRCLOSE(LUNDMP);
  EXPECT_EQ(readtext("a.txt"), "abcd\nef\n");
}

TEST(Streams, BinaryRecordIsLengthDataLength) {
  TempDir tmp;
  ASSERT_EQ(STROPEN(LUNCRV, "c.bin", STR_BINARY), 0);
  const unsigned char data[5] = {1, 2, 3, 4, 5};
  STRRECORD(LUNCRV, data, 5);
  STRRECORD(LUNCRV, data, 0);
  STRCLOSE(LUNCRV);
  const std::string want("\x05\x00\x00\x00\x01\x02\x03\x04\x05\x05\x00\x00\x00"
                         "\x00\x00\x00\x00\x00\x00\x00\x00",
                         21);
  EXPECT_EQ(readtext("c.bin"), want);
}

TEST(Streams, FailuresAreReportedNotThrown) {
  TempDir tmp;
  STRRESETFAIL();
  // A write to a stream that is not open is dropped and creates nothing.
  STRWRITE(LUNPNT, "lost\n");
  EXPECT_EQ(STRWFAIL(), 0);
  // Read-only mode never creates a file.
  EXPECT_NE(STROPEN(LUNINP, "missing.dat", STR_READ), 0);
  EXPECT_FALSE(exists("missing.dat"));
  // One file on two streams is refused.
  ASSERT_EQ(STROPEN(LUNDMP, "a.txt", STR_TEXT), 0);
  EXPECT_NE(STROPEN(LUNAXP, "./a.txt", STR_TEXT), 0);
  STRCLOSE(LUNDMP);
  // A full device fails at the write and marks the stream.
  ASSERT_EQ(STROPEN(LUNDMP, "/dev/full", STR_TEXT), 0);
  STRWRITE(LUNDMP, "x\n");
  STRCLOSE(LUNDMP);
  EXPECT_EQ(STRWFAIL(), LUNDMP);
  STRRESETFAIL();
}

TEST(Streams, ReadStripsLineEndsAndCountsLines) {
  TempDir tmp;
  writetext("r.txt", "first\r\n\nlast");
  ASSERT_EQ(STROPEN(LUNINP, "r.txt", STR_READ), 0);
  std::string_view l;
  ASSERT_EQ(STRREAD(LUNINP, l), 0);
  EXPECT_EQ(l, "first");
  ASSERT_EQ(STRREAD(LUNINP, l), 0);
  EXPECT_EQ(l, "");
  ASSERT_EQ(STRREAD(LUNINP, l), 0);
  EXPECT_EQ(l, "last");
  EXPECT_EQ(STRREAD(LUNINP, l), -1);
  EXPECT_EQ(STRLINENO(LUNINP), 3);
  STRCLOSE(LUNINP);
}
