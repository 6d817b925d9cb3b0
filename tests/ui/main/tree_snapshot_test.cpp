// The element tree, the lists beside it and the model flags they write, taken whole as text on
// three boards (the demo board, the generated fixture, a real board when it is there) through a
// user's road: the load, marks changed on nodes of several kinds, every class of the selector
// and "PCB" again, node clicks. Each snapshot is compared by its SHA-1 with the one the program
// gave before the tree was made faster; any change of a node's key, text, picture, mark, colour,
// tag or place shows here. A differing snapshot is written beside the test program
// (<board>.<step>.tree.new) for a look with diff.

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "main_window_support.h"
#include "model/polygon.h"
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
  }

  std::vector<Step> taken;
  QStringList texts;
};

TEST_F(TreeSnapshotTest, DemoBoard) {
  Road(Scratch(QStringLiteral("demo_board.PcbDoc")));
  Expect(QStringLiteral("demo"), {
                                     {"load", "78b4ed0eac4c9402b4b2f91c9adf79db0bb5cd26"},
                                     {"marks", "219cfd8e76a2589c271f322c3c4918f9b00f74a3"},
                                     {"class-1", "c2ecccb57ae4c7799313532c310f98c73945b1b1"},
                                     {"class-2", "1f15c6a02a3cc54325d43a6db2bcc19632897c89"},
                                     {"class-3", "a88cbbe8ec0835068e724b334725d258601da286"},
                                     {"class-4", "c90e9bb09c7bc784b1ddf301f4cb65907b3c3303"},
                                     {"class-5", "58551fc20c65fdbd348873f28d08cf34eae7cc38"},
                                     {"class-6", "db662872026f04acf4ad9ee868a6f9474e25f443"},
                                     {"class-7", "67a4efe4372747910cf51d9817a7fbb32e7b8ee2"},
                                     {"class-8", "873b8ccd67e6345f39593898c15aa87bcd456cf6"},
                                     {"class-9", "92df17606bf88114d1d2b5ed19c169d439add613"},
                                     {"class-10", "7091c43b58d51b80d93052327a05b85dd5c9eae7"},
                                     {"class-11", "face3e96e8a3900b85d003fb4e0b92044d7833dd"},
                                     {"class-12", "ea7f3e4cc842a65da7532a327b81680a8de84da5"},
                                     {"class-13", "71ecd3011f7f1970c19911892a51eba968c4c012"},
                                     {"class-14", "99a511b40dfb107904b12f6e345c15a9038a674a"},
                                     {"class-15", "83d56e402c19bbeaa5714e88c64cf2f4af95920e"},
                                     {"class-16", "43ede897977158bf32e82894c4c6d775d89e70f2"},
                                     {"class-17", "5ea268b713fc02582ece7ef82b7b265c413523e9"},
                                     {"pcb-again", "1ab24b19f2fd8c71250e9f76100c191ecd241417"},
                                     {"clicks", "13dbcaadc37140f63babbb2e08fd6e588317f4ca"},
                                 });
}

TEST_F(TreeSnapshotTest, GeneratedBoard) {
  const QString path = tmp.path() + QStringLiteral("/generated_board.PcbDoc");
  QFile::copy(TestDataDir() + QStringLiteral("/altium/generated_board.PcbDoc"), path);
  Road(path);
  Expect(QStringLiteral("generated"), {
                                          {"load", "6bb911304d7cb6662a49c3d720761137723b921f"},
                                          {"marks", "c639a1250144f0dd64c3f3408567ac598ced7ced"},
                                          {"class-1", "c00f2823d82404e469cea4a7e6d8bcc1b541243d"},
                                          {"class-2", "6edb1ca1aa50f7a95243c6a8ca418e8b848262c8"},
                                          {"class-3", "17a05ba86923eb561f4320211cbe61dd58476076"},
                                          {"class-4", "f141804061d760a430e81a73099013047a2f3cd6"},
                                          {"class-5", "8ea43f4c6c4ae36940aecde63ec1282e6d354e7a"},
                                          {"class-6", "5fdf68fc343962c42bed2ef77a9aae1351497905"},
                                          {"class-7", "92fbc70e56ce389ba18443df34de73ed7db7980b"},
                                          {"class-8", "60b5f5a9c93c06b07f8ad185dd486d42a4e34b70"},
                                          {"class-9", "e6897b61b558868edc396faa4b27ab81760f884b"},
                                          {"class-10", "60c4ff9ff67a466c4beaee5c8433329855fda9ed"},
                                          {"class-11", "c6ab549e7ea3f7ea848683c28d93cfa01584710a"},
                                          {"class-12", "40189ff457001511151cae750cd22c663beae1e9"},
                                          {"class-13", "856a9c7c2679dcb8cb410b440708bb032d9cce7c"},
                                          {"class-14", "04c41ddcec3afdad34408111c96eca5ea9fb7cd8"},
                                          {"class-15", "f72514c8e620d8f88da22d35260a971121b71ec1"},
                                          {"pcb-again", "9d02e3888bf3050bd23966fcb588cebb6b82258e"},
                                          {"clicks", "a7e541c43704cfdff064ca06a58f74df9e885fa9"},
                                      });
}

TEST_F(TreeSnapshotTest, RealBoard) {
  if (RealDataDir().isEmpty()) GTEST_SKIP() << "no real boards beside the project";
  const QString path = tmp.path() + QStringLiteral("/PCB1.PcbDoc");
  QFile::copy(RealDataDir() + QStringLiteral("/PCB1.pcbdoc"), path);
  Road(path);
  Expect(QStringLiteral("real"), {
                                     {"load", "f1aa19471cba8d962a7f615dce78a056bbe3eac5"},
                                     {"marks", "e44a023d14bd116978076c29adcb9960499487ab"},
                                     {"class-1", "90fc89b341ec32c1ac68d8bfc24288095b32e74a"},
                                     {"class-2", "77f814988ddac7cee32aad32807fb806cf97c9f3"},
                                     {"class-3", "cb8c510a121e38607cce12b7ebf73dd2daa03d34"},
                                     {"class-4", "9793153dce86aa68d88c327e24e3adf804e851c0"},
                                     {"class-5", "e9b9a3d3d66a7044fe49dfca4d5ae2475cb07cd7"},
                                     {"class-6", "0b7ad18ba7413694d238ed65a69d04d8b9e3909b"},
                                     {"class-7", "afd93231141c6c67904d97d79ea5d294b9b030ef"},
                                     {"class-8", "ed61d77d37f042cf48e01fb73e4ff3d275434563"},
                                     {"class-9", "c9213e2bc9597c6ddd6896def213d16c96a74042"},
                                     {"class-10", "1fb5fd2b39f7cf5aa8bccefeb0c6b23efd92027b"},
                                     {"class-11", "1b0a78fcfc43c900005d16dd35d77da9c18eab98"},
                                     {"pcb-again", "2b0fa8a5bda7dfb852de47068f46930d00c7f661"},
                                     {"clicks", "c9253d0e32a6d287ff24e06c8746844e6d64eb2a"},
                                 });
}

}  // namespace
