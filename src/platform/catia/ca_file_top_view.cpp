// The stand-in CATIA's files seen from above, for the shell's thumbnails.

#include <exception>

#include "platform/catia/ca_standin.h"

namespace {

// Products may show products; a product that shows itself, directly or not, stops here.
constexpr int kMaxNesting = 8;

void AddAreas(const CaDocument* doc, const CaPosition& at, int group, int depth,
              TopViewScene& scene) {
  if (!doc || depth > kMaxNesting) return;
  if (auto* part = dynamic_cast<const CaPartDocument*>(doc)) {
    // Rotation in values 0..8 (by columns), translation in 9..11.
    const bool upsideDown = at[8] < 0;
    for (TopViewArea a : part->part->TopView().areas) {
      for (QVector<QPointF>& o : a.outlines)
        for (QPointF& p : o)
          p = QPointF(at[0] * p.x() + at[3] * p.y() + at[9],
                      at[1] * p.x() + at[4] * p.y() + at[10]);
      const double bottom = upsideDown ? -a.top : a.bottom;
      const double top = upsideDown ? -a.bottom : a.top;
      a.bottom = bottom + at[11];
      a.top = top + at[11];
      a.group = group;
      // Texts stay with a part seen as it is; a placed part's texts are left out.
      if (depth > 0) a.texts.clear();
      scene.areas << a;
    }
    return;
  }
  if (!doc->product) return;
  int child = 0;
  for (const CaProduct* inst : doc->product->children) {
    ++child;
    if (!inst->reference || inst->reference == doc) continue;
    // The instance's place within the product, then the product's own place.
    const CaPosition& m = inst->position;
    CaPosition combined{};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        combined[size_t(3 * c + r)] = at[size_t(r)] * m[size_t(3 * c)] +
                                      at[size_t(3 + r)] * m[size_t(3 * c + 1)] +
                                      at[size_t(6 + r)] * m[size_t(3 * c + 2)];
    for (int r = 0; r < 3; ++r)
      combined[size_t(9 + r)] = at[size_t(r)] * m[9] + at[size_t(3 + r)] * m[10] +
                                at[size_t(6 + r)] * m[11] + at[size_t(9 + r)];
    AddAreas(inst->reference, combined, depth == 0 ? child : group, depth + 1, scene);
  }
}

}  // namespace

std::optional<TopViewScene> CatiaFileTopView(const QString& path) {
  // A reader of its own: the running CATIA's documents (and what is unsaved in them) are not
  // what the file holds.
  CaApplication reader;
  CaDocument* doc = nullptr;
  try {
    doc = reader.LoadReference(path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!doc || doc->kind == QStringLiteral("Drawing")) return std::nullopt;
  TopViewScene scene;
  scene.title = doc->name();
  AddAreas(doc, CaPosition{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 0, 0, scene);
  return scene;
}
