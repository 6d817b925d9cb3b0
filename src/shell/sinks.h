#pragma once
// Small interfaces through which core routines reach a window. The forms implement them; tests
// pass recorders.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

// One status-bar panel or status label that a long operation writes its progress into.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void SetText(const QString& text) = 0;
  virtual QString Text() const = 0;
};

// A status label of a window: its caption (the text), weight and text colour, and the caption
// of the window it belongs to, by which that window is brought to the front.
class StatusLabel : public StatusSink {
 public:
  virtual void SetBold(bool bold) = 0;
  virtual bool Bold() const = 0;
  // 32-bit colour, red in the low byte; system colours are 0x80000000 plus their index.
  virtual void SetForeColor(int color) = 0;
  virtual int ForeColor() const = 0;
  virtual QString WindowCaption() const = 0;
  // The window that shows the label: the owner of a dialog its operation opens; none by default.
  virtual QObject* Window() const { return nullptr; }
};

// The system colour of window text, as a 32-bit colour value.
inline constexpr int kSystemWindowTextColor = static_cast<int>(0x80000008u);

// A check box the user presses like a button: its state and its index in its control array.
class CheckBoxSink {
 public:
  virtual ~CheckBoxSink() = default;
  virtual bool Checked() const = 0;
  virtual void SetChecked(bool checked) = 0;
  virtual int Index() const = 0;
};

// The main window's statistics list: the value (second column) of the row with that key.
class BoardStatisticsSink {
 public:
  virtual ~BoardStatisticsSink() = default;
  virtual void SetStat(const QString& rowKey, const QString& value) = 0;
  // The value the row shows now; empty when the row is unknown.
  virtual QString Stat(const QString& rowKey) const = 0;
};

// A progress bar: its maximum and its value.
class ProgressBarSink {
 public:
  virtual ~ProgressBarSink() = default;
  virtual void SetMaximum(int maximum) = 0;
  virtual int Maximum() const = 0;
  virtual void SetValue(int value) = 0;
  virtual int Value() const = 0;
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

class RecordingStatusLabel : public StatusLabel {
 public:
  void SetText(const QString& text) override {
    text_ = text;
    history.push_back(text);
  }
  QString Text() const override { return text_; }
  void SetBold(bool b) override { bold = b; }
  bool Bold() const override { return bold; }
  void SetForeColor(int c) override { color = c; }
  int ForeColor() const override { return color; }
  QString WindowCaption() const override { return windowCaption; }
  QList<QString> history;
  bool bold = false;
  int color = kSystemWindowTextColor;
  QString windowCaption;

 private:
  QString text_;
};

class RecordingCheckBox : public CheckBoxSink {
 public:
  explicit RecordingCheckBox(int index = 0, bool checked = false)
      : index_(index), checked_(checked) {}
  bool Checked() const override { return checked_; }
  void SetChecked(bool c) override { checked_ = c; }
  int Index() const override { return index_; }

 private:
  int index_;
  bool checked_;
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

class RecordingProgressBar : public ProgressBarSink {
 public:
  void SetMaximum(int m) override { maximum = m; }
  int Maximum() const override { return maximum; }
  void SetValue(int v) override { value = v; }
  int Value() const override { return value; }
  int maximum = 100;
  int value = 0;
};
