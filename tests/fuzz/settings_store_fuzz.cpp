// The settings file: whatever its bytes, reading gives each key's last value, saving a value as
// it was read changes no value, a new value reads back as saved and touches no other key, and
// deleting a key takes only that key.
// Seeds: tests/fuzz/seeds/settings

#include <QMap>
#include <QPair>

#include "fuzz_support.h"
#include "platform/settings_file.h"
#include "platform/text_codec.h"

namespace {

using Values = QMap<QPair<QString, QString>, QString>;

// Each key's value as the store reads it: its last line counts.
Values Effective(const QByteArray& bytes) {
  Values v;
  for (const IniEntry& e : ReadIniEntries(bytes)) v[{e.section, e.key}] = e.value;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QByteArray bytes = FuzzBytes(data, size);
  const Values before = Effective(bytes);
  for (auto it = before.begin(); it != before.end(); ++it)
    FuzzCheck(ReadIniValue(bytes, it.key().first, it.key().second) == it.value(),
              "a key reads as its last line");

  // Saving what was read changes no value (the first keys only: a run stays short).
  int saved = 0;
  for (auto it = before.begin(); it != before.end() && saved < 4; ++it, ++saved) {
    const QByteArray again = WriteIniValue(bytes, it.key().first, it.key().second, it.value());
    FuzzCheck(Effective(again) == before, "saving a value as read changes no value");
  }

  // A new value (the input's tail, one line) reads back as saved; every other key keeps its value.
  QString value = QString::fromUtf8(bytes.right(40));
  value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QPair<QString, QString> targets[] = {
      {QStringLiteral("Settings"), QStringLiteral("LibriaryPath0")},
      {before.isEmpty() ? QStringLiteral("Other") : before.firstKey().first,
       before.isEmpty() ? QStringLiteral("Key") : before.firstKey().second}};
  for (const auto& [section, key] : targets) {
    const QByteArray written = WriteIniValue(bytes, section, key, value);
    Values expected = before;
    expected[{section, key}] = value;
    const Values after = Effective(written);
    FuzzCheck(after.value({section, key}) == value, "a saved value reads back");
    // The other keys keep their values, except in a file read as Windows-1251 only for bytes of
    // the line saved: that line's bytes go, and the other lines keep theirs, now read as UTF-8.
    if (after != expected)
      FuzzCheck(!IsValidUtf8(bytes) && IsValidUtf8(written) &&
                    RemoveIniKey(written, section, key) == RemoveIniKey(bytes, section, key),
                "nothing else changes but the reading of a file UTF-8 around the line saved");
    const QByteArray removed = RemoveIniKey(written, section, key);
    expected = after;
    expected.remove({section, key});
    // The same when the key's lines held the only bytes that were not UTF-8.
    if (IsValidUtf8(written) || !IsValidUtf8(removed))
      FuzzCheck(Effective(removed) == expected, "deleting a key takes only that key");
  }
  return 0;
}
