#pragma once
// The main window's two height boxes with a value they show red: typed into either box while the
// other holds a valid height, Enter in either box writes nothing anywhere, into the source (the
// caller's state) or the board. A valid pair written last shows that the boxes do reach it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "common/test_support.h"
#include "model/board_model.h"
#include "model/component_pcb.h"
#include "ui/main/frm_main.h"
#include "ui/shell/control_helpers.h"

// The first component-type node under the top-side group of the window's tree.
inline QTreeWidgetItem* FirstTopTypeNode(QTreeWidget* tree) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->childCount() > 0 && (*it)->text(0).contains(QStringLiteral("   ")) &&
        (*it)->parent() && (*it)->parent()->text(0).startsWith(QStringLiteral("Top компоненты")))
      return *it;
  return nullptr;
}

// The heights of every component of the board.
inline QString BoardHeights() {
  QString text;
  for (const ComponentArray* side : {&Board().CompsTop, &Board().CompsBot})
    for (const ComponentPtr& c : *side)
      if (c)
        text += QStringLiteral("%1 %2/%3; ").arg(c->RefDes).arg(c->Height()).arg(c->HeightTotal);
  return text;
}

// `sourceState` gives what the source holds (file bytes, design attributes). The node is clicked
// first, as the user does.
inline void ExpectRedHeightBoxesWriteNothing(frmMain& w, QTreeWidgetItem* typeNode,
                                             const std::function<QString()>& sourceState) {
  ASSERT_NE(typeNode, nullptr);
  w.tvPCB->setCurrentItem(typeNode);
  w.tvPCB_NodeClick(typeNode);
  const QString source = sourceState();
  const QString heights = BoardHeights();
  auto type = [](QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
  };
  for (const QString red : {"abc", "inf", "nan", "-5", "0"}) {
    for (QLineEdit* redBox : {w.txtHeight, w.txtHeightTotal}) {
      QLineEdit* other = redBox == w.txtHeight ? w.txtHeightTotal : w.txtHeight;
      type(other, QStringLiteral("2.5"));
      type(redBox, red);
      EXPECT_TRUE(IsRedNumberBox(redBox)) << red.toStdString();
      for (QLineEdit* enter : {other, redBox}) {
        QTest::keyClick(enter, Qt::Key_Return);
        const std::string what = red.toStdString() + " in " + redBox->objectName().toStdString() +
                                 ", Enter in " + enter->objectName().toStdString();
        EXPECT_EQ(sourceState(), source) << what;
        EXPECT_EQ(BoardHeights(), heights) << what;
        EXPECT_TRUE(ShownMessages().isEmpty()) << what << ShownMessages().join('|').toStdString();
      }
    }
  }
  // Both boxes valid: the same Enter writes.
  type(w.txtHeight, QStringLiteral("2.5"));
  type(w.txtHeightTotal, QStringLiteral("3"));
  QTest::keyClick(w.txtHeightTotal, Qt::Key_Return);
  EXPECT_NE(sourceState(), source);
  EXPECT_NE(BoardHeights(), heights);
}
