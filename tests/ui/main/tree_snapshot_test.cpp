// The element tree, the lists beside it and the model flags they write, taken whole as text on
// three boards (the demo board, the generated fixture, a real board when it is there) through a
// user's road: the load, marks changed on nodes of several kinds, every class of the selector
// and "PCB" again, node clicks. Each snapshot is compared by its SHA-1 with the one the program
// gave before the tree was made faster; any change of a node's key, text, picture, mark, colour,
// tag or place shows here. A differing snapshot is written beside the test program
// (<board>.<step>.tree.new) for a look with diff. A group with some of its elements unchecked
// shows half checked.

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "main_window_support.h"
#include "model/polygon.h"
#include "model/refdes.h"
#include "model/refdes_lists.h"
#include "ui/view/element_tree.h"
#include "ui/view/tree_images.h"

namespace {

QString IconKey(const QIcon& icon) {
  if (icon.isNull()) return QStringLiteral("-");
  static QHash<qint64, QString> keys;
  if (keys.isEmpty())
    for (const QString& k : imlPCB().Keys()) keys.insert(imlPCB().Icon(k).cacheKey(), k);
  return keys.value(icon.cacheKey(), QStringLiteral("?"));
}

QString Brush(const QVariant& v) {
  if (!v.isValid()) return QStringLiteral("-");
  const QBrush b = v.value<QBrush>();
  return QString::number(b.style()) + u':' + b.color().name();
}

QString Font(const QVariant& v) {
  return v.isValid() ? (v.value<QFont>().bold() ? QStringLiteral("B") : QStringLiteral("n"))
                     : QStringLiteral("-");
}

void DumpTree(QStringList& out, QTreeWidget* tree) {
  out << QStringLiteral("tree %1").arg(tree->topLevelItemCount());
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    const QTreeWidgetItem* n = *it;
    int depth = 0;
    for (const QTreeWidgetItem* p = n->parent(); p; p = p->parent()) ++depth;
    out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(depth)
                   .arg(ElementTree::NodeKey(n), n->text(0), IconKey(n->icon(0)))
                   .arg(n->data(0, Qt::CheckStateRole).toInt())
                   .arg(Brush(n->data(0, Qt::ForegroundRole)),
                        Brush(n->data(0, Qt::BackgroundRole)), Font(n->data(0, Qt::FontRole)),
                        ElementTree::NodeTag(n)) +
               (n->isExpanded() ? QStringLiteral("|+") : QStringLiteral("|"));
  }
}

void DumpList(QStringList& out, QTreeWidget* list) {
  out << QStringLiteral("list %1").arg(list->topLevelItemCount());
  for (int r = 0; r < list->topLevelItemCount(); ++r) {
    const QTreeWidgetItem* row = list->topLevelItem(r);
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
      cells << row->text(c) + u'/' + Brush(row->data(c, Qt::ForegroundRole)) + u'/' +
                   Font(row->data(c, Qt::FontRole));
    out << cells.join(u'|') + QStringLiteral("|%1|%2|%3|%4")
                                  .arg(IconKey(row->icon(0)))
                                  .arg(row->data(0, Qt::CheckStateRole).toInt())
                                  .arg(row->data(0, Qt::UserRole).toString(),
                                       row->data(0, Qt::UserRole + 1).toString());
  }
}

template <typename Array>
void DumpFlags(QStringList& out, const char* name, const Array& items) {
  QString line = QString::fromLatin1(name) + u' ';
  for (const auto& item : items) {
    if (!item) {
      line += u'0';
      continue;
    }
    line += item->Checked ? u'+' : u'-';
    out << item->TreeNodeKey;
  }
  out << line;
}

