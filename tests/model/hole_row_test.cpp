#include "model/hole_row.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/board_model.h"
#include "model/hole_sorts.h"
#include "shell/load_context.h"
#include "shell/vb.h"

namespace {

using Texts = std::array<QString, HoleRow::kFields>;

// The fields as a list, the way the dumps show a row.
QStringList Fields(const HoleRow& row) { return QStringList(row.begin(), row.end()); }

HoleRow Assigned(const Texts& texts) {
  std::array<QStringView, HoleRow::kFields> views;
  for (int f = 0; f < HoleRow::kFields; ++f) views[f] = texts[f];
  HoleRow row;
  row.assign(views);
  return row;
}

Texts AHole() { return {"17", "", "DD1", "PIN", "1,5", "-2,25", "0,8", "Top", "x"}; }

}  // namespace

// However a row is written (at once, field by field, in place, in place and then compacted), it
// reads back the same texts through every way of reading; each text ends where it should even
// when read as a terminated string.
TEST(HoleRowTest, EveryWayOfWritingARowReadsBackTheSameTexts) {
  const std::vector<Texts> cases = {
      {},       // nothing in use
      AHole(),  // a hole as the load writes it
      {"", "", "", "", "", "", "", "", "", "", "", "", "", "PCB 17"},  // only the node key
      {"1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"},
      {"9", "", QString(300, u'ж'), "VIA", "1", "2", "0,3"},  // beyond what one block holds
      {"1", "", QString::fromUtf8("Крепёжные"), "MTG", "0", "0", "3"},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const Texts& texts = cases[c];
    const QStringList expected(texts.begin(), texts.end());
    HoleRow bySet;
    HoleRow inPlace;
    for (int f = 0; f < HoleRow::kFields; ++f) {
      bySet.set(f, texts[f]);
      inPlace[f] = texts[f];
    }
    HoleRow compacted = inPlace;
    compacted.assign(compacted.views());
    const HoleRow rows[] = {Assigned(texts), bySet, inPlace, compacted};
    for (size_t w = 0; w < std::size(rows); ++w) {
      const HoleRow& row = rows[w];
      SCOPED_TRACE(testing::Message() << "case " << c << ", way " << w);
      EXPECT_EQ(Fields(row), expected);
      EXPECT_TRUE(row == inPlace);
      for (int f = 0; f < HoleRow::kFields; ++f) {
        EXPECT_EQ(row.view(f), texts[f]) << f;
        EXPECT_EQ(row.isEmpty(f), texts[f].isEmpty()) << f;
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(row.at(f).utf16())),
                  texts[f])
            << f;
      }
    }
  }
  Texts other = AHole();
  other[HoleField::Y] = "-2,5";
  EXPECT_FALSE(Assigned(AHole()) == Assigned(other));
}

// A text read from a row shares the row's characters: changing either must leave the other as
// it was, and the text outlives the row.
TEST(HoleRowTest, ATextReadFromARowAndTheRowChangeApart) {
  HoleRow row = Assigned(AHole());
  QString x = std::as_const(row)[HoleField::X];
  x += u"99";
  x[0] = u'7';
  EXPECT_EQ(x, "7,599");
  EXPECT_EQ(row.at(HoleField::X), "1,5");
  EXPECT_EQ(row.at(HoleField::Y), "-2,25");

  const QString y = row.at(HoleField::Y);
  row.set(HoleField::Y, u"3");
  EXPECT_EQ(y, "-2,25");
  EXPECT_EQ(row.at(HoleField::Y), "3");
  EXPECT_EQ(Fields(row), QStringList({"17", "", "DD1", "PIN", "1,5", "3", "0,8", "Top", "x", "", "",
                                      "", "", ""}));

  QString owner = row.at(HoleField::Owner);
  row = HoleRow();
  owner += u"-2";
  EXPECT_EQ(owner, "DD1-2");
  EXPECT_EQ(Fields(row), QStringList(HoleRow::kFields, QString()));
}

TEST(HoleRowTest, CopiesAreIndependentAndARowMovedFromIsEmpty) {
  for (bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace);
    HoleRow row = Assigned(AHole());
    if (inPlace) row[HoleField::Side] = "Bottom";
    HoleRow copy = row;
    copy.set(HoleField::Diameter, u"1,2");
    copy[HoleField::Kind] = "VIA";
    EXPECT_EQ(row.at(HoleField::Diameter), "0,8");
    EXPECT_EQ(row.at(HoleField::Kind), "PIN");
    const QStringList before = Fields(row);
    HoleRow moved = std::move(row);
    EXPECT_EQ(Fields(moved), before);
    EXPECT_EQ(Fields(row),
              QStringList(HoleRow::kFields, QString()));  // NOLINT(bugprone-use-after-move)
    HoleRow assigned;
    assigned = std::move(moved);
    EXPECT_EQ(Fields(assigned), before);
    EXPECT_TRUE(moved.isEmpty(HoleField::Diameter));  // NOLINT(bugprone-use-after-move)
  }
}

// A last row not in use is taken up again: the hole's fields replace its own, the others stay.
TEST(HoleRowTest, AHoleInAReusedRowKeepsTheFieldsItDoesNotSet) {
  HoleTable t(1);
  t[0][1] = "one";
  t[0][HoleField::Kind] = "MTG";
  t[0][10] = "ten";
  t[0][HoleField::NodeKey] = "key";
  AddHole(Board(), ProgramLoadContext(nullptr), t, "R1", HOLE_TYPE_VIA, 1, 2, 0.5);
  ASSERT_EQ(t.size(), 1u);
  const QStringList f = Fields(t[0]);
  EXPECT_EQ(f.mid(1, 6), QStringList({"one", "R1", "VIA", "1", "2", NumText(0.5)}));
  EXPECT_EQ(f[10], "ten");
  EXPECT_EQ(f[HoleField::NodeKey], "key");
}

// Sorting a checked copy by owner moves the hole fields; the node keys stay with their places.
TEST(HoleRowTest, SortingByOwnerLeavesTheNodeKeysInPlace) {
  HoleTable t = {Assigned({"1", "", "R3"}), Assigned({"2", "", "R1"}), Assigned({"3", "", "R2"})};
  for (int k = 0; k < 3; ++k) t[k].set(HoleField::NodeKey, QString("k%1").arg(k));
  SortHolesTableByKey(t, 0, 2);
  QStringList ids, keys;
  for (const HoleRow& r : t) {
    ids << r[HoleField::ItemId];
    keys << r[HoleField::NodeKey];
  }
  EXPECT_EQ(ids, QStringList({"2", "3", "1"}));
  EXPECT_EQ(keys, QStringList({"k0", "k1", "k2"}));
}
