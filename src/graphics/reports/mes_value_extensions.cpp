/*
 * Keeps a catalogue of measurement methods, matrices and laboratories in one global object that is
 * stored in the system library folder. CreateVardokMesValueExtensions builds the object and has
 * Initialize load the stored file and merge an older method list, if one is still there, before
 * the object becomes reachable through VardokMesValueExtensions. Methods are found by their ident,
 * so the list assigns free idents to new entries and validation rejects shared ones. The method
 * list can also be exchanged with a spreadsheet, for which export and import rely on the same
 * column order.
 */
#include "graphics/reports/mes_value_extensions.h"

#include <QFile>
#include <QFileInfo>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "core/spreadsheets/excel_adapter.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/valid_info.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MesValueMethod, TV_Vardok, 599,
                       {1, "Ident", "TV_PropertyInt32"},
                       {2, "Name", "TV_PropertyString"},
                       {3, "DIN", "TV_PropertyString"},
                       {4, "EU", "TV_PropertyString"},
                       {5, "ISO", "TV_PropertyString"},
                       {6, "Comment", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueMethods, TV_Vardok, 600, {0, "Method", "TVClass_MesValueMethod"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueMatrix, TV_Vardok, 601,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Comment", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueMatrixes, TV_Vardok, 602, {0, "Matrix", "TVClass_MesValueMatrix"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueLaboratory, TVClass_MesValueMatrix, 603)
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueLaboratories, TVClass_MesValueMatrixes, 604,
                       {0, "Laboratory", "TVClass_MesValueLaboratory"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesValueExtensions, TV_Vardok, 598,
                       {1, "Methods", "TVClass_MesValueMethods"},
                       {2, "Matrixes", "TVClass_MesValueMatrixes"},
                       {3, "Laboratories", "TVClass_MesValueLaboratories"})

namespace {

// Owns the catalogue. It is null before creation, after release and when loading failed, so users
// of VardokMesValueExtensions have to test for null.
std::unique_ptr<TVClass_MesValueExtensions> gExtensions;

// Returns an empty text when no folder is configured. Otherwise an existing file is found whatever
// the case of its name, so saving reuses that file and does not put a second one beside it where
// case matters. If nothing is found the plain path is returned, which gives the first save its
// target.
QString SyslibFile(const char16_t* AName) {
  const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString();
  if (folder.isEmpty()) return QString();
  const QString path = IncludeTrailingPathDelimiter(folder) + QString::fromUtf16(AName);
  const QString found = FindFileIgnoreCase(path);
  return found.isEmpty() ? path : found;
}

}  // namespace

// ---- Methods --------------------------------------------------------------------------------------

void TVClass_MesValueMethod::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  for (qint32 p = 2; p <= 6; ++p) InitProperty<TV_PropertyString>(p);
}

// The name is the sort key, so the SortUp call after loading orders the methods by name and not by
// ident.
TVardokVariant TVClass_MesValueMethod::GetSortValue() const { return TVardokVariant(Name()); }

// A new entry takes the next free value of slot 1, the ident, from its list. Import and merge set
// the ident again after adding, because there the number is already given.
void TVClass_MesValueMethod::AfterAddCollectionItem() {
  inherited::AfterAddCollectionItem();
  if (TV_Vardok* list = ParentVardok) SetIdent(list->NeedNextFreeCollectionItemID(1));
}

bool TVClass_MesValueMethod::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  // ValidInfo may be null; the caller then learns only the result and gets no message.
  const auto invalid = [&](const QString& AMessage) {
    if (ValidInfo) {
      ValidInfo->IsValid = false;
      ValidInfo->InvalidClass = this;
      ValidInfo->ErrorMessage = AMessage;
    }
    return false;
  };
  if (Name().isEmpty()) return invalid(GetMsgText(8008));
  // Collects the entries of the list with this ident, this method included. A single hit therefore
  // means the ident is unique, and two or more mean it is shared.
  QList<const TVClass_MesValueMethod*> same;
  if (const auto* list = dynamic_cast<const TVClass_MesValueMethods*>(ParentVardok))
    for (qint32 i = 0; i < list->Count(); ++i)
      if (const TVClass_MesValueMethod* m = list->Method(i); m && m->Ident() == Ident()) same << m;
  if (same.size() < 2) return inherited::ClassIsValid(AClass, ValidInfo);
  // The message names the first entry with a different name: if "A" and "B" both have ident 3,
  // checking "A" reports 3 and "B". Entries that share both ident and name are invalid too, but
  // have no other name to report.
  for (const TVClass_MesValueMethod* m : same)
    if (m->Name() != Name()) return invalid(GetMsgTextFmt(8007, {Ident(), m->Name()}));
  return invalid(QString());
}

