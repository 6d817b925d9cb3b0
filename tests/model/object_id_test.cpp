#include "model/object_id.h"

#include <gtest/gtest.h>

#include <climits>

#include "model/component_pcb.h"
#include "model/entity.h"
#include "model/polygon.h"
#include "shell/app_state.h"

namespace {

// Texts an identifier may be given: the counter's own numbers and texts that only look like
// numbers, each of which must read back exactly as it was given.
const char* const kTexts[] = {
    "0",  "7",   "17",  "2147483647", "-1",         "-2147483648", "007", "+5", "-0", " 5",
    "5 ", "1e3", "abc", "id 4",       "2147483648", "-2147483649", "--1", "-",  "Д1",
};

}  // namespace

TEST(ObjectIdTest, ReadsBackEveryTextAsItWasGiven) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const QString given = QString::fromUtf8(text);
    const ObjectId id = given;
    EXPECT_EQ(id.toString(), given);
    EXPECT_EQ(QString(id), given);
    EXPECT_TRUE(id == given);
    EXPECT_TRUE(given == id);
    EXPECT_TRUE(id == text);
    EXPECT_FALSE(id.isEmpty());
    QString appended = QStringLiteral("Top ");
    id.AppendTo(appended);
    EXPECT_EQ(appended, "Top " + given);
    EXPECT_EQ(QStringLiteral("Top ") + id, "Top " + given);
    EXPECT_EQ(id + u'_', given + u'_');
    // The same text gives an equal identifier; every other text of the table a different one.
    for (const char* other : kTexts) {
      const bool same = QString::fromUtf8(other) == given;
      EXPECT_EQ(ObjectId(other) == id, same) << other;
      EXPECT_EQ(id == QString::fromUtf8(other), same) << other;
    }
  }
}

TEST(ObjectIdTest, NumbersReadAsQStringNumberWritesThem) {
  for (int n : {0, 9, 10, 123456, INT_MAX, -1, -10, INT_MIN}) {
    const ObjectId id = ObjectId::FromNumber(n);
    EXPECT_EQ(id.toString(), QString::number(n));
    EXPECT_TRUE(id.IsNumber());
    EXPECT_EQ(id, ObjectId(QString::number(n)));
  }
  EXPECT_FALSE(ObjectId("007").IsNumber());
}

TEST(ObjectIdTest, EmptyTextIsEmpty) {
  const ObjectId none;
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(ObjectId(QString()).isEmpty());
  EXPECT_TRUE(none == QString());
  EXPECT_FALSE(none == "0");
  EXPECT_FALSE(ObjectId::FromNumber(0) == QString());
  EXPECT_EQ(QStringLiteral("id ") + none, "id ");
}

// Entities, components and polygons share one counter and read their number as its text, a
// counter set below zero included.
TEST(ObjectIdTest, ObjectsTakeTheCountersNumbersInOrder) {
  ObjectIds().ObjectIdCounter = -2;
  clsEntity e;
  clsComponentPCB c;
  clsPolygon p;
  EXPECT_EQ(NextObjectID(), "1");
  EXPECT_EQ(e.ItemId.toString(), "-2");
  EXPECT_EQ(c.ItemId.toString(), "-1");
  EXPECT_EQ(p.ItemId.toString(), "0");
  EXPECT_EQ(NextObjectNumber(), ObjectId("2"));
  EXPECT_EQ(ObjectIds().ObjectIdCounter, 3);
}
