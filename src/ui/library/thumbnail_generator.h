#pragma once
// The shell thumbnail of a file: finds the file among the items of its folder through the
// shell's folder objects and asks its thumbnail handler for a bitmap of the desired size.

#include <QString>
#include <QtGlobal>
#include <memory>
#include <stdexcept>

#include "platform/shell_folders.h"
#include "ui/library/pc_mem_dc.h"

// Flags of the thumbnail handler's location call.
constexpr quint32 IEIFLAG_ASPECT = 0x0004;
constexpr quint32 IEIFLAG_OFFLINE = 0x0008;
constexpr quint32 IEIFLAG_SCREEN = 0x0020;
constexpr quint32 IEIFLAG_NOBORDER = 0x0100;

// A numbered error of the generator: number, source (the program's name and the class) and
// description.
struct ThumbnailErrorRecord {
  qint32 Number = 0;
  QString Source;
  QString Description;
};

// The generator's errors that reach its caller; what() is the description.
class ThumbnailError : public std::runtime_error {
 public:
  explicit ThumbnailError(ThumbnailErrorRecord record);
  const ThumbnailErrorRecord& record() const { return record_; }

 private:
  ThumbnailErrorRecord record_;
};

class cThumbnailGenerator {
 public:
  quint32 Options() const { return options_; }
  void setOptions(quint32 eOptions) { options_ = eOptions; }
  qint32 DesiredWidth() const { return width_; }
  void setDesiredWidth(qint32 lWidth) { width_ = lWidth; }
  qint32 DesiredHeight() const { return height_; }
  void setDesiredHeight(qint32 lHeight) { height_ = lHeight; }
  QString Filename() const { return filename_; }
  void setFilename(const QString& sFileName) { filename_ = sFileName; }

  // The thumbnail of Filename in a new memory picture, or nullptr. A folder that cannot be
  // resolved, parsed, bound or listed throws ThumbnailError (45001 to 45004); a file found
  // without a thumbnail gives nullptr with the reason left in LastError (45005 to 45008); a file
  // not found in its folder in its exact letter case gives nullptr without an error. Every item
  // id list the shell hands out is freed on every path.
  std::unique_ptr<pcMemDC> GetThumbnail();
  // The file-system path of an item id list; "" when it has none.
  QString PathFromPidl(ShellIdList pidl) const;

  // The error stored by the last GetThumbnail; Number 0 when there was none.
  const ThumbnailErrorRecord& LastError() const { return lastError_; }

 private:
  quint32 options_ = IEIFLAG_OFFLINE | IEIFLAG_SCREEN | IEIFLAG_NOBORDER;  // 296
  qint32 width_ = 100;
  qint32 height_ = 100;
  QString filename_;
  ThumbnailErrorRecord lastError_;
};
