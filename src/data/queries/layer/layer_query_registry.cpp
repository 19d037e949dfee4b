/*
 * Finds query files in a list of folders, loads each on first request and answers by file name,
 * list position or object type. GetFileNames fills FileNames from SearchFolders, and the positions
 * in that list are the numbers that selection texts carry and GetIndexFileName turns back into
 * files. Loaded queries are owned by FQueries and handed out as raw pointers, which end with
 * UnLoadLayerQuery or with the registry. The syntax check and the preview share
 * ClassifySingleRecord, which runs one record through a query; both then read the first result
 * entry.
 */
#include "data/queries/layer/layer_query_registry.h"

#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/number_text.h"
#include "core/file_utils.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "model/dictionaries/dictionary.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type.h"
#include "modules/foundation/input_properties.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

// The constructor reads the stored folders under this key and section and SetSearchPath writes
// them there, so both must go on using the same pair or saved folders are no longer found.
const QString kSettingsKey = QStringLiteral("ChildWindows\\VLQEDIT");
const QString kSettingsSection = QStringLiteral("SearchPath");

std::unique_ptr<TSVQ_LayerQueries> gLayerQueries;

// The trailing delimiter lets LoadSyntaxClasses append a bare file name.
QString SyslibFolder() {
  return IncludeTrailingPathDelimiter(VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString());
}

}  // namespace

// Puts the system folder first and the stored folders behind it: system folder S with stored A and
// B gives "S;A;B". SetSearchPath leaves the system folder out of the stored list, so it does not
// appear twice here.
TSVQ_LayerQueries::TSVQ_LayerQueries() {
  QStringList extra;
  RegReadStringList(kSettingsKey, kSettingsSection, QStringLiteral("P"), extra, 100);
  extra.removeAll(QString());
  SearchFolders = GetSystemFolder();
  if (!extra.join(u';').isEmpty()) SearchFolders += u';' + extra.join(u';');
}

TSVQ_LayerQueries::~TSVQ_LayerQueries() = default;

QString TSVQ_LayerQueries::GetSystemFolder() {
  return VardokConfig ? VardokConfig->ConfigSystem()->QueryDefFolder() : QString();
}

const QStringList& TSVQ_LayerQueries::GetFileNames() {
  if (DoNewSearch) {
    try {
      // The search fills a local list, so an exception leaves the previous FileNames as they were.
      QStringList found;
      CollectFiles(SearchFolders, QStringLiteral("*.VLQ"), found, false);
      FileNames = found;
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 2, 4401, {SearchFolders}, EC_IOError);
    }
  }
  return FileNames;
}

// Appends to List without clearing it. The third file, Sand.VLQ, becomes "Sand [2]", and
// GetIndexFileName later reads that 2, so the text is valid only while FileNames keeps its order.
void TSVQ_LayerQueries::GetLayerQueriesList(QStringList& List) {
  const QStringList& files = GetLayerQueries();
  for (qint32 i = 0; i < files.size(); ++i)
    List.append(QFileInfo(files.at(i)).completeBaseName() + QStringLiteral(" [") + QString::number(i) + u']');
}

// Compares the path text without regard to case. Two spellings of one file, such as a relative and
// an absolute path, count as different queries.
TVClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetLayerQuery(const QString& FileName) const {
  for (const auto& q : FQueries)
    if (q->SourceFile.compare(FileName, Qt::CaseInsensitive) == 0) return q.get();
  return nullptr;
}

TVClass_SVQ_LayerQuery* TSVQ_LayerQueries::LoadLayerQuery(const QString& AFileName, bool AWithRaise) {
  if (TVClass_SVQ_LayerQuery* loaded = GetLayerQuery(AFileName)) return loaded;
  const QString file = FindFileIgnoreCase(AFileName);
  if (!QFileInfo(file).isFile()) {
    if (AWithRaise) throw EVardokError::CreateResFmt(3692, {AFileName});
    return nullptr;
  }
  auto query = TVClass_SVQ_LayerQuery::CreateRoot();
  query->LoadVardokClassFromFile(file, true);
  // The name as requested is stored, not the spelling found on disk, because GetLayerQuery
  // compares later requests with it.
  query->SourceFile = AFileName;
  FQueries.push_back(std::move(query));
  // The vector holds pointers, so this address stays valid when FQueries grows or other queries
  // are unloaded.
  return FQueries.back().get();
}

// Destroys the query, so each pointer handed out for it, or for parts of it, is dead afterwards. A
// pointer the registry does not own matches nothing and changes nothing.
void TSVQ_LayerQueries::UnLoadLayerQuery(TVClass_SVQ_LayerQuery* LayerQuery) {
  for (auto it = FQueries.begin(); it != FQueries.end(); ++it)
    if (it->get() == LayerQuery) {
      FQueries.erase(it);
      return;
    }
}

