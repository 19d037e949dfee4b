/*
 * Links a query result held in an in-memory table to Qt widgets, in both directions. Opening,
 * closing or moving the cursor emits RecordChanged, and each link then shows the current record's
 * value in its widget. A user's change runs the other way, from the widget's signal through the
 * link to WriteField. The bind source between them is created with the first link; until then
 * cursor moves only affect the table.
 */
#include "data/queries/vfd_query.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QWidget>

#include "core/vardok_error.h"
#include "data/queries/vfd_query_links.h"
#include "model/tables/dictionary_mem_table.h"
#include "model/tables/memory_table.h"

// ---- Bind source and links ------------------------------------------------------------

void TVardokBindSourceDB::WriteField(const QString& AFieldName, const QVariant& AValue) {
  // A control without a record to show has nothing to write into.
  if (!FDataSet.Active() || FDataSet.IsEmpty()) return;
  // Only an edit begun here is posted here. If the table is already being edited, the value just
  // joins that edit and posting is left to whoever started it.
  const bool started = FDataSet.State() == mtsBrowse;
  if (started) FDataSet.Edit();
  FDataSet.SetFieldValue(AFieldName, AValue);
  if (started) FDataSet.Post();
}

namespace {

// Gives an invalid variant when there is no record, which the links turn into an empty text or a
// search for an empty key.
QVariant CurrentValue(const TVardokBindSourceDB* ASource, const QString& AFieldName) {
  if (!ASource || !ASource->DataSet().Active() || ASource->DataSet().IsEmpty()) return {};
  return ASource->DataSet().FieldValue(AFieldName);
}

}  // namespace

// The widget is the QObject parent and deletes the link with itself, so callers need not keep the
// pointer.
TVardokLinkControlToField::TVardokLinkControlToField(QWidget* AControl, TVardokBindSourceDB* ASource,
                                                     const QString& AFieldName)
    : QObject(AControl), FControl(AControl), FSource(ASource), FFieldName(AFieldName) {
  const QMetaProperty user = AControl->metaObject()->userProperty();
  // A widget whose user property has no notify signal is still filled from the record, but its
  // changes are not written back.
  if (user.hasNotifySignal())
    connect(AControl, user.notifySignal(), this,
            metaObject()->method(metaObject()->indexOfSlot("ControlChanged()")));
  connect(ASource, &TVardokBindSourceDB::RecordChanged, this, &TVardokLinkControlToField::ShowRecord);
  ShowRecord();
}

void TVardokLinkControlToField::ControlChanged() {
  if (FShowing || !FSource) return;
  FSource->WriteField(FFieldName, FControl->metaObject()->userProperty().read(FControl));
}

void TVardokLinkControlToField::ShowRecord() {
  const QMetaProperty user = FControl->metaObject()->userProperty();
  if (!user.isValid()) return;
  const QVariant value = CurrentValue(FSource, FFieldName);
  // Writing the property can fire its notify signal at once and call ControlChanged. The flag
  // makes that call return, so merely showing a record does not edit it.
  FShowing = true;
  // Text properties get a string, so 42 shows as "42" and a missing value clears the text.
  user.write(FControl, user.metaType().id() == QMetaType::QString ? QVariant(value.toString()) : value);
  FShowing = false;
}

// Unlike the plain control link, this constructor does not show the record; AddLookupComponentLink
// does so afterwards.
TVardokLinkFillControlToField::TVardokLinkFillControlToField(QComboBox* AControl, TVardokBindSourceDB* ASource,
                                                             const QString& AFieldName)
    : QObject(AControl), FControl(AControl), FSource(ASource), FFieldName(AFieldName) {
  connect(AControl, &QComboBox::currentIndexChanged, this, &TVardokLinkFillControlToField::ControlChanged);
  connect(ASource, &TVardokBindSourceDB::RecordChanged, this, &TVardokLinkFillControlToField::ShowRecord);
}

void TVardokLinkFillControlToField::ControlChanged() {
  // Index -1 means no selection, for example after the box is cleared, and writes nothing.
  if (FShowing || !FSource || FControl->currentIndex() < 0) return;
  FSource->WriteField(FFieldName, FControl->currentData());
}

void TVardokLinkFillControlToField::ShowRecord() {
  FShowing = true;
  // The items carry their keys as strings, so the field value is converted too: a stored 3 is
  // searched as "3". An unknown key gives -1 and leaves the box without a selection.
  FControl->setCurrentIndex(FControl->findData(CurrentValue(FSource, FFieldName).toString()));
  FShowing = false;
}