void DumpModel(QStringList& out) {
  const BoardModel& b = Board();
  DumpFlags(out, "BoardLAC", b.BoardLAC);
  DumpFlags(out, "CPadsTop", b.CPadsTop);
  DumpFlags(out, "CPadsBot", b.CPadsBot);
  DumpFlags(out, "VPadsTop", b.VPadsTop);
  DumpFlags(out, "VPadsBot", b.VPadsBot);
  DumpFlags(out, "WiresTop", b.WiresTop);
  DumpFlags(out, "WiresBot", b.WiresBot);
  for (const PolygonArray* polys :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot}) {
    DumpFlags(out, "polygons", *polys);
    for (const PolygonPtr& p : *polys)
      if (p) DumpFlags(out, "edges", p->PolyLAC());
  }
  DumpFlags(out, "SilkTop", b.SilkTop);
  DumpFlags(out, "SilkBot", b.SilkBot);
  for (const ComponentArray* comps : {&b.CompsTop, &b.CompsBot}) {
    DumpFlags(out, "comps", *comps);
    for (const ComponentPtr& c : *comps)
      if (c) DumpFlags(out, "silk", c->SilkLAC());
  }
  for (const HoleTable* t : {&b.PinHolesChecked, &b.ViaHolesChecked, &b.MountHolesChecked}) {
    out << QStringLiteral("checked holes %1").arg(t->size());
    for (const HoleRow& row : *t) out << QStringList(row.begin(), row.end()).join(u'|');
  }
  QStringList counts;
  for (int n : b.CheckedElemCount) counts << QString::number(n);
  out << QStringLiteral("counts ") + counts.join(u' ');
}

QString Snapshot(frmMain& w) {
  QStringList out;
  const ElementTreeWidgets& parts = w.Tree()->Widgets();
  DumpTree(out, parts.tvPCB);
  DumpList(out, parts.lvComps);
  DumpList(out, parts.lvLoaded);
  for (int i = 0; i < parts.icbPCB->count(); ++i)
    out << QStringLiteral("class %1|%2|%3")
               .arg(parts.icbPCB->itemText(i), parts.icbPCB->itemData(i).toString(),
                    IconKey(parts.icbPCB->itemIcon(i)));
  out << QStringLiteral("selected class %1").arg(parts.icbPCB->currentIndex());
  out << parts.txtLoaded->text() + u' ' + parts.txtMounted->text() + u' ' +
             parts.txtUnmounted->text() + u' ' + parts.checkedCountPanel->text();
  out << QStringLiteral("node count %1").arg(w.Tree()->TreeNodeCount());
  DumpModel(out);
  return out.join(u'\n') + u'\n';
}

struct Step {
  QString name;
  QString sha1;
};

