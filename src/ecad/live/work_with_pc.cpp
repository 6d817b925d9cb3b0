#include "ecad/live/work_with_pc.h"

#include <QHash>
#include <cmath>
#include <limits>

#include "model/board_model.h"
#include "model/component_pcb.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/ecad_windows.h"
#include "shell/elements.h"
#include "shell/files.h"
#include "shell/load_state.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/sinks.h"
#include "shell/vb.h"

namespace {

// Design attributes that mirror program values: the density and the thicknesses of elements 0
// to 14 (the board and both sides' pads, conductors, pours, polygons, masks and silkscreen).
const QString kPlateDensity = QStringLiteral("PlateDensity");
constexpr int kThicknessAttributes = 15;
const QString kCrLf = QStringLiteral("\r\n");

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

const QHash<qint64, QString>& StatusTexts() {
  static const QHash<qint64, QString> texts = [] {
    const std::pair<qint64, const char*> pairs[] = {
        {0, "Status: OK"},
        {32001, "Connection Error"},
        {32002, "Disconnect Error"},
        {32003, "Bad Server Data"},
        {32004, "Server Error"},
        {32005, "Fatal DBX Error"},
        {32006, "Version Incompatible"},
        {32007, "Client Error"},
        {32008, "Security Error"},
        {32009, "Flip Error"},
        {32010, "Rotate Error"},
        {32011, "Move Error"},
        {32012, "Highlight Error"},
        {32013, "Delete Error"},
        {32014, "Modify Error"},
        {32015, "Create Error"},
        {32016, "Database Error"},
        {32101, "Invalid Conv Handle"},
        {32102, "Server Terminated"},
        {32103, "Low Memory"},
        {32104, "Already Connected"},
        {32105, "No Connection"},
        {32106, "Server Busy"},
        {32121, "Illegal Operation"},
        {32122, "Bad Input"},
        {32123, "Array Too Small"},
        {32124, "Invalid Item ID"},
        {32141, "Item Not Found"},
        {32142, "Item Not Supported"},
        {32143, "Illegal Item"},
        {32144, "Shape Not Defined"},
        {32145, "GetFirst Not Called"},
        {32146, "GetComp Not Called"},
        {32147, "GetNet Not Called"},
        {32161, "No More Layers"},
        {32162, "No More Nets"},
        {32163, "No More Items"},
        {32164, "No More Net Classes"},
        {32165, "No More Class To Class Rules"},
        {32166, "No More Rooms"},
        {32167, "No More Room Points"},
        {32168, "No More Components"},
        {32170, "Invalid Angle"},
        {32171, "Invalid Highlight Color"},
        {32172, "Invalid Item Type"},
        {32173, "Invalid Justification"},
        {32174, "Invalid Layer"},
        {32175, "Invalid Location"},
        {32176, "Invalid Net Id"},
        {32177, "Invalid Netname"},
        {32178, "Invalid Padstyle"},
        {32180, "Invalid Radius"},
        {32181, "Invalid Refdes"},
        {32182, "Invalid Rotation Angle"},
        {32183, "Invalid TextStyle"},
        {32184, "Invalid Width"},
        {32185, "Invalid Layer Name"},
        {32186, "Invalid Component Name"},
        {32187, "Mismatched Part Numbers"},
        {32188, "Mismatched Pin Numbers"},
        {32189, "Mismatched Component Type"},
        {32190, "Mismatched Hetero"},
        {32191, "Invalid Line Style"},
        {32192, "Invalid Pin Length"},
        {32193, "Invalid Pin Style"},
        {32194, "Invalid Alt Type"},
        {32195, "Invalid Net Class Name"},
        {32196, "Invalid Class To Class Id"},
        {32197, "Invalid Net Class Id"},
        {32198, "Invalid Layer Id"},
        {32199, "Invalid Room Name"},
        {32200, "Invalid Attribute Value"},
        {32201, "Invalid Attribute Name"},
        {32205, "Duplicate Attribute"},
        {32206, "Duplicate Netname"},
        {32207, "Duplicate Net Class Name"},
        {32208, "Duplicate Class To Class Name"},
        {32209, "Duplicate Refdes"},
        {32215, "Component Not Found"},
        {32216, "Layer Not Found"},
        {32217, "Net Not Found"},
        {32218, "Net Not Empty"},
        {32219, "Net Exists"},
        {32220, "Net Conflict"},
        {32221, "Net Class Not Found"},
        {32222, "Net Class Not Empty"},
        {32223, "Net Class Exists"},
        {32224, "Class To Class Not Found"},
        {32225, "Room Not Found"},
        {32226, "Point Not Found"},
        {32230, "Component Cache Conflict"},
        {32231, "Library Not Open"},
        {32232, "Item Outside Workspace"},
        {32233, "No Attached Pattern"},
        {32234, "Too Few Pins"},
        {32235, "Pindes Not Found"},
        {32236, "Name Too Long"},
        {32237, "Print Job Not Found"},
        {32238, "No Print Jobs Selected"},
        {32239, "Unable to open file"},
        {32250, "Invalid Library Name"},
        {32251, "Unable to open Library"},
        {32252, "Component Already Open"},
        {32253, "Open Component Not Called"},
        {32254, "Save Component Failed"},
        {32255, "Library is READ Only"},
        {32256, "Save Symbol Failed"},
        {32257, "Save Pattern Failed"},
        {32258, "Internal Parameter Error"},
        {32279, "Invalid Pin Number"},
    };
    QHash<qint64, QString> h;
    for (const auto& [code, text] : pairs) h.insert(code, QString::fromLatin1(text));
    return h;
  }();
  return texts;
}

// An attribute the program wrote under an older or default name: the name deleted when the
// attribute written carries the other name.
bool IsAlias(const QString& name, const QString& written) {
  const SettingsMirror& s = Settings();
  const std::pair<const char*, QString> aliases[] = {
      {"ComponentHeightTotal", s.AttributeNameHeightTotal},
      {"ComponentColor", s.AttributeNameColor},
      {"ComponentOffset", s.AttributeNameOffset},
      {"ComponentArea", s.AttributeNameArea},
      {"ComponentMass", s.AttributeNameMass},
      {"ComponentModelName", s.AttributeNameModelName},
      {"ComponentModelID", s.AttributeNameModelID},
      {"sorvekColor", QStringLiteral("ComponentColor")},
      {"sorvekOffset", QStringLiteral("ComponentOffset")},
      {"sorvek3Dname", QStringLiteral("ComponentModelName")},
      {"Component3Dname", QStringLiteral("ComponentModelName")},
  };
  if (Same(name, written)) return false;
  for (const auto& [deleted, when] : aliases)
    if (Same(name, QLatin1String(deleted)) && Same(written, when)) return true;
  return false;
}

}  // namespace

