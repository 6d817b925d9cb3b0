#pragma once
// The model library in memory: the table of model files found in the library folders, the file
// masks and extensions of the library's MCAD system, and the folders of the current MCAD
// document. The library window rescans the table; the model search, the library list and the
// MCAD links read it.

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "library/crc.h"
#include "platform/drawing_surface.h"

class ModelLibraryWindowSink;

// One model file of the library. Columns:
//   0 model name (file name without extension and version), 1 file name without version,
//   2 version number ("" for a plain file), 3 file name as found, 4 folder "/" column 1,
//   5 folder "/" column 3 (the newest version), 6 folder; a row is in use when 6 is not empty.
using ModelLibraryRow = std::array<QString, 7>;

// The rows in order, with two lookups kept beside them: rows by model name and rows by folder
// and file name, both without regard to case. The lookups follow every change made through
// this class.
class ModelLibraryTable {
 public:
  int size() const { return static_cast<int>(rows_.size()); }
  bool empty() const { return rows_.empty(); }
  const ModelLibraryRow& operator[](int row) const { return rows_[static_cast<size_t>(row)]; }
  const std::vector<ModelLibraryRow>& rows() const { return rows_; }

  void clear();
  void append(const ModelLibraryRow& row);
  // Replaces one cell or a whole row.
  void set(int row, int column, const QString& value);
  void setRow(int row, const ModelLibraryRow& value);
  // The rows for reordering (the library window sorts them); the lookups are rebuilt after.
  std::vector<ModelLibraryRow>& edit();

  // Rows whose column 0 equals the name without regard to case, in table order.
  const std::vector<int>& RowsNamed(const QString& modelName) const;
  // The first row whose column 6 equals the folder and column 1 the file name, both without
  // regard to case; -1 when there is none.
  int FindFile(const QString& folder, const QString& fileName) const;

 private:
  void Index(int row) const;
  void Unindex(int row) const;
  void EnsureIndexed() const;

  std::vector<ModelLibraryRow> rows_;
  mutable bool indexed_ = false;
  mutable QHash<QString, std::vector<int>> byName_;
  mutable QHash<QString, int> byFile_;
};

// The four rows of a model search as a window shows them, row i for criterion i (0 model name,
// 1 type, 2 graphic name, 3 part number): the criterion's label lblFildBy(i), the value label
// lblFound(i) (caption and tool tip alike) and the window's "+" label between type and graphic
// name.
struct FoundModelRows {
  std::array<bool, 4> findByEnabled{};  // lblFildBy(i)
  std::array<QString, 4> captions;      // lblFound(i)
  std::array<bool, 4> foundEnabled{};   // lblFound(i)
  std::array<bool, 4> bold{};           // both labels of row i
  bool plusVisible = false;             // lblPlus
  bool operator==(const FoundModelRows&) const = default;
};

// The main window as the library window reaches it: its MCAD menus and tool tips, its element
// tree, its model-name write-back and found-model refresh, its pattern items. The main window
// installs itself as the library's host while it lives.
class ModelLibraryHost {
 public:
  virtual ~ModelLibraryHost() = default;
  // mnuEditMCAD(index): enabled state and caption ("&SolidWorks").
  virtual void SetMcadItemEnabled(int index, bool enabled) = 0;
  virtual QString McadItemCaption(int index) const = 0;
  // mnuMcadToEcad's caption, and the tool tips of the toolbar buttons "tomcad" and "toecad".
  virtual void SetMcadToEcadCaption(const QString& caption) = 0;
  virtual void SetTransferToolTips(const QString& toMcad, const QString& toEcad) = 0;
  // frmMain.UpdateFoundModels and frmMain.UpdateComponentModelName.
  virtual void UpdateFoundModels() = 0;
  virtual void UpdateComponentModelName(const QString& modelName, int slot) = 0;
  // The Altium file slot the board was loaded from.
  virtual int AltiumSlot() const = 0;
  // tvPCB: selects the node of that key, brings it into view and runs the node click on it;
  // false when the tree has no such node.
  virtual bool ClickElementNode(const QString& key) = 0;
  // tvPCB: the node of that key and its parent bold or not; nothing when there is none.
  virtual void SetElementNodeBold(const QString& key, bool bold) = 0;
  // The pattern items of the board view: 0 assembly pattern, 1 silk pattern, 2 outline,
  // 3 bounding rectangles.
  virtual void RunPatternItem(int item) = 0;
};

// The component model library as the other windows see it: its window (loaded hidden by the main
// window, shown modal, unloaded when the main window closes), its MCAD choice and rescan, and the
// values it shares: the table of model files, the file masks of the library's MCAD system and the
// folders of the current MCAD document. The program installs the real library; until then, and
// in tests that install nothing, the default does nothing but keep the shared values.
class ModelLibrary {
 public:
  virtual ~ModelLibrary() = default;

