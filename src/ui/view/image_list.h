#pragma once
// A keyed image list: images in a fixed order, each found by its key. A key's picture comes from
// the icon theme where the command is a common one, else from the program's own drawings
// (ui/view/program_glyphs.h); a key with neither gets a small coloured tile with its initials.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QVector>

class ImageList {
 public:
  // Looks of a list: the normal pictures, the hot ones (lighter) or the disabled ones (grey).
  enum class Look { Normal, Hot, Disabled };
  // Where a key's picture comes from.
  enum class Source { Theme, Glyph, Badge, Given };

  ImageList() = default;
  ImageList(const QStringList& keys, int size, Look look = Look::Normal);

  // Appends an image under the key (drawn when no picture is given).
  void Add(const QString& key, const QPixmap& picture = QPixmap());
  int Count() const { return static_cast<int>(keys_.size()); }
  const QStringList& Keys() const { return keys_; }
  bool Has(const QString& key) const { return keys_.contains(key); }
  // The image of the key; a null icon for an unknown key.
  QIcon Icon(const QString& key) const;
  QPixmap Image(const QString& key) const;
  // Where the key's picture came from; Badge for an unknown key.
  Source SourceOf(const QString& key) const;

 private:
  QPixmap Draw(const QString& key, Source& source) const;
  QPixmap Badge(const QString& name, bool pressed, bool released) const;

  QStringList keys_;
  QVector<QPixmap> images_;
  QVector<Source> sources_;
  int size_ = 16;
  Look look_ = Look::Normal;
};