QString DbxStatusText(qint64 status) {
  const auto it = StatusTexts().constFind(status);
  return it != StatusTexts().constEnd() ? *it : QStringLiteral("Status ") + QString::number(status);
}

bool DbxEndsWalk(qint32 status) {
  return status >= DbxCode::NoMoreLayers && status <= DbxCode::NoMoreComponents;
}

double DbxToMm(qint32 value) { return value / 100000.0; }

float DbxToMmSingle(qint32 value) { return static_cast<float>(value / 100000.0); }

qint32 DbxLong(double value) {
  const double r = Round(value);
  // Also refuses NaN; an out-of-range conversion would give the smallest Long.
  if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
    throw DbxOverflow();
  return static_cast<qint32>(r);
}

qint32 MmToDbx(double mm) {
  // Beyond a Single the reduction itself overflows.
  if (!(std::fabs(mm) <= std::numeric_limits<float>::max())) throw DbxOverflow();
  const double single = static_cast<float>(mm);
  return DbxLong(single * 100000.0);
}

bool MmFitsDbx(double mm) {
  try {
    MmToDbx(mm);
    return true;
  } catch (const DbxOverflow&) {
    return false;
  }
}

IDbx* WorkWithPC::Dbx() const {
  return DbxLibHandle == 0 ? nullptr : Platform().libraries->DbxEntryPoints(DbxLibHandle);
}

// --- Library and conversation -----------------------------------------------------------------

bool WorkWithPC::InstalDBXDLL() {
  try {
    QString path = ExePathOfWindow(EcadWin().PcadWindowHandle);
    if (path.isEmpty()) {
      MsgExclamation(QStringLiteral("P-CAD PCB недоступен"));
      return false;
    }
    path.replace(QStringLiteral("pcb.exe"), QString(), Qt::CaseInsensitive);
    path += QStringLiteral("DBX/Dbx32.dll");
    QString name;
    QString found = path;
    if (!FileExists(found, name)) {
      MsgExclamation(QStringLiteral("Недоступен файл ") + path);
      return false;
    }
    WorkWithPC::ReleaseDbx();
    ILibraryLoader& loader = *Platform().libraries;
    const qint32 handle = loader.LoadLibrary(found);
    if (handle < 32) {
      MsgExclamation(QStringLiteral("InstalDBXDLL: gnlb = ") + QString::number(handle));
      return false;
    }
    DbxLibHandle = handle;
    return true;
  } catch (const std::exception& e) {
    ReportError(QStringLiteral("InstalDBXDLL"), e);
    return false;
  }
}

