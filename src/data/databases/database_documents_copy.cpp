// Copying the documents of a project, an object or the database itself into another
// project or database: new ids, re-linked levels, rewritten folder trees and maps,
// missing description types and aliases taken along; in synchronising mode only what
// the destination lacks or has older.

#include "framework/config/document_settings.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_files.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {
// Persistent class ids of the graphic document and the map document: documents of
// these kinds carry document ids inside their data.
constexpr quint16 kGraphicClassId = 135;
constexpr quint16 kMapClassId = 684;

// Rewrites the document links inside stored data of a graphic or map; data of a
// class this program does not hold stay as they are.
bool RewriteInternalLinks(QByteArray& AData, quint16 AClassId, TVClass_DocumentLinksChangeInfo& AInfo) {
  const TV_VardokClass cls = GetVardokClass(AClassId);
  // An unknown class id leaves AData untouched and gives false, which callers take as "nothing
  // rewritten". AData is assigned at the very end, so a throw on the way also leaves the caller's
  // bytes as they were.
  if (!cls) return false;
  std::unique_ptr<TV_Vardok> object = TV_Vardok::Create(cls);
  TVardokStream in(AData);
  try {
    object->LoadVardokClassFromStream(in);
  } catch (const EVardokError& e) {
    // Data holding classes this program does not build yet are copied as they are.
    if (e.VDError() == 3208) return false;
    // Errors other than 3208 go on to the caller and end the copy run.
    throw;
  }
  object->ChangeInternalDocumentLinks(&AInfo);
  TVardokStream out;
  object->SaveVardokClassToStream(out);
  AData = out.Data();
  return true;
}
}  // namespace

// Adds to this database the aliases of AAliases that it lacks. Each one added is entered in
// FDocumentAliasNames at once, so a repeated name later in the list is skipped. When both lists
// are the same object, as in a copy within one database, nothing is written.
void TVClass_Database::DOCUMENTS_CopyAliasNames(const TADCAliasNames& AAliases) {
  if (AAliases.Count() == 0) return;
  auto table = DOCUMENTS_Table(QStringLiteral("ADCALIAS"));
  if (!table) return;
  const QString name = FVDODatabase->VDO_GetPrefixTabName(QStringLiteral("ADC_ADCALIAS"));
  for (qint32 i = 0; i < AAliases.Count(); ++i) {
    const TADCAliasName* a = AAliases.Item(i);
    if (FDocumentAliasNames->HasAlias(a->Alias) || a->Alias.compare(QLatin1String(DatabaseRootAlias), Qt::CaseInsensitive) == 0)
      continue;
    // The one table object serves as a buffer for a single row and is emptied for each alias.
    table->ClearRecords();
    TVClass_Record* rec = table->AppendRecord();
    rec->SetValueInt(0, FVDODatabase->GetFreeID(name, QStringLiteral("ALIAS_ID")));
    // The column holds the alias without its first and last character, while the list in memory
    // keeps the full form: a seven-character alias is stored with five.
    rec->SetValue(1, a->Alias.mid(1, a->Alias.size() - 2));
    rec->SetValue(2, a->Param);
    FVDODatabase->IDCMD_RecordActionExecute(tecmd_insert, rec, name, QStringLiteral("ALIAS_ID"), *table->FieldDefs(),
                                            -1, false);
    TADCAliasName* added = FDocumentAliasNames->AddAlias(a->Alias, a->Param);
    added->RemoveFolders = a->RemoveFolders;
  }
}

void TVClass_Database::DOCUMENTS_CopyDataBaseADCs(TVClass_Database& DestinationDatabase) {
  // Empty project ids and object ids of -1 stand for the database itself. Options of 0 switch
  // synchronising off, so each linked document is copied as a new one.
  if (INFO_DataBaseHasADC() && DestinationDatabase.DOCUMENTS_CanUse())
    DOCUMENTS_CopyADCs(DestinationDatabase, QString(), QString(), -1, -1, 0);
}

void TVClass_Database::DOCUMENTS_PrepareCopiedItem(TVClass_DocumentItem& AItem, TVClass_DocumentLinksChangeInfo& AInfo,
                                                   const QString& DProjectID, qint32 DObjectID) {
  // Readies an item for writing to the destination: description and stored data are loaded from
  // this database, then the item is re-linked. It has to run while the item still carries its
  // source id, which is why callers change the id afterwards.
  DOCUMENTS_LoadDocumentDescription(AItem);
  if (AItem.StoredInDB()) {
    // For a VGF the data are read unpacked, since the links inside can't be rewritten in packed
    // bytes. Other types are taken in their stored form.
    const bool vgf = AItem.IsFileType(QStringLiteral("VGF"));
    DOCUMENTS_ReadDocumentData(AItem, vgf);
    if (vgf) {
      QByteArray bytes = AItem.ADC_DATA->Data();
      if (RewriteInternalLinks(bytes, kGraphicClassId, AInfo)) {
        // The packed state is noted before SetData replaces the bytes, so that rewritten data can
        // be packed again as the source was.
        const bool compressed = AItem.DataCompressed();
        AItem.SetData(bytes);
        AItem.SetADC_SIZE(qint32(bytes.size()));
        if (compressed) AItem.ZipData();
      } else if (AItem.DataCompressed()) {
        // Unchanged data go back as they were stored.
        DOCUMENTS_ReadDocumentData(AItem, false);
      }
    }
    // Set last, so the size fits the bytes the item holds after a rewrite, repacking or second
    // read.
    AItem.SetADC_SIZE(qint32(AItem.ADC_DATA->Size()));
  }
  // An empty destination project means a copy to the database itself, and the link stays as it is.
  if (!DProjectID.isEmpty()) AItem.ChangeADCLink(DProjectID, DObjectID);
}

