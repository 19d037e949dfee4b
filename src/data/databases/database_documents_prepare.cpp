// Documents of a database prepared for drawing: the item's data loaded and turned
// into a picture, a metafile, a graphic or map document, or an info text in place
// of a document the system does not draw; and the depth calibration of borehole
// images.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>

#include "core/codes.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "model/database/progress_action.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"

namespace {
constexpr quint16 kGraphicClassId = 135;
constexpr quint16 kMapClassId = 684;

// File types are compared without regard to case: "vgf" and "VGF" are the same.
bool SameText(const QString& A, const char* B) { return A.compare(QLatin1String(B), Qt::CaseInsensitive) == 0; }

// The system's icon of a file type; none without a graphical application or theme.
std::unique_ptr<QIcon> FileTypeIcon(const QString& AType) {
  // Theme icons need a running QGuiApplication; a console program gets null here.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  // The name is made up, "x.pdf" for the type "pdf". MatchExtension looks at the name alone, so no
  // such file has to exist.
  const QMimeType mime =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + AType, QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
  // A null pointer, not an empty QIcon, tells that there is no icon.
  return icon.isNull() ? nullptr : std::make_unique<QIcon>(icon);
}

// The info record shown in place of a document of a type the preview cannot draw;
// AFunctionMsg names the function of document management to use instead.
void MakeInfoRecord(TVClass_DocumentItem& AItem, quint16 AFunctionMsg) {
  auto info = std::make_unique<TADCInfo>();
  // The order decides the text: a null item first, then an ADCL, and last the general message with
  // the file type's description and the function's name.
  if (AItem.IsNULL()) {
    info->ADC_MsgID = 2920;
    info->ADC_Info = GetMsgText(2920);
  } else if (AItem.IsADCL()) {
    info->ADC_MsgID = 2198;
    info->ADC_Info = GetMsgText(2198);
  } else {
    info->ADC_MsgID = 2861;
    info->ADC_Info = GetMsgTextFmt(2861, {GetFileTypeDescription(AItem.ADC_TYPE()), GetMsgText(AFunctionMsg)});
  }
  // Earlier prepared data are released before ADC_PRDATA takes the new pointer, which the item
  // then owns.
  AItem.UnPrepareData();
  AItem.ADC_PRDATA = info.release();
  AItem.ADC_ICON = FileTypeIcon(AItem.ADC_TYPE());
}

// A graphic or map document of the class id loaded from the item's data.
std::unique_ptr<TV_Vardok> LoadPreparedVardok(TVClass_DocumentItem& AItem, quint16 AClassId) {
  const TV_VardokClass cls = GetVardokClass(AClassId);
  // A missing class is an error here, since without the object there is nothing to draw. The
  // caller turns it into an info text.
  if (!cls) throw EVardokError::CreateResFmt(1633, {QString::number(AClassId)});
  std::unique_ptr<TV_Vardok> object = TV_Vardok::Create(cls);
  // The stream may stand anywhere after earlier reading or writing; loading has to begin at its
  // first byte.
  AItem.ADC_DATA->SetPosition(0);
  object->LoadVardokClassFromStream(*AItem.ADC_DATA);
  return object;
}
}  // namespace