// The standard is added in brackets unless the name already mentions it: name "Test" with DIN
// "123" gives "Test[123]", while "Test DIN 123" stays as it is.
QString TVClass_MesValueMethod::GetNameWithDIN() const {
  if (DIN().isEmpty() || Name().contains(QStringLiteral("DIN"))) return Name();
  return Name() + u'[' + DIN() + u']';
}

void TVClass_MesValueMethods::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MesValueMethod::StaticClass());
}

void TVClass_MesValueMethods::AfterInitProperties() {
  inherited::AfterInitProperties();
  SortUp(false);
}

QString TVClass_MesValueMethods::GetUserClassName() const { return GetMsgText(7828); }

void TVClass_MesValueMethods::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_MesValueMethod::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_SpecialButtonSet};
  CollectionOptions.CollectionFrameButton = {tcfbtn_Add,  tcfbtn_Insert,    tcfbtn_Delete,  tcfbtn_Up,
                                             tcfbtn_Down, tcfbtn_ImportCol, tcfbtn_ExportCol};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

TVClass_MesValueMethod* TVClass_MesValueMethods::Method(qint32 AIndex) const {
  return dynamic_cast<TVClass_MesValueMethod*>(CollectionItemClass(AIndex));
}

// Returns the first match, or null when no method has the ident.
TVClass_MesValueMethod* TVClass_MesValueMethods::FindMethod(qint32 AMethodIdent) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MesValueMethod* m = Method(i); m && m->Ident() == AMethodIdent) return m;
  return nullptr;
}

QString TVClass_MesValueMethods::GetMethodName(qint32 AMethodIdent) const {
  const TVClass_MesValueMethod* m = FindMethod(AMethodIdent);
  return m ? m->Name() : QString();
}

void TVClass_MesValueMethods::GetNameList(QStringList& AList, QList<TVClass_MesValueMethod*>& AObjects,
                                          bool AWithDIN) const {
  // Both lists start with an empty entry, text and null pointer, that stands for "no method". They
  // grow together, so an index into one is valid for the other; GetListIndex depends on this.
  AList = {QString()};
  AObjects = {nullptr};
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MesValueMethod* m = Method(i)) {
      AList << (AWithDIN ? m->GetNameWithDIN() : m->Name());
      AObjects << m;
    }
}

// Index 0 is the empty entry from GetNameList, so an ident that is unset, negative or not found
// selects "no method". The null test is needed because that entry holds a null pointer.
qint32 TVClass_MesValueMethods::GetListIndex(const QList<TVClass_MesValueMethod*>& AObjects, qint32 AMethodID) {
  if (AMethodID <= 0) return 0;
  for (qint32 i = 0; i < AObjects.size(); ++i)
    if (AObjects[i] && AObjects[i]->Ident() == AMethodID) return i;
  return 0;
}

void TVClass_MesValueMethods::ExportMethods(const QString& AFileName) const {
  TExcelAdapter book;
  book.SetActiveWorksheet(0);
  // The captions fill row 0, and the column order is name, ident, DIN, EU, ISO, comment.
  // ImportMethods reads the cells by these positions, so a change here has to be made there as
  // well.
  const quint16 captions[] = {7457, 7829, 7452, 7454, 7455, 6802};
  for (qint32 c = 0; c < 6; ++c) book.SetCellText(0, c, GetMsgText(captions[c]));
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MesValueMethod* m = Method(i);
    if (!m) continue;
    const QString cells[] = {m->Name(), QString::number(m->Ident()), m->DIN(), m->EU(), m->ISO(), m->Comment()};
    for (qint32 c = 0; c < 6; ++c)
      if (!cells[c].isEmpty()) book.SetCellText(i + 1, c, cells[c]);
  }
  book.SaveToFile(AFileName);
  ShowMessageBoxRes(1043, 0, mtInformation);
}

void TVClass_MesValueMethods::ImportMethods(const QString& AFileName) {
  // An empty name or a path that is not a file ends quietly, without changing the list or showing
  // a message.
  if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return;
  TExcelAdapter book;
  book.LoadFromFile(AFileName);
  ImportMethods(book);
  ShowMessageBoxRes(1043, 0, mtInformation);
}

// The file dialog comes from the user interface through a bridge; where none is installed, or the
// user cancels, nothing is exported.
void TVClass_MesValueMethods::AfterExportVardokClass() {
  const auto& onSave = VardokUIBridge().UIOnGetSaveFileName;
  if (!onSave) return;
  QString fileName;
  if (onSave(GetMsgText(8778), fileName, QString(), false) && !fileName.isEmpty()) ExportMethods(fileName);
}