void TSVQ_LayerQueries::LoadSyntaxClasses(const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions) {
  if (!ObjectTypeDefinitions) return;
  for (qint32 i = 0; i < ObjectTypeDefinitions->ObjectTypeCount(); ++i) {
    const TVClass_ObjectType* t = ObjectTypeDefinitions->ObjectTypeAt(i);
    if (!t || !t->AllowCreateObject()) continue;
    const QString file = FindFileIgnoreCase(SyslibFolder() + t->Descriptor() + QStringLiteral(".VLS"));
    // A syntax file is optional for an object type. Testing here skips a missing one quietly,
    // where LoadLayerQuery with true would raise.
    if (!QFileInfo(file).isFile()) continue;
    // Syntax classes share FQueries with ordinary queries; this mark is what GetSyntaxClass
    // selects by.
    if (TVClass_SVQ_LayerQuery* q = LoadLayerQuery(file, true)) q->IsSyntax = true;
  }
}

// Matches the object type named inside the loaded query, not its file name; with duplicates the
// one loaded first wins.
TVClass_SVQ_LayerQuery* TSVQ_LayerQueries::GetSyntaxClass(const QString& ObjectTypeDesc) const {
  for (const auto& q : FQueries)
    if (q->IsSyntax && q->ObjectTypeDesc().compare(ObjectTypeDesc, Qt::CaseInsensitive) == 0) return q.get();
  return nullptr;
}

qint32 TSVQ_LayerQueries::GetSyntaxOperationID(const QString& ObjectTypeDesc, const QString& LayerTabDesc) const {
  const TVClass_SVQ_LayerQuery* q = GetSyntaxClass(ObjectTypeDesc);
  if (!q) return -1;
  const TVClass_SVQ_Classifications* c = q->Execute()->Classifications();
  // The table name must match in exact case, unlike the object type above. The first match wins.
  for (qint32 i = 0; i < c->Count(); ++i)
    if (const TVClass_SVQ_Operation* o = c->Item(i); o && o->OperationName() == LayerTabDesc) return o->OperationID();
  return -1;
}

// The order matters: the query is initialised from AInfo, the classification is prepared, the
// record becomes an entry of AResult, and only then are the entries calculated. Query, table and
// record must not be null; both callers test them first.
void TSVQ_LayerQueries::ClassifySingleRecord(TVClass_SVQ_LayerQuery* AQuery, qint32 AClassificationID,
                                             const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* ATable,
                                             TVClass_Record* ARecord, TSVO_QSchichten& AResult) {
  AQuery->SVQMain_InitLayerQueryExecute(AInfo);
  AQuery->PrepareClassification(AClassificationID);
  AQuery->AddLayerEntry(ATable, ARecord, 0, 0, false, AResult);
  AQuery->CalcLayerEntries(AClassificationID, ATable->GetTableStructure(), AResult);
}

// An empty text does not prove that the record was checked: it also comes back when the object
// type has no syntax class, the table or record is null, or no classification carries the table's
// name.
QString TSVQ_LayerQueries::SVQMain_CheckSchichtSyntaxVLS(const TVardokObjectLayerQueryInfo& AInfo,
                                                         TVClass_Table* TheTab, TVClass_Record* TheRecord) {
  TVClass_SVQ_LayerQuery* q = GetSyntaxClass(AInfo.ObjectDescriptor);
  if (!q || !TheTab || !TheRecord) return QString();
  const qint32 id = GetSyntaxOperationID(AInfo.ObjectDescriptor, TheTab->TableDescriptor());
  if (id == -1) return QString();
  TSVO_QSchichten result;
  ClassifySingleRecord(q, id, AInfo, TheTab, TheRecord, result);
  if (result.Schichten.Count() == 0) return QString();
  // Looks only at the main layer of the first entry. A true class whose id the query cannot
  // resolve is passed over and the next true one is tried.
  for (const auto& c : result.Schichten.At(0)->MSchicht.CalcLay.CalculatedLayers)
    if (c.LayerTrue)
      if (const TVClass_SVQ_Layer* l = q->FindLayer(c.LayerID)) return l->LayerName();
  return QString();
}

void TSVQ_LayerQueries::GetOperations(const QString& Auswahl, TSVQ_Operation VLQOp, QStringList& List,
                                      TSVQ_CalculationBasis CalculationBasis) {
  // Cleared before the selection is resolved, so an unusable selection leaves an empty list and
  // not the previous one.
  List.clear();
  const QString file = GetIndexFileName(Auswahl);
  if (file.isEmpty()) return;
  if (TVClass_SVQ_LayerQuery* q = LoadLayerQuery(file, true)) q->GetOperations(VLQOp, List, CalculationBasis);
}

