#include "ecad/altium/ad_format.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/test_support.h"
#include "shell/angles.h"
#include "shell/app_state.h"

namespace {

struct ValueCase {
  const char* field;
  const char* key;
  bool angle;
  double expected;
};

// Lengths in millimetres (mil, bare 1/10000 mil, bare fractions in mil, exponents, decimal comma)
// and angles in radians.
const ValueCase kValueCases[] = {
    {"X=5000mil", "X=", false, 127},
    {"X=10000", "X=", false, 0.0254},
    {"X=1", "X=", false, 1},
    {"X=2", "X=", false, 0.000005},
    {"WIDTH= 10 mil", "WIDTH=", false, 0.254},
    {"WIDTH=10MIL", "WIDTH=", false, 0.254},
    {"WIDTH=mil", "WIDTH=", false, 0},
    {"X=1.5E+02mil", "X=", false, 3.81},
    {"X=3,5mil", "X=", false, 0.0889},
    {"X=2e2mil", "X=", false, 5.08},
    {"X=abc", "X=", false, 0},
    {"X=", "X=", false, 0},
    {"X=0mil", "X=", false, 0},
    {"Y=5mil", "X=", false, 0},
    {"x=5mil", "X=", false, 0.127},  // the value reader itself ignores the key's case
    {"X=-5mil", "X=", false, -0.127},
    {"X=-10000", "X=", false, -0.0254},
    // A bare length with a fractional part is in mil (exporters that leave the unit off).
    {"HOLESIZE=12.0080", "HOLESIZE=", false, 0.305003},
    {"R0=13.7800", "R0=", false, 0.350012},
    {"X=3,5", "X=", false, 0.0889},
    {"X=10000.0", "X=", false, 254},
    {"X=-2.5", "X=", false, -0.0635},
    {"ROTATION=12.5", "ROTATION=", true, 12.5 * DegToRadFactor},
    {"ROTATION=90", "ROTATION=", true, HalfPi},
    {"ROTATION=450", "ROTATION=", true, 2.5 * Pi},
    {"ROTATION=-90", "ROTATION=", true, -HalfPi},
    {"ENDANGLE=-360", "ENDANGLE=", true, -TwoPi},
    {"STARTANGLE=1", "STARTANGLE=", true, DegToRadFactor},
    {"KIND0=1", "KIND0=", false, 1},
    {"KIND0=0", "KIND0=", false, 0},
};

TEST(ADValueMm, ReadsLengthsAndAnglesUnderBothDecimalSigns) {
  for (const char* sign : {".", ","}) {
    App().DecimalSign = sign;
    for (const ValueCase& c : kValueCases) {
      const double v = ADValueMm(QString::fromUtf8(c.field), QString::fromUtf8(c.key),
                                 c.angle ? DegToRadFactor : 1);
      EXPECT_NEAR(v, c.expected, 1e-12) << c.field << " with decimal sign " << sign;
    }
  }
}

TEST(ADValueMm, KeepsTheSignOfNegativeValues) {
  // Full-circle arcs carry ENDANGLE=-360 and rotations may be negative: reading them as 0 would
  // draw the wrong geometry.
  EXPECT_DOUBLE_EQ(ADValueMm(u"ENDANGLE=-360", u"ENDANGLE=", DegToRadFactor), -TwoPi);
  EXPECT_DOUBLE_EQ(ADValueMm(u"X=-2750mil", u"X="), -69.85);
}

TEST(ADValueMm, RoundsLengthsToSixDecimalsButNotAngles) {
  EXPECT_DOUBLE_EQ(ADValueMm(u"X=0.00001mil", u"X="), 0.0);  // 2.54e-7 mm
  EXPECT_DOUBLE_EQ(ADValueMm(u"A=1", u"A=", DegToRadFactor), DegToRadFactor);
}

TEST(ADValueMm, ReadsBareLengthsInMilInARecordThatSpeaksMil) {
  const struct {
    const char* field;
    double scale;
    double expected;
  } cases[] = {
      {"HOLESIZE=12", 1, 0.3048},               // not 0.0000305 as in the internal unit
      {"X=10000", 1, 254},                      // not one mil
      {"X=1", 1, 0.0254},                       // the bare "1" is a mil too
      {"R0=13.7800", 1, 0.350012},              // the fractional rule gives the same
      {"X=5mil", 1, 0.127},                     // a unit given stays
      {"X=-2", 1, -0.0508},                     // keeping its sign
      {"ROTATION=90", DegToRadFactor, HalfPi},  // angles are no lengths
  };
  for (const auto& c : cases) {
    const QString field = QString::fromUtf8(c.field);
    const QString key = field.left(field.indexOf('=') + 1);
    EXPECT_NEAR(ADValueMm(field, key, c.scale, ADBareUnit::Mil), c.expected, 1e-12) << c.field;
  }
}

TEST(ADRecordBareUnit, IsMilWhenAnyFieldGivesANumberInMil) {
  const struct {
    const char* line;
    ADBareUnit expected;
  } cases[] = {
      {"|RECORD=Via|HOLESIZE=12|X=2000mil|DIAMETER=24", ADBareUnit::Mil},
      {"|RECORD=Via|HOLESIZE=12|X=2000|DIAMETER=24mil", ADBareUnit::Mil},
      {"|RECORD=Board|KIND0=0|VX0=0mil|R0=50|MAINCONTOURVERTEXCOUNT=1", ADBareUnit::Mil},
      {"|RECORD=Track|WIDTH= 10 MIL |X1=5", ADBareUnit::Mil},
      {"|RECORD=Arc|RADIUS=1.5E+02mil|LOCATION.X=1", ADBareUnit::Mil},
      {"|RECORD=Track|X1=10000|Y1=2|WIDTH=100", ADBareUnit::Internal},
      {"|RECORD=Track|X1=10000|WIDTH=mil", ADBareUnit::Internal},  // no number
      {"|RECORD=Text|X=1|FONTNAME=Brasil", ADBareUnit::Internal},  // no number before "mil"
      {"|RECORD=Text|X=1|TEXT=5mils", ADBareUnit::Internal},
      {"", ADBareUnit::Internal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ADRecordBareUnit(QString::fromUtf8(c.line)), c.expected) << c.line;
}

// The vertex lengths of a region, body or outline record written without a unit: Altium's own
// save writes a region's points bare in its internal unit of 1/10000 mil, whole or with decimals,
// beside fields in mil; other writers leave "mil" off a shape vertex's lengths. Each case: the
// record, the field read from it and the length it gives (mm); a record is read as characters
// and as its bytes alike.
TEST(ADVertexUnits, ReadsBareVertexLengthsInTheUnitTheirWriterMeant) {
  const struct {
    const char* line;
    const char* field;
    double mm;
  } cases[] = {
      // Main-contour and hole points: the internal unit, whatever else the record gives.
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|MVX0=37182210.000000", "MVX0=37182210.000000",
       94.442813},
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|H0VY2=42000000", "H0VY2=42000000", 106.68},
      {"|RECORD=Region|POLYGON=4|MVX0=41392278.00000001", "MVX0=41392278.00000001", 105.136386},
      {"|RECORD=Region|MVX1=48897587.458404094", "mvx1=48897587.458404094", 124.199872},
      {"|RECORD=Region|H12VX3=1", "H12VX3=1", 0.000003},  // no plain number 1 here
      {"|RECORD=Region|MVX0=50mil|MVY0=60mil", "MVY0=60mil", 1.524},
      // Shape vertices of other writers, as they read before: in mil where the record speaks
      // mil, with decimals in mil, whole ones in the internal unit elsewhere.
      {"|RECORD=Board|KIND1=1|VX1=2950mil|R1=50", "R1=50", 1.27},
      {"|RECORD=Region|KIND0=1|VX0=2000mil|R0=13.7800", "R0=13.7800", 0.350012},
      {"|RECORD=Region|KIND0=0|VX0=2000|VY0=3000", "VX0=2000", 0.00508},
      {"|RECORD=Region|KIND0=0|VX0=2000|R0=12.5", "R0=12.5", 0.3175},
      // ... up to the largest place a board can have (2147483647 internal units) ...
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|VX0=214748|R0=50", "R0=50", 1.27},
      // ... beyond it the record is Altium's own: every bare vertex length is internal.
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|VX0=214749|R0=50", "R0=50", 0.000127},
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|KIND1=1|VX1=45000000|R1=500000", "R1=500000", 1.27},
      {"|RECORD=Region|VX0=-45000000.5|CY0=100000.5", "CY0=100000.5", 0.254001},
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|MVX0=41392278|R1=500000", "R1=500000", 1.27},
      // A zero tells no unit.
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|MVX0=0|R1=50", "R1=50", 1.27},
      // Lengths that are no vertex keep the record's rule.
      {"|RECORD=Region|ARCRESOLUTION=0.5mil|MVX0=41392278|TRACKWIDTH=10", "TRACKWIDTH=10", 0.254},
  };
  for (const auto& c : cases) {
    const QString line = QString::fromUtf8(c.line);
    const QString field = QString::fromUtf8(c.field);
    const QString key = field.left(field.indexOf(u'='));
    const QStringView value = QStringView(field).mid(key.size() + 1);
    for (const ADVertexUnits& units :
         {ADVertexUnits(QStringView(line)), ADVertexUnits(QByteArrayView(c.line))})
      EXPECT_NEAR(ADValueOf(value, 1, units.Of(key)), c.mm, 1e-12) << c.line << " " << c.field;
  }
}

TEST(ADFieldValue, TakesTheTextAfterAKeyThatStartsTheField) {
  EXPECT_EQ(ADFieldValue(u"TEXT=a=b", u"TEXT=").toString(), "a=b");
  EXPECT_EQ(ADFieldValue(u"text=x", u"TEXT=").toString(), "x");
  EXPECT_TRUE(ADFieldValue(u"XTEXT=x", u"TEXT=").isEmpty());
  EXPECT_TRUE(ADFieldValue(u"TEX", u"TEXT=").isEmpty());
}

TEST(SafeCLng, RoundsHalvesToEvenAndGivesZeroForNonNumbers) {
  const struct {
    const char* text;
    qint32 expected;
  } cases[] = {{"2.5", 2}, {"3.5", 4},         {"-7", -7},   {"", 0},      {"abc", 0},
               {"1,5", 2}, {"99999999999", 0}, {" 12 ", 12}, {"1E3", 1000}};
  for (const auto& c : cases) EXPECT_EQ(SafeCLng(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IsADAsciiFile, AcceptsVersionFiveZeroWithPointOrComma) {
  const struct {
    const char* line;
    bool accepted;
  } cases[] = {
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.00|", true},
      {"|RECORD=Board|kind=protel_advanced_pcb|version=5.00|", true},
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5,00|", true},
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.01|", true},
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5,01|", true},
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=6.00|", false},
      {"|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.02|", false},
      {"|RECORD=Board|KIND=Protel_PCB|VERSION=5.00|", false},
      {"", false},
  };
  for (const auto& c : cases) {
    Doubles().messages->shown.clear();
    EXPECT_EQ(IsADAsciiFile(QString::fromUtf8(c.line), QStringLiteral("/boards/b.PcbDoc")),
              c.accepted)
        << c.line;
    if (c.accepted) {
      EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << c.line;
    } else {
      ASSERT_EQ(Doubles().messages->shown.size(), 1) << c.line;
      EXPECT_EQ(Doubles().messages->shown[0].text,
                QString::fromUtf8("Это не файл 'Protel Advanced PCB ASCII Version 5.0'\r\n"
                                  "/boards/b.PcbDoc"));
      EXPECT_EQ(Doubles().messages->shown[0].style, 48);
    }
  }
}

TEST(ReadFirstLine, ReadsUpToTheFirstLineEndWithBlanksCollapsed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.PcbDoc");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("  |RECORD=Board|   KIND=Protel_Advanced_PCB  \r|RECORD=Board|X=1\r\n|RECORD=Net|\r\n");
  f.close();
  EXPECT_EQ(ReadFirstLine(path), "|RECORD=Board| KIND=Protel_Advanced_PCB");
  EXPECT_THROW(ReadFirstLine(dir.filePath("missing.PcbDoc")), std::exception);
}

}  // namespace