// Returns false when there is no dialog, when the user cancels, or when replacing the present
// methods is not confirmed. The question is asked only if the list already has entries.
bool TVClass_MesValueMethods::ImportCollectionClass() {
  const auto& onOpen = VardokUIBridge().UIOnGetOpenFileName;
  if (!onOpen) return false;
  QString fileName;
  if (!onOpen(GetMsgText(8778), fileName, QString()) || fileName.isEmpty()) return false;
  if (Count() > 0 && AskMessageBoxRes(8779, 6510, TMsgDlgButtons{mbOK, mbCancel}, mbOK, mtConfirmation) != mrOk)
    return false;
  ImportMethods(fileName);
  return true;
}

void TVClass_MesValueMethods::ImportMethods(TExcelAdapter& ABook) {
  ABook.SetActiveWorksheet(0);
  // Every row is read into a list of its own first, so that a bad row changes nothing.
  std::unique_ptr<TVClass_MesValueMethods> imported = TVClass_MesValueMethods::CreateRoot();
  // Starts at 1 to skip the caption row. Each further row needs a name and a whole number as
  // ident: an ident cell with "12" is accepted, while "12a" or an empty cell throws and ends the
  // import.
  for (qint32 row = 1; row < ABook.RowCount(); ++row) {
    QString cells[6];
    for (qint32 c = 0; c < 6; ++c) cells[c] = ABook.GetValue(row, c);
    if (cells[0].isEmpty()) throw EVardokError::CreateRes(8776);
    bool isNumber = false;
    const qint32 ident = cells[1].toInt(&isNumber);
    if (!isNumber) throw EVardokError::CreateRes(8777);
    TVClass_MesValueMethod* m = imported->AddClassToCollection<TVClass_MesValueMethod>();
    m->SetIdent(ident);
    m->SetName(cells[0]);
    m->SetDIN(cells[2]);
    m->SetEU(cells[3]);
    m->SetISO(cells[4]);
    m->SetComment(cells[5]);
  }
  // The child nodes belong to the present items, so they are removed before the items are replaced
  // and built again from the new ones. A list that is not shown in a tree skips both steps.
  const bool shown = TreeViewUI_HasConnection();
  if (shown) TreeViewUI_DeleteChildNodes();
  AssignClass(imported.get());
  if (shown) TreeViewUI_AddChildNodes(this);
}

// ---- Matrices and laboratories ---------------------------------------------------------------------

void TVClass_MesValueMatrix::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_MesValueMatrixes::InitProperties() {
  inherited::InitProperties();
  // ItemClass supplies the class of the items, so the laboratories, which derive from this list,
  // reuse the loading and the collection settings and only name their own item class.
  LoadClassCollection(ItemClass());
}

TV_VardokClass TVClass_MesValueMatrixes::ItemClass() const { return TVClass_MesValueMatrix::StaticClass(); }
TV_VardokClass TVClass_MesValueLaboratories::ItemClass() const { return TVClass_MesValueLaboratory::StaticClass(); }

QString TVClass_MesValueMatrixes::GetUserClassName() const { return GetMsgText(7888); }
QString TVClass_MesValueLaboratories::GetUserClassName() const { return GetMsgText(7889); }

void TVClass_MesValueMatrixes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = ItemClass();
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

// Begins with the empty "none" entry, as the method list does. Laboratories pass the cast too,
// because their class derives from the matrix class.
void TVClass_MesValueMatrixes::GetNameList(QStringList& AList, QList<TVClass_MesValueMatrix*>& AObjects) const {
  AList = {QString()};
  AObjects = {nullptr};
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* m = dynamic_cast<TVClass_MesValueMatrix*>(CollectionItemClass(i))) {
      AList << m->Name();
      AObjects << m;
    }
}

// ---- The catalogue ---------------------------------------------------------------------------------

void TVClass_MesValueExtensions::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_MesValueMethods>(1);
  InitVardokClass<TVClass_MesValueMatrixes>(2);
  InitVardokClass<TVClass_MesValueLaboratories>(3);
}

QString TVClass_MesValueExtensions::GetUserClassName() const { return GetMsgText(7887); }

TSTMIdf TVClass_MesValueExtensions::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_MESVALEXT;
}

