#pragma once
// TVFDQuery: the system's query component for ad-hoc statements (set the connection
// and the SQL text, open, walk the records by number). Open reads every row of the
// select through a forward-only cursor into a memory table, which the query then
// walks; record numbers are 0-based. Controls can be bound to its fields: a plain
// control through its user property (the text of a line edit, the state of a check
// box), a combo box as a lookup over a dictionary that lists the long texts and
// stores the code. Bindings write every change of the control into the current
// record at once and show the record the query moves to.
//
// Used on the thread that owns the connection and the controls.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

class QComboBox;
class QWidget;
class TVClass_Dictionary;
class TVardokMemTable;
class TVardokBindSourceDB;

// The lookup data of one dictionary-bound control: the dictionary as a table with the
// code in "Value" and the default long text in "DisplayName".
class TVardokDictionaryHelper {
 public:
  explicit TVardokDictionaryHelper(const TVClass_Dictionary& ADictionary);
  ~TVardokDictionaryHelper();
  TVardokDictionaryHelper(const TVardokDictionaryHelper&) = delete;
  TVardokDictionaryHelper& operator=(const TVardokDictionaryHelper&) = delete;

  TVardokMemTable& DictionaryTable() { return *FDictionaryTable; }

 private:
  std::unique_ptr<TVardokMemTable> FDictionaryTable;
};

class TVFDQuery {
 public:
  TVFDQuery();
  ~TVFDQuery();
  TVFDQuery(const TVFDQuery&) = delete;
  TVFDQuery& operator=(const TVFDQuery&) = delete;

  void SetConnection(const QSqlDatabase& AConnection) { FConnection = AConnection; }
  QString SQL;
  // Bound to ":P0", ":P1", ... in list order.
  QVariantList Params;

  // Reads every row; the first record is current. Errors of the statement raise
  // EVardokError and leave the query closed.
  void Open();
  // Every row is read by Open already.
  void FetchAll() {}
  void Close();
  bool Active() const;

  qint32 RecordCount() const;
  // 0 is the first record; -1 without records.
  qint32 RecNo() const;
  // A number outside the records raises std::out_of_range.
  void SetRecNo(qint32 AValue);
  void First();
  void Next();
  bool Eof() const;

  // Raises EVardokError for a field the query does not have.
  QVariant FieldByName(const QString& AFieldName) const;
  // The field's value as text; empty when the query has no field of that name.
  QString FieldByNameStr(const QString& AFieldName) const;
  TVardokMemTable& Table() { return *FTable; }

  // Binds the control's user property to the field.
  void AddComponentLink(QWidget* AOwner, const QString& ABindingFieldName);
  // The combo box lists the dictionary's long texts and writes the code into the field.
  void AddLookupComponentLink(QComboBox* AComponent, const QString& Value, const TVClass_Dictionary& AVardokDictionary);
  // The bind source the links share; nil before the first link.
  TVardokBindSourceDB* BindSource() const { return FBindSourceDB.get(); }
  qint32 DictionaryHelperCount() const { return static_cast<qint32>(FVardokDictionaryList.size()); }

 private:
  TVardokBindSourceDB& EnsureBindSource();
  void RecordMoved();

  QSqlDatabase FConnection;
  std::unique_ptr<TVardokMemTable> FTable;
  // Helpers go before the bind source, as their links point into it.
  std::unique_ptr<TVardokBindSourceDB> FBindSourceDB;
  std::vector<std::unique_ptr<TVardokDictionaryHelper>> FVardokDictionaryList;
};
