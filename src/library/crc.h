#pragma once
// Cyclic redundancy checks over bytes, text and whole files: CRC-32 (the CRC of zip and
// Ethernet: reflected polynomial 0xEDB88320, register preset to all ones, result inverted) or
// CRC-16/XMODEM (polynomial 0x1021, register preset to 0, most significant bit first). The
// library window names each cached preview bitmap after the CRC-32 of its model file.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class clsCRC {
 public:
  // A new object computes CRC-32: its table is built and both registers are cleared.
  clsCRC();

  // Adds the bytes to the register of the chosen algorithm; returns Value.
  qint32 AddBytes(const QByteArray& ByteArray);
  // Adds the text as Windows-1251 bytes (one byte a character, "?" for a character the code
  // page lacks); returns Value.
  qint32 AddString(const QString& Text);

  // 0 chooses CRC-16, any other value CRC-32. Setting builds the chosen table when it is not
  // built yet and clears both registers. Reads 0 for CRC-16, -1 for CRC-32.
  void setAlgorithm(qint32 New_Value);
  qint32 Algorithm() const { return crc32_ ? -1 : 0; }

  // Clear, then AddBytes.
  qint32 CalculateBytes(const QByteArray& ByteArray);
  // The checksum of a whole file, read in blocks. An empty file gives no value and leaves the
  // registers as they were; a missing or unreadable file throws std::runtime_error.
  std::optional<qint32> CalculateFile(const QString& Filename);
  // The checksum of the text alone (Clear, then AddString).
  qint32 CalculateString(const QString& Text);

  // The checksum of the bytes added since the last clearing: CRC-16 in 0..65535, CRC-32 with
  // all 32 bits of the register inverted (negative when its top bit is set).
  qint32 Value() const;
  // Loads the register of the chosen algorithm with the number as it is, without inversion.
  void setValue(qint32 New_Value);

  // CRC-16 register to 0, CRC-32 register to all ones, whatever the chosen algorithm.
  void Clear();

 private:
  void Add(const char* data, qsizetype size);

  bool crc32_ = true;
  quint32 register16_ = 0;  // only the low 16 bits matter
  quint32 register32_ = 0xFFFFFFFFu;
  std::array<quint32, 256> table16_{};
  std::array<quint32, 256> table32_{};
  bool table16Built_ = false;
  bool table32Built_ = false;
};

// A checksum as the preview cache writes it: hexadecimal, upper-case letters, no leading zeros
// (the 32-bit pattern, so a negative CRC-32 gives its eight digits).
QString CrcHex(qint32 value);
