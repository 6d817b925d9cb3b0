#pragma once
// Heights and text attributes of components written back into the Altium file the board was
// loaded from. The writers find the component records of a list of designators, set one field in
// each and rewrite the file in place: unchanged lines keep their bytes and line ends, the file
// its encoding, and the new content replaces the old atomically. Then the file is read again and
// the records carrying the new field are counted.
//
// When the file cannot be read or written, or its encoding has no byte for a character of the
// value, the file stays as it was, the user is told which file, and the writer returns 0. So it is
// with a value or a field name holding "|", CR or LF (written into a record it would add fields
// or whole records to the file; a model name taken from a file name may hold them), and with a
// field name holding "=" (its item would never be found again, and each write would add one).
//
// A record that also holds the field as a "%UTF8%" item (where Altium keeps a text its code page
// cannot hold, and reads it from first) gets the value there too, in UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "ecad/altium/ad_record_index.h"

// Field replacement in a record line: from the second item on (the first is what precedes the
// first bar), the first item whose text up to and including its first "=" equals the key exactly
// (case-sensitive) becomes the new item; with none, "|" and the new item are appended.
QString SetRecordField(const QString& line, const QString& key, const QString& newItem);
// The same with the item key + value; a line whose item already is key + value comes back as it
// is.
QString SetRecordFieldIfChanged(const QString& line, const QString& key, const QString& value);

// A length in mm (either decimal sign) as the file's mil text: times 39.37007874015748, rounded
// to 4 decimals (halves to even), "." as decimal sign, "mil" appended. 1.5 gives "59.0551mil".
QString MmToMilText(const QString& lengthMm);

// Writes a length into the field (empty: "HEIGHT"; else the name upper-cased) of every component
// record of the set (or of the listed designators) in the file of the Altium slot (0 or 1).
// Returns the number of records written; 0 when none was found or the file was not changed.
int ModifyADHeight(const QString& lengthMm, const ADComponentSet& comps, int slot,
                   const QString& fieldName = QString());
int ModifyADHeight(const QString& lengthMm, const QStringList& refDes, int slot,
                   const QString& fieldName = QString());
// Writes a text attribute (field: the name upper-cased) likewise; a record that already holds the
// value counts as written.
int ModifyADAttribute(const QString& name, const QString& value, const ADComponentSet& comps,
                      int slot);
int ModifyADAttribute(const QString& name, const QString& value, const QStringList& refDes,
                      int slot);
// The number of distinct component records of the set (or of the listed designators) whose line
// holds "|", the key and the value (without regard to case), read anew from the file of the slot.
int CountADComponentsWithField(const QString& value, const ADComponentSet& comps,
                               const QString& key, int slot);
int CountADComponentsWithField(const QString& value, const QStringList& refDes, const QString& key,
                               int slot);

// The check after a write of `written` records: the records carrying the field are counted anew.
// 0 when none does; otherwise `written`, after the first message when fewer carry it and the
// second when more do.
int VerifyADField(const QString& value, const ADComponentSet& comps, const QString& key, int slot,
                  int written, const QString& fewerMessage, const QString& moreMessage);

// The content of the Altium file of a slot as it was before a pair of writes, put back when the
// second write fails, so that no file keeps a new height with the old total height.
class ADFileUndo {
 public:
  explicit ADFileUndo(int slot);
  // Puts the content back; false (and the user told which file) when it cannot be written.
  bool Restore() const;

 private:
  QString path_;
  std::optional<QByteArray> bytes_;
};

// The path of the Altium file of a slot; throws for a slot other than 0 and 1.
QString ADSlotPath(int slot);

class EditedTextFile;
// Reads the Altium file at the path; false, and the user told which file, when it cannot be read.
bool ReadADEditedFile(const QString& path, EditedTextFile& file);
// The same for the file of a slot.
bool ReadSlotFile(int slot, EditedTextFile& file);
// The header test (IsADAsciiFile, which shows its own refusal) on the file's first line: only a
// PCB ASCII file is rewritten as one.
bool HasADHeader(const EditedTextFile& file);
// Writes the file's changed lines back; false, and the user told which file, when the file
// stays as it was.
bool WriteBack(const EditedTextFile& file);

// The messages when a file stays unchanged (each names the file; a file not written also the
// reason, when there is one).
QString ADFileNotReadMessage(const QString& path);
QString ADFileNotWrittenMessage(const QString& path, const QString& reason);
QString ADFileNotEncodableMessage(const QString& path);
// The refusals of a value and of a field name that would change the file's structure; CR and LF
// are shown as <CR> and <LF>.
QString ADValueRefusedMessage(const QString& path, const QString& value);
QString ADNameRefusedMessage(const QString& path, const QString& name);
