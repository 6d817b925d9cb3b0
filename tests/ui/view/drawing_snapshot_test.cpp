// The board drawing of three boards (the demo board, the generated fixture, a real board when it
// is there) on the program's own pictures, plain and with the branch of many kinds of node
// highlighted (the root, every group, a sub-group and an element of each), compared pixel for
// pixel by hash with the pictures the program drew before its drawing was made faster. The
// hash also takes what a highlighted redraw leaves in the model: the outline reference of every
// entity and the object counter. Designators are left out, so fonts play no part.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTreeWidget>
#include <memory>

#include "ecad/altium/ad_test_support.h"
#include "platform/qt/image_surface.h"
#include "ui/view/board_drawing.h"
#include "ui/view/filled_tree.h"

namespace {

void AddPicture(QCryptographicHash& h, ImageSurface& pic) {
  const QImage& img = pic.Image();
  for (int y = 0; y < img.height(); ++y)
    h.addData(QByteArrayView(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4));
}

void AddReferences(QCryptographicHash& h, const EntityArray& items) {
  for (const EntityPtr& e : items)
    if (e)
      for (double v : {e->Xpic, e->Ypic, e->Xul, e->Yul, e->Xlr, e->Ylr})
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
}

void AddModel(QCryptographicHash& h) {
  const BoardModel& b = Board();
  for (const EntityArray* a : {&b.BoardLAC, &b.WiresTop, &b.WiresBot, &b.SilkTop, &b.SilkBot})
    AddReferences(h, *a);
  for (const PolygonArray* a :
       {&b.PoursTop, &b.PoursBot, &b.PolysTop, &b.PolysBot, &b.MasksTop, &b.MasksBot})
    for (const PolygonPtr& p : *a)
      if (p) AddReferences(h, p->PolyLAC());
  for (const ComponentArray* a : {&b.CompsTop, &b.CompsBot})
    for (const ComponentPtr& c : *a)
      if (c) AddReferences(h, c->SilkLAC());
  h.addData(QByteArray::number(ObjectIds().ObjectIdCounter));
}

class DrawingSnapshotTest : public ::testing::Test {
 protected:
  // Loads the board, fills the tree and draws it with each node's branch highlighted in turn;
  // returns one hash per drawing (the first without a highlight) and the keys drawn.
  std::vector<QString> Draw(const QString& path, QStringList& keys) {
    FreshLoadState();
    ReadFixture(path);
    FilledTree tree;
    Settings().ShowRefDes = false;
    ImageSurface top{0, 900, 600}, bottom{1, 900, 600};
    DrawingView view;
    view.picPCB = {&top, &bottom};
    view.mZoom = 0.9f;
    view.options = BoardViewOptions::FromSettings();
    view.tree = &tree.lookup;

    // Nothing, then the root, every group, the middle sub-group of each and an element below that.
    keys << QString() << tree.SampleKeys();
    std::vector<QString> hashes;
    for (const QString& key : keys) {
      view.selectedNodeKey = key;
      DrawPCB(view, Board());
      QCryptographicHash h(QCryptographicHash::Sha1);
      AddPicture(h, top);
      AddPicture(h, bottom);
      AddModel(h);
      hashes.push_back(QString::fromLatin1(h.result().toHex()));
    }
    return hashes;
  }

