#pragma once
// Another program's reader of the IDF files the export writes: KiCad's idf2vrml reads a board
// file with the library file beside it and writes its VRML model next to them (outlines of no
// height left out: it cannot draw them, and the tests' small boards have some). Where it is not
// installed the check says so and passes.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <iostream>

inline void ExpectKiCadReadsIdf(const QString& boardFile) {
  const QString idf2vrml = QStandardPaths::findExecutable(QStringLiteral("idf2vrml"));
  if (idf2vrml.isEmpty()) {
    std::cout << "idf2vrml (KiCad) is not installed: " << boardFile.toStdString()
              << " is not read by it\n";
    return;
  }
  const QFileInfo board(boardFile);
  QProcess kicad;
  kicad.setWorkingDirectory(board.absolutePath());
  kicad.setProcessChannelMode(QProcess::MergedChannels);
  kicad.start(idf2vrml, {QStringLiteral("-f"), board.absoluteFilePath(), QStringLiteral("-s"),
                         QStringLiteral("1"), QStringLiteral("-z")});
  ASSERT_TRUE(kicad.waitForFinished(120000)) << boardFile.toStdString();
  const QString said = QString::fromLocal8Bit(kicad.readAll());
  EXPECT_EQ(kicad.exitCode(), 0) << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
               said.contains(QStringLiteral("fail"), Qt::CaseInsensitive))
      << said.toStdString();
  EXPECT_GT(QFileInfo(board.absolutePath() + "/" + board.completeBaseName() + ".wrl").size(), 0)
      << said.toStdString();
}

// The same for a pair of any of the export's extensions: KiCad's reader takes a board file with
// its library file beside it under the standard extensions (.emn, .emp), so a pair of others is
// read as copies so named.
inline void ExpectKiCadReadsIdfPair(const QString& boardFile, const QString& libraryFile) {
  if (QFileInfo(boardFile).suffix() == QLatin1String("emn") &&
      QFileInfo(libraryFile).suffix() == QLatin1String("emp")) {
    ExpectKiCadReadsIdf(boardFile);
    return;
  }
  QTemporaryDir copies;
  const QString base = copies.filePath(QFileInfo(boardFile).completeBaseName());
  ASSERT_TRUE(QFile::copy(boardFile, base + QStringLiteral(".emn"))) << boardFile.toStdString();
  ASSERT_TRUE(QFile::copy(libraryFile, base + QStringLiteral(".emp"))) << libraryFile.toStdString();
  ExpectKiCadReadsIdf(base + QStringLiteral(".emn"));
}