  // The library window: loaded without being shown, shown modal (centred on the screen by the
  // caller), unloaded and released.
  virtual void LoadWindow() {}
  virtual void ShowModal() {}
  virtual void UnloadWindow() {}
  // Makes MCAD system `index` (0 Autodesk Inventor, 1 CATIA, 2 SolidWorks) the library's system:
  // McadSelected follows the choice, McadIndex and "LastMCAD" store it, the library is rescanned.
  virtual void optMCAD_Click(int index);
  // True when the window's option of that system is set.
  virtual bool optMCAD(int index) const;
  // Rescans the library folders for the library's MCAD system.
  virtual void cmdLibrUpdate_Click() {}
  // The window's part of the model-name write-back (its tree marks and previews); none while
  // there is no window.
  virtual ModelLibraryWindowSink* ModelsSink() { return nullptr; }

  // The main window while it lives (it installs and removes itself); none otherwise.
  ModelLibraryHost* Host = nullptr;

  // The library's MCAD system, one flag per system.
  std::array<bool, 3> McadSelected{};
  // Told of every choice of the MCAD system (the main window shows it in its menus).
  std::function<void(int index)> McadChosen;

  // The model files of the library folders (the library's table "ModelLibrary").
  ModelLibraryTable Models;
  // File masks ("*.sldasm") and extensions (".sldasm") of the library's MCAD system; empty while
  // no system is set.
  QString ModelAsmMask, ModelPartMask, ModelDrawMask;
  QString ModelAsmExt, ModelPartExt, ModelDrawExt;
  // The ComponentsPCB folder of the current MCAD document (empty until an export step made or
  // found it; emptied by the board load) and the folder of that document.
  QString ComponentsPcbFolder;
  QString McadOutputFolder;

  // The window's component tree of models as the main window's element tree drives it: emptied,
  // then refilled from the board's components; and the caption of the window's layer label
  // ("&&" shows one "&").
  virtual void ClearModelTree() {}
  virtual void FillingModels() {}
  // The window's component tree on the component or type that stands for the main window's
  // element node of that key, as the main window shows that node; nothing chosen there when no
  // node of the tree stands for it. Runs none of the tree's own click.
  virtual void FollowElementNode(const QString& /*key*/) {}
  QString lblLayer;

  // The window's rows of the model search of the component the main window shows, and its
  // lblPlus.
  virtual void ShowFoundRows(const FoundModelRows& rows) { FoundRows = rows; }
  FoundModelRows FoundRows;
  // The window's model list lstModelName, one row per row of Models: whether it is shown, its
  // selected row (-1 none), selecting a row (a changed selection runs the list's click handler)
  // and the click handler, which shows the selected library entry and its previews.
  virtual bool ModelListVisible() const { return false; }
  virtual int ModelListIndex() const { return -1; }
  virtual void SelectModelRow(int /*row*/) {}
  virtual void lstModelName_Click() {}
  // True while the main window's node click drives the model list: the list's previews go into
  // the window's component pictures instead of its library pictures.
  bool PreviewFromTree = false;
  // The window's checksum object (CRC-32) that names the cached SolidWorks previews.
  virtual clsCRC& Crc() { return crc_; }

  // The window's two component previews (0 the top side, 1 the bottom one) and the window whose
  // redraw is frozen while one is drawn; none while there is no window.
  virtual IDrawingSurface* picComp(int /*index*/) { return nullptr; }
  virtual QObject* Window() { return nullptr; }
  // After a drawing into the two previews: the window shows the one whose surface is visible,
  // as drawn.
  virtual void ShowComponentPictures() {}

  // The window's labels of the search criteria (lblFildBy) as the settings' Apply leaves them:
  // criterion 0..3 enabled or not, and the caption of criterion 0 (the model-name attribute).
  // Only a loaded window changes; a window loaded later reads the settings when it activates.
  virtual void SetFindByEnabled(int /*criterion*/, bool /*enabled*/) {}
  virtual void SetFindByCaption(const QString& /*text*/) {}

  // Sets the six masks and extensions for an MCAD index ("0" Autodesk Inventor, "1" CATIA,
  // "2" SolidWorks); any other index empties them.
  void SetMcadMasks(const QString& mcadIndex);
  // The shared values back to their start: no table rows, no masks, no folders, no system.
  void ResetValues();

 private:
  clsCRC crc_;
};

// The one model library of the program.
ModelLibrary& Library();
// Replaces it (the program at start-up, tests with a recorder); nullptr puts the default back.
void InstallModelLibrary(std::unique_ptr<ModelLibrary> library);