void WorkWithPC::ReleaseDbx() {
  if (DbxLibHandle != 0) {
    if (IDbx* dbx = Dbx()) EndLeftConversation(*dbx);
    Platform().libraries->FreeLibrary(DbxLibHandle);
  }
  DbxLibHandle = 0;
  // Whatever was left open went with the library.
  conversationLeftOpen_ = false;
}

qint32 WorkWithPC::PCADStatus() {
  IDbx* dbx = Dbx();
  if (!dbx) {
    DbxStatus = DbxCode::ConnectionError;
    return DbxStatus;
  }
  EndLeftConversation(*dbx);
  DbxStatus = dbx->TOpenDesign(0, EcadWin().DbxVersion, QStringLiteral("pcb"), Conversation);
  if (DbxStatus != 0) MsgExclamation(QStringLiteral("PCADStatus:") + DbxStatusText(DbxStatus));
  return DbxStatus;
}

void WorkWithPC::EndLeftConversation(IDbx& dbx) {
  if (!conversationLeftOpen_) return;
  const qint32 status = dbx.TCloseDesign(Conversation, 0);
  // Closed now, or the library no longer knows it: nothing is left open.
  if (status == 0 || status == DbxCode::InvalidConvHandle || status == DbxCode::NoConnection)
    conversationLeftOpen_ = false;
}

void WorkWithPC::CloseDesign() {
  IDbx* dbx = Dbx();
  DbxStatus = dbx ? dbx->TCloseDesign(Conversation, 0) : DbxCode::ConnectionError;
  conversationLeftOpen_ = dbx && DbxStatus != 0;
}

void WorkWithPC::CloseAfterWrite(const QString& procedure) {
  CloseDesign();
  if (DbxStatus != 0)
    MsgExclamation(QStringLiteral("Связь с P-CAD PCB не закрыта.") + kCrLf + procedure +
                   QStringLiteral(":") + DbxStatusText(DbxStatus));
}

// --- Design state -----------------------------------------------------------------------------

bool WorkWithPC::PcadIsOpen(const QString& file) {
  if (PCADStatus() != 0) return false;
  bool open = true;
  try {
    IDbx& dbx = *Dbx();
    DbxDesignInfoRecord info;
    DbxStatus = dbx.TGetDesignInfo(Conversation, info);
    if (DbxStatus != 0) {
      MsgExclamation(QStringLiteral("PcadIsOpen:") + DbxStatusText(DbxStatus));
      CloseDesign();
      return false;
    }
    const QString designPath = TrimAtNull(info.Path());
    if (!file.isEmpty()) {
      QString path = designPath, name;
      FileExists(path, name);
      if (!Same(name, file)) {
        MsgExclamation(QStringLiteral("Должен быть активным файл ") + file);
        CloseDesign();
        return false;
      }
    }
    // The program's thickness table: its mm column and the P-CAD attribute names.
    QString* const mm = Elements().ElemThickness[1].data();
    const QString* const keys = Elements().ElemThicknessKey.data();
    bool densityFound = false;
    bool thicknessFound[kThicknessAttributes] = {};
    const char* call = "TGetFirstDesignAttribute";
    DbxStatus = dbx.TGetFirstDesignAttribute(Conversation, DesignAttribute);
    while (DbxStatus == 0) {
      const QString name = TrimAtNull(DesignAttribute.Name());
      const QString value = TrimAtNull(DesignAttribute.Value());
      if (Same(name, kPlateDensity)) {
        densityFound = true;
        Load().PlateDensity = NumberFromText(value);
      } else {
        for (int i = 0; i < kThicknessAttributes; ++i) {
          if (!Same(name, keys[i])) continue;
          thicknessFound[i] = true;
          // A thickness the program already has is kept.
          if (mm[i].isEmpty() && !value.isEmpty()) mm[i] = NumberFromText(value);
          break;
        }
      }
      call = "TGetNextDesignAttribute";
      DbxStatus = dbx.TGetNextDesignAttribute(Conversation, DesignAttribute);
    }
    // A walk the library broke off leaves the density and thicknesses partly read, and the
    // attributes not seen would be added again.
    if (!DbxEndsWalk(DbxStatus)) {
      MsgExclamation(QStringLiteral("PcadIsOpen:") + QLatin1String(call) + QStringLiteral(" - ") +
                     DbxStatusText(DbxStatus));
      CloseDesign();
      return false;
    }
    if (!densityFound) AddDesignAttribute(kPlateDensity, Load().PlateDensity);
    for (int i = 0; i < kThicknessAttributes; ++i)
      if (!thicknessFound[i]) AddDesignAttribute(keys[i], mm[i]);
    // The write-back goes on in this conversation and closes it.
    if (!file.isEmpty()) return true;

    LoadState& load = Load();
    load.EcadFileName.clear();
    load.EcadFilePath = designPath;
    CloseDesign();
    open = false;
    if (designPath.isEmpty() ||
        designPath.contains(QStringLiteral("Untitled"), Qt::CaseInsensitive)) {
      MsgExclamation(QStringLiteral("Файл PCB недоступен"));
      return false;
    }
    if (FileExists(load.EcadFilePath, load.EcadFileName)) {
      PcadFileName = load.EcadFileName;
      return true;
    }
    MsgExclamation(
        QStringLiteral("Полный путь к файлу *.pcb должен содержать не более 99 символов,") + kCrLf +
        QStringLiteral("включая имя файла с расширением."));
    return false;
  } catch (const std::exception& e) {
    if (open) CloseDesign();
    ReportError(QStringLiteral("PcadIsOpen"), e);
    return false;
  }
}