// Fills ADC_PRDATA with something to draw. The data come from memory, a linked file or the
// database, and the type then picks the kind of object. A failure leaves an info text in the item,
// so callers must expect a TADCInfo for a drawable type too.
void TVClass_Database::DOCUMENTS_ADCPrepare(TVClass_DocumentItem& ADocumentItem, TADC_PrepareOptions PrepareOptions) {
  // Prepared items are left alone; to prepare one anew, its prepared data must be released first.
  if (ADocumentItem.ADC_PRDATA) return;
  if (!ADocumentItem.IsVardokInternal()) {
    if (!ADocumentItem.ADC_CreateFromURL) MakeInfoRecord(ADocumentItem, 2890);
    return;
  }
  // Loaded data are dropped so that the current state is read, unless the caller asks to keep
  // them. PrepareOptions are tested as masks.
  if (!(PrepareOptions & AdcPo_WithoutUnLoad)) ADocumentItem.UnLoadData();
  TVAction action;
  action.Start(2860, 1);
  // Stops the action on each way out, including the exception thrown from the catch block.
  struct TStop {
    TVAction& A;
    ~TStop() { A.Stop(); }
  } stop{action};
  try {
    if (!ADocumentItem.ADC_DATA) {
      // A file name means a linked document, read from disk; an empty one means the data lie in
      // the database.
      const QString file =
          ADocumentItem.ADC_FILE().isEmpty() ? QString() : DOCUMENTS_LinkedFileName(ADocumentItem.ADC_FILE());
      if (!file.isEmpty()) {
        if (!QFileInfo(file).isFile()) throw EVardokError::CreateResFmt(3692, {file});
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) throw EVardokError::CreateResFmt(1632, {file});
        ADocumentItem.ADC_DATA = std::make_unique<TVardokStream>(f.readAll());
      } else {
        DOCUMENTS_ReadDocumentData(ADocumentItem, true);
      }
    }
    const QString type = ADocumentItem.ADC_TYPE();
    TVardokImageFormat format = gifmt_unknown;
    // Maps are recognised by the item itself, ahead of the tests on the type's text.
    if (ADocumentItem.IsVOREMap()) {
      // Without the graphic display option a map gets no prepared data, so a later call with the
      // option can still prepare it.
      if (PrepareOptions & AdcPo_GraphicDisplay) {
        std::unique_ptr<TV_Vardok> map = LoadPreparedVardok(ADocumentItem, kMapClassId);
        map->PrepareDrawVardokClass(&ADocumentItem);
        ADocumentItem.ADC_PRDATA = new TADCPreparedVardok(std::move(map));
      }
    } else if (SameText(type, "VLL")) {
      MakeInfoRecord(ADocumentItem, 2315);
    } else if (IsEmfFileType(type)) {
      // The pointer is released to the item after loading, so a failed load frees the half-read
      // object. Images are handled the same way.
      auto metafile = std::make_unique<TVardokMetafile>();
      metafile->LoadFromStream(*ADocumentItem.ADC_DATA);
      ADocumentItem.ADC_PRDATA = metafile.release();
    } else if (FindImageFormat(type, format)) {
      auto image = std::make_unique<TSJPGImage>();
      image->LoadFromStream(*ADocumentItem.ADC_DATA, format);
      ADocumentItem.ADC_PRDATA = image.release();
    } else if (SameText(type, "VLO") || SameText(type, "VGF")) {
      std::unique_ptr<TV_Vardok> graphic = LoadPreparedVardok(ADocumentItem, kGraphicClassId);
      // Carries just the name of this database as destination and no id list, as nothing is being
      // copied; the graphic's links are set to the database it is shown from.
      auto change = TVClass_DocumentLinksChangeInfo::CreateRuntime();
      change->SetDstDatabasename(DatabaseName());
      graphic->ChangeInternalDocumentLinks(change.get());
      if (!(PrepareOptions & AdcPo_WithOutGraphicFirstCalc)) graphic->PrepareDrawVardokClass(nullptr);
      ADocumentItem.ADC_PRDATA = new TADCPreparedVardok(std::move(graphic));
    } else {
      MakeInfoRecord(ADocumentItem, 2890);
    }
  } catch (const std::exception& e) {
    QStringList lines;
    GetErrorLines(e, lines);
    // The line naming the document is appended last and the shown text is reversed: error lines A,
    // B give document, B, A.
    lines << GetMsgTextFmt(2859, {ADocumentItem.ADC_NAME(), ADocumentItem.ADC_ID()});
    ADocumentItem.UnPrepareData();
    auto info = std::make_unique<TADCInfo>();
    QStringList newestFirst(lines.crbegin(), lines.crend());
    info->ADC_Info = newestFirst.join(u'\n');
    ADocumentItem.ADC_PRDATA = info.release();
    // The info text is already in place when this throws, and the exception gets the lines in
    // their unreversed order.
    if (PrepareOptions & AdcPo_RaiseException) throw EVardokError::CreateList(lines);
  }
}

