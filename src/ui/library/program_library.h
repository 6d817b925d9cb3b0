#pragma once
// The program's model library: the shared library values with the library window behind them.
// The main window loads the window hidden, shows it modal and unloads it when it closes.

#include <QPointer>

#include "library/model_library.h"

class frmModels;

class ProgramModelLibrary : public ModelLibrary {
 public:
  ProgramModelLibrary();
  ~ProgramModelLibrary() override;

  void LoadWindow() override;
  void ShowModal() override;
  void UnloadWindow() override;
  void optMCAD_Click(int index) override;
  bool optMCAD(int index) const override;
  void cmdLibrUpdate_Click() override;
  ModelLibraryWindowSink* ModelsSink() override;
  void ClearModelTree() override;
  void FillingModels() override;
  void FollowElementNode(const QString& key) override;
  void ShowFoundRows(const FoundModelRows& rows) override;
  bool ModelListVisible() const override;
  int ModelListIndex() const override;
  void SelectModelRow(int row) override;
  void lstModelName_Click() override;
  clsCRC& Crc() override;
  IDrawingSurface* picComp(int index) override;
  QObject* Window() override;
  void ShowComponentPictures() override;
  void SetFindByEnabled(int criterion, bool enabled) override;
  void SetFindByCaption(const QString& text) override;

  // The window, loaded when it is not (referring to it loads it, hidden).
  frmModels& Form();
  // The window when it is loaded, else none.
  frmModels* Loaded() const;

 private:
  // The window may also be destroyed with the other windows of the program.
  QPointer<frmModels> form_;
};