void TVClass_Database::DOCUMENTS_CopyADCs(TVClass_Database& DestinationDatabase, const QString& SProjectID,
                                          const QString& DProjectID, qint32 SObjectID, qint32 DObjectID,
                                          TAddObjectOptions AOptions) {
  if (!DOCUMENTS_Structure(QStringLiteral("ADCDATA"))) return;
  const bool sameDatabase = &DestinationDatabase == this;
  // Options are bit positions here, not masks: an option with the value 2 is tested as bit 2, that
  // is 4 in AOptions.
  auto has = [AOptions](TAddObjectOption AOption) { return (AOptions >> AOption) & 1u; };
  const bool synchronize = has(DocumentOption_Synchronize);
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(DestinationDatabase.DatabaseName());
  info->SetSrcProjectID(SProjectID);
  info->SetDstProjectID(DProjectID);
  info->SetSrcObjectID(SObjectID);
  info->SetDstObjectID(DObjectID);

  auto links = TVClass_DocumentLinks::CreateRoot();
  auto data = DOCUMENTS_Table(QStringLiteral("ADCDATA"));
  auto sets = TVClass_DocumentsOfObjects::CreateRoot();
  DOCUMENTS_ReadDocumentsOfObjects(SProjectID, SObjectID, *links, *data, *sets, false);
  // Without source documents the run ends here, before tables are created in the destination or
  // aliases are copied.
  if (data->GetRecordCount() == 0) return;
  DestinationDatabase.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  // Asked again after the create step, because the destination may still have no ADCDATA
  // structure.
  if (!DestinationDatabase.DOCUMENTS_Structure(QStringLiteral("ADCDATA"))) return;

  auto dLinks = TVClass_DocumentLinks::CreateRoot();
  auto dData = DestinationDatabase.DOCUMENTS_Table(QStringLiteral("ADCDATA"));
  auto dSets = TVClass_DocumentsOfObjects::CreateRoot();
  // Without synchronising, the destination sets stay empty and no document is compared.
  if (synchronize)
    DestinationDatabase.DOCUMENTS_ReadDocumentsOfObjects(DProjectID, DObjectID, *dLinks, *dData, *dSets, true);

  auto items = TVClass_DocumentItems::CreateRoot();
  QList<TVClass_DocumentItem*> touched;
  qint32 added = 0, updated = 0;
  const qint32 guid = data->FindFieldIndex(QStringLiteral("VARDOKGUID"));
  for (qint32 r = 0; r < data->GetRecordCount(); ++r) {
    const TVClass_Record* rec = data->GetRecord(r);
    // Field 0 is the document id. A record that no link refers to has no owner to copy it for and
    // is passed over.
    const TVClass_DocumentLink* link = links->FindLink(rec->GetValueInt(0));
    if (!link) continue;
    TVClass_DocumentItem* item = items->AddItem();
    DOCUMENTS_DocumentItemFromRecord(*item, *rec, link->ADC_PRJID(), link->ADC_INVID(), guid);
    // Within one database a copy is a new document with a GUID of its own.
    if (sameDatabase) item->SetADC_GUID(QString());
    bool toAdd = true;
    TVClass_DocumentStructureNode* newNode = nullptr;
    if (synchronize) {
      TVClass_DocumentsOfObject* src = sets->FindADCObjects(link->ADC_PRJID(), link->ADC_INVID());
      TVClass_DocumentsOfObject* dst =
          src ? dSets->FindDestinationADCObjects(src->PRJID, src->INVID, DProjectID, DObjectID) : nullptr;
      if (dst) {
        const QString path = src->GetFullDocumentPath(item->ADC_ID());
        qint32 dstId = -1;
        bool newer = false;
        // HasDocument matches by folder path and item, and fills dstId and newer. A match rules
        // out adding; it leads to an update when the source is newer and the update option is set.
        if (dst->HasDocument(path, *item, dstId, newer, false)) {
          toAdd = false;
          if (newer && has(DocumentOption_Update)) {
            DOCUMENTS_PrepareCopiedItem(*item, *info, DProjectID, DObjectID);
            // From here the item stands for the destination's document, so data and description
            // overwrite the existing entry instead of making a second one.
            item->SetADC_ID(dstId);
            DestinationDatabase.DOCUMENTS_ReplaceStoredData(*item);
            item->UnLoadData();
            DestinationDatabase.DOCUMENTS_HandleDescription(tecmd_update, *item);
            touched.append(item);
            ++updated;
            continue;
          }
        } else if (has(DocumentOption_AddNew) && !dst->DocumentStructure()->NewDocTree) {
          // The node is placed under the source id for now, as the new id is not known until the
          // document has been added.
          if (TVClass_DocumentStructureNode* folder = dst->AddFullDocumentPath(path))
            newNode = dst->DocumentStructure()->AddDocument(folder, item->ADC_ID());
        }
      }
      // Synchronising without the add option updates matches and creates nothing.
      if (!has(DocumentOption_AddNew)) continue;
    }
    if (!toAdd) continue;
    DOCUMENTS_PrepareCopiedItem(*item, *info, DProjectID, DObjectID);
    TVClass_ObjectTypeDefinitions* dDefs = DestinationDatabase.ObjectTypeDefinitions();
    // The description type is registered in the destination when the item names one, the
    // destination lacks it and this database has it. This comes before the document is added, so
    // that its description has a table to go to.
    if (dDefs && !item->ADC_DESC().isEmpty() && !dDefs->HasObjectType(item->ADC_DESC()) && FObjectTypeDefinitions &&
        FObjectTypeDefinitions->HasObjectType(item->ADC_DESC())) {
      DestinationDatabase.OBJECTTYPE_Register(item->ADC_DESC(), FObjectTypeDefinitions.get(), 0, {}, {});
      DestinationDatabase.OBJECTTYPE_CheckObjectTypeADCTables(item->ADC_DESC());
    }
    // DOCUMENTS_AddDocument gives the item its new id, so the old one must be kept first.
    const qint32 oldId = item->ADC_ID();
    DestinationDatabase.DOCUMENTS_AddDocument(*item, item->StoredInDB());
    item->UnLoadData();
    // One "old=new" entry for each added document: 17 copied as 204 gives "17=204". Folder trees
    // and maps are rewritten from this list.
    info->ADCIDMap()->AddString(QString::number(oldId) + u'=' + QString::number(item->ADC_ID()));
    if (newNode) newNode->SetDocumentID(item->ADC_ID());
    touched.append(item);
    ++added;
  }

  if (added + updated > 0) {
    // Changes the source set in memory, not a copy of it: after this call ASet belongs to the
    // destination and its tree holds the mapped ids.
    auto copyTree = [&](TVClass_DocumentsOfObject& ASet) {
      if (!DProjectID.isEmpty()) ASet.ChangeADCLink(DProjectID, DObjectID);
      ASet.DocumentStructure()->ChangeInternalDocumentLinks(info.get());
      DestinationDatabase.DOCUMENTS_HandleStructure(tecmd_insert, ASet);
    };
    for (qint32 i = 0; i < sets->Count(); ++i) {
      TVClass_DocumentsOfObject* src = sets->Set(i);
      if (!synchronize) {
        copyTree(*src);
        continue;
      }
      // The lookup uses the source's own ids, so it has to come before copyTree re-links the set.
      TVClass_DocumentsOfObject* dst = dSets->FindDestinationADCObjects(src->PRJID, src->INVID, DProjectID, DObjectID);
      if (!dst || dst->DocumentStructure()->NewDocTree)
        copyTree(*src);
      else if (added > 0)
        DestinationDatabase.DOCUMENTS_HandleStructure(tecmd_update, *dst);
    }
    // Maps wait for a second pass because a map may refer to a document copied after it; the id
    // list is complete only when the first loop is done.
    for (TVClass_DocumentItem* item : touched) {
      if (!item->IsVOREMap() || !item->StoredInDB()) continue;
      // Read back from the destination, as the item's data were unloaded in the first loop and its
      // id is now the destination's.
      DestinationDatabase.DOCUMENTS_ReadDocumentData(*item, true);
      QByteArray bytes = item->ADC_DATA->Data();
      if (RewriteInternalLinks(bytes, kMapClassId, *info)) {
        item->SetData(bytes);
        item->SetADC_SIZE(qint32(bytes.size()));
        if (item->DataCompressed()) item->ZipData();
        DestinationDatabase.DOCUMENTS_ReplaceStoredData(*item);
      }
      item->UnLoadData();
    }
  }
  // Runs even when no document was added or updated.
  DestinationDatabase.DOCUMENTS_CopyAliasNames(*FDocumentAliasNames);
}

// Writes the item's data over those already stored under its id, so the item must carry an id of
// this database, not that of the source.
void TVClass_Database::DOCUMENTS_ReplaceStoredData(TVClass_DocumentItem& AItem) {
  DOCUMENTS_StoreDocumentData(AItem);
  DOCUMENTS_HandleDocumentData(tecmd_update, AItem, true);
}
