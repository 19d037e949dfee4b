#pragma once
// The parameter text a map or GIS window hands the tree to show objects and start a
// method: "ObjectID=A:B&ObjectType=0&MethodID=14&MethodParams=Tool:a:b" with "%20" for
// blanks. The reader is plain text work; showing the objects is the database node's.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The node kinds of the shown ids: objects, measuring points, nothing, documents.
enum TVOMExtNodeType : quint8 {
  vomen_Objects = 0,
  vomen_MesPoints = 1,
  vomen_Nothing = 2,
  vomen_Documents = 3,
};

// The options of showing ids: reuse a group of the same name, use a group even for one
// id, select nothing.
enum TVOMExtNodeOption : quint8 {
  vomeo_ReuseGroup = 1,
  vomeo_AlwaysGroup = 2,
  vomeo_NoSelect = 4,
};

class TVOMURLParams {
 public:
  // "%20" become blanks; the items between "&" are trimmed, empty ones skipped.
  explicit TVOMURLParams(const QString& AURLParams);

  const QStringList& Items() const { return FItems; }
  // The text after the first "=" of the first item of that name (case ignored).
  QString Value(const QString& AName) const;
  bool Has(const QString& AName) const;

  // A list of several objects (ids separated by ":") replaces the previous selection.
  bool ReplacesSelection() const { return Value(QStringLiteral("ObjectID")).contains(QLatin1Char(':')); }
  // The ids of "ObjectID", one a line.
  QString ObjectIDLines() const;
  // "ObjectType" 0, 1 or 3; missing or not a number counts as 0, any other as nothing.
  TVOMExtNodeType ExtNodeType() const;

  // When "MethodID" is given: stores the method's parameter text in the user registry
  // (section "System\", value "ExecuteMethod") and posts window code 58 with the id.
  // A "MethodID" that is no integer raises; storing and posting never do.
  void StartMethod() const;

 private:
  QStringList FItems;
};

// The parameter text of a started method: for method 14 (a plugin) the items of
// AMethodParams between ":" become "[Params]", "Plugin=<first>", "[PluginParams]" and
// "Param1=<second>", ... each ended by CR LF; any other method keeps AMethodParams.
QString VOMMethodParamsText(qint32 AMethodID, const QString& AMethodParams);
