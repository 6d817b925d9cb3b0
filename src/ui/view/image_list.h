#pragma once
// A keyed image list: images in a fixed order, each found by its key. The pictures are drawn by
// the program itself: a small coloured tile with the key's initials.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QVector>

class ImageList {
 public:
  // Looks of a list: the normal pictures, the hot ones (lighter) or the disabled ones (grey).
  enum class Look { Normal, Hot, Disabled };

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

 private:
  QPixmap Draw(const QString& key) const;

  QStringList keys_;
  QVector<QPixmap> images_;
  int size_ = 16;
  Look look_ = Look::Normal;
};
