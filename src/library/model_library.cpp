#include "library/model_library.h"

#include <algorithm>

#include "platform/program_state.h"
#include "shell/settings.h"

namespace {

const std::vector<int> kNoRows;

QString NameKey(const QString& name) { return name.toCaseFolded(); }

QString FileKey(const QString& folder, const QString& fileName) {
  return folder.toCaseFolded() + QChar(0) + fileName.toCaseFolded();
}

}  // namespace

void ModelLibraryTable::clear() {
  rows_.clear();
  byName_.clear();
  byFile_.clear();
  indexed_ = true;
}

void ModelLibraryTable::append(const ModelLibraryRow& row) {
  rows_.push_back(row);
  if (indexed_) Index(size() - 1);
}

void ModelLibraryTable::set(int row, int column, const QString& value) {
  const bool keyColumn = column == 0 || column == 1 || column == 6;
  if (keyColumn && indexed_) Unindex(row);
  rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = value;
  if (keyColumn && indexed_) Index(row);
}

void ModelLibraryTable::setRow(int row, const ModelLibraryRow& value) {
  if (indexed_) Unindex(row);
  rows_[static_cast<size_t>(row)] = value;
  if (indexed_) Index(row);
}

std::vector<ModelLibraryRow>& ModelLibraryTable::edit() {
  indexed_ = false;
  return rows_;
}

const std::vector<int>& ModelLibraryTable::RowsNamed(const QString& modelName) const {
  EnsureIndexed();
  const auto it = byName_.constFind(NameKey(modelName));
  return it == byName_.constEnd() ? kNoRows : it.value();
}

int ModelLibraryTable::FindFile(const QString& folder, const QString& fileName) const {
  EnsureIndexed();
  return byFile_.value(FileKey(folder, fileName), -1);
}

void ModelLibraryTable::Index(int row) const {
  const ModelLibraryRow& r = rows_[static_cast<size_t>(row)];
  std::vector<int>& named = byName_[NameKey(r[0])];
  // Rows are indexed in table order except when one is rewritten in place.
  named.insert(std::lower_bound(named.begin(), named.end(), row), row);
  const QString file = FileKey(r[6], r[1]);
  const auto it = byFile_.find(file);
  if (it == byFile_.end() || it.value() > row) byFile_.insert(file, row);
}

void ModelLibraryTable::Unindex(int row) const {
  const ModelLibraryRow& r = rows_[static_cast<size_t>(row)];
  std::vector<int>& named = byName_[NameKey(r[0])];
  named.erase(std::remove(named.begin(), named.end(), row), named.end());
  const QString file = FileKey(r[6], r[1]);
  if (byFile_.value(file, -1) == row) {
    byFile_.remove(file);
    for (int i = 0; i < size(); ++i)
      if (i != row &&
          FileKey(rows_[static_cast<size_t>(i)][6], rows_[static_cast<size_t>(i)][1]) == file) {
        byFile_.insert(file, i);
        break;
      }
  }
}

void ModelLibraryTable::EnsureIndexed() const {
  if (indexed_) return;
  byName_.clear();
  byFile_.clear();
  indexed_ = true;
  for (int i = 0; i < size(); ++i) Index(i);
}

void ModelLibrary::optMCAD_Click(int index) {
  if (index < 0 || index > 2) return;
  for (int i = 0; i < 3; ++i) McadSelected[i] = i == index;
  if (McadChosen) McadChosen(index);
  Settings().McadIndex = QString::number(index);
  SaveSetting(QStringLiteral("LastMCAD"), Settings().McadIndex);
  cmdLibrUpdate_Click();
}

bool ModelLibrary::optMCAD(int index) const {
  return index >= 0 && index < 3 && McadSelected[index];
}

void ModelLibrary::SetMcadMasks(const QString& mcadIndex) {
  struct Masks {
    const char* index;
    const char* assembly;
    const char* part;
    const char* drawing;
  };
  static const Masks kMasks[] = {
      {"0", "*.iam", "*.ipt", "*.idw"},
      {"1", "*.CATProduct", "*.CATPart", "*.CATDrawing"},
      {"2", "*.sldasm", "*.sldprt", "*.slddrw"},
  };
  ModelAsmMask.clear();
  ModelPartMask.clear();
  ModelDrawMask.clear();
  for (const Masks& m : kMasks)
    if (mcadIndex == QLatin1String(m.index)) {
      ModelAsmMask = QString::fromLatin1(m.assembly);
      ModelPartMask = QString::fromLatin1(m.part);
      ModelDrawMask = QString::fromLatin1(m.drawing);
    }
  // The extensions are the masks without their "*".
  ModelAsmExt = ModelAsmMask.mid(1);
  ModelPartExt = ModelPartMask.mid(1);
  ModelDrawExt = ModelDrawMask.mid(1);
}

void ModelLibrary::ResetValues() {
  McadSelected = {};
  Models.clear();
  SetMcadMasks(QString());
  ComponentsPcbFolder.clear();
  McadOutputFolder.clear();
  lblLayer.clear();
  FoundRows = FoundModelRows();
  PreviewFromTree = false;
}

namespace {

std::unique_ptr<ModelLibrary>& Slot() {
  static std::unique_ptr<ModelLibrary> library = [] {
    RegisterStateReset("Library()", [] { InstallModelLibrary(nullptr); });
    return std::make_unique<ModelLibrary>();
  }();
  return library;
}

}  // namespace

ModelLibrary& Library() { return *Slot(); }

void InstallModelLibrary(std::unique_ptr<ModelLibrary> library) {
  Slot() = library ? std::move(library) : std::make_unique<ModelLibrary>();
}
