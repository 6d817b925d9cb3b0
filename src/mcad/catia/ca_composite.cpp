// The CATIA link's composite board: the substrate part and the parts of the other elements saved
// into the ComponentsPCB folder, inserted into the board product and held on the substrate.

#include <exception>

#include "mcad/automation_calls.h"
#include "mcad/catia/ca_calls.h"
#include "mcad/catia/ca_link.h"
#include "shell/elements.h"
#include "shell/messages.h"
#include "shell/model_names.h"
#include "shell/settings.h"
#include "shell/show_status.h"

bool cls_CA::PrepareForInsert(ICaPartDocument* oPartDoc, const QString& sName,
                              const QString& sFolder, QStringList& Files, StatusLabel* lblStatus) {
  ShowStatus(lblStatus, QStringLiteral("Подготовка к вставке ") + sName + QStringLiteral("..."));
  Must(oPartDoc)->Activate();
  SetStandardView(1);
  const QString path = sFolder + "/" + sName + QStringLiteral(".CATPart");
  bool saved = false;
  try {
    oPartDoc->SaveAs(path);
    saved = oPartDoc->Saved();
  } catch (const std::exception&) {
  }
  if (saved) {
    IgnoreError([&] { Files << path; });
    return true;
  }
  MsgExclamation(QStringLiteral("Не могу сохранить файл.\r\n") + path +
                 QStringLiteral("\r\nФайл не будет вставлен в составную плату."));
  return false;
}

ICaDocument* cls_CA::CreateCPCB(const QString& sFolder, ICaDocument* oProductDoc,
                                ICaPartDocument* oTElemDoc, ICaPartDocument* oBElemDoc,
                                ICaPartDocument* oCopperDoc, ICaPartDocument* oHolesMetallDoc,
                                StatusLabel* lblStatus) {
  ICaDocument* result = oProductDoc;
  try {
    Must(oProductDoc)->Activate();
    SetStandardView(1);
    ICaPartDocument* substrate = ElemPart(0);
    if (!substrate) {
      MsgExclamation(QStringLiteral("Основание ПП недоступно для создания составной платы"));
      return result;
    }
    const auto& names = Elements().ElemBodyName;
    QStringList files;
    if (!PrepareForInsert(substrate, names[0], sFolder, files, lblStatus)) return result;
    struct Shared {
      ICaPartDocument* doc;
      QString name;
      QString plane;
    };
    const Shared shared[] = {
        {oCopperDoc, ElementPartName(QStringLiteral("Copper")), QStringLiteral("Top основание")},
        {oTElemDoc, ElementPartName(QStringLiteral("T_Elem")), QStringLiteral("Top основание")},
        {oBElemDoc, ElementPartName(QStringLiteral("B_Elem")), QStringLiteral("Bottom основание")},
    };
    for (const Shared& s : shared)
      if (s.doc) PrepareForInsert(s.doc, s.name, sFolder, files, lblStatus);
    QList<int> own;
    for (int i = 1; i <= 16; ++i) {
      ICaPartDocument* doc = ElemPart(i);
      if (!doc || Settings().ElemExtrudePlace[size_t(i)] == QStringLiteral("0")) continue;
      if (doc == oCopperDoc || doc == oTElemDoc || doc == oBElemDoc) continue;
      own << i;
      PrepareForInsert(doc, names[size_t(i)], sFolder, files, lblStatus);
    }
    if (!oCopperDoc && oHolesMetallDoc)
      PrepareForInsert(oHolesMetallDoc, ElementPartName(QStringLiteral("Holes_Metall")), sFolder,
                       files, lblStatus);
    ShowStatus(lblStatus, QStringLiteral("Сборка составной платы") + QStringLiteral("..."));
    oProductDoc->Activate();
    ICaProduct* root = Must(oProductDoc->Product());
    root->SetName(QStringLiteral("Плата печатная"));
    root->SetPartNumber(QStringLiteral("Плата печатная"));
    oProductDoc->Save();
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("CreateCPCB"), e);
  }
  return result;
}