void WorkWithPC::AddDesignAttribute(const QString& name, const QString& value) {
  DesignAttribute.SetName(name);
  DesignAttribute.SetValue(value);
  DbxStatus = Dbx()->TAddDesignAttribute(Conversation, DesignAttribute);
  if (DbxStatus == 0) DesignModified = true;
}

void WorkWithPC::UpdateDesignAttribute(bool& found, const QString& value) {
  found = true;
  DesignAttribute.SetValue(value);
  DbxStatus = Dbx()->TModifyDesignAttribute(Conversation, DesignAttribute);
  if (DbxStatus != 0)
    MsgExclamation(DbxStatusText(DbxStatus));
  else
    DesignModified = true;
}

bool WorkWithPC::IsPcadDesignModified() {
  if (PCADStatus() != 0) return false;
  DbxDesignInfoRecord info;
  DbxStatus = Dbx()->TGetDesignInfo(Conversation, info);
  if (DbxStatus != 0) {
    // Cannot tell: taken as changed, so that the user is asked whether to save rather than the
    // changes being left unsaved without a word.
    const qint32 refused = DbxStatus;
    CloseDesign();
    MsgExclamation(
        QStringLiteral("Не удалось узнать, сохранен ли файл в P-CAD PCB, поэтому он считается "
                       "измененным.") +
        kCrLf + QStringLiteral("IsPcadDesignModified:") + DbxStatusText(refused));
    return true;
  }
  const bool modified = info.Modified();
  CloseDesign();
  return modified;
}

bool WorkWithPC::PcFileIsSaved() {
  if (PCADStatus() != 0) return false;
  const auto notSaved = [this] {
    MsgExclamation(QStringLiteral("Файл не сохранен!") + kCrLf + QStringLiteral("FileIsSaved:") +
                   DbxStatusText(DbxStatus));
    return false;
  };
  DbxStatus = Dbx()->TSaveDesign(Conversation);
  if (DbxStatus != 0) {
    // The refusal is told as a failed close is: the user must know the design was not saved.
    const qint32 refused = DbxStatus;
    CloseDesign();
    DbxStatus = refused;
    return notSaved();
  }
  CloseDesign();
  if (DbxStatus != 0) return notSaved();
  Platform().messages->Show(QStringLiteral("Файл сохранен!") + QString(16, QLatin1Char(' ')),
                            QStringLiteral("Velmora"), MsgStyle::Information);
  DesignModified = false;
  return true;
}

QString WorkWithPC::NetNameById(qint32 netId) {
  DbxNetRecord net;
  DbxStatus = Dbx()->TGetNetById(Conversation, netId, net);
  return DbxStatus == 0 ? TrimAtNull(net.Name()) : QString();
}

