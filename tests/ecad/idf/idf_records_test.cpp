#include "ecad/idf/idf_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

class IdfRecords : public ::testing::Test {
 protected:
  double unit = 1;  // mm per unit of the file being read
};

TEST_F(IdfRecords, ReadsLoopPointsInBothUnits) {
  double x, y, a;
  EXPECT_EQ(ParseIdfLoopPoint("3 10.12345 -5 90.0", unit, x, y, a), 3);
  EXPECT_DOUBLE_EQ(x, 10.1234);  // rounded to 4 decimals, half to even
  EXPECT_DOUBLE_EQ(y, -5);
  EXPECT_DOUBLE_EQ(a, 90);
  unit = 0.0254;
  EXPECT_EQ(ParseIdfLoopPoint("0 1000 62 -360", unit, x, y, a), 0);
  EXPECT_DOUBLE_EQ(x, 25.4);
  EXPECT_DOUBLE_EQ(y, 1.5748);
  EXPECT_DOUBLE_EQ(a, -360);
  EXPECT_EQ(ParseIdfLoopPoint("1 1,5 2,5 0,0", unit, x, y, a), 1);  // "," decimal sign
  EXPECT_DOUBLE_EQ(x, 0.0381);
  EXPECT_DOUBLE_EQ(a, 0);
}

TEST_F(IdfRecords, RejectsMalformedLoopPoints) {
  double x, y, a;
  for (const char* bad : {"", "0 1 2", "A 1 2 0", "0 x 2 0", "0 1 y 0", "0 1 2 z", "40000 1 2 0"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseIdfLoopPoint(bad, unit, x, y, a), IdfRecordError);
  }
}

TEST_F(IdfRecords, ReadsDrilledHoleFields) {
  unit = 0.0254;
  const IdfHoleRecord h = ParseIdfHole("40.00 775.00 1975.00 PTH P8 PIN UNOWNED", unit);
  EXPECT_DOUBLE_EQ(h.diameter, 1.016);
  EXPECT_DOUBLE_EQ(h.x, 775 * 0.0254);
  EXPECT_DOUBLE_EQ(h.y, 1975 * 0.0254);
  EXPECT_EQ(h.part, "P8");
  EXPECT_EQ(h.type, "PIN");
  EXPECT_THROW(ParseIdfHole("0.3 1 2 PTH BOARD", unit), IdfRecordError);
  EXPECT_THROW(ParseIdfHole("0.3 1 y PTH BOARD VIA ECAD", unit), IdfRecordError);
  // An owner with a blank is one quoted field.
  const IdfHoleRecord quoted = ParseIdfHole("0.8 1 2 PTH \"U 2\" PIN ECAD", unit);
  EXPECT_EQ(quoted.part, "U 2");
  EXPECT_EQ(quoted.type, "PIN");
  EXPECT_THROW(ParseIdfHole("0.8 1 2 PTH \"U 2 PIN ECAD", unit), IdfRecordError);
}

TEST_F(IdfRecords, ReadsColourNotesAndIgnoresFreeText) {
  int e = -1;
  qint32 c = 0;
  EXPECT_TRUE(ParseIdfColorNote("0.0 0.0 3.5 10.0 \"COLOR_MHOLES 255\"", e, c));
  EXPECT_EQ(e, 19);
  EXPECT_EQ(c, 255);
  EXPECT_TRUE(ParseIdfColorNote("0 0 3.5 10 \"COLOR_VHOLES 16777215\"", e, c));
  EXPECT_EQ(e, 18);
  EXPECT_FALSE(ParseIdfColorNote("1 2 3 4 \"Assembly notes, see drawing\"", e, c));
  EXPECT_FALSE(ParseIdfColorNote("1 2 3 4 \"\"", e, c));
  EXPECT_THROW(ParseIdfColorNote("0 0 3.5 10 \"COLOR_T_CPAD red\"", e, c), IdfRecordError);
  EXPECT_THROW(ParseIdfColorNote("0 0 3.5 10 \"COLOR_T_CPAD\"", e, c), IdfRecordError);
  EXPECT_THROW(ParseIdfColorNote("0 0 3.5 10 \"COLOR_T_CPAD 5", e, c), IdfRecordError);
  for (int i = 0; i < 20; ++i) {
    if (i != 15 && i != 16) {
      EXPECT_EQ(IdfColorNoteElement(IdfColorNoteKey(i)), i);
    }
  }
}

// The numbers of the common shape are read on a short path: every text reads as the general
// reading (the text trimmed, "," as ".") reads it, the sign of a zero included.
TEST(IdfNumbers, ReadLikeTheGeneralReading) {
  const char* texts[] = {"0",     "0.0",  "-0.0",  "+0",    "-0",     "0,000",
                         "00.00", "1.5",  "-2,25", "+7",    "1e3",    "1E-3",
                         "-0e5",  "0e-5", " 3.5 ", "1.",    ".5",     "-",
                         "",      "abc",  "1.5x",  "1e400", "1e-320", "12345678901234567890",
                         "0.1e1"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    QString general = QString::fromLatin1(t).trimmed();
    general.replace(',', '.');
    bool generalOk = false;
    double expected = general.toDouble(&generalOk);
    if (!generalOk || !std::isfinite(expected)) {
      generalOk = false;
      expected = 0;
    }
    bool ok = !generalOk;
    const double v = IdfToDouble(QString::fromLatin1(t), &ok);
    EXPECT_EQ(ok, generalOk);
    EXPECT_EQ(v, expected);
    EXPECT_EQ(std::signbit(v), std::signbit(expected));
  }
}

// Decimals of up to 15 digits are read as a whole number over a power of ten: exactly what the
// general reading gives, at every length and point position, and beside them texts of 16 and 17
// digits that the general reading takes.
TEST(IdfNumbers, ReadDecimalsOfEveryLengthLikeTheGeneralReading) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 17), sign(0, 2);
  for (int n = 0; n < 50000; ++n) {
    QString text = sign(rng) == 0 ? QStringLiteral("-") : QString();
    const int digits = length(rng);
    const int point = std::uniform_int_distribution<int>(0, digits - 1)(rng);
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0) text += n % 2 ? u'.' : u',';
      text += QChar(u'0' + digit(rng));
    }
    SCOPED_TRACE(text.toStdString());
    QString general = text;
    general.replace(',', '.');
    bool ok = false;
    const double v = IdfToDouble(text, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(v, general.toDouble());
    ASSERT_EQ(std::signbit(v), std::signbit(general.toDouble()));
  }
}
