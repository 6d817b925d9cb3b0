#include "shell/text_codec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

TEST(TextCodecTest, ReadsValidUtf8AsUtf8AndOtherBytesAsWindows1251) {
  const DecodedText u = DecodeText(QStringLiteral("Плата ёЁ №").toUtf8());
  EXPECT_EQ(u.encoding, TextEncoding::Utf8);
  EXPECT_EQ(u.text, QStringLiteral("Плата ёЁ №"));
  // "Плата" in Windows-1251.
  const DecodedText w = DecodeText(QByteArray("\xCF\xEB\xE0\xF2\xE0 \xB8\xA8 \xB9"));
  EXPECT_EQ(w.encoding, TextEncoding::Windows1251);
  EXPECT_EQ(w.text, QStringLiteral("Плата ёЁ №"));
  EXPECT_EQ(DecodeText(QByteArray("plain ascii")).encoding, TextEncoding::Utf8);
}

TEST(TextCodecTest, RejectsMalformedUtf8) {
  EXPECT_FALSE(IsValidUtf8(QByteArray("\xC0\x80")));          // overlong
  EXPECT_FALSE(IsValidUtf8(QByteArray("\xED\xA0\x80")));      // surrogate
  EXPECT_FALSE(IsValidUtf8(QByteArray("ab\xD0")));            // cut off
  EXPECT_FALSE(IsValidUtf8(QByteArray("\xF4\x90\x80\x80")));  // beyond U+10FFFF
  EXPECT_TRUE(IsValidUtf8(QByteArray("\xF0\x9F\x98\x80")));
}

TEST(TextCodecTest, EveryWindows1251ByteSurvivesARoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  bool lossless = false;
  EXPECT_EQ(EncodeWindows1251(DecodeWindows1251(all), &lossless), all);
  EXPECT_TRUE(lossless);
}

TEST(TextCodecTest, AgreesWithTheSystemCodecWhereOneIsAvailable) {
  QStringDecoder system("windows-1251");
  if (!system.isValid())
    GTEST_SKIP() << "this Qt has no windows-1251 codec; the table stands alone";
  for (int b = 0x80; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const QByteArray one(1, static_cast<char>(b));
    QStringDecoder d("windows-1251");
    EXPECT_EQ(DecodeWindows1251(one), QString(d(one))) << "byte " << b;
  }
}

TEST(TextCodecTest, EncodesBackInTheEncodingItWasRead) {
  const QByteArray bom = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ж").toUtf8();
  const DecodedText d = DecodeText(bom);
  EXPECT_TRUE(d.hasBom);
  EXPECT_EQ(d.text, QStringLiteral("Ж"));
  EXPECT_EQ(EncodeText(d.text, d.encoding, d.hasBom), bom);
  const QByteArray cp("\xC6 1");
  const DecodedText w = DecodeText(cp);
  EXPECT_EQ(EncodeText(w.text, w.encoding, w.hasBom), cp);
  bool lossless = true;
  EXPECT_EQ(EncodeText(QStringLiteral("Ж€漢"), TextEncoding::Windows1251, false, &lossless),
            QByteArray("\xC6\x88?"));
  EXPECT_FALSE(lossless);
}

TEST(TextCodecTest, ReplacesAFileAtomicallyAndReadsItBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("board.txt"));
  EXPECT_FALSE(ReadTextFile(path).has_value());
  ASSERT_TRUE(ReplaceFileContent(path, QByteArray("\xCF\xE0\r\n")));
  auto d = ReadTextFile(path);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->text, QStringLiteral("Па\r\n"));
  EXPECT_EQ(d->encoding, TextEncoding::Windows1251);
  // A path in a missing folder fails and creates nothing.
  EXPECT_FALSE(ReplaceFileContent(dir.filePath(QStringLiteral("no/such.txt")), "x"));
}

TEST(TextCodecTest, JudgesBytesAfterLongPlainRunsAndAtEveryOffset) {
  // The plain-text runs are skipped in blocks: a non-ASCII byte must be found at any offset.
  for (int prefix = 0; prefix < 20; ++prefix) {
    const QByteArray plain(prefix, 'a');
    EXPECT_TRUE(IsValidUtf8(plain + QString::fromUtf8("Жук").toUtf8() + plain)) << prefix;
    EXPECT_FALSE(IsValidUtf8(plain + QByteArray("\xC6\xF3\xEA", 3) + plain)) << prefix;
    EXPECT_FALSE(IsValidUtf8(plain + QByteArray("\xD0", 1))) << prefix;
  }
}

TEST(TextCodecTest, ReportsARoundTripLosslessOnlyWhenEveryByteComesBack) {
  const QByteArray bom("\xEF\xBB\xBF");
  // Byte-order marks beyond the first are text and come back where they stood.
  for (const QByteArray& bytes :
       {bom + "x", bom + bom + "x", bom + bom + bom, bom + bom, "a" + bom + "b", bom + "\xC6"}) {
    const DecodedText d = DecodeText(bytes);
    bool lossless = false;
    EXPECT_EQ(EncodeText(d.text, d.encoding, d.hasBom, &lossless), bytes) << bytes.toHex().data();
    EXPECT_TRUE(lossless) << bytes.toHex().data();
  }
  // What an encoding cannot hold is reported, never passed off as a faithful copy.
  bool lossless = true;
  EncodeText(DecodeText(bom + bom + "x").text, TextEncoding::Windows1251, false, &lossless);
  EXPECT_FALSE(lossless);
  lossless = true;
  EncodeText(QString(QChar(0xD800)) + "x", TextEncoding::Utf8, false, &lossless);
  EXPECT_FALSE(lossless);
  lossless = false;
  EncodeText(QStringLiteral("😀 Ж"), TextEncoding::Utf8, false, &lossless);
  EXPECT_TRUE(lossless);
}
