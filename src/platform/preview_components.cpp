#include "platform/preview_components.h"

namespace {

class NoFilePicture : public IFilePictureComponent {
 public:
  std::optional<QByteArray> Picture(const QString&) override { return std::nullopt; }
};

class NoSizedPreview : public ISizedPreviewComponent {
 public:
  qint32 Preview(const QString&, const QString&, qint32, qint32,
                 std::optional<QByteArray>& picture) override {
    picture.reset();
    return 0;
  }
};

// Counts its own release in the stand-in that made it.
class StandInObject {
 public:
  explicit StandInObject(StandInPreviewComponents& owner) : owner_(owner) { ++owner_.made; }
  ~StandInObject() { ++owner_.released; }
  StandInObject(const StandInObject&) = delete;
  StandInObject& operator=(const StandInObject&) = delete;

 protected:
  StandInPreviewComponents& owner_;
};

class StandInFilePicture : public IFilePictureComponent, private StandInObject {
 public:
  using StandInObject::StandInObject;
  std::optional<QByteArray> Picture(const QString& path) override {
    owner_.calls.push_back({QStringLiteral("file-picture"), path, QString(), 0, 0});
    const auto it = owner_.filePictures.constFind(path);
    if (it == owner_.filePictures.constEnd()) return std::nullopt;
    return *it;
  }
};

class StandInSizedPreview : public ISizedPreviewComponent, private StandInObject {
 public:
  using StandInObject::StandInObject;
  qint32 Preview(const QString& path, const QString& text, qint32 width, qint32 height,
                 std::optional<QByteArray>& picture) override {
    owner_.calls.push_back({QStringLiteral("sized-preview"), path, text, width, height});
    const auto it = owner_.sizedPictures.constFind(path);
    if (it == owner_.sizedPictures.constEnd()) {
      picture.reset();
      return 1;
    }
    picture = *it;
    return 0;
  }
};

}  // namespace

std::unique_ptr<IFilePictureComponent> NoPictureComponents::NewFilePicture() {
  return std::make_unique<NoFilePicture>();
}

std::unique_ptr<ISizedPreviewComponent> NoPictureComponents::NewSizedPreview() {
  return std::make_unique<NoSizedPreview>();
}

std::unique_ptr<IFilePictureComponent> StandInPreviewComponents::NewFilePicture() {
  if (refuseCreate) return nullptr;
  return std::make_unique<StandInFilePicture>(*this);
}

std::unique_ptr<ISizedPreviewComponent> StandInPreviewComponents::NewSizedPreview() {
  if (refuseCreate) return nullptr;
  return std::make_unique<StandInSizedPreview>(*this);
}
