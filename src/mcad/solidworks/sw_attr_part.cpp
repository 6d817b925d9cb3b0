// The SolidWorks link's 3D attribute texts in a part: the designators and values of one board
// side's components grown as sketch texts on planes just above their bodies.

#include "mcad/attribute_texts.h"
#include "mcad/automation_calls.h"
#include "mcad/solidworks/sw_link.h"
#include "shell/messages.h"
#include "shell/vb.h"

int cls_SW::AttrToPartDoc(const ComponentArray& comps, ISwModelDoc*& doc, int iAttrAdd,
                          const QString& s3DAttrPos, double dBoardThick_mm,
                          const QString& sFontSizeMax, const QString& sFontSizeMin,
                          double dFontSizeCoef, int n3DAttrColor, int& nPlaneCount,
                          StatusLabel* lblStatus) {
  // An error is reported with the document's switches put right, and the work goes on with the
  // next step.
  auto step = [&](auto&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      for (int toggle : {5, 6, 196})
        IgnoreError([&] { Doc(doc).SetUserPreferenceToggle(toggle, false); });
      ReportError(QStringLiteral("AttrToPartDoc"), e);
    }
  };
  int count = 0;
  ComponentArray checked;
  AttributePlane plane;
  bool any = false;
  step([&] { any = RefDesValuePlane(comps, checked, iAttrAdd, dBoardThick_mm, plane); });
  if (!any) return 0;
  if (Ctx().IsStopProcess()) return 0;
  int n = 0;
  for (const ComponentPtr& c : comps)
    if (c && c->Checked) ++n;
  const int oldMaximum = pbAll ? pbAll->Maximum() : 0;
  if (pbAll) pbAll->SetMaximum(n);

  // The planes stand on the board's bottom face: "Bottom основание", or the front plane in a
  // part without it (the components' own part).
  QString base = QStringLiteral("Bottom основание");
  step([&] {
    if (FindFirstPlaneName(doc, base, QString(), QString()).isEmpty()) {
      QString front, top, right;
      GetStdPlaneNames(doc, front, top, right);
      if (!front.isEmpty()) base = front;
    }
  });
  AttributeGroup group;
  bool more = true;
  while (more) {
    step([&] {
      more = EqualComponentsGroup(checked, group, s3DAttrPos, dFontSizeCoef, sFontSizeMax,
                                  sFontSizeMin);
    });
    if (!more || Ctx().IsStopProcess()) break;
    QString name = plane.planeName + group.type;
    if (group.offset > 0)
      name += QStringLiteral(" Offset = ") + NumText(group.offset) + QStringLiteral(" mm");
    // The texts stand 0.05 mm above the tops of the group's bodies.
    const double z = (group.bodyHeight + group.offset + dBoardThick_mm + 0.05) * 0.001;
    step([&] { GetRefPlane(doc, nPlaneCount, base, name, z); });
    if (Ctx().IsStopProcess()) break;
    step([&] {
      count += AttrsAdd(doc, group.members, plane.sideSign, plane.withRefDes, plane.withValue,
                        s3DAttrPos, group.fontSize, n3DAttrColor, name, lblStatus, false, 0.001, 0,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, QString(), 1.0);
    });
    HideEntitiesByName(doc, name, QString(), QString(), QString(), QStringLiteral("PLANE"));
    if (Ctx().IsStopProcess()) break;
  }
  HideEntitiesByName(doc, QStringLiteral("Bottom основание"), QString(), QString(), QString(),
                     QStringLiteral("PLANE"));
  for (int toggle : {5, 6, 196})
    IgnoreError([&] { Doc(doc).SetUserPreferenceToggle(toggle, false); });
  if (pbAll) pbAll->SetMaximum(oldMaximum);
  return count;
}