class TreeSnapshotTest : public MainWindowTest {
 protected:
  // The program's own tree filler and drawing, not the recorder.
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallBoardView(nullptr);
    view = nullptr;
  }

  // The snapshot of each step; a step whose SHA-1 differs is written out for diff.
  void Take(frmMain& w, const QString& step) {
    const QString text = Snapshot(w);
    const QString sha = QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
    taken.push_back(Step{step, sha});
    texts.push_back(text);
  }

  void Choose(frmMain& w, const QString& key) {
    QComboBox* box = w.Tree()->Widgets().icbPCB;
    box->setCurrentIndex(box->findData(key));
    w.icbPCB_Click();
  }

  QTreeWidgetItem* NodeOf(frmMain& w, const QString& key) { return w.Tree()->Node(key); }

  // The road of one board: load, marks, every class and back, clicks.
  void Road(const QString& path) {
    ChooseAltiumFile(0, path);
    frmMain* w = Open();
    ASSERT_NE(w, nullptr);
    Take(*w, QStringLiteral("load"));

    // Marks taken off nodes of several kinds: a group, a sub-group, one element, a component.
    ElementTree& t = *w->Tree();
    QTreeWidget* tv = t.Widgets().tvPCB;
    QTreeWidgetItem* root = tv->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    int changed = 0;
    for (int g = 0; g < root->childCount(); ++g) {
      QTreeWidgetItem* group = root->child(g);
      QTreeWidgetItem* target = group;
      if (g % 3 == 1 && group->childCount() > 0) target = group->child(group->childCount() / 2);
      if (g % 3 == 2 && group->childCount() > 0 && group->child(0)->childCount() > 0)
        target = group->child(0)->child(0);
      t.SetNodeChecked(target, false);
      t.tvPCB_NodeCheck(target);
      ++changed;
    }
    EXPECT_GT(changed, 0);
    Take(*w, QStringLiteral("marks"));

    QStringList keys;
    for (int i = 0; i < t.Widgets().icbPCB->count(); ++i)
      keys << t.Widgets().icbPCB->itemData(i).toString();
    for (const QString& key : keys) {
      if (key == QStringLiteral("PCB")) continue;
      Choose(*w, key);
      Take(*w, QStringLiteral("class-") + QString::number(keys.indexOf(key)));
    }
    Choose(*w, QStringLiteral("PCB"));
    Take(*w, QStringLiteral("pcb-again"));

    // Clicks: the root, a group, an element deep down, a component type, a component.
    QTreeWidgetItem* again = tv->topLevelItem(0);
    ASSERT_NE(again, nullptr);
    std::vector<QTreeWidgetItem*> clicks{again};
    if (again->childCount() > 0) clicks.push_back(again->child(again->childCount() / 3));
    for (const QString& groupKey : {QStringLiteral("COMPS_TOP"), QStringLiteral("COMPS_BOT")})
      if (QTreeWidgetItem* comps = NodeOf(*w, groupKey); comps && comps->childCount() > 0) {
        clicks.push_back(comps->child(0));
        if (comps->child(0)->childCount() > 0) clicks.push_back(comps->child(0)->child(0));
      }
    for (QTreeWidgetItem* node : clicks) {
      tv->setCurrentItem(node);
      w->tvPCB_NodeClick(node);
    }
    Take(*w, QStringLiteral("clicks"));
  }

  void Expect(const QString& board, const std::vector<Step>& wanted) {
    ASSERT_EQ(taken.size(), wanted.size()) << board.toStdString();
    for (size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_EQ(taken[i].name, wanted[i].name) << board.toStdString();
      if (taken[i].sha1 == wanted[i].sha1) continue;
      const QString file = board + u'.' + taken[i].name + QStringLiteral(".tree.new");
      QFile f(file);
      if (f.open(QIODevice::WriteOnly)) f.write(texts[i].toUtf8());
      ADD_FAILURE() << board.toStdString() << ' ' << taken[i].name.toStdString() << " differs: see "
                    << file.toStdString();
    }
    // "PCB" chosen again after every class shows the marks, rows and counts the whole tree
    // showed before the first class was chosen.
    auto step = [this](const char* name) {
      for (const Step& s : taken)
        if (s.name == QLatin1String(name)) return s.sha1;
      return QString();
    };
    EXPECT_EQ(step("pcb-again"), step("marks")) << board.toStdString();
  }

  std::vector<Step> taken;
  QStringList texts;
};

// «Развернуть все» and «Свернуть все» as the window made them before it laid the tree out once:
// every node with children expanded or collapsed in turn, the tree laid out and its column sized
// after each; then the root selected, open and in view.
void ExpandNodeByNode(frmMain& w, bool expand) {
  QTreeWidget* tv = w.tvPCB;
  std::vector<QTreeWidgetItem*> stack;
  for (int i = 0; i < tv->topLevelItemCount(); ++i) stack.push_back(tv->topLevelItem(i));
  while (!stack.empty()) {
    QTreeWidgetItem* n = stack.back();
    stack.pop_back();
    if (n->childCount() == 0) continue;
    n->setExpanded(expand);
    for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->child(i));
  }
  if (QTreeWidgetItem* root = tv->topLevelItem(0)) {
    tv->setCurrentItem(root);
    root->setExpanded(true);
    tv->scrollToItem(root);
  }
  tv->setFocus();
}

