#pragma once
// Where the write-backs find a component's records in an Altium file: its component records by
// source designator or through its designator text, its identifier, and every record it owns
// (pads, vias, tracks, arcs, texts, fills, regions, bodies: each names it in "COMPONENT="). One
// pass over the lines builds the index, so finding the records of many designators never scans the
// file once per designator.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "shell/text_codec.h"

class EditedTextFile;

// Line numbers already handled by a write-back. It starts with one slot holding 0, which marks the
// slot empty (line 0, the header, is never a record); a set beside the list makes the test of a
// number cheap.
struct HandledLines {
  QList<int> lines{0};
  QSet<int> present{0};
};
// Adds the line number unless present: it fills the empty first slot, else the list grows by one.
// False, and nothing changes, when it is present.
bool AddLineIndexOnce(HandledLines& handled, int line);

// The line as the reader sees it: runs of blanks made one, ends trimmed.
QString ADRecordText(QStringView line);

struct ADRecordIndex {
  // Component records (line numbers, file order) by the upper-case value of each
  // "SOURCEDESIGNATOR=" or "%UTF8%SOURCEDESIGNATOR=" item and of each "ID=" item enclosed by bars.
  QHash<QString, QList<int>> componentsByDesignator;
  QHash<QString, QList<int>> componentsById;
  // Designator texts ("|DESIGNATOR=T"): the owning component's identifier (as the reader takes
  // it: the last whole field "COMPONENT=", empty when missing) of each text record, by the
  // upper-case designator its "TEXT=" item holds, or, without a text there, its "WIDESTRING=" code
  // points.
  QHash<QString, QList<QString>> designatorTextOwners;
  // The identifier of a designator: from the first component record naming it that has an
  // "ID=" among its first five items, or the first designator text naming it that has an owner,
  // whichever comes first in the file. Keyed by the upper-case designator.
  QHash<QString, QString> firstIdOfDesignator;
  // Component records by the upper-case identifier of their first "ID=" among the first five
  // items (the one a move looks the designator up by), whether a bar follows it or not.
  QHash<QString, QList<int>> componentsByFirstId;
  // The records other than component records, by the identifier their component is as the
  // reader takes it (the value of the last whole field of key "COMPONENT=", exact case), file
  // order.
  QHash<QString, QList<int>> ownedByComponent;
};

// Indexes lines 1 to the last (line 0 is the header). Without the owned records only the
// component and designator text records are looked at.
ADRecordIndex IndexADRecords(const EditedTextFile& file, bool withOwned);

// The components a write-back addresses: by designator, or by the identifier of each one's own
// component record (the "ID=" a load gave the component, CompID), which namesakes do not share.
struct ADComponentSet {
  QStringList refDes;
  QStringList ids;
};

// The component records with the identifier (compared without regard to case), file order.
std::vector<int> ADComponentRecordsOfId(const ADRecordIndex& index, const QString& id);

// The component records of the set, each line once, in file order: those of the listed
// designators (compared without regard to case) through "SOURCEDESIGNATOR=" with exactly the
// designator and through the designator texts of the designator whose owner identifier names the
// record's "ID="; and those of the listed identifiers.
std::vector<int> FindADComponentRecords(const ADRecordIndex& index, const ADComponentSet& comps);
std::vector<int> FindADComponentRecords(const ADRecordIndex& index, const QStringList& refDes);

// An item whose key begins with "%UTF8%" holds its value in UTF-8 whatever the file's encoding:
// the value as text, from the item's text as the file was decoded; and the item's text for a
// value.
QString ADUtf8ItemValue(QStringView itemText, TextEncoding encoding);
QString ADUtf8ItemText(const QString& value, TextEncoding encoding);
