// The stand-in P-CAD's design file: any bytes read without a fault; a design that reads answers
// every DBX walk over it, moves and turns its components within the workspace, and is saved as a
// file that reads back as the same design (a second save writes the same bytes).
// Seeds: examples/pcad

#include "fuzz_support.h"
#include "platform/cad_standin/pcad_standin.h"
#include "platform/dbx.h"

namespace {

// Every walk the board reader makes, over every layer, item, point and component.
void WalkEverything(StandinPcad& pcad, DbxConversation& conv) {
  const qint32 version = pcad.Version();
  for (qint32 layer = 0; layer <= 7; ++layer) {
    DbxItemRecord item(version);
    for (qint32 s = pcad.TGetFirstLayerItem(conv, layer, item); s == 0;
         s = pcad.TGetNextLayerItem(conv, item)) {
    }
  }
  for (const PcadItem& item : pcad.Design().items) {
    DbxPointRecord point;
    for (qint32 p = pcad.TGetFirstPolyPoint(conv, item.id, point); p == 0;
         p = pcad.TGetNextPolyPoint(conv, point)) {
    }
  }
  DbxComponentRecord comp;
  for (qint32 s = pcad.TGetFirstComponent(conv, comp); s == 0;
       s = pcad.TGetNextComponent(conv, comp)) {
    const QString refDes = comp.RefDes();
    DbxItemRecord item(version);
    for (qint32 i = pcad.TGetFirstCompItem(conv, refDes, item); i == 0;
         i = pcad.TGetNextCompItem(conv, item)) {
    }
    DbxPadRecord pad;
    for (qint32 i = pcad.TGetFirstCompPad(conv, refDes, pad); i == 0;
         i = pcad.TGetNextCompPad(conv, pad)) {
    }
    DbxAttributeRecord a;
    for (qint32 i = pcad.TGetFirstCompAttribute(conv, refDes, a); i == 0;
         i = pcad.TGetNextCompAttribute(conv, a)) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPlatform();
  const QString path = FuzzScratchPath(QStringLiteral("board.pcb"));
  FuzzWriteFile(path, FuzzBytes(data, size));
  QString error;
  std::optional<PcadDesign> design = ReadPcadDesignFile(path, &error);
  if (!design) {
    FuzzCheck(error.contains(path), "a refusal names the file");
    return 0;
  }
  // A save of what was read reads back the same: its second save writes the same bytes.
  const QString saved = FuzzScratchPath(QStringLiteral("saved.pcb"));
  FuzzCheck(WritePcadDesignFile(*design, saved), "the design is written");
  std::optional<PcadDesign> again = ReadPcadDesignFile(saved, &error);
  FuzzCheck(again.has_value(), "the written design reads back");
  const QString twice = FuzzScratchPath(QStringLiteral("twice.pcb"));
  FuzzCheck(WritePcadDesignFile(*again, twice), "the design read back is written");
  FuzzCheck(FuzzReadFile(saved) == FuzzReadFile(twice),
            "a save of what was read reads back the same");

  // The server answers every walk and keeps its moves and turns within the workspace.
  StandinPcad pcad(2006);
  design->path = saved;
  pcad.SwapDesign(*design);
  DbxConversation conv;
  FuzzCheck(pcad.TOpenDesign(0, pcad.Version(), QStringLiteral("pcb"), conv) == 0,
            "a conversation");
  WalkEverything(pcad, conv);
  // A move and a turn of every component as far as a Long goes, by the input's first byte.
  const qint32 far = size > 0 ? (qint32(data[0]) - 128) * 16777216 : 0;
  for (const PcadComponent& c : QVector<PcadComponent>(design->components)) {
    DbxComponentRecord comp;
    if (pcad.TGetCompByRefDes(conv, c.refDes, comp) != 0) continue;
    pcad.TMoveComponent(conv, far, -far, comp);
    qint32 cx = c.refX, cy = far;
    pcad.TRotateComponent(conv, far, cx, cy, comp);
  }
  FuzzCheck(pcad.TSaveDesign(conv) == 0, "the moved design is saved");
  FuzzCheck(ReadPcadDesignFile(saved).has_value(), "the moved design reads back");
  return 0;
}