  void Expect(const QString& path, const std::vector<const char*>& wanted) {
    QStringList keys;
    const std::vector<QString> hashes = Draw(path, keys);
    ASSERT_EQ(hashes.size(), wanted.size());
    for (size_t i = 0; i < hashes.size(); ++i)
      EXPECT_EQ(hashes[i], QLatin1String(wanted[i])) << "highlighted: " << keys[i].toStdString();
  }
};

TEST_F(DrawingSnapshotTest, DemoBoard) {
  Expect(QStringLiteral(VELMORA_EXAMPLES) + QStringLiteral("/demo_board.PcbDoc"),
         {
             "e5751c75cf28cd6feb9e27ce5d37c5bb6b5e4776", "73cae793bd76345c653d97c0f6ccf1e3a2e1f781",
             "bab09e43f36646d11514ab1a67f09fb413caef87", "9e5779472936f1a1138f03514f38ca0f2f581be5",
             "5360770a0abf6547760369a32202860de361d24b", "2cbd7410fe6dcad00b74440cdf4f4db26e5715d3",
             "e92122f0c99fc3438929696d4819014eea642b5d", "d15c5d4dcfe54ae7f22026f59c4a4ccde5c29983",
             "235ead7d20a8caa1e0e198d539c7af3b10fefb62", "a2ce95b1b43dceefd78b75e14e4a44d7cebc9b49",
             "24d518e845093afb4bc2625dc14e1a24c54743b1", "aadc9c2a6f8e083720014694428b7a33b6808473",
             "703c644ba65bc0a368ebb2d6f8d4d674f11909d1", "703c644ba65bc0a368ebb2d6f8d4d674f11909d1",
             "421897f8ed9dfbfb67c1818abae0e47927b1241a", "d96e4b9221c13758c1b5f6ce2cbde854496b9c95",
             "d96e4b9221c13758c1b5f6ce2cbde854496b9c95", "44361d9f629dc727dcc9b032c1db6031d841f1dc",
             "3e41ef7752de7ea0ddb554f667e719ac6dc48c2b", "d5d3b038faa02e3272ffe9332bb43fc029ca936f",
             "0f24d21d09483d83977d195306cc1ecc7b2a765b", "92b083a46c2e10db1f3aa665139635769a5cb11a",
             "0cb428735bfdcedc4d9caeec9d58cb1dc7838523", "22e5547756bc9090b0d710cd401d68fa61cdd6b8",
             "59dfca77b4a87e2e8670512c6861d314689ce700", "d84b12714004d656b9d322c18cab10fc800732fe",
             "2fbba110c5a9301995773ad0ba532f0128851ec9", "0f6c0287568268e5d3b34d8177fa09b96b65d8dc",
             "fabd975176b69490c921c68ef78ed80f3a787a8c", "968b308abb062c5ef77ccca2ac6ebc807e1172d9",
             "6ffadc1f9fa9901c5f8c1071e8fd136d188e419b", "2d042e843f0e8664a3de2b4e0625858107daf65c",
             "d0c26ed6a66c2e8faf6d73404de51bdaeec8ed43", "06d1321ae90892e7da99b61353b248b7a1f54c03",
             "06d1321ae90892e7da99b61353b248b7a1f54c03", "06d1321ae90892e7da99b61353b248b7a1f54c03",
             "06d1321ae90892e7da99b61353b248b7a1f54c03", "06d1321ae90892e7da99b61353b248b7a1f54c03",
             "dafdcef1b60a41ba272234fd6c8afb220c05a470", "3639cd5e42e32af7c5d031387f7f999025da9f29",
             "3639cd5e42e32af7c5d031387f7f999025da9f29", "24f9c1f579f8da8850d8cfb18eace57f2d36a54f",
             "956c7d9514fa3669ed3792176e9bad01800570ab", "956c7d9514fa3669ed3792176e9bad01800570ab",
             "2ae5aab0aeea74c8884a671398d8d85b9d19d444", "2ae5aab0aeea74c8884a671398d8d85b9d19d444",
             "cef99b056a051df08f64b684de6ffad181a81f8f", "93ab1beb9093c414a4ad112f31d017b4a6a3d0c5",
             "b35a4f25321b1d5264d0e9ea4feda0371a3a25df", "b35a4f25321b1d5264d0e9ea4feda0371a3a25df",
             "ae3d6e170e61d04d612d816d2e8c1253f7a2e92f", "ee5b2463fa81a48b97afe544b6005889bc4300e5",
         });
}

TEST_F(DrawingSnapshotTest, GeneratedBoard) {
  Expect(AltiumFixture(QStringLiteral("generated_board.PcbDoc")),
         {
             "7fd251d384ea9176646cb28bd8cb9823a35098eb", "9f7b1e6522c2f7e817f1cd2d9d4796a91bdcaf70",
             "23592adbb2a35d5bc044271b1c8dda48d50d3760", "33757495feaa6fd7bc87aed706b8655a3513b7a6",
             "eea43486c223f520a6922db51089b8820064f617", "2a32b6933768d3c67b37d2ae2de4bf579108d205",
             "d65c7657d30441a9532e9b313b1237249a43f9a9", "d50009e32564433672a96f0807a98c8fd13d8a33",
             "0f87c03f78d3bab35498213dcada5af06cdd0f20", "9dc6dc751c4171f2a828dba844fa7c79dc092ad3",
             "5d9f577e238576e75857a9a6904a4819ce8fc6c9", "c0d224bfba97f44cb064dd8376ffa673c651a648",
             "6990b4378336b4c3074dfbcd6b4706e3b3d7d6e3", "6990b4378336b4c3074dfbcd6b4706e3b3d7d6e3",
             "57fbf999a4b3592f6637d61be25c9a45cdcff8c0", "5850c35965efa6869240842ec92bbf680d817a13",
             "5850c35965efa6869240842ec92bbf680d817a13", "882381f313786d66ae92d01194a6bf488bdd5573",
             "8a689d7f6b687f0b2dc2a22d55efa1e5aa5ed78d", "44d32c3b11348994cf3440a337fe04a9f346645e",
             "0f5ba0f865ae9868d34379d26230fa75892e7e65", "0e539b623e09405f4ed7c5faaffdb803ca201ad7",
             "f6426007f0f1e5c8d031ba7d57ef54b9c2bba831", "927967ae6519993f1e2c5b2a43b7e95ba1b471bc",
             "aed499f1892bbb5e54d31dd490d8e43abf8ec5e0", "76546e4bdc1d636e08939d80ca9dbf1d0f7cb9ce",
             "4b2d9c244ef915f892cbfc4fb1969a6cf271e39f", "fb4bea3c80758a0d2801fd111dcd5d2bc3d31e03",
             "984651fba122f099ec6cc95ce4b81e9f1af68953", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6", "b07fa985038b4a2cdc2815b65163676b4adb939b",
             "b07fa985038b4a2cdc2815b65163676b4adb939b", "6bfe8f59c2fcfd235a114365bad0fefb6b9831a8",
             "bf0b285a3ff70fd39c718a78b3b7bcc8feebdd12", "bf0b285a3ff70fd39c718a78b3b7bcc8feebdd12",
             "48d6d6ed2a5e6c12fa2ab01c9c258baa76b7d4e4", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6", "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
             "1ff4b4697c0913f541f3c4b4751fa16dff3a47e6",
         });
}

TEST_F(DrawingSnapshotTest, RealBoard) {
  if (RealDataDir().isEmpty()) GTEST_SKIP() << "no real boards beside the project";
  Expect(RealDataDir() + QStringLiteral("/PCB1.pcbdoc"),
         {
             "48f0ee821ed0df56b0f53487bd78ecf5af3a598b", "6c42c91a43dffcdeac7f72bebd96b56ab8e1b0c2",
             "5b53e1e1a9a95fc3f0bb9c0ded7c46f592f0e0c4", "cc27ce19d477d229e2fe53c0f66bf59181d1939a",
             "ef8ef5e0fe0af26c18574aa0a65519a1379af94a", "e1640ee69f139b72b96ea18481874138c3c771f4",
             "63bd50cc342fd7ad05b06e5a085853aa39fdb67d", "4a1df5b56bc1cb85f25eda94eb29690e3b17a4e3",
             "15a5e58477b7735f0fea8d0edf0aa37af3f28ea5", "93291f96117dc46eb6549ff1012db5506da4257a",
             "6f4d60ef913677145aadb3bee65f1b9ac1c85a56", "e7684aa43b38b5397711a6046c0a967f1bd8897f",
             "105bd70f158cedafc98cdad3eec9180c6147fd14", "105bd70f158cedafc98cdad3eec9180c6147fd14",
             "488c60bfddb128b708df3577d0b4145d3e5bc1f2", "577f51ebc36c04681b90e5304ad455368901bdbe",
             "577f51ebc36c04681b90e5304ad455368901bdbe", "13e19944bfc8e9923503ebac3b0e8f291d0e5305",
             "ed9fadff8a189ce6b19eb7693f90d01353b179e1", "d74ba4d88d6905c34b30ecc31e311ee830b1173b",
             "d0e0a725522734a4e3f0b336be2cdb35e82b9690", "0c92c76eefee5560896716ef2e1be50f03b46746",
             "bc1bf710bf751507e785096df7d5d61c24968ef6", "af5e81ba2c093e89c661f2ae265854edcbcc1d21",
             "af5e81ba2c093e89c661f2ae265854edcbcc1d21", "af5e81ba2c093e89c661f2ae265854edcbcc1d21",
             "80fa85b685297f9cb45d28625bf8b8dcfc2bd944", "1e127fcc262451d3bf019f22aa23f4d6331f498b",
             "9e82b28fdb24dc6d02579b157426f6fb16571e42", "46e8fa08cd2ad0b1571f302caa0e1efed140717d",
             "d068fc42dad052edceda91e71ac60097cec4aaff", "d2e2f13d590bdcc420fc965d4614899c34cfaef5",
             "8ace7585d2ce363bc7450571b79b685a53f5fc3f", "e9fdd8d9d731d0b3ea4b4d3d09b34ae8ec161861",
             "e9fdd8d9d731d0b3ea4b4d3d09b34ae8ec161861",
         });
}

}  // namespace