// --- Attributes -------------------------------------------------------------------------------

int WorkWithPC::SetAttributeForComponents(const QString& name, const QString& value,
                                          const QStringList& refDes) {
  NotWritten.clear();
  for (const QString& r : refDes)
    if (!r.isEmpty()) NotWritten.push_back(r);
  if (PCADStatus() != 0) return 0;
  QString v = value.trimmed();
  v.replace(QStringLiteral("я"), QStringLiteral("<ya>"));
  int written = 0;
  for (const QString& r : refDes) {
    if (!SetComponentAttribute(r, name, v)) continue;
    ++written;
    NotWritten.removeOne(r);
  }
  CloseAfterWrite(QStringLiteral("SetAttributeForComponents"));
  return written;
}

bool WorkWithPC::SetComponentAttribute(const QString& refDes, const QString& name,
                                       const QString& value) {
  if (refDes.isEmpty()) return false;
  IDbx& dbx = *Dbx();
  const auto failed = [&](const QString& what) {
    MsgExclamation(QStringLiteral("Атрибут ") + name + QStringLiteral(" компонента ") + refDes +
                   what + kCrLf + QStringLiteral("Причина ") + DbxStatusText(DbxStatus));
    return false;
  };
  DbxAttributeRecord a;
  DbxStatus = dbx.TGetFirstCompAttribute(Conversation, refDes, a);
  if (DbxStatus != 0) {
    MsgExclamation(QStringLiteral("Компонент ") + refDes + QStringLiteral(" недоступен") + kCrLf +
                   QStringLiteral("Причина ") + DbxStatusText(DbxStatus));
    return false;
  }
  bool found = false;
  while (DbxStatus == 0) {
    const QString attrName = TrimAtNull(a.Name());
    if (Same(attrName, name)) {
      found = true;
      if (!Same(name, QStringLiteral("ComponentHeight")) && value.isEmpty()) {
        DbxStatus = dbx.TDeleteCompAttribute(Conversation, refDes, a);
        if (DbxStatus != 0) return failed(QStringLiteral(" не удален"));
      } else {
        a.SetValue(value);
        a.SetLong(DbxAttributeRecord::kReserved, 0);
        DbxStatus = dbx.TModifyCompAttribute(Conversation, refDes, a);
        if (DbxStatus != 0) return failed(QStringLiteral(" не обновлен"));
      }
      // The walk goes on: an alias after the attribute would win the next read.
    } else if (IsAlias(attrName, name)) {
      dbx.TDeleteCompAttribute(Conversation, refDes, a);
    }
    DbxStatus = dbx.TGetNextCompAttribute(Conversation, a);
  }
  if (!value.isEmpty() && !found) {
    DbxAttributeRecord added;
    added.SetName(name);
    added.SetValue(value);
    added.SetLong(DbxAttributeRecord::kReserved, 0);
    DbxStatus = dbx.TAddCompAttribute(Conversation, refDes, added);
    if (DbxStatus != 0) return failed(QStringLiteral(" не добавлен"));
  }
  DbxStatus = 0;
  DesignModified = true;
  return true;
}

void WorkWithPC::UpdatePlateDensity() {
  if (PCADStatus() != 0) return;
  IDbx& dbx = *Dbx();
  const QString* const mm = Elements().ElemThickness[1].data();
  const QString* const keys = Elements().ElemThicknessKey.data();
  bool densityFound = false;
  bool thicknessFound[kThicknessAttributes] = {};
  DbxStatus = dbx.TGetFirstDesignAttribute(Conversation, DesignAttribute);
  while (DbxStatus == 0) {
    const QString name = TrimAtNull(DesignAttribute.Name());
    if (Same(name, kPlateDensity)) {
      UpdateDesignAttribute(densityFound, Load().PlateDensity);
    } else {
      for (int i = 0; i < kThicknessAttributes; ++i) {
        if (!Same(name, keys[i])) continue;
        UpdateDesignAttribute(thicknessFound[i], mm[i]);
        break;
      }
    }
    DbxStatus = dbx.TGetNextDesignAttribute(Conversation, DesignAttribute);
  }
  if (!densityFound) AddDesignAttribute(kPlateDensity, Load().PlateDensity);
  for (int i = 0; i < kThicknessAttributes; ++i)
    if (!thicknessFound[i]) AddDesignAttribute(keys[i], mm[i]);
  CloseAfterWrite(QStringLiteral("UpdatePlateDensity"));
}

