#pragma once
// Lists of reference designators at work: the list read from the clipboard, its comparison with
// the board's components, its matching against the component list, and the grouped list of the
// checked components of one side. The windows act on the results; nothing here needs a window.

#include <QString>
#include <QStringList>
#include <vector>

#include "model/component_pcb.h"

// The designators of the clipboard's text, in clipboard order with repeats: used only when the
// text holds a capital Latin letter followed by a digit; line breaks (CR LF, LF or a lone CR)
// read as commas, each entry expanded on its own, pieces that are no designator dropped. An
// entry that cannot be expanded (U5-1D, RET-DUMMY) is taken as written when `boardRefDes` (the
// board's designators, "*" marks ignored) holds it, else dropped without a word. Nothing found:
// one empty element, after the message "БПО в буфере обмена не обнаружены". Otherwise `grouped`
// receives the list grouped with "...", shown with its count when `showMessage` is set. What was
// dropped (each entry that could not be unfolded, "R1-", "R1-R99999999999", and each piece that
// is no designator, as written, in list order) is named in either message (UnreadEntriesText),
// and handed to the caller in `unreadable` when given, for the caller to name after its own work.
// Errors are reported as "ArrayRefDesFromClipboard" and the list built so far is returned.
QStringList ArrayRefDesFromClipboard(QString& grouped, bool showMessage,
                                     const QStringList& boardRefDes,
                                     QStringList* unreadable = nullptr);
// The same on the given text in place of the clipboard's.
QStringList ArrayRefDesFromText(const QString& text, QString& grouped, bool showMessage,
                                const QStringList& boardRefDes, QStringList* unreadable = nullptr);

// The designators of the components of both sides, top side first, in array order.
QStringList RefDesOfComponents(const ComponentArray& top, const ComponentArray& bottom);

// True for the result of ArrayRefDesFromClipboard that holds nothing.
bool IsEmptyRefDesList(const QStringList& list);

// Pairs the board's designators (top side first) with the clipboard's, each entry at most once,
// texts compared exactly, and shows the surplus of either side, or that both agree. Entries of
// the clipboard that could not be read are named after the surplus; the two never agree then.
void CompareRefDesWithClipboard(const ComponentArray& top, const ComponentArray& bottom);

// The matching of a list against the component rows: for every row (by its designator text) the
// list entries that name it, asterisks ignored on both sides (an entry that is no designator by
// the rules, which the list holds because the board has it, is compared as written). An entry
// may match several rows; `used` tells which entries matched any row.
struct RefDesMatches {
  std::vector<std::vector<int>> entriesOfRow;  // per row, the indexes of the matching entries
  std::vector<bool> used;                      // per entry
  int matches = 0;                             // row-entry pairs
  QStringList unmatched;                       // entries that matched no row, in list order
};
RefDesMatches MatchRefDesToRows(const QStringList& rowTexts, const QStringList& list);

// The entries of a list that could not be read, for the message of whoever read the list:
// "Не прочитаны записи списка — " and their number, a blank line and the entries as written,
// joined by ", ". An empty text when every entry was read.
QString UnreadEntriesText(const QStringList& unreadable);

// The closing texts of a marking by the list.
QString UnmatchedRefDesMessage(const QStringList& unmatched);
// The entries of the list that could not be read are named after the marked rows, so that the
// components they meant are not left in the wrong state unnoticed.
QString MarkingDoneMessage(bool check, bool notMounted, int matches, const QString& markedRows,
                           const QStringList& unreadable = {});
// Shows the closing box: the information icon, titled with the product name alone.
void ShowMarkingDone(const QString& text);

// The count of checked component designators and their list sorted in natural order and grouped
// with "-" (R1, R2, R3 become R1-R3); no designator: 0 and an empty list.
int GroupCheckedRefDes(const QStringList& checkedRefDes, QString& sStrRefDes);

// The counts message of the marking by 3D models.
QString MarkedWithModelsMessage(int top, int bottom);

inline const QString kNoClipboardRefDes = QStringLiteral("БПО в буфере обмена не обнаружены");
