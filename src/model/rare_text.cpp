#include "model/rare_text.h"

#include <deque>
#include <vector>

namespace {

// The texts of all the fields, by number. A deque keeps every text where it is as it grows, so
// that a reference read from a field stays good while the field lives; the places given back are
// taken again first.
struct TextStore {
  std::deque<QString> texts;
  std::vector<quint32> free;
};

// Never destroyed: a field may outlive every other static.
TextStore& Store() {
  static TextStore* const store = new TextStore;
  return *store;
}

const QString& NullText() {
  static const QString none;
  return none;
}

}  // namespace

const QString& RareText::Text() const { return id_ ? Store().texts[id_ - 1] : NullText(); }

void RareText::Set(QString text) {
  if (text.isEmpty()) {
    Release();
    return;
  }
  TextStore& store = Store();
  if (id_ == 0) {
    if (store.free.empty()) {
      store.texts.emplace_back();
      id_ = static_cast<quint32>(store.texts.size());
    } else {
      id_ = store.free.back();
      store.free.pop_back();
    }
  }
  store.texts[id_ - 1] = std::move(text);
}

void RareText::Release() {
  if (id_ == 0) return;
  TextStore& store = Store();
  store.texts[id_ - 1] = QString();
  store.free.push_back(id_);
  id_ = 0;
}