void TVClass_Database::DOCUMENTS_PrepareDocumentItemsData(TVClass_DocumentItems& ADocumentItems,
                                                         TADC_PrepareOptions PrepareOptions) {
  TVAction action;
  // One step more than there are items, so the bar is not yet full while the last one is prepared.
  action.Start(2860, ADocumentItems.Count() + 1);
  struct TStop {
    TVAction& A;
    ~TStop() { A.Stop(); }
  } stop{action};
  for (qint32 i = 0; i < ADocumentItems.Count(); ++i) {
    TVClass_DocumentItem* item = ADocumentItems.Item(i);
    action.ActionTxtInc = item->ADC_NAME();
    action.IncProgressPosition();
    // Errors stay with their item and the loop goes on, unless AdcPo_RaiseException is set; then
    // the first failure ends it and later items remain unprepared.
    DOCUMENTS_ADCPrepare(*item, PrepareOptions);
  }
}

void TVClass_Database::DOCUMENTS_LoadBoreholeImageDescriptions(TVClass_DocumentItems& ADocumentItems,
                                                              const QString& AUnitSystem) {
  // Shortens the caller's list: items without usable depths are removed, the others get their
  // ADC_PicLogInfo.
  qint32 i = 0;
  while (i < ADocumentItems.Count()) {
    TVClass_DocumentItem* item = ADocumentItems.Item(i);
    QString descriptor;
    TVClass_TableStructure* s = DOCUMENTS_DescriptionStructure(item->ADC_DESC(), descriptor);
    TVClass_FieldDefs* defs = s ? s->FieldDefs() : nullptr;
    qint32 top = -1, bottom = -1;
    if (defs) {
      // Each depth has two accepted field names, the second tried when the first is missing. Top
      // and bottom are looked up separately, so DEPTHTOP may go with DEPTHTO.
      top = defs->FindFieldIndex(QStringLiteral("DEPTHTOP"));
      if (top < 0) top = defs->FindFieldIndex(QStringLiteral("DEPTHFROM"));
      bottom = defs->FindFieldIndex(QStringLiteral("DEPTHBOT"));
      if (bottom < 0) bottom = defs->FindFieldIndex(QStringLiteral("DEPTHTO"));
    }
    bool keep = defs && top >= 0 && bottom >= 0;
    if (keep) {
      DOCUMENTS_LoadDocumentDescription(*item);
      keep = item->ADC_DESCRecord != nullptr;
    }
    if (keep) {
      // Field indexes found in the structure are used on this record, so both must have the same
      // field order.
      const TVClass_Record& rec = *item->ADC_DESCRecord;
      item->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
      TADCPicLogInfo& info = *item->ADC_PicLogInfo;
      info.DepthTop = rec.GetValueReal(top);
      info.DepthBottom = rec.GetValueReal(bottom);
      // Without a unit system the depths stay in the basic unit they are stored in.
      if (!AUnitSystem.isEmpty()) {
        info.DepthTop = defs->FieldDef(top)->UnitConvertFromBasic(info.DepthTop, FieldUnitSystemUnit, AUnitSystem);
        info.DepthBottom =
            defs->FieldDef(bottom)->UnitConvertFromBasic(info.DepthBottom, FieldUnitSystemUnit, AUnitSystem);
      }
      const auto intOf = [&](const char* AName) {
        const qint32 f = defs->FindFieldIndex(QLatin1String(AName));
        // The pixel fields and the angle are optional: a missing one counts as 0 and does not drop
        // the item.
        return f < 0 ? 0 : rec.GetValueInt(f);
      };
      info.PixHeaderTop = intOf("PIXHEADTOP");
      info.PixHeaderBottom = intOf("PIXHEADBOT");
      info.PixTop = intOf("PIXTOP");
      info.PixBottom = intOf("PIXBOTTOM");
      info.Angle = intOf("ANGLE");
      info.PixLeft = intOf("PIXLEFT");
      info.PixRight = intOf("PIXRIGHT");
      // An image whose top and bottom depth are equal is not calibrated.
      keep = CompareReals(info.DepthTop, info.DepthBottom) != 0;
    }
    // The index moves on only past a kept item, because removal shifts the next one into its
    // place: with the second of three dropped, the third is then looked at as index 1.
    if (keep)
      ++i;
    else
      ADocumentItems.AtFree(i);
  }
}
