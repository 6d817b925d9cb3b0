#include "platform/qt/top_view_previews.h"

#include "platform/cad_standin/mesh_top_view.h"
#include "platform/qt/cad_top_view.h"

namespace {

// Pixels a side: the size of the thumbnails the stand-in Inventor keeps in its files.
constexpr int kFilePictureSide = 256;

std::optional<QByteArray> TopViewPicture(const QString& path, QSize size) {
  if (size.isEmpty()) return std::nullopt;
  const std::optional<TopViewScene> scene = StepTopView(path);
  if (!scene) return std::nullopt;
  const QByteArray png = TopViewPngBytes(*scene, size);
  if (png.isEmpty()) return std::nullopt;
  return png;
}

class TopViewFilePicture : public IFilePictureComponent {
 public:
  std::optional<QByteArray> Picture(const QString& path) override {
    return TopViewPicture(path, QSize(kFilePictureSide, kFilePictureSide));
  }
};

class TopViewSizedPreview : public ISizedPreviewComponent {
 public:
  // 0 with a picture, 1 without.
  qint32 Preview(const QString& path, const QString&, qint32 width, qint32 height,
                 std::optional<QByteArray>& picture) override {
    picture = TopViewPicture(path, QSize(width, height));
    return picture ? 0 : 1;
  }
};

}  // namespace

std::unique_ptr<IFilePictureComponent> TopViewPreviewComponents::NewFilePicture() {
  return std::make_unique<TopViewFilePicture>();
}

std::unique_ptr<ISizedPreviewComponent> TopViewPreviewComponents::NewSizedPreview() {
  return std::make_unique<TopViewSizedPreview>();
}