// Uses FileNames as it stands and does not search: "Sand [2]" gives FileNames.at(2). A negative
// number or one past the end gives an empty name.
QString TSVQ_LayerQueries::GetIndexFileName(const QString& Auswahl) const {
  const qint32 i = SVQ_IntInLastBrackets(Auswahl);
  return i >= 0 && i < FileNames.size() ? FileNames.at(i) : QString();
}

// Takes the complete new list, not an addition. The system folder is searched only if NewPaths
// names it, but it is left out of the stored copy because the constructor adds it at the next
// start: S, A, B searches "S;A;B" and stores A and B.
void TSVQ_LayerQueries::SetSearchPath(const QStringList& NewPaths) {
  QStringList folders;
  for (const QString& p : NewPaths)
    if (!p.isEmpty()) folders.append(p);
  SearchFolders = folders.join(u';');
  QStringList stored = NewPaths;
  const QString system = GetSystemFolder();
  for (qint32 i = 0; i < stored.size(); ++i)
    if (stored.at(i).compare(system, Qt::CaseInsensitive) == 0) {
      stored.removeAt(i);
      break;
    }
  RegWriteStringList(kSettingsKey, kSettingsSection, QStringLiteral("P"), stored);
  // Without this GetFileNames could go on returning the files of the old folders.
  DoNewSearch = true;
}

void TSVQ_LayerQueries::AddSearchPath(const QString& NewPath) {
  QStringList folders;
  for (const QString& p : SearchFolders.split(u';'))
    if (const QString t = p.trimmed(); !t.isEmpty()) folders.append(t);
  // A folder already listed in any letter case ends the call, with no settings written and no new
  // search requested.
  if (folders.contains(NewPath, Qt::CaseInsensitive)) return;
  folders.append(NewPath);
  SetSearchPath(folders);
}

QString TSVQ_LayerQueries::SVQMain_LOCVAR_Macro(const QString& VLQName, qint32 VLQOp, qint32 OperationID,
                                                const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* LayerTable,
                                                TVClass_Record* LayerRecord) {
  if (VLQOp != 5) return QString();
  TVClass_SVQ_LayerQuery* q = LoadLayerQuery(VLQName, true);
  if (!q) return QString();
  // Must come before GeothermicLayerTable, so that the calculation works with this object's data.
  q->SVQMain_InitLayerQueryExecute(AInfo);
  auto params = TVClass_InputPropertiesValues::CreateRoot();
  auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
  TSVO_QSchichten result;
  if (q->GeothermicLayerTable(OperationID, params.get(), options.get(), LayerTable, LayerRecord, false, 0, 0, true,
                              result) != vlqce_OK)
    return QString();
  double sum = 0;
  qint32 count = 0;
  // Parts with an error count in neither the sum nor the divisor: 2.0, 3.0 and one failed part
  // give 2.5.
  for (const auto& e : result.Schichten)
    if (!e->MSchicht.GeothermicValueError) {
      sum += e->MSchicht.GeothermicValue;
      ++count;
    }
  return sum > 0 && count > 0 ? StrFormatFloatShort(sum / count) : QString();
}

TVClass_SVQ_Geothermic* TSVQ_LayerQueries::GeothermicLegendToDictionary(const QString& FileName,
                                                                       const QString& InMemDicDescriptor,
                                                                       qint32 OperationID) {
  // Created before the query is looked up, so the dictionary exists even when the file or
  // operation is missing.
  TVClass_Dictionary* dic =
      VardokDictionaryRegistration
          ? VardokDictionaryRegistration->CreateInMemDic(InMemDicDescriptor, InMemDicDescriptor, 1, nullptr)
          : nullptr;
  TVClass_SVQ_LayerQuery* q = LoadLayerQuery(FileName, false);
  TVClass_SVQ_Geothermic* g = q ? q->FindGeothermic(OperationID) : nullptr;
  if (!g || !dic) return nullptr;
  const TVClass_RangeLegendItems* legend = g->Legend();
  for (qint32 i = 0; legend && i < legend->Count(); ++i) {
    const TVClass_RangeLegendItem* item = legend->Item(i);
    if (!item) continue;
    // The sort id serves as key and as text of the code, so range 3 becomes code "3".
    const QString key = QString::number(item->SortID);
    TVClass_DictionaryCode* code = dic->Codes()->CODE_Add(key, key, QString());
    code->CodeDefs()->CheckDefaultItem();
    TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
    const TVClass_GraphicSign* sign = item->Sign();
    // A range without a sign keeps its code in the dictionary but gets no drawing data.
    if (!def || !sign) continue;
    TVClass_DictionaryCodeSign* target = def->Sign();
    target->SetPVByte(1, 10);
    target->SetPVWord16(2, quint16(sign->MainSignIndex()));
    target->SetPVWord32(4, quint32(sign->GetColors()->SignColor()));
    target->SetPVWord32(5, quint32(sign->GetColors()->BackColor()));
  }
  dic->Codes()->PrepareRuntimes();
  // The operation belongs to the query kept in the registry and must not be used after that query
  // is unloaded.
  return g;
}

