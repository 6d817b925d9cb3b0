#pragma once
// A watch on what a test leaves outside its temporary root: the entries of the file system's root
// folder, every file and folder below the root's own parent (with size and time of change), and
// every path the program asked the file remover to delete. The root lies alone in a parent made
// for it, so nothing else writes beside it; while the watch lives the working folder is a folder
// of that parent as well, so that a file written at a relative path shows up too.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "common/test_support.h"

class OutsideRootWatch {
 public:
  OutsideRootWatch() {
    root_ = parent_.filePath(QStringLiteral("root"));
    work_ = parent_.filePath(QStringLiteral("work"));
    QDir().mkpath(root_);
    QDir().mkpath(work_);
    savedWork_ = QDir::currentPath();
    QDir::setCurrent(work_);
    top_ = Top();
    below_ = Below();
    asked_ = Doubles().files->attempts.size();
  }
  ~OutsideRootWatch() { QDir::setCurrent(savedWork_); }
  OutsideRootWatch(const OutsideRootWatch&) = delete;
  OutsideRootWatch& operator=(const OutsideRootWatch&) = delete;

  // The temporary root: everything the program may touch lies below it.
  const QString& Root() const { return root_; }
  // Another temporary folder of the test that counts as part of the root.
  void Admit(const QString& folder) { admitted_ << QDir::cleanPath(folder); }
  QString Path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

  // What changed outside the root since the watch began, one line each ("created /x.sldprt",
  // "deleted ...", "changed ...", "asked to delete ..."); empty when nothing did.
  QStringList Changes() const {
    QStringList out;
    const QStringList top = Top();
    for (const QString& name : top)
      if (!top_.contains(name)) out << QStringLiteral("created /") + name;
    for (const QString& name : top_)
      if (!top.contains(name)) out << QStringLiteral("deleted /") + name;
    const QMap<QString, QString> below = Below();
    for (auto it = below.cbegin(); it != below.cend(); ++it) {
      if (!below_.contains(it.key()))
        out << QStringLiteral("created ") + it.key();
      else if (below_.value(it.key()) != it.value())
        out << QStringLiteral("changed ") + it.key();
    }
    for (auto it = below_.cbegin(); it != below_.cend(); ++it)
      if (!below.contains(it.key())) out << QStringLiteral("deleted ") + it.key();
    const QStringList& attempts = Doubles().files->attempts;
    for (qsizetype i = asked_; i < attempts.size(); ++i)
      if (!Inside(attempts[i])) out << QStringLiteral("asked to delete ") + attempts[i];
    return out;
  }

 private:
  static QStringList Top() {
    return QDir(QStringLiteral("/"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }
  // Every entry below the parent but outside the root, with its size and time of change.
  QMap<QString, QString> Below() const {
    QMap<QString, QString> out;
    QDirIterator it(parent_.path(),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (Inside(path)) continue;
      const QFileInfo info(path);
      out[path] = info.isDir() ? QStringLiteral("folder")
                               : QString::number(info.size()) + QLatin1Char(' ') +
                                     info.lastModified().toString(Qt::ISODateWithMs);
    }
    return out;
  }
  bool Inside(const QString& path) const {
    const QString clean = QDir::cleanPath(QDir(work_).absoluteFilePath(path));
    QStringList inside = admitted_;
    inside << root_;
    for (const QString& folder : inside)
      if (clean == folder || clean.startsWith(folder + QLatin1Char('/'))) return true;
    return false;
  }

  QTemporaryDir parent_;
  QString root_, work_, savedWork_;
  QStringList admitted_;
  QStringList top_;
  QMap<QString, QString> below_;
  qsizetype asked_ = 0;
};
