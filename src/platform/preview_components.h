#pragma once
// The two outside preview components the start-up registers: the file-picture component (a
// file path gives a picture or none) and the sized-preview component (a path, a text, a width
// and a height in pixels give a picture or none). A caller makes a new object for each call and
// releases it at the end. Pictures travel as encoded image bytes.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class IFilePictureComponent {
 public:
  virtual ~IFilePictureComponent() = default;
  virtual std::optional<QByteArray> Picture(const QString& path) = 0;
};

class ISizedPreviewComponent {
 public:
  virtual ~ISizedPreviewComponent() = default;
  // The component's own result value; the picture is handed back through the last argument.
  virtual qint32 Preview(const QString& path, const QString& text, qint32 width, qint32 height,
                         std::optional<QByteArray>& picture) = 0;
};

class IPreviewComponents {
 public:
  virtual ~IPreviewComponents() = default;
  // A new object of the component; nullptr when it cannot be created.
  virtual std::unique_ptr<IFilePictureComponent> NewFilePicture() = 0;
  virtual std::unique_ptr<ISizedPreviewComponent> NewSizedPreview() = 0;
};

// Without a window system nothing draws a picture: every call gives none. (The program's own
// components, platform/qt/top_view_previews.h, draw STEP models.)
class NoPictureComponents : public IPreviewComponents {
 public:
  std::unique_ptr<IFilePictureComponent> NewFilePicture() override;
  std::unique_ptr<ISizedPreviewComponent> NewSizedPreview() override;
};

// Stand-in components: a picture per path for each component, a log of every call and a count
// of the objects made and released.
class StandInPreviewComponents : public IPreviewComponents {
 public:
  std::unique_ptr<IFilePictureComponent> NewFilePicture() override;
  std::unique_ptr<ISizedPreviewComponent> NewSizedPreview() override;

  // Pictures by path, exactly as the path is passed.
  QMap<QString, QByteArray> filePictures;
  QMap<QString, QByteArray> sizedPictures;
  struct Call {
    QString component;  // "file-picture" or "sized-preview"
    QString path;
    QString text;  // sized-preview only
    qint32 width = 0, height = 0;
  };
  QVector<Call> calls;
  int made = 0;
  int released = 0;
  bool refuseCreate = false;  // the component is not registered
};
