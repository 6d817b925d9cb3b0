#pragma once
// Reference designators (R15, C2, 2R5): validity, letters and numbers, the sort key, the natural
// order of a list, the folding of a list into ranges (R1...R5) and back, and the cutting of a
// grouped list into short rows.
//
// A valid designator has 0 to 4 digits, 1 or 2 capital Latin letters and 1 to 4 digits, and may
// be followed by "*" marks. Lists separate entries by ","; a range is a first designator, a
// delimiter and a last one. Ranges are read with "...", "-", "–" (en dash) or "—" (em dash).
// All comparisons are by character code.

#include <QString>
#include <QStringList>
#include <vector>

class clsRefDes {
 public:
  // Write-only property: keeps the designator in the object; nothing reads it back.
  void RefDes(const QString& newRefDes) { mRefDes = newRefDes; }

  // True for 0..4 digits, 1..2 capital letters and 1..4 digits, with any trailing "*".
  bool IsRefDes(const QString& sRefDes) const;

  // Sort key of one designator ("00000" and its part key) or of several joined by "-" (their
  // part keys in order). R15 gives 00000R0000000015, R1-R5 gives R0000000001R0000000005.
  QString RefDesForSort(const QString& sRefDes) const;

  // The first run of Latin letters when a digit follows some letter; "No" for a number; else
  // the text itself without its "*" marks.
  QString Char(const QString& sRefDes) const;

  // Type: the text before the final run of digits; number: that run ("0" when the text does not
  // end in a digit, and then the type is the text as given, "*" marks included).
  void RefDesTypeNumber(const QString& sRefDes, QString& sRefDesType, QString& sRefDesNumber) const;

  // The digits directly before the first letter of a designator that starts with a digit
  // (2 in 2R5); empty otherwise and for a text of one to three digits.
  QString NumLeft(const QString& sRefDes) const;

  // The digits directly after the last letter of a text that ends in a digit (5 in 2R5), and in
  // sRefDesLeft the text up to and including that letter. A text of one to three digits is
  // returned as it is. sRefDesLeft is left untouched unless a letter was found.
  QString NumRight(const QString& sRefDes, QString* sRefDesLeft = nullptr) const;

  // Sorted, comma-separated list with runs of three or more consecutive designators of one type
  // folded into "first<delimiter>last", entries joined by ", ". A text without "," is returned
  // as it is. On failure (a number beyond 32 bits) the error is shown and the input returned.
  QString SingleToGroup(const QString& sStringRefDes,
                        const QString& sRefDesDelim = QStringLiteral("...")) const;

  // Every designator of a list singly, joined by ",": ranges unfolded, blanks removed, CR LF
  // read as ",". A range may run downwards (R5-R1 gives R1..R5). A range whose two ends have
  // different letters, that lacks an end number or that is too long is an error: the error is
  // shown and the result is empty.
  QString GroupToSingle(const QString& sStringRefDes) const;

  // One entry of a list, unfolded on its own as GroupToSingle unfolds it.
  struct UnfoldedEntry {
    QString entry;            // as written, blanks removed
    QStringList designators;  // its designators singly; an entry that is no range gives itself
    QString error;            // why it cannot be unfolded (then no designators); else empty
  };
  // The entries of a list in order, each unfolded on its own, so that one entry that cannot be
  // unfolded (a hyphen in a designator such as U5-1D) leaves the others as they are. A bare first
  // number takes the letters of the last range unfolded before it. Nothing is shown.
  std::vector<UnfoldedEntry> UnfoldEntries(const QString& sStringRefDes) const;

  // The designator without its trailing "*" marks; sAsterics receives the marks.
  QString WithoutAsterics(const QString& sRefDes, QString* sAsterics = nullptr) const;
  // The trailing "*" marks.
  QString RefDesAsterics(const QString& sRefDes) const;

  // Sorts arrRefDes[l..h] in place by the natural sort key of the whole text (not stable).
  void SortByRefDes(QStringList& arrRefDes, int l, int h) const;

  // Cuts a list into rows of one range or at most two single designators, each entry followed
  // by "," except the last. A list without any entry gives one empty row.
  QStringList RefDesByRows(const QString& sStrRefDes, bool bSpaceAfterComma = true,
                           const QString& sRefDesDelim = QStringLiteral("...")) const;

  // True when the text up to the first ",", "-", "...", "–" or "—" is a valid designator.
  bool StartsWithRefDes(const QString& strRefDes) const;

 private:
  QString RefDesPartKey(const QString& sRefDes) const;
  QString mRefDes;
};

// The one shared instance, created on first use.
clsRefDes& oRefDes();