// False means that nothing was classified. True with no added text means that the run gave no
// entry; AResultSignDesc is set even then. Lines are appended to AResultText, which is not
// cleared.
bool TSVQ_LayerQueries::SVQMain_LayerQueryPreview(const QString& AVLQFileName, qint32 AClassificationID,
                                                  const TVardokObjectLayerQueryInfo& AInfo, TVClass_Table* ALayerTable,
                                                  TVClass_Record* ALayerRecord, QString& AResultSignDesc,
                                                  TLayerSign& AResultLayerSign, QStringList& AResultText) {
  TVClass_SVQ_LayerQuery* q = LoadLayerQuery(AVLQFileName, true);
  if (!q || !q->FindClassification(AClassificationID) || !ALayerTable || !ALayerRecord) return false;
  AResultSignDesc = q->SignDesc();
  TSVO_QSchichten result;
  ClassifySingleRecord(q, AClassificationID, AInfo, ALayerTable, ALayerRecord, result);
  if (result.Schichten.Count() == 0) return true;
  TSVO_QMSchicht* entry = result.Schichten.At(0);
  // Besides filling the sign, this writes ids, names and value into the entry's record if it has
  // one, so the preview can change record columns.
  entry->MSchicht.GetClassSign(q, ALayerTable->GetTableStructure(), AResultLayerSign);
  const QString rule(120, u'-');
  // Depths and values in the system's number format.
  const auto fixed2 = [](double AValue) {
    return StrFormatFloatFixed(AValue, 2).replace(u'.', DateFormatSettings()->DecimalSeparator);
  };
  // Writes one layer: heading with depths, true classes, expression value, then true clauses.
  // Number 0 marks the main layer and is not printed; sub layers count from 1.
  auto block = [&](const TSVO_QSSchicht& ALayer, qint32 ANumber) {
    QString t = GetMsgText(ALayer.IsSub ? 2660 : 2659);
    if (ANumber != 0) t += u' ' + QString::number(ANumber);
    t += QStringLiteral(" (") + fixed2(ALayer.HG) + QStringLiteral(" - ") + fixed2(ALayer.LG) + u')';
    AResultText << t + u' ' + GetMsgText(4089) + u':' << QString();
    // Ids are padded to four digits, so class 7 prints as "0007: " and its name.
    for (const auto& c : ALayer.CalcLay.CalculatedLayers)
      if (const TVClass_SVQ_Layer* l = q->FindLayer(c.LayerID); l && c.LayerTrue)
        AResultText << QStringLiteral("%1: %2").arg(c.LayerID, 4, 10, QLatin1Char('0')).arg(l->LayerName());
    TSVO_VLQExecuteResult r;
    ALayer.GetExecuteResult(r);
    AResultText << (r.ExprError ? GetMsgText(4430) + QStringLiteral(": -")
                                : GetMsgText(4430) + QStringLiteral(": ") + fixed2(r.ExprValue));
    AResultText << rule << QString();
    AResultText << t + u' ' + GetMsgText(4085) + u':' << QString();
    for (qint32 i = 0; i < ALayer.CalcLay.TrueClausels.Count(); ++i)
      if (const TVClass_SVQ_Clausel* c = q->FindClausel(ALayer.CalcLay.TrueClausels.Items(i)))
        AResultText << QStringLiteral("%1: %2").arg(c->ClauselID(), 4, 10, QLatin1Char('0')).arg(c->ClauselName());
    AResultText << rule << QString();
  };
  block(entry->MSchicht, 0);
  for (qint32 i = 0; i < entry->SubSchichten.Count(); ++i) block(*entry->SubSchichten.At(i), i + 1);
  return true;
}

TSVQ_LayerQueries* VardokLayerQueries() { return gLayerQueries.get(); }

void CreateVardokLayerQueries(const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions) {
  // The registry is reachable through VardokLayerQueries before the syntax classes load, and it
  // stays in place if loading one of them throws.
  gLayerQueries = std::make_unique<TSVQ_LayerQueries>();
  gLayerQueries->LoadSyntaxClasses(ObjectTypeDefinitions);
}

// Destroys all loaded queries too, so no query pointer may be used after this call.
void FreeVardokLayerQueries() { gLayerQueries.reset(); }