// ---- Dictionary helper ----------------------------------------------------------------

TVardokDictionaryHelper::TVardokDictionaryHelper(const TVClass_Dictionary& ADictionary)
    : FDictionaryTable(std::make_unique<TVardokMemTable>()) {
  // AddLookupComponentLink reads the table by these two column names, so they must change
  // together.
  GetDictionaryAsTable(ADictionary, *FDictionaryTable, QStringLiteral("Value"), QStringLiteral("DisplayName"));
}

TVardokDictionaryHelper::~TVardokDictionaryHelper() = default;

// ---- The query --------------------------------------------------------------------------

TVFDQuery::TVFDQuery() : FTable(std::make_unique<TVardokMemTable>()) {}

TVFDQuery::~TVFDQuery() {
  // The bind source refers to the table in FTable, so it is destroyed here, while that table still
  // exists.
  FVardokDictionaryList.clear();
  FBindSourceDB.reset();
}

void TVFDQuery::Open() {
  try {
    FTable->ReadFullTable(SQL, FConnection, Params);
  } catch (...) {
    // After a failed read the table is closed and the links are notified before the error goes on,
    // so the widgets do not keep showing the previous result.
    FTable->Close();
    RecordMoved();
    throw;
  }
  RecordMoved();
}

void TVFDQuery::Close() {
  FTable->Close();
  RecordMoved();
}

bool TVFDQuery::Active() const { return FTable->Active(); }
qint32 TVFDQuery::RecordCount() const { return FTable->RecordCount(); }
qint32 TVFDQuery::RecNo() const { return FTable->RecNo(); }

void TVFDQuery::SetRecNo(qint32 AValue) {
  // The table moves first, because the links read the current record while the signal is being
  // handled.
  FTable->SetRecNo(AValue);
  RecordMoved();
}

void TVFDQuery::First() {
  FTable->First();
  RecordMoved();
}

void TVFDQuery::Next() {
  FTable->Next();
  RecordMoved();
}

bool TVFDQuery::Eof() const { return FTable->Eof(); }

QVariant TVFDQuery::FieldByName(const QString& AFieldName) const { return FTable->FieldValue(AFieldName); }

// Returns an empty string for a closed table, an empty result or an unknown field, cases that
// FieldByName passes straight to the table.
QString TVFDQuery::FieldByNameStr(const QString& AFieldName) const {
  if (!FTable->Active() || FTable->IsEmpty() || FTable->FieldIndex(AFieldName) < 0) return QString();
  return FTable->FieldValue(AFieldName).toString();
}

TVardokBindSourceDB& TVFDQuery::EnsureBindSource() {
  if (!FBindSourceDB) FBindSourceDB = std::make_unique<TVardokBindSourceDB>(*FTable);
  return *FBindSourceDB;
}

void TVFDQuery::RecordMoved() {
  if (FBindSourceDB) emit FBindSourceDB->RecordChanged();
}

// The link shows the current value as it is created, so it can be added before or after Open.
void TVFDQuery::AddComponentLink(QWidget* AOwner, const QString& ABindingFieldName) {
  new TVardokLinkControlToField(AOwner, &EnsureBindSource(), ABindingFieldName);
}

// Value names the field of this query that receives the chosen key, not the dictionary column of
// the same name.
void TVFDQuery::AddLookupComponentLink(QComboBox* AComponent, const QString& Value,
                                       const TVClass_Dictionary& AVardokDictionary) {
  TVardokBindSourceDB& source = EnsureBindSource();
  auto helper = std::make_unique<TVardokDictionaryHelper>(AVardokDictionary);
  TVardokMemTable& lookup = helper->DictionaryTable();
  // Moving the pointer does not move the table it owns, so the lookup reference stays valid.
  FVardokDictionaryList.push_back(std::move(helper));
  AComponent->clear();
  if (!lookup.IsEmpty()) {
    for (lookup.First(); !lookup.Eof(); lookup.Next())
      AComponent->addItem(lookup.FieldValue(QStringLiteral("DisplayName")).toString(),
                          lookup.FieldValue(QStringLiteral("Value")).toString());
  }
  // Created only after the items are in. Adding the first item to an empty box selects it, and a
  // link already connected would write that key into the current record.
  auto* link = new TVardokLinkFillControlToField(AComponent, &source, Value);
  link->ShowRecord();
}
