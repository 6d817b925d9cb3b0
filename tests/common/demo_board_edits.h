#pragma once
// Edited copies of the demo board for the comparison tests: components moved, turned, retyped,
// removed, doubled or renamed by rewriting the lines of the Altium text.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

#ifdef VELMORA_EXAMPLES
inline QString DemoBoardPath() { return QStringLiteral(VELMORA_EXAMPLES "/demo_board.PcbDoc"); }
#endif

inline QString ReadWholeText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

inline bool WriteWholeText(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(text.toUtf8()) >= 0;
}

namespace demo_edits {

// True for the component record of that id and for every record that belongs to it.
inline bool BelongsTo(const QString& line, int id) {
  return line.contains(QStringLiteral("RECORD=Component|ID=%1|").arg(id)) ||
         line.contains(QStringLiteral("|COMPONENT=%1|").arg(id));
}

inline QString EditLines(const QString& text, int id,
                         const std::function<QString(const QString&)>& edit) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (BelongsTo(line, id)) line = edit(line);
  return lines.join(QLatin1Char('\n'));
}

// Adds d mil to every coordinate of the given axis ("X" or "Y") written in whole mil.
inline QString ShiftAxis(const QString& line, const QString& axis, int dMil) {
  static const QStringList kFields = {QStringLiteral("%1"), QStringLiteral("V%1\\d+"),
                                      QStringLiteral("%11"), QStringLiteral("%12"),
                                      QStringLiteral("LOCATION\\.%1")};
  QString out = line;
  for (const QString& f : kFields) {
    const QRegularExpression re(QStringLiteral("\\|(") + f.arg(axis) +
                                QStringLiteral(")=(-?\\d+)mil"));
    QString rebuilt;
    int last = 0;
    for (auto it = re.globalMatch(out); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      rebuilt += out.mid(last, m.capturedStart() - last);
      rebuilt += QStringLiteral("|%1=%2mil").arg(m.captured(1)).arg(m.captured(2).toInt() + dMil);
      last = m.capturedEnd();
    }
    rebuilt += out.mid(last);
    out = rebuilt;
  }
  return out;
}

}  // namespace demo_edits

// Moves a component with its body, pads, texts and tracks.
inline QString MoveComponent(const QString& text, int id, int dxMil, int dyMil) {
  return demo_edits::EditLines(text, id, [&](const QString& line) {
    return demo_edits::ShiftAxis(demo_edits::ShiftAxis(line, QStringLiteral("X"), dxMil),
                                 QStringLiteral("Y"), dyMil);
  });
}

// Replaces the value of a field of the component record.
inline QString SetComponentField(const QString& text, int id, const QString& field,
                                 const QString& value) {
  return demo_edits::EditLines(text, id, [&](const QString& line) {
    if (!line.contains(QStringLiteral("RECORD=Component|"))) return line;
    QString out = line;
    out.replace(QRegularExpression(QStringLiteral("\\|") + field + QStringLiteral("=[^|]*")),
                QStringLiteral("|") + field + QStringLiteral("=") + value);
    return out;
  });
}

// Gives the component's designator text another spelling.
inline QString RenameDesignator(const QString& text, int id, const QString& newName) {
  return demo_edits::EditLines(text, id, [&](const QString& line) {
    if (!line.contains(QStringLiteral("DESIGNATOR=TRUE"))) return line;
    QString out = line;
    out.replace(QRegularExpression(QStringLiteral("\\|TEXT=[^|]*")),
                QStringLiteral("|TEXT=") + newName);
    return out;
  });
}

inline QString RemoveComponent(const QString& text, int id) {
  QStringList kept;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (!demo_edits::BelongsTo(line, id)) kept << line;
  return kept.join(QLatin1Char('\n'));
}

// Appends a copy of the component under a new id, moved by the given distance.
inline QString DoubleComponent(const QString& text, int id, int newId, int dxMil) {
  QStringList copy;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!demo_edits::BelongsTo(line, id)) continue;
    QString c = demo_edits::ShiftAxis(line, QStringLiteral("X"), dxMil);
    c.replace(QStringLiteral("RECORD=Component|ID=%1|").arg(id),
              QStringLiteral("RECORD=Component|ID=%1|").arg(newId));
    c.replace(QStringLiteral("|COMPONENT=%1|").arg(id),
              QStringLiteral("|COMPONENT=%1|").arg(newId));
    copy << c;
  }
  QString out = text;
  if (!out.endsWith(QLatin1Char('\n'))) out += QLatin1Char('\n');
  return out + copy.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