// The marking by a list as the window made it a row at a time: every row to the other state, the
// node's ancestors brought in line and the node scrolled into view; every node collapsed; each
// row the list names to the state, likewise, and the row scrolled into view; the component groups
// recounted and the checked count shown.
void MarkRowByRow(frmMain& w, const QStringList& list, bool check) {
  ElementTree& t = *w.Tree();
  QTreeWidget* rows = w.lvComps;
  auto mark = [&](QTreeWidgetItem* row, bool state) {
    row->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
    QTreeWidgetItem* node = t.ListItemToNode(row);
    if (!node) return;
    t.SetNodeChecked(node, state && !t.IsPrintedComponentNode(node));
    t.CheckNodeParent(node);
    w.tvPCB->scrollToItem(node);
  };
  for (int i = 0; i < rows->topLevelItemCount(); ++i) mark(rows->topLevelItem(i), !check);
  w.tvPCB->collapseAll();
  for (int i = 0; i < rows->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = rows->topLevelItem(i);
    const QString text = oRefDes().WithoutAsterics(row->text(0));
    for (const QString& entry : list) {
      const QString bare = oRefDes().WithoutAsterics(entry.trimmed());
      if (bare.isEmpty() || bare != text) continue;
      mark(row, check);
      rows->scrollToItem(row);
    }
  }
  for (const char* key : {"COMPS_TOP", "COMPS_BOT"})
    if (QTreeWidgetItem* group = t.Node(QString::fromLatin1(key)))
      t.CountCheckedElements(ElementTree::FullPath(group));
  t.ShowCheckedCount();
}

// The snapshot and what it leaves out: the node selected and the width of the tree's column.
QString WholeSnapshot(frmMain& w) {
  QApplication::processEvents();
  const QTreeWidgetItem* current = w.tvPCB->currentItem();
  return Snapshot(w) + QStringLiteral("current %1\nwidth %2\n")
                           .arg(current ? ElementTree::NodeKey(current) : QStringLiteral("-"))
                           .arg(w.tvPCB->columnWidth(0));
}

TEST_F(TreeSnapshotTest, DemoBoard) {
  Road(Scratch(QStringLiteral("demo_board.PcbDoc")));
  Expect(QStringLiteral("demo"), {
                                     {"load", "78b4ed0eac4c9402b4b2f91c9adf79db0bb5cd26"},
                                     {"marks", "0ab26957475988a18dfac105c76e0783b2bd68f4"},
                                     {"class-1", "c2ecccb57ae4c7799313532c310f98c73945b1b1"},
                                     {"class-2", "797b7f9b37e68d2f81f61df8b5ffd936c06e70ec"},
                                     {"class-3", "3e9f7a741453d5f49032fb2aefa3bd55cb6d5333"},
                                     {"class-4", "c90e9bb09c7bc784b1ddf301f4cb65907b3c3303"},
                                     {"class-5", "8c05197d845a009ca2846c91bb2d961765c40613"},
                                     {"class-6", "0e3345c6254fbbaedab7df44ca6c149c784775ee"},
                                     {"class-7", "67a4efe4372747910cf51d9817a7fbb32e7b8ee2"},
                                     {"class-8", "873b8ccd67e6345f39593898c15aa87bcd456cf6"},
                                     {"class-9", "4d8d61ef650829b1f88315e24d07395d4a3a33f7"},
                                     {"class-10", "7091c43b58d51b80d93052327a05b85dd5c9eae7"},
                                     {"class-11", "e25773fa7b0562675c5ad5e1dec347d5464b270f"},
                                     {"class-12", "47a11abc6a1dd07a3afebf4d5cfa12ba1fc12e56"},
                                     {"class-13", "4ac72adfd1b81abcb940d326c74ba606b45ee32b"},
                                     {"class-14", "768018bc96e0545385fd742cd2ce7f859eb4e8bf"},
                                     {"class-15", "fea924d6b6b358a74470329e936a931a7a894ba2"},
                                     {"class-16", "43ede897977158bf32e82894c4c6d775d89e70f2"},
                                     {"class-17", "0bbb36e9dc42188f7de8bc4eaa7a1804a7568fe0"},
                                     {"pcb-again", "0ab26957475988a18dfac105c76e0783b2bd68f4"},
                                     {"clicks", "b7abb5ce91363cf265568942a6e3e26d03a0444c"},
                                 });
}