// --- Moves and rotations ----------------------------------------------------------------------

void WorkWithPC::MoveFailure(qint32 status) {
  if (MsgExclamation(DbxStatusText(status), MsgStyle::OkCancel) == MsgAnswer::Cancel)
    SetStopProcess(true);
}

bool WorkWithPC::MoveComponent(clsComponentPCB& comp, const BoardModel& board, ProgressBarSink* bar,
                               StatusSink* label2) {
  IDbx& dbx = *Dbx();
  DbxComponentRecord rec;
  DbxStatus = dbx.TGetCompByRefDes(Conversation, comp.RefDes, rec);
  if (DbxStatus != 0) {
    // Not fetched: nothing is moved in its place, and it stays displaced.
    MoveFailure(DbxStatus);
    return false;
  }
  qint32 dx = 0, dy = 0, angle = 0, centerX = 0, centerY = 0;
  try {
    dx = MmToDbx(comp.MoveX);
    dy = MmToDbx(comp.MoveY);
    // Tenths of a degree, the same for both sides: the turn is the change of the rotation as
    // P-CAD keeps it and the reader measures it, for a bottom component as seen from the bottom
    // (the links read the assembly back in that frame), and P-CAD adds the angle to that rotation.
    angle = DbxLong(1800.0 / M_PI * comp.Rotate);
    centerX = DbxLong(double(dx) + MmToDbx(comp.Pad1X + board.BoardMinX));
    centerY = DbxLong(double(dy) + MmToDbx(comp.Pad1Y + board.BoardMinY));
  } catch (const DbxOverflow& e) {
    // Nothing of it is moved: the write-back ends here, naming the component.
    throw std::runtime_error(
        (QString::fromUtf8(e.what()) + kCrLf + QStringLiteral("RefDes = ") + comp.RefDes)
            .toStdString());
  }
  const QString offset = NumText(Round(comp.Offset, 3));
  if (label2) label2->SetText(comp.RefDes);
  if (bar && bar->Value() < bar->Maximum()) bar->SetValue(bar->Value() + 1);
  DbxStatus = dbx.TMoveComponent(Conversation, dx, dy, rec);
  if (DbxStatus != 0) {
    // Not moved: the centre assumed the move, so it is not turned either.
    MoveFailure(DbxStatus);
    return true;
  }
  DbxStatus = dbx.TRotateComponent(Conversation, angle, centerX, centerY, rec);
  if (DbxStatus != 0) {
    MoveFailure(DbxStatus);
    return true;
  }
  SetComponentAttribute(comp.RefDes, Settings().AttributeNameOffset, offset);
  comp.ModelDisplacement = false;
  return true;
}

int WorkWithPC::ModifyPCAD(const QString& file, int count, ProgressBarSink* bar, StatusSink* label1,
                           StatusSink* label2) {
  return ModifyPCAD(Board(), file, count, bar, label1, label2);
}

int WorkWithPC::ModifyPCAD(BoardModel& board, const QString& file, int count, ProgressBarSink* bar,
                           StatusSink* label1, StatusSink* label2) {
  if (!PcadIsOpen(file)) return 0;
  int handled = 0;
  try {
    if (bar) {
      bar->SetMaximum(count);
      bar->SetValue(0);
    }
    const QString moving = QStringLiteral("Перемещение/поворот компонента ");
    bool stop = IsStopProcess();
    for (int side = 0; side < 2 && !stop; ++side) {
      if (label1)
        label1->SetText(moving + (side == 0 ? QStringLiteral(" со слоя Top...")
                                            : QStringLiteral(" со слоя Bottom...")));
      ComponentArray& comps = side == 0 ? board.CompsTop : board.CompsBot;
      for (const ComponentPtr& comp : comps) {
        if (!comp) continue;
        if (comp->ModelDisplacement) {
          if (MoveComponent(*comp, board, bar, label2)) ++handled;
        } else if (label2) {
          label2->SetText(QStringLiteral("Поиск компонентов..."));
        }
        if (IsStopProcess()) {
          stop = true;
          break;
        }
      }
    }
    CloseAfterWrite(QStringLiteral("ModifyPCAD"));
    return handled;
  } catch (const std::exception& e) {
    CloseDesign();
    ReportError(QStringLiteral("ModifyPCAD"), e);
    return handled;
  }
}
