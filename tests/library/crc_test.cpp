#include "library/crc.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

struct CheckCase {
  qint32 algorithm;
  const char* input;
  quint32 expected;
};

TEST(CrcTest, GivesTheCatalogueValuesOfBothAlgorithms) {
  const CheckCase cases[] = {
      {1, "123456789", 0xCBF43926u},  // CRC-32/ISO-HDLC check value
      {0, "123456789", 0x31C3u},      // CRC-16/XMODEM check value
      {1, "", 0u},
      {0, "", 0u},
      {1, "a", 0xE8B7BE43u},
      {0, "A", 0x58E5u},
      {1, "The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  clsCRC crc;
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(std::string(c.input) + (c.algorithm ? " crc32" : " crc16"));
    crc.setAlgorithm(c.algorithm);
    EXPECT_EQ(static_cast<quint32>(crc.CalculateString(c.input)), c.expected);
    EXPECT_EQ(static_cast<quint32>(crc.CalculateBytes(QByteArray(c.input))), c.expected);
    EXPECT_EQ(static_cast<quint32>(crc.Value()), c.expected);
  }
}

TEST(CrcTest, ANewObjectComputesCrc32OfNothing) {
  clsCRC crc;
  EXPECT_EQ(crc.Algorithm(), -1);
  EXPECT_EQ(crc.Value(), 0);
  EXPECT_EQ(crc.AddBytes(QByteArray()), 0);
}

TEST(CrcTest, AlgorithmReadsBackAsZeroOrMinusOne) {
  clsCRC crc;
  for (const auto& [set, read] : {std::pair{1, -1}, {0, 0}, {7, -1}, {-3, -1}, {0, 0}}) {
    crc.setAlgorithm(set);
    EXPECT_EQ(crc.Algorithm(), read) << set;
  }
}

TEST(CrcTest, AddedPiecesGiveTheChecksumOfTheWholeText) {
  for (qint32 algorithm : {1, 0}) {
    clsCRC crc;
    crc.setAlgorithm(algorithm);
    crc.AddString("garbage");
    crc.Clear();
    crc.AddString("1234");
    const qint32 added = crc.AddString("56789");
    EXPECT_EQ(added, crc.Value());
    EXPECT_EQ(added, crc.CalculateString("123456789")) << algorithm;
  }
}

TEST(CrcTest, ChoosingAnAlgorithmClearsTheRegisters) {
  clsCRC crc;
  crc.AddString("123");
  crc.setAlgorithm(0);
  crc.AddString("123456789");
  crc.setAlgorithm(1);
  EXPECT_EQ(crc.Value(), 0);
  EXPECT_EQ(static_cast<quint32>(crc.AddString("123456789")), 0xCBF43926u);
}

TEST(CrcTest, TextIsAddedAsWindows1251Bytes) {
  clsCRC crc;
  // "Ж" is 0xC6 in Windows-1251; "€" is 0x88; a character the code page lacks becomes "?".
  EXPECT_EQ(crc.CalculateString(QStringLiteral("Ж€")), crc.CalculateBytes(QByteArray("\xC6\x88")));
  EXPECT_EQ(crc.CalculateString(QStringLiteral("漢")), crc.CalculateString("?"));
}

TEST(CrcTest, ValueLoadsTheRawRegister) {
  clsCRC crc;
  crc.setValue(0x12345678);
  EXPECT_EQ(static_cast<quint32>(crc.Value()), ~0x12345678u);
  // Loading the register of a running checksum continues it: the register after "1234" plus
  // "56789" is the checksum of the whole text.
  clsCRC part;
  part.AddString("1234");
  crc.setValue(~part.Value());
  EXPECT_EQ(static_cast<quint32>(crc.AddString("56789")), 0xCBF43926u);

  crc.setAlgorithm(0);
  crc.setValue(0x1234);
  EXPECT_EQ(crc.Value(), 0x1234);
  crc.setValue(0x71234);  // only the low 16 bits count
  EXPECT_EQ(crc.Value(), 0x1234);
}

TEST(CrcTest, HexTextHasUpperCaseDigitsWithoutLeadingZeros) {
  EXPECT_EQ(CrcHex(static_cast<qint32>(0xCBF43926u)), "CBF43926");
  EXPECT_EQ(CrcHex(0x0A1B2C3D), "A1B2C3D");
  EXPECT_EQ(CrcHex(0), "0");
  EXPECT_EQ(CrcHex(-1), "FFFFFFFF");
}

class CrcFileTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(CrcFileTest, AFileGivesTheChecksumOfAllItsBytes) {
  // More than one read block, with every byte value.
  QByteArray bytes;
  for (int i = 0; i < 3 * (1 << 20) + 17; ++i) bytes.append(static_cast<char>((i * 7) & 0xFF));
  const QString path = Write("model.SLDPRT", bytes);
  clsCRC crc;
  crc.AddString("earlier");
  const std::optional<qint32> value = crc.CalculateFile(path);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, clsCRC().CalculateBytes(bytes));
  EXPECT_EQ(clsCRC().CalculateFile(Write("digits", "123456789")), static_cast<qint32>(0xCBF43926u));
  // Either separator.
  QString backslashed = path;
  backslashed.replace('/', '\\');
  EXPECT_EQ(crc.CalculateFile(backslashed), value);
}

TEST_F(CrcFileTest, AnEmptyFileHasNoValueAndLeavesTheRegister) {
  clsCRC crc;
  const qint32 before = crc.AddString("12345");
  EXPECT_FALSE(crc.CalculateFile(Write("empty.ipt", {})).has_value());
  EXPECT_EQ(crc.Value(), before);
}

TEST_F(CrcFileTest, AMissingOrUnreadableFileThrows) {
  clsCRC crc;
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.sldprt"));
  for (const QString& path : {dir_.filePath("missing.sldprt"), dir_.filePath("folder.sldprt")}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_THROW(crc.CalculateFile(path), std::runtime_error);
  }
}

}  // namespace