TEST_F(TreeSnapshotTest, GeneratedBoard) {
  const QString path = tmp.path() + QStringLiteral("/generated_board.PcbDoc");
  QFile::copy(TestDataDir() + QStringLiteral("/altium/generated_board.PcbDoc"), path);
  Road(path);
  Expect(QStringLiteral("generated"), {
                                          {"load", "6bb911304d7cb6662a49c3d720761137723b921f"},
                                          {"marks", "b3797e2e24ad0b18a23b70d6fd609e64f9e61584"},
                                          {"class-1", "c00f2823d82404e469cea4a7e6d8bcc1b541243d"},
                                          {"class-2", "e8c0876251f9a2fa653d1427d701fffdadc9eed2"},
                                          {"class-3", "e844d87d12b12e5ea1b5ccee7d22ce7aa063a721"},
                                          {"class-4", "f141804061d760a430e81a73099013047a2f3cd6"},
                                          {"class-5", "9443b4ca172f2baef307879765ad28f618da5d94"},
                                          {"class-6", "654080b0327592bc099c59c0ae6dd40ee883db5e"},
                                          {"class-7", "92fbc70e56ce389ba18443df34de73ed7db7980b"},
                                          {"class-8", "60b5f5a9c93c06b07f8ad185dd486d42a4e34b70"},
                                          {"class-9", "f1a0c9209279d744c49c3cbcb17dabe11678b5fe"},
                                          {"class-10", "60c4ff9ff67a466c4beaee5c8433329855fda9ed"},
                                          {"class-11", "16b2606639cec302e71bcc4b13ec6c266b4e3a1c"},
                                          {"class-12", "8c480591ad029fb081a281a2b7c305d646e891cf"},
                                          {"class-13", "169cfaddd367e127d254c6581870599820e312dc"},
                                          {"class-14", "e75bebc21de6ffc690599a1f327d5b5667471d4c"},
                                          {"class-15", "6e4e450163374bfed04563dfa316c7b58a37fa54"},
                                          {"pcb-again", "b3797e2e24ad0b18a23b70d6fd609e64f9e61584"},
                                          {"clicks", "888b85674e6d44b9a6c27f30afd8e08bbb849df4"},
                                      });
}

TEST_F(TreeSnapshotTest, RealBoard) {
  if (RealDataDir().isEmpty()) GTEST_SKIP() << "no real boards beside the project";
  const QString path = tmp.path() + QStringLiteral("/PCB1.PcbDoc");
  QFile::copy(RealDataDir() + QStringLiteral("/PCB1.pcbdoc"), path);
  Road(path);
  Expect(QStringLiteral("real"), {
                                     {"load", "f1aa19471cba8d962a7f615dce78a056bbe3eac5"},
                                     {"marks", "37043349fa91f276fdb5c7feb1d1cfce55d4ee76"},
                                     {"class-1", "f497e25502fcbff5ad63117a444675eaeecb44e6"},
                                     {"class-2", "4cd08f63287969a2995f023bc1e91549a6706cca"},
                                     {"class-3", "dfe41f869f85d50efbedde1a3f3e175c0c08e5a1"},
                                     {"class-4", "8f163f5e732c9997bc4d34063d0e8bb13b38e4b8"},
                                     {"class-5", "418a86b93cd2b5cc809c658a90e5149643005b06"},
                                     {"class-6", "d926812d86d284e10b1903dffaa40108b2c4cd9a"},
                                     {"class-7", "b012e54d686cb443b9c03a048eeed7dbcd4ae5ac"},
                                     {"class-8", "72add0b8a6496dff2ccbffb4b5b3f585bd509591"},
                                     {"class-9", "bf97e64b027c548ee3cd03faf5b098529f0fd0d9"},
                                     {"class-10", "080cccb09f13aef24b00bbee90839ade04ba0ce7"},
                                     {"class-11", "5646c3f4129e75a6d6c19ee5922980a307281628"},
                                     {"pcb-again", "37043349fa91f276fdb5c7feb1d1cfce55d4ee76"},
                                     {"clicks", "9552d5b58718ca42751483e6d1f6924517770962"},
                                 });
}

