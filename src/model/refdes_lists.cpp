#include "model/refdes_lists.h"

#include <QHash>
#include <QSet>
#include <exception>

#include "model/refdes.h"
#include "platform/platform.h"
#include "shell/messages.h"
#include "shell/plain_box.h"
#include "shell/vb.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool IsEmptyRefDesList(const QStringList& list) { return list.isEmpty() || list[0].isEmpty(); }

QStringList ArrayRefDesFromClipboard(QString& grouped, bool showMessage,
                                     const QStringList& boardRefDes, QStringList* unreadable) {
  QString text;
  try {
    text = Platform().clipboard->Text();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ArrayRefDesFromClipboard"), e);
    return QStringList{QString()};
  }
  return ArrayRefDesFromText(text, grouped, showMessage, boardRefDes, unreadable);
}

QStringList RefDesOfComponents(const ComponentArray& top, const ComponentArray& bottom) {
  QStringList refDes;
  for (const ComponentArray* side : {&top, &bottom})
    for (const ComponentPtr& c : *side)
      if (c) refDes << c->RefDes;
  return refDes;
}

QStringList ArrayRefDesFromText(const QString& text, QString& grouped, bool showMessage,
                                const QStringList& boardRefDes, QStringList* unreadable) {
  QStringList list{QString()};
  QStringList dropped;
  auto add = [&list](const QString& refDes) {
    if (list.size() == 1 && list[0].isEmpty())
      list[0] = refDes;
    else
      list << refDes;
  };
  try {
    if (!text.isEmpty() && Like(text, QStringLiteral("*[A-Z]#*"))) {
      // Lines end in CR LF on Windows, in LF on Linux and in a lone CR on old Macs: each ends an
      // entry as a comma does (a range stops at its line's end).
      QString lines = text;
      lines.replace(QStringLiteral("\r\n"), QStringLiteral(","));
      lines.replace(QLatin1Char('\r'), QLatin1Char(','));
      lines.replace(QLatin1Char('\n'), QLatin1Char(','));
      // Boards carry designators with a hyphen that is no range (U5-1D, RET-DUMMY): such an
      // entry names the component when the board has one of that name, and the entries around
      // it are read all the same.
      QSet<QString> onBoard;
      for (const QString& r : boardRefDes) onBoard.insert(oRefDes().WithoutAsterics(r));
      auto drop = [&dropped](const QString& what) {
        if (!what.isEmpty()) dropped.push_back(what);
      };
      for (const clsRefDes::UnfoldedEntry& u : oRefDes().UnfoldEntries(lines)) {
        if (!u.error.isEmpty()) {
          if (!u.entry.isEmpty() && onBoard.contains(oRefDes().WithoutAsterics(u.entry)))
            add(u.entry);
          else
            drop(u.entry);
          continue;
        }
        for (const QString& piece : u.designators) {
          if (oRefDes().IsRefDes(piece))
            add(piece);
          else
            drop(piece);
        }
      }
    }
    if (unreadable) *unreadable << dropped;
    // The message about the list names what could not be read of it as well.
    const QString unread =
        dropped.isEmpty() ? QString() : kCrLf + kCrLf + UnreadEntriesText(dropped);
    const QString joined = list.join(QLatin1Char(','));
    if (joined.isEmpty()) {
      MsgExclamation(kNoClipboardRefDes + unread);
      return list;
    }
    grouped = oRefDes().SingleToGroup(joined, QStringLiteral("..."));
    if (showMessage)
      MsgInformation(QStringLiteral("Обнаружено БПО в буфере обмена — ") +
                     QString::number(list.size()) + kCrLf + kCrLf + grouped + unread);
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("ArrayRefDesFromClipboard"), e);
  }
  return list;
}

QString UnreadEntriesText(const QStringList& unreadable) {
  if (unreadable.isEmpty()) return QString();
  return QStringLiteral("Не прочитаны записи списка — ") + QString::number(unreadable.size()) +
         kCrLf + kCrLf + unreadable.join(QStringLiteral(", "));
}

