#pragma once
// What the settings dialog's Apply refreshes in the windows that show the settings: the main
// window (board pictures, component list, model search labels, found models, model tree) and the
// model library window. The windows implement it; every member does nothing by default, so a
// program without those windows passes NoSettingsViews().

#include <QString>
#include <QStringList>

// The font of the board pictures' texts and designators.
struct BoardFont {
  int color = 65535;  // red + 256 × green + 65536 × blue
  float size = 8;     // points
  QString name = QStringLiteral("Tahoma");
  bool bold = false;
  bool italic = false;
};

class SettingsViews {
 public:
  virtual ~SettingsViews() = default;

  // Main window.
  // Redraws the board (frmMain.DrawPCB with no extra offsets).
  virtual void DrawPCB() {}
  // Background of both board pictures.
  virtual void SetPictureBackColor(int /*color*/) {}
  // Text colour and font of both board pictures.
  virtual void SetPictureFont(const BoardFont& /*font*/) {}
  // Header of the component-list column with that key ("modelID", "naim").
  virtual void SetCompsColumnHeader(const QString& /*key*/, const QString& /*text*/) {}
  // The main window's label of search criterion 0..3 (lblFildBy): enabled state, and the tool
  // tip of criterion 0 (the model-name attribute).
  virtual void SetMainFindByEnabled(int /*criterion*/, bool /*enabled*/) {}
  virtual void SetMainFindByToolTip(const QString& /*text*/) {}
  // Looks up every listed component's model file again with the current search settings.
  virtual void UpdateFoundModels() {}
  // Refills the model tree, keeping expanded nodes and the selection.
  virtual void FillingModels() {}

  // Model library window.
  // Scans the library folders again (frmModels.cmdLibrUpdate_Click).
  virtual void LibraryUpdate() {}
  // The library window's label of search criterion 0..3: enabled state, and the caption of
  // criterion 0.
  virtual void SetLibraryFindByEnabled(int /*criterion*/, bool /*enabled*/) {}
  virtual void SetLibraryFindByCaption(const QString& /*text*/) {}
};

// The views of a program without a main window: nothing to refresh.
SettingsViews& NoSettingsViews();

// Records every refresh as one line ("DrawPCB", "SetPictureBackColor 255", ...), in call order.
class RecordingSettingsViews : public SettingsViews {
 public:
  void DrawPCB() override { calls << QStringLiteral("DrawPCB"); }
  void SetPictureBackColor(int color) override {
    calls << QStringLiteral("SetPictureBackColor %1").arg(color);
  }
  void SetPictureFont(const BoardFont& f) override {
    calls << QStringLiteral("SetPictureFont %1 %2 %3 %4 %5")
                 .arg(f.color)
                 .arg(double(f.size))
                 .arg(f.name)
                 .arg(int(f.bold))
                 .arg(int(f.italic));
  }
  void SetCompsColumnHeader(const QString& key, const QString& text) override {
    calls << QStringLiteral("SetCompsColumnHeader %1 %2").arg(key, text);
  }
  void SetMainFindByEnabled(int criterion, bool enabled) override {
    calls << QStringLiteral("SetMainFindByEnabled %1 %2").arg(criterion).arg(int(enabled));
  }
  void SetMainFindByToolTip(const QString& text) override {
    calls << QStringLiteral("SetMainFindByToolTip ") + text;
  }
  void UpdateFoundModels() override { calls << QStringLiteral("UpdateFoundModels"); }
  void FillingModels() override { calls << QStringLiteral("FillingModels"); }
  void LibraryUpdate() override { calls << QStringLiteral("LibraryUpdate"); }
  void SetLibraryFindByEnabled(int criterion, bool enabled) override {
    calls << QStringLiteral("SetLibraryFindByEnabled %1 %2").arg(criterion).arg(int(enabled));
  }
  void SetLibraryFindByCaption(const QString& text) override {
    calls << QStringLiteral("SetLibraryFindByCaption ") + text;
  }
  QStringList calls;
};