// «Развернуть все», «Свернуть все» and the marks set and taken off by the list of every
// designator of the board leave the tree (its nodes, marks, colours, the nodes expanded, the one
// selected and the width of its column), the lists, the model's flags and the counts as the window
// left them when it changed one node or one row at a time: on the generated fixture and on the
// largest real Altium board.
TEST_F(TreeSnapshotTest, BulkCommandsLeaveWhatOneNodeOrRowAtATimeLeft) {
  QStringList boards{TestDataDir() + QStringLiteral("/altium/generated_board.PcbDoc")};
  if (RealDataDir().isEmpty())
    std::printf("no real boards beside the project: the generated board alone\n");
  else
    boards << RealDataDir() + QStringLiteral("/portable-lcd.pcbdoc");
  struct Command {
    const char* name;
    std::function<void(frmMain&)> bulk, oneByOne;
  };
  QStringList list;
  const std::vector<Command> commands{
      {"expand all", [](frmMain& w) { w.ExpandAllNodes(true); },
       [](frmMain& w) { ExpandNodeByNode(w, true); }},
      {"collapse all",
       [](frmMain& w) {
         w.ExpandAllNodes(true);
         w.ExpandAllNodes(false);
       },
       [](frmMain& w) {
         ExpandNodeByNode(w, true);
         ExpandNodeByNode(w, false);
       }},
      {"marks set by the list", [](frmMain& w) { w.mnuCompChecked_Click(1); },
       [&list](frmMain& w) { MarkRowByRow(w, list, true); }},
      {"marks taken off by the list", [](frmMain& w) { w.mnuCompChecked_Click(0); },
       [&list](frmMain& w) { MarkRowByRow(w, list, false); }},
  };
  for (const QString& board : boards) {
    const QString path = tmp.path() + u'/' + QFileInfo(board).fileName();
    ASSERT_TRUE(QFile::copy(board, path));
    ChooseAltiumFile(0, path);
    for (const Command& c : commands) {
      SCOPED_TRACE(board.toStdString() + ": " + c.name);
      frmMain* w = Open();
      const QStringList all = RefDesOfComponents(Board().CompsTop, Board().CompsBot);
      Doubles().clipboard->text = all.join(QStringLiteral(", "));
      QString grouped;
      list = ArrayRefDesFromText(Doubles().clipboard->text, grouped, false, all);
      c.bulk(*w);
      const QString bulk = WholeSnapshot(*w);
      delete w;
      w = Open();
      c.oneByOne(*w);
      const QString oneByOne = WholeSnapshot(*w);
      delete w;
      if (bulk == oneByOne) continue;
      QFile f(QFileInfo(board).fileName() + u'.' + QString::fromLatin1(c.name).replace(u' ', u'_') +
              QStringLiteral(".tree.new"));
      if (f.open(QIODevice::WriteOnly)) f.write(bulk.toUtf8() + "=====\n" + oneByOne.toUtf8());
      ADD_FAILURE() << "differs: see " << f.fileName().toStdString();
    }
  }
}

}  // namespace