void CompareRefDesWithClipboard(const ComponentArray& top, const ComponentArray& bottom) {
  QString grouped;
  QStringList board = RefDesOfComponents(top, bottom);
  QStringList unreadable;
  QStringList clip = ArrayRefDesFromClipboard(grouped, false, board, &unreadable);
  if (IsEmptyRefDesList(clip)) return;
  for (QString& b : board) {
    if (b.isEmpty()) continue;
    for (QString& e : clip) {
      if (e == b) {
        b.clear();
        e.clear();
        break;
      }
    }
  }
  auto surplus = [](const QStringList& entries) {
    QStringList kept;
    for (const QString& e : entries)
      if (!e.isEmpty()) kept << e;
    return oRefDes().SingleToGroup(kept.join(QLatin1Char(',')), QStringLiteral("..."));
  };
  const QString boardSurplus = surplus(board);
  const QString clipSurplus = surplus(clip);
  const QString boardHead = QStringLiteral("Лишние компоненты в PCB-файле:") + kCrLf + kCrLf;
  const QString clipHead = QStringLiteral("Лишние БПО в буфере обмена:") + kCrLf + kCrLf;
  QStringList parts;
  if (!boardSurplus.isEmpty()) parts << boardHead + boardSurplus;
  if (!clipSurplus.isEmpty()) parts << clipHead + clipSurplus;
  // An entry that could not be read may name a component of the board, or none: the lists are
  // not known to agree.
  if (!unreadable.isEmpty()) parts << UnreadEntriesText(unreadable);
  if (parts.isEmpty())
    MsgInformation(QStringLiteral("БПО в буфере обмена и в PCB-файле совпадают"));
  else
    MsgExclamation(parts.join(kCrLf + kCrLf));
}

RefDesMatches MatchRefDesToRows(const QStringList& rowTexts, const QStringList& list) {
  RefDesMatches m;
  m.entriesOfRow.resize(static_cast<size_t>(rowTexts.size()));
  m.used.assign(static_cast<size_t>(list.size()), false);
  // The entries by their text without asterisks, each text with its entries in list order: a
  // row looks up its own text once, however long the list.
  QHash<QString, std::vector<int>> entriesOf;
  entriesOf.reserve(list.size());
  for (int e = 0; e < list.size(); ++e) {
    // An entry that is no designator by the rules came from the list because the board has a
    // component of that name (U5-1D): it is matched as written.
    const QString bare = oRefDes().WithoutAsterics(list[e].trimmed());
    if (!bare.isEmpty()) entriesOf[bare].push_back(e);
  }
  for (int r = 0; r < rowTexts.size(); ++r) {
    const auto found = entriesOf.constFind(oRefDes().WithoutAsterics(rowTexts[r]));
    if (found == entriesOf.constEnd()) continue;
    for (int e : *found) {
      m.entriesOfRow[static_cast<size_t>(r)].push_back(e);
      m.used[static_cast<size_t>(e)] = true;
      ++m.matches;
    }
  }
  for (int e = 0; e < list.size(); ++e)
    if (!m.used[static_cast<size_t>(e)]) m.unmatched << list[e];
  return m;
}

QString UnmatchedRefDesMessage(const QStringList& unmatched) {
  return QStringLiteral("Не найдено БПО — ") + QString::number(unmatched.size()) + kCrLf + kCrLf +
         oRefDes().SingleToGroup(unmatched.join(QLatin1Char(',')), QStringLiteral("..."));
}

QString MarkingDoneMessage(bool check, bool notMounted, int matches, const QString& markedRows,
                           const QStringList& unreadable) {
  const QString grouped = oRefDes().SingleToGroup(markedRows, QStringLiteral("..."));
  QString head;
  if (notMounted)
    head = QStringLiteral("Не устанавливается компонентов — ");
  else
    head = (check ? QStringLiteral("Установлено") : QStringLiteral("Удалено")) +
           QStringLiteral(" меток у компонентов — ");
  QString text = head + QString::number(matches) + kCrLf + kCrLf + grouped;
  if (!unreadable.isEmpty()) text += kCrLf + kCrLf + UnreadEntriesText(unreadable);
  return text;
}

void ShowMarkingDone(const QString& text) {
  ShowBox(text, QStringLiteral("Velmora"), MsgStyle::OkOnly | MsgStyle::Information);
}

int GroupCheckedRefDes(const QStringList& checkedRefDes, QString& sStrRefDes) {
  sStrRefDes.clear();
  if (checkedRefDes.isEmpty()) return 0;
  QStringList sorted = checkedRefDes;
  oRefDes().SortByRefDes(sorted, 0, static_cast<int>(sorted.size()) - 1);
  sStrRefDes = oRefDes().SingleToGroup(sorted.join(QLatin1Char(',')), QStringLiteral("-"));
  return static_cast<int>(checkedRefDes.size());
}

QString MarkedWithModelsMessage(int top, int bottom) {
  return QStringLiteral("Отмечено компонентов:") + kCrLf +
         QStringLiteral("со слоя Top        —  ") + QString::number(top) + kCrLf +
         QStringLiteral("со слоя Bottom  —  ") + QString::number(bottom);
}
