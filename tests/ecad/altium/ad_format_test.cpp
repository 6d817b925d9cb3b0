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
    EXPECT_EQ(IsADAsciiFile(QString::fromUtf8(c.line)), c.accepted) << c.line;
    if (c.accepted) {
      EXPECT_TRUE(Doubles().messages->shown.isEmpty()) << c.line;
    } else {
      ASSERT_EQ(Doubles().messages->shown.size(), 1) << c.line;
      EXPECT_EQ(Doubles().messages->shown[0].text,
                QString::fromUtf8("Это не файл 'Protel Advanced PCB ASCII Version 5.0'"));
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
