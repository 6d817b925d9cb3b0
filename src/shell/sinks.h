#pragma once
// Small interfaces through which core routines reach a window. The forms implement them; tests
// pass recorders.

#include <QList>
#include <QPair>
#include <QString>

// One status-bar panel or status label that a long operation writes its progress into.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void SetText(const QString& text) = 0;
  virtual QString Text() const = 0;
};

// The main window's statistics list: the value (second column) of the row with that key.
class BoardStatisticsSink {
 public:
  virtual ~BoardStatisticsSink() = default;
  virtual void SetStat(const QString& rowKey, const QString& value) = 0;
  // The value the row shows now; empty when the row is unknown.
  virtual QString Stat(const QString& rowKey) const = 0;
};

// Recorders for tests and for code that has no window.
class RecordingStatus : public StatusSink {
 public:
  void SetText(const QString& text) override {
    text_ = text;
    history.push_back(text);
  }
  QString Text() const override { return text_; }
  QList<QString> history;

 private:
  QString text_;
};

class RecordingStatistics : public BoardStatisticsSink {
 public:
  void SetStat(const QString& rowKey, const QString& value) override {
    writes.push_back({rowKey, value});
  }
  QString Stat(const QString& rowKey) const override {
    for (auto it = writes.crbegin(); it != writes.crend(); ++it)
      if (it->first == rowKey) return it->second;
    return QString();
  }
  QList<QPair<QString, QString>> writes;
};