void TVClass_MesValueExtensions::LoadVardokClassFromStream(TVardokStream& S) {
  // The version is read ahead and the position put back, because the inherited loader reads the
  // stream from its start. Only the low byte counts: 0x0102 gives 2 and loads normally, 0x0201
  // gives 1 and takes the older path.
  const qint64 start = S.Position();
  const quint16 version = S.CheckStream(STMIdf_MESVALEXT);
  S.SetPosition(start);
  if (quint8(version & 0xFF) > 1) {
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The older string format applies as long as this object lives, so it has to stay in scope until
  // the inherited load has finished.
  const TStreamStringFormatScope older(0);
  inherited::LoadVardokClassFromStream(S);
}

// Loads the stored catalogue first, so that its entries take precedence in the merge. A failed
// save or a file that cannot be deleted is returned as a message and the catalogue stays usable,
// while a failure to load is thrown to the caller.
QString TVClass_MesValueExtensions::Initialize() {
  const QString stored = SyslibFile(MesValueExtensionsFileName);
  if (!stored.isEmpty() && QFileInfo(stored).isFile()) LoadVardokClassFromFile(stored, true);
  const QString legacyFile = SyslibFile(LegacyMethodsFileName);
  if (legacyFile.isEmpty() || !QFileInfo(legacyFile).isFile()) return QString();
  {
    // The block ends the older string format before SaveStandard runs; without it the catalogue
    // would be written while that format is still in force.
    RegisterLegacyStreamClasses();
    const TStreamStringFormatScope older(0);
    std::unique_ptr<TSObject> legacy = LoadSObjectFromFile(STMIdf_Methoden, legacyFile, 1630);
    const auto* root = dynamic_cast<const TIVO_Methoden*>(legacy.get());
    if (!root) throw EVardokError::CreateRes(1630);
    MergeLegacyMethods(*root);
  }
  // The older list goes only once the catalogue holding its methods is written.
  try {
    SaveStandard();
  } catch (const std::exception& e) {
    // The older file is left in place here, so the next start can merge it again; methods already
    // taken over are recognised by their ident.
    return QString::fromUtf8(e.what());
  }
  if (!QFile::remove(legacyFile)) return GetMsgTextFmt(1686, {legacyFile});
  return QString();
}

void TVClass_MesValueExtensions::MergeLegacyMethods(const TIVO_Methoden& ALegacy) {
  for (const TIVO_DatTypMethoden* group : CollItems<const TIVO_DatTypMethoden>(ALegacy.Methoden.get()))
    for (const TIVO_Methode* old : CollItems<const TIVO_Methode>(group->DTMethoden.get())) {
      // The groups are flattened into one list and the first entry with an ident wins. If ident 7
      // is already stored, or occurs in two groups, the later one is skipped and the stored texts
      // stay unchanged.
      if (Methods()->FindMethod(old->MethodId)) continue;
      auto* m = Methods()->AddClassToCollection<TVClass_MesValueMethod>();
      m->SetIdent(old->MethodId);
      m->SetName(old->Name);
      m->SetDIN(old->DIN);
      m->SetEU(old->EU_Norm);
      m->SetISO(old->ISO_Norm);
      m->SetComment(old->Comment);
    }
}

// Without a configured folder there is no target, which is reported by an exception; Initialize
// turns it into a message.
void TVClass_MesValueExtensions::SaveStandard() {
  const QString file = SyslibFile(MesValueExtensionsFileName);
  if (file.isEmpty()) throw EVardokError::CreateRes(5032);
  SaveVardokClassToFile(file);
}

// Takes the ident as text and ignores blanks around it, so " 12 " looks up 12. Text that is no
// number, a value of 0 or less, an unknown ident and a missing catalogue all give an empty name.
QString TVClass_MesValueExtensions::GetMethodNameByID(const QString& AMethodId) {
  bool ok = false;
  const qint32 id = AMethodId.trimmed().toInt(&ok);
  if (!ok || id <= 0 || !gExtensions) return QString();
  return gExtensions->Methods()->GetMethodName(id);
}

TVClass_MesValueExtensions* VardokMesValueExtensions() { return gExtensions.get(); }

QString CreateVardokMesValueExtensions() {
  // The previous catalogue is released first, so it is not available while the new one loads, nor
  // after a failed load.
  gExtensions.reset();
  auto catalogue = TVClass_MesValueExtensions::CreateGlobal();
  QString ignored;
  try {
    ignored = catalogue->Initialize();
  } catch (const std::exception&) {
    return QString();
  }
  // The catalogue is published only after Initialize has returned, so no caller sees a partly
  // loaded one. The returned text is the message from Initialize, empty when there was nothing to
  // report.
  gExtensions = std::move(catalogue);
  return ignored;
}

void FreeVardokMesValueExtensions() { gExtensions.reset(); }
