#pragma once
// The one dispatcher of the data requests (GetData, SetData, NewData, raw data): it
// opens the request's database, decodes the object ids the request names and hands
// the request to the answering data helper. Object ids in answers are encoded with a
// key drawn when the dispatcher is made, so they stay valid only while it lives.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class TRequestParams;
class TVClass_HTTP_DataPublications;
class TVClass_Database;
class TVClass_WebCacheConfig;
class TVardokStream;
struct TVardokDecodedText;

// A published raw-data set: its statement template and its web style. A set whose
// statement depends on the database kind gives it through PrepareStatement (which may
// raise), else Statement is taken.
struct TRawDataPublication {
  QString Name;
  QString Statement;
  QString WebStyle;
  std::function<QString(TVClass_Database& ADatabase)> PrepareStatement;
  // A set answered by an export instead of a statement: the answer and its content type;
  // AProtocol gets what the export says of the data it could not write as stored.
  std::function<QString(TVClass_Database& ADatabase, const TRequestParams& AParams, QStringList& AProtocol)> Produce;
  QString ContentType;
};
// Finds the publication of exactly that name; false when there is none.
using TRawDataPublicationFinder = std::function<bool(const QString& AName, TRawDataPublication& APublication)>;

// Expands the statement template of a raw-data publication. Tags: "<#Param Name=N>"
// (or ID=N; PrimaryKey=True decodes an object id) becomes a bound parameter with the
// request's value of N; written inside a quoted literal ('<#Param Name=N>',
// <#Quote><#Param Name=N><#Quote>, '%<#Param Name=N>%') the whole literal is the bound
// value, with its other characters; "<#Condition Name=N ConditionValue=V ConditionTrue=T
// ConditionFalse=F>" becomes T or F (expanded again) as the request's N equals V;
// "<#Quote>" becomes a single quote. Parameter values may be written in double quotes
// (a double quote inside doubled). Request values never become statement text.
class TSimpleParser {
 public:
  TSimpleParser(const TRequestParams& ARequestParams, quint16 ACurrentCryptKey);
  // The statement with ":P0", ":P1", ... and their values in BindValues.
  QString Expand(const QString& ATemplate);
  QVariantList BindValues;

 private:
  void ExpandInto(const QString& AText, QString& AOut);
  using TTagParams = QList<QPair<QString, QString>>;
  // Reads the tag starting at AStart ("<#"); the position after its ">", -1 when unclosed.
  static qsizetype ParseTag(const QString& AText, qsizetype AStart, QString& AName, TTagParams& AParams);
  void HandleSQLTag(const QString& AName, const TTagParams& AParams, const QString& AText, qsizetype& APos,
                    QString& AOut);
  // The request's value of a Param tag.
  QString ParamValue(const TTagParams& AParams) const;
  // The value of a Param tag inside the quoted literal AOut leaves open: the literal's text
  // up to its closing quote (read on from APos), which AOut loses.
  QString QuotedParamValue(const TTagParams& AParams, const QString& AText, qsizetype& APos, QString& AOut);
  const TRequestParams& FRequestParams;
  quint16 FCurrentCryptKey;
  qint32 FDepth = 0;
};

class THTTP_DataHelper {
 public:
  THTTP_DataHelper();
  quint16 CurrentCryptKey() const { return FCurrentCryptKey; }
  // Drawn at random when the helper is made (once per run of the service); the object
  // ids of portal links are encoded with the same key. Tests fix it to see ids of
  // another run refused.
  void SetCurrentCryptKey(quint16 AKey);

  // The answer's JSON as UTF-8, as it goes out.
  QByteArray ProduceGetDataResult(const TRequestParams& ARequestParams);
  // The posted text as the body decoded it: a text holding bytes its charset does not
  // hold is refused, naming the row and field of each, before anything is read or written.
  QString SetData(const TRequestParams& ARequestParams, const TVardokDecodedText& ABody);
  QString SetData(const TRequestParams& ARequestParams, const QString& ATableString);
  QString NewData(const TRequestParams& ARequestParams);
  // JSON or (Dataformat=CSV) CSV. The statement runs only when it is one reading
  // statement, and then in a read-only transaction; object placeholders ("$PRJID$",
  // "$LOCID$", "$INVID$"), which no request fills, are refused.
  // AContentType, when given, receives the content type of a set answered by an export
  // (empty for the statement's JSON or CSV).
  QString ProduceRawDataResult(const TRequestParams& ARequestParams, QString* AContentType = nullptr,
                               QStringList* AProtocol = nullptr);
  void SetPublicationFinder(TRawDataPublicationFinder AFinder) { FPublicationFinder = std::move(AFinder); }
  // Finds the SQL step of exactly that name in the data publisher's list (asked at every
  // request); its statement is the step's for the request's database kind.
  static TRawDataPublicationFinder DataPublisherFinder(std::function<const TVClass_HTTP_DataPublications*()> AList);
  // The map requests (answered by TDataHelperMaps); "MapName" is required (10358) for a
  // map and its preview.
  QString ProduceMapList(const TRequestParams& ARequestParams);
  QString ProduceMapResult(const TRequestParams& ARequestParams, const QString& ATempFileName,
                           bool& ADoResultCaching, TVClass_WebCacheConfig& AWebCacheConfig);
  std::unique_ptr<TVardokStream> ProduceMapThumb(const TRequestParams& ARequestParams);
  QString ProduceAutoMap(const TRequestParams& ARequestParams, const QString& ATempFileName);

  // The object ids of the request's "ObjectID..." fields, decoded; 11193 for one that
  // does not decode to an object id.
  QStringList DecodedObjectIDs(const TRequestParams& ARequestParams) const;
  // The object id, or empty when the text is no id encoded with the key.
  static QString DecodeObjectID(const QString& AEncoded, quint16 AKey);
  static QString EncodeObjectID(const QString& AINVID, quint16 AKey);

 private:
  TVClass_Database& GetRequestDatabase(const TRequestParams& ARequestParams) const;
  quint16 FCurrentCryptKey = 0;
  TRawDataPublicationFinder FPublicationFinder;
};
