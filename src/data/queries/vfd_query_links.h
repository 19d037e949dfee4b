#pragma once
// The bindings of TVFDQuery: the bind source over the query's table and the links
// between a control and a field. A link belongs to its control (a Qt child) and
// reaches the bind source through a guarded pointer, so either may go first.

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QWidget;
class TVardokMemTable;

class TVardokBindSourceDB : public QObject {
  Q_OBJECT

 public:
  explicit TVardokBindSourceDB(TVardokMemTable& ADataSet) : FDataSet(ADataSet) {}
  TVardokMemTable& DataSet() const { return FDataSet; }
  // Writes a control's value into the field of the current record.
  void WriteField(const QString& AFieldName, const QVariant& AValue);

 signals:
  // The current record changed: every link shows it.
  void RecordChanged();

 private:
  TVardokMemTable& FDataSet;
};

// A control bound through its user property.
class TVardokLinkControlToField : public QObject {
  Q_OBJECT

 public:
  TVardokLinkControlToField(QWidget* AControl, TVardokBindSourceDB* ASource, const QString& AFieldName);

 public slots:
  void ControlChanged();
  void ShowRecord();

 private:
  QWidget* FControl;
  QPointer<TVardokBindSourceDB> FSource;
  QString FFieldName;
  bool FShowing = false;
};

// A combo box that lists long texts and stores codes (the items' data).
class TVardokLinkFillControlToField : public QObject {
  Q_OBJECT

 public:
  TVardokLinkFillControlToField(QComboBox* AControl, TVardokBindSourceDB* ASource, const QString& AFieldName);

 public slots:
  void ControlChanged();
  void ShowRecord();

 private:
  QComboBox* FControl;
  QPointer<TVardokBindSourceDB> FSource;
  QString FFieldName;
  bool FShowing = false;
};
